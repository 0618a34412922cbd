/*
 * Keeps the subjects and reads them back by id, name, major, stage or id list. Single-statement
 * work goes through the shared repo helpers, while the deletes take a connection themselves
 * because they change Schedules and Subjects under one commit. Both id-list forms reduce their
 * input to integers and meet in one IN query. The by-id and full reads also keep their parsed
 * records for the length of a run.
 */
#include "repositories/subject/subject_repository.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>
#include <limits>

#include "database/db.h"
#include "models/support/id_list.h"
#include "repositories/support/repository_sql.h"
#include "repositories/support/run_cache.h"

namespace tavirel {

namespace {

// A trimmed text of decimal digits (any script) as its value.
std::optional<std::int64_t> parse_id(const QString& text) {
    // Whole code points are needed because some scripts have digits outside the 16-bit range,
    // which a QString holds as two units.
    const auto code_points = text.trimmed().toUcs4();
    if (code_points.isEmpty()) return std::nullopt;
    std::int64_t value = 0;
    for (char32_t c : code_points) {
        if (!QChar::isDigit(c)) return std::nullopt;
        const int d = QChar::digitValue(c);
        // Tests before multiplying, so the value never overflows. With 922337203685477580 read so
        // far, a next digit 7 gives exactly the largest 64-bit number and passes; with 8 the limit
        // drops to 922337203685477579 and the text is refused.
        if (d < 0 || value > (std::numeric_limits<std::int64_t>::max() - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

// Repeated ids need no filtering, since IN yields a matching row once however often its id is
// listed. Ids without a row are simply missing from the result, so it may be shorter than the
// input.
std::vector<Subject> subjects_with_ids(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return {};
    std::string sql = "SELECT * FROM Subjects WHERE id IN (";
    db::Params params;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Three ids give "IN (?,?,?)"; the values themselves are bound, not written into the
        // statement.
        sql += i ? ",?" : "?";
        params.emplace_back(static_cast<long long>(ids[i]));
    }
    sql += ")";
    return repo::records<Subject>(repo::query_all(sql, params));
}

}  // namespace

// The record's own id is not written: the database assigns one, and that is what the caller gets
// back.
int SubjectRepository::create(const Subject& entity) {
    return static_cast<int>(
        repo::write(
            "INSERT INTO subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
            "study_major_priorities, applicable_grades) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {entity.stage_id, entity.major_id, entity.name, entity.hours, entity.is_specialized,
             entity.difficulty_level, entity.study_major_priorities, entity.applicable_grades})
            .last_insert_rowid);
}

// Replaces all eight columns, so a caller changing one field must pass the others as they were
// stored.
void SubjectRepository::update(int entity_id, const Subject& updated_entity) {
    repo::write(
        "UPDATE subjects SET stage_id = ?, major_id = ?, name = ?, hours = ?, is_specialized = ?, "
        "difficulty_level = ?, study_major_priorities = ?, applicable_grades = ? WHERE id = ?",
        {updated_entity.stage_id, updated_entity.major_id, updated_entity.name, updated_entity.hours,
         updated_entity.is_specialized, updated_entity.difficulty_level,
         updated_entity.study_major_priorities, updated_entity.applicable_grades, entity_id});
}

// All three statements share one connection and a single commit at the end. The timetable must be
// cleared before the subject row goes, as afterwards the cascade would already have taken the
// cells.
void SubjectRepository::delete_(int entity_id) {
    auto conn = db::get_connection();
    // The teacher of a half is cleared along with its subject, so the half becomes wholly empty;
    // the other half of the cell is not touched.
    conn->execute("UPDATE Schedules SET subject_id_1 = NULL, teacher_id_1 = NULL WHERE subject_id_1 = ?",
                  {entity_id});
    conn->execute("UPDATE Schedules SET subject_id_2 = NULL, teacher_id_2 = NULL WHERE subject_id_2 = ?",
                  {entity_id});
    conn->execute("DELETE FROM Subjects WHERE id = ?", {entity_id});
    conn->commit();
}

void SubjectRepository::delete_all() {
    auto conn = db::get_connection();
    // Only halves that hold a subject are emptied; a half with a null subject keeps its values as
    // they are.
    conn->execute(
        "UPDATE Schedules SET subject_id_1 = NULL, teacher_id_1 = NULL WHERE subject_id_1 IS NOT NULL");
    conn->execute(
        "UPDATE Schedules SET subject_id_2 = NULL, teacher_id_2 = NULL WHERE subject_id_2 IS NOT NULL");
    conn->execute("DELETE FROM Subjects");
    conn->commit();
}

std::optional<Subject> SubjectRepository::get_by_id(int entity_id) {
    static const std::string sql = "SELECT * FROM Subjects WHERE id = ?";
    // The id is part of the key, so each subject has its own entry. An id without a row is
    // remembered too, as the absent value.
    return repo::remembered<std::optional<Subject>>(repo::read_key("subject", sql, {entity_id}), [&] {
        return repo::record<Subject>(repo::query_first(sql, {entity_id}));
    });
}

std::vector<Subject> SubjectRepository::get_by_multi_ids(const std::optional<std::string>& entity_ids) {
    const auto listed = IdList(entity_ids).ids();
    return subjects_with_ids(std::vector<std::int64_t>(listed.begin(), listed.end()));
}

std::vector<Subject> SubjectRepository::get_by_multi_ids(const std::vector<db::Value>& entity_ids) {
    std::vector<std::int64_t> ids;
    for (const auto& v : entity_ids) {
        if (v.is_integer()) {
            // The sign is checked here because an integer skips parse_id, which turns down a text
            // such as "-3" at its minus sign.
            if (auto id = v.as_int64(); *id >= 0) ids.push_back(*id);
        } else if (v.is_text()) {
            if (auto id = parse_id(QString::fromStdString(*v.as_text()))) ids.push_back(*id);
        }
    }
    return subjects_with_ids(ids);
}

std::optional<Subject> SubjectRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Subject>(repo::query_first("SELECT * FROM Subjects WHERE name = ?", {entity_name}));
}

std::vector<Subject> SubjectRepository::get_all() {
    static const std::string sql = "SELECT * FROM Subjects";
    return repo::remembered<std::vector<Subject>>(
        repo::read_key("subjects", sql, {}), [&] { return repo::records<Subject>(repo::query_all(sql)); });
}

// A null major is bound as NULL, and in SQL a comparison with NULL is not true even for rows whose
// major is null.
std::vector<Subject> SubjectRepository::get_by_major_id(std::optional<int> major_id) {
    return repo::records<Subject>(repo::query_all("SELECT * FROM Subjects WHERE major_id = ?", {major_id}));
}

std::vector<Subject> SubjectRepository::get_by_stage_id(std::optional<int> stage_id) {
    return repo::records<Subject>(repo::query_all("SELECT * FROM Subjects WHERE stage_id = ?", {stage_id}));
}

std::vector<Subject> SubjectRepository::search(const SearchArgs& kwargs) {
    return repo::records<Subject>(repo::keyword_search("Subjects", kwargs));
}

}  // namespace tavirel
