/*
 * Stores teachers, keeps the timetable consistent when one is deleted, and offers exact, free-text
 * and by-column searches. Simple writes commit through repo::write, while the batch updates and
 * the delete hold one connection so that their statements are committed together. The full list
 * and the free-text search are sorted by last name in Persian order after the rows are read; the
 * by-column search is not. During a run, the by-id and full reads keep their finished records.
 */
#include "repositories/teacher/teacher_repository.h"

#include "database/db.h"
#include "models/support/persian_sorter.h"
#include "repositories/support/repository_sql.h"
#include "repositories/support/run_cache.h"

namespace tavirel {

namespace {

// The sort runs on the parsed records, because the statements feeding it carry no ORDER BY.
std::vector<Teacher> in_persian_order(const std::vector<db::Row>& rows) {
    return PersianSorter::sort(repo::records<Teacher>(rows), &Teacher::last_name);
}

}  // namespace

// The id held by the record is not written; the one the database assigns is returned.
int TeacherRepository::create(const Teacher& entity) {
    const auto& e = entity;
    return static_cast<int>(
        repo::write(
            "INSERT INTO teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, forbidden_grade_ids, mobile_number, limited_to_classrooms"
            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {e.gender, e.first_name, e.last_name, e.study_major_id, e.available_days, e.available_hours,
             e.main_subject_ids, e.forbidden_grade_ids, e.mobile_number, e.limited_to_classrooms})
            .last_insert_rowid);
}

// Overwrites all ten columns, including the available days and hours that the batch methods below
// set on their own, so pass a freshly read record to keep those.
void TeacherRepository::update(int entity_id, const Teacher& updated_entity) {
    const auto& e = updated_entity;
    repo::write(
        "UPDATE teachers SET gender=?, first_name=?, last_name=?, study_major_id=?, available_days=?, "
        "available_hours=?, main_subject_ids=?, forbidden_grade_ids=?, mobile_number=?, "
        "limited_to_classrooms=? WHERE id = ?",
        {e.gender, e.first_name, e.last_name, e.study_major_id, e.available_days, e.available_hours,
         e.main_subject_ids, e.forbidden_grade_ids, e.mobile_number, e.limited_to_classrooms, entity_id});
}

// Empties the timetable halves that hold the teacher before removing the row, all under one
// commit. A cell whose other half belongs to someone else keeps that half.
void TeacherRepository::delete_(int entity_id) {
    auto conn = db::get_connection();
    // The subject leaves with its teacher, so no half is left holding a subject whose teacher was
    // just removed.
    conn->execute("UPDATE Schedules SET subject_id_1 = NULL, teacher_id_1 = NULL WHERE teacher_id_1 = ?",
                  {entity_id});
    conn->execute("UPDATE Schedules SET subject_id_2 = NULL, teacher_id_2 = NULL WHERE teacher_id_2 = ?",
                  {entity_id});
    conn->execute("DELETE FROM Teachers WHERE id = ?", {entity_id});
    conn->commit();
}

// Sets the days of many teachers as one unit and leaves their other columns alone. An id without a
// row is passed over silently, and if an id is listed twice the later pair wins.
void TeacherRepository::update_available_days(
    const std::vector<std::pair<int, std::string>>& days_by_teacher) {
    auto conn = db::get_connection();
    // Declared after the connection it refers to, so it is destroyed first, while the connection
    // is still held.
    db::Transaction transaction(*conn);
    for (const auto& [id, days] : days_by_teacher)
        conn->execute("UPDATE Teachers SET available_days = ? WHERE id = ?", {days, id});
    // Reached only when the whole loop succeeded; an exception from one update leaves without
    // committing the earlier ones.
    transaction.commit();
}

// Works as update_available_days does, with a whole number per teacher in place of the text.
void TeacherRepository::update_available_hours(const std::vector<std::pair<int, int>>& hours_by_teacher) {
    auto conn = db::get_connection();
    db::Transaction transaction(*conn);
    for (const auto& [id, hours] : hours_by_teacher)
        conn->execute("UPDATE Teachers SET available_hours = ? WHERE id = ?", {hours, id});
    transaction.commit();
}

std::optional<Teacher> TeacherRepository::get_by_id(int entity_id) {
    static const std::string sql = "SELECT * FROM Teachers WHERE id = ?";
    // An unknown id is remembered as well, so asking again during a run does not repeat the query.
    return repo::remembered<std::optional<Teacher>>(repo::read_key("teacher", sql, {entity_id}), [&] {
        return repo::record<Teacher>(repo::query_first(sql, {entity_id}));
    });
}

// The same text is tried against each column separately, so "first last" in one string matches
// only if a single column holds exactly that.
std::optional<Teacher> TeacherRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Teacher>(repo::query_first(
        "SELECT * FROM Teachers WHERE first_name = ? OR last_name = ?", {entity_name, entity_name}));
}

std::vector<Teacher> TeacherRepository::get_all() {
    static const std::string sql = "SELECT * FROM Teachers";
    // The sorted list is what is kept, so repeated calls in a run skip both the parsing and the
    // sort until a write drops it.
    return repo::remembered<std::vector<Teacher>>(repo::read_key("teachers", sql, {}),
                                                  [&] { return in_persian_order(repo::query_all(sql)); });
}

std::vector<Teacher> TeacherRepository::search(const std::string& query_text) {
    // An empty box lists everyone; a text of control characters alone is no search.
    if (!query_text.empty() && clean_search_text(query_text).empty()) return {};
    const std::string pattern = contains_pattern(query_text);
    // One pattern serves all three columns. LIKE on a null column is not true, so a teacher
    // without a mobile number can still be found by name.
    return in_persian_order(repo::query_all(
        "SELECT * FROM Teachers WHERE first_name LIKE ? OR last_name LIKE ? OR mobile_number LIKE ?",
        {pattern, pattern, pattern}));
}

std::vector<Teacher> TeacherRepository::search(const SearchArgs& kwargs) {
    return repo::records<Teacher>(repo::keyword_search("Teachers", kwargs));
}

// Both names must match exactly; nothing is trimmed or normalised here, so a differing blank
// counts as another teacher.
std::optional<Teacher> TeacherRepository::get_by_full_name(const std::string& first_name,
                                                           const std::string& last_name) {
    return repo::record<Teacher>(repo::query_first(
        "SELECT * FROM Teachers WHERE first_name = ? AND last_name = ?", {first_name, last_name}));
}

// A teacher already stored under both names is left unchanged and the record's other fields are
// not written; the returned text tells the caller which case occurred.
std::string TeacherRepository::update_or_create_by_name(const Teacher& entity) {
    // A missing name matches no stored teacher; create then meets the
    // table's own refusal.
    if (entity.first_name && entity.last_name && get_by_full_name(*entity.first_name, *entity.last_name))
        return teacher_exists;
    create(entity);
    return teacher_created;
}

}  // namespace tavirel
