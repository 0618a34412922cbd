/*
 * Stores pupils' scores in the Scores table. Each method gets its connection from
 * db::get_connection, the writes commit before they return, and the reads turn whole rows into
 * Score values through Score::from_row. No cells or rows are held between calls, so each read goes
 * to the database.
 */
#include "repositories/score/score_repository.h"

#include "config/clock.h"
#include "database/db.h"

namespace tavirel {

namespace {

// Keeps the order of the rows, which get_recent_scores depends on; no rows give an empty vector.
std::vector<Score> records(const std::vector<db::Row>& rows) {
    std::vector<Score> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(Score::from_row(r));
    return out;
}

// The five values that create and update share, in the order of their placeholders. The sixth
// differs: update passes an id for its WHERE clause, while create leaves it out and appends the
// time stamp.
db::Params write_values(const Score& s, std::optional<int> id = std::nullopt) {
    db::Params p{s.student_id, s.subject_id, s.month, s.score_index, s.score_value};
    if (id) p.emplace_back(*id);
    return p;
}

}  // namespace

int ScoreRepository::create(const Score& entity) {
    auto conn = db::get_connection();
    // Stamped from the program's clock in the form CURRENT_TIMESTAMP writes.
    db::Params values = write_values(entity);
    // Must be appended after the five shared values, as recorded_at is the last column in the
    // INSERT.
    values.emplace_back(clock::utc_stamp());
    auto res = conn->execute(
        "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value, recorded_at) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        values);
    conn->commit();
    return static_cast<int>(res.last_insert_rowid);
}

void ScoreRepository::update(int entity_id, const Score& updated_entity) {
    auto conn = db::get_connection();
    // recorded_at is not in the SET list, so correcting a score keeps its original time and does
    // not move it to the top of get_recent_scores.
    conn->execute(
        "UPDATE Scores SET student_id = ?, subject_id = ?, month = ?, score_index = ?, score_value = ? "
        "WHERE id = ?",
        write_values(updated_entity, entity_id));
    conn->commit();
}

void ScoreRepository::delete_(int entity_id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM Scores WHERE id = ?", {entity_id});
    conn->commit();
}

std::optional<Score> ScoreRepository::get_by_id(int entity_id) {
    auto row = db::get_connection()->query_one("SELECT * FROM Scores WHERE id = ?", {entity_id});
    if (!row) return std::nullopt;
    return Score::from_row(*row);
}

// Scores have no name to search by, so the result is always absent and the database is not
// touched.
std::optional<Score> ScoreRepository::get_by_name(const std::string&) { return std::nullopt; }

std::vector<Score> ScoreRepository::get_all() {
    return records(db::get_connection()->query("SELECT * FROM Scores"));
}

std::vector<Score> ScoreRepository::search(const SearchArgs& kwargs) {
    auto conn = db::get_connection();
    auto q = build_search_query(*conn, "Scores", kwargs);
    return records(conn->query(q.sql, q.params));
}

std::vector<Score> ScoreRepository::get_recent_scores(int limit) {
    // Newest first. Stamps in the CURRENT_TIMESTAMP form sort as text in time order but go no
    // finer than a second, so scores saved within the same second are ordered by student and then
    // by subject.
    return records(db::get_connection()->query(
        "SELECT * FROM Scores ORDER BY recorded_at DESC, student_id ASC, subject_id ASC LIMIT ?", {limit}));
}

std::vector<Score> ScoreRepository::get_scores_by_student(int student_id) {
    return records(db::get_connection()->query("SELECT * FROM Scores WHERE student_id = ?", {student_id}));
}

// One score is picked out by all four values together; the month is compared as text and has to be
// written as it was stored.
std::optional<Score> ScoreRepository::get_score(int student_id, int subject_id, const std::string& month,
                                                int score_index) {
    auto row = db::get_connection()->query_one(
        "SELECT * FROM Scores WHERE student_id = ? AND subject_id = ? AND month = ? AND score_index = ?",
        {student_id, subject_id, month, score_index});
    if (!row) return std::nullopt;
    return Score::from_row(*row);
}

std::vector<Score> ScoreRepository::get_scores_by_student_and_subject(int student_id, int subject_id) {
    return records(db::get_connection()->query("SELECT * FROM Scores WHERE student_id = ? AND subject_id = ?",
                                               {student_id, subject_id}));
}

std::vector<Score> ScoreRepository::get_scores_by_classroom_and_month(const std::string& classroom_name,
                                                                      const std::string& month) {
    // The class is taken from the student's row, not from the score, so after a student changes
    // class the earlier scores are listed under the new one. Scores without a matching student
    // drop out of the join. Selecting cs.* keeps the student's columns out of the rows given to
    // Score::from_row.
    return records(
        db::get_connection()->query("SELECT cs.* FROM Scores cs JOIN Students s ON cs.student_id = s.id "
                                    "WHERE s.classroom_name = ? AND cs.month = ?",
                                    {classroom_name, month}));
}

void ScoreRepository::delete_scores_by_student_and_subject(int student_id, int subject_id,
                                                           const std::optional<std::string>& month) {
    auto conn = db::get_connection();
    // An absent or empty month means every month. For student 5 and subject 2, a given month
    // removes only that month's scores, while no month removes all scores of that pair.
    if (month && !month->empty())
        conn->execute("DELETE FROM Scores WHERE student_id = ? AND subject_id = ? AND month = ?",
                      {student_id, subject_id, *month});
    else
        conn->execute("DELETE FROM Scores WHERE student_id = ? AND subject_id = ?", {student_id, subject_id});
    conn->commit();
}

}  // namespace tavirel
