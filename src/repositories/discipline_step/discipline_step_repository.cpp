/*
 * Records the disciplinary steps of students and lists students together with their latest step.
 * "Latest" means the highest step id, not the latest date, in the lists and in the summary alike.
 * It is worked out at each query and stored nowhere, so deleting a student's newest step makes the
 * one before it the last. Each writing method opens a connection, runs one statement and commits
 * it.
 */
#include "repositories/discipline_step/discipline_step_repository.h"

#include "config/clock.h"
#include "database/db.h"
#include "repositories/base_repository.h"

namespace tavirel {

namespace {

// Local time in whole seconds. With the year first and fixed widths, these texts sort in time
// order.
std::string local_now() {
    return clock::now_local().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Each student's last step is found inside the one statement (the grouped
// MAX(id)), not by a query per student.
constexpr const char* kStudentsWithLastStep =
    "SELECT s.id, s.name, s.last_name, s.code, s.fathers_name, s.fathers_mobile_number,"
    " s.mothers_mobile_number, s.student_mobile_number, s.birthday, s.classroom_name,"
    " d.title AS last_discipline_title, d.step AS last_discipline_step_number "
    "FROM Students s "
    "JOIN (SELECT * FROM DisciplineSteps WHERE id IN (SELECT MAX(id) FROM DisciplineSteps GROUP BY "
    "student_id)) d"
    " ON s.id = d.student_id";

// Depends on the column order of kStudentsWithLastStep: values 0 to 9 are the student's own fields
// for Student::from_row, 10 is the step's title and 11 its number. A column added to or removed
// from that SELECT must be matched here, and a row must hold at least ten values for the copy to
// stay in range.
std::vector<Student> students_with_last_step(const std::vector<db::Row>& rows) {
    std::vector<Student> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        std::vector<db::Value> first_ten(r.values().begin(), r.values().begin() + 10);
        auto s = Student::from_row(db::Row(std::move(first_ten)));
        s.last_discipline_title = r.text_at(10);
        s.last_discipline_step_number = r.int_at(11);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

// The recording time is taken here and any recorded_at in dis is ignored, while completed_at is
// stored as given. The new id is not returned.
void DisciplineStepRepository::create(const DisciplineStep& dis) {
    auto conn = db::get_connection();
    conn->execute(
        "INSERT INTO DisciplineSteps (student_id, title, description, note, completed_at, recorded_at, step) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {dis.student_id, dis.title, dis.description, dis.note, dis.completed_at, local_now(), dis.step});
    conn->commit();
}

// Newest first by id. The columns are named in the statement so that DisciplineStep::from_row gets
// them in a fixed order, whatever the order in the table.
std::vector<DisciplineStep> DisciplineStepRepository::get_all_by_student(int student_id) {
    auto rows = db::get_connection()->query(
        "SELECT id, student_id, title, description, note, completed_at, recorded_at, step "
        "FROM DisciplineSteps WHERE student_id = ? ORDER BY id DESC",
        {student_id});
    std::vector<DisciplineStep> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(DisciplineStep::from_row(r));
    return out;
}

std::vector<Student> DisciplineStepRepository::search_students_with_discipline_steps(
    const std::string& keyword) {
    // Without this test a keyword of control characters alone would be cleaned to nothing and its
    // pattern "%%" would list the students as if no keyword had been typed. A truly empty keyword
    // is let through and does just that.
    if (!keyword.empty() && clean_search_text(keyword).empty()) return {};
    auto pattern = contains_pattern(keyword);
    // One pattern is bound three times, once per placeholder; a match in first name, last name or
    // code is enough. The condition is appended to the shared SELECT, which must therefore end
    // without a WHERE of its own.
    return students_with_last_step(db::get_connection()->query(
        std::string(kStudentsWithLastStep) + " WHERE s.name LIKE ? OR s.last_name LIKE ? OR s.code LIKE ?",
        {pattern, pattern, pattern}));
}

// The inner join leaves out students without steps. A student with steps 3 and 8 appears once,
// with the title and number of step 8.
std::vector<Student> DisciplineStepRepository::get_all_students_with_discipline_steps() {
    return students_with_last_step(db::get_connection()->query(kStudentsWithLastStep));
}

void DisciplineStepRepository::delete_(int id) {
    auto conn = db::get_connection();
    conn->execute("DELETE FROM DisciplineSteps WHERE id = ?", {id});
    conn->commit();
}

// A second call overwrites the earlier completion time, and an id without a row changes nothing.
void DisciplineStepRepository::mark_completed(int id) {
    auto conn = db::get_connection();
    conn->execute("UPDATE DisciplineSteps SET completed_at = ? WHERE id = ?", {local_now(), id});
    conn->commit();
}

// For a student with step 3 "A" and step 8 "B" the result is total_steps 2 and last_step_title
// "B".
json::Json DisciplineStepRepository::get_step_summary_for_student(int student_id) {
    auto conn = db::get_connection();
    auto total = conn->query_one("SELECT COUNT(*) FROM DisciplineSteps WHERE student_id = ?", {student_id});
    auto last = conn->query_one(
        "SELECT title FROM DisciplineSteps WHERE student_id = ? ORDER BY id DESC LIMIT 1", {student_id});
    json::Json summary = json::Json::object();
    summary["total_steps"] = total ? total->int64_at(0).value_or(0) : 0;
    auto title = last ? last->text_at(0) : std::nullopt;
    // The key is present in either case: the title is null when the student has no steps and also
    // when the last step has no title.
    summary["last_step_title"] = title ? json::Json(*title) : json::Json(nullptr);
    return summary;
}

}  // namespace tavirel
