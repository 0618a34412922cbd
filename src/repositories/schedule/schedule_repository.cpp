#include "repositories/schedule/schedule_repository.h"

#include "database/db.h"
#include "repositories/support/repository_sql.h"

namespace tavirel {

namespace {

db::Params cell_values(const Schedule& e) {
    return {e.slot,         e.day_id,       e.classrooms_id,       e.subject_id_1,       e.subject_id_2,
            e.teacher_id_1, e.teacher_id_2, e.is_forbidden_slot_1, e.is_forbidden_slot_2};
}

}  // namespace

int ScheduleRepository::create(const Schedule& entity) {
    return static_cast<int>(
        repo::write(
            "INSERT INTO schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2,is_forbidden_slot_1,is_forbidden_slot_2) VALUES (?, ?, ?, ?, ?, ?, ?, ?,?)",
            cell_values(entity))
            .last_insert_rowid);
}

void ScheduleRepository::update(int entity_id, const Schedule& updated_entity) {
    auto params = cell_values(updated_entity);
    params.emplace_back(entity_id);
    repo::write(
        "UPDATE schedules SET slot = ?, day_id = ?, classrooms_id = ?, subject_id_1 = ?, subject_id_2 = ?, "
        "teacher_id_1 = ?, teacher_id_2 = ?,is_forbidden_slot_1=?,is_forbidden_slot_2=? WHERE id = ?",
        params);
}

void ScheduleRepository::add_or_update(int slot, int day_id, int classrooms_id,
                                       std::optional<int> subject_id_1, std::optional<int> subject_id_2,
                                       std::optional<int> teacher_id_1, std::optional<int> teacher_id_2,
                                       CellFlags flags) {
    auto conn = db::get_connection();
    auto found =
        conn->query_one("SELECT id FROM schedules WHERE slot = ? AND day_id = ? AND classrooms_id = ?",
                        {slot, day_id, classrooms_id});
    if (found) {
        if (flags == CellFlags::kept)
            conn->execute(
                "UPDATE schedules SET subject_id_1 = ?, subject_id_2 = ?, teacher_id_1 = ?, teacher_id_2 = ? "
                "WHERE id = ?",
                {subject_id_1, subject_id_2, teacher_id_1, teacher_id_2, found->at(0)});
        else
            conn->execute(
                "UPDATE schedules SET subject_id_1 = ?, subject_id_2 = ?, teacher_id_1 = ?, teacher_id_2 = "
                "?, "
                "is_forbidden_slot_1 = 0, is_forbidden_slot_2 = 0 WHERE id = ?",
                {subject_id_1, subject_id_2, teacher_id_1, teacher_id_2, found->at(0)});
    } else {
        conn->execute(
            "INSERT INTO schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2, is_forbidden_slot_1, is_forbidden_slot_2) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)",
            {slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, teacher_id_2});
    }
    conn->commit();
}

void ScheduleRepository::delete_(int entity_id) {
    repo::write("DELETE FROM Schedules WHERE id = ?", {entity_id});
}

void ScheduleRepository::delete_by_classroom_id(int classroom_id) {
    repo::write("DELETE FROM schedules WHERE classrooms_id = ?", {classroom_id});
}

std::optional<Schedule> ScheduleRepository::get_by_id(int entity_id) {
    return repo::record<Schedule>(repo::query_first("SELECT * FROM Schedules WHERE id = ?", {entity_id}));
}

std::optional<Schedule> ScheduleRepository::get_by_name(const std::string&) { return std::nullopt; }

std::vector<Schedule> ScheduleRepository::get_all() {
    return repo::records<Schedule>(repo::query_all("SELECT * FROM Schedules"));
}

std::vector<Schedule> ScheduleRepository::search(const SearchArgs& kwargs) {
    return repo::records<Schedule>(repo::keyword_search("Schedules", kwargs));
}

void ScheduleRepository::clear_subjects_and_teachers() {
    repo::write(
        "UPDATE schedules\n"
        "SET subject_id_1 = NULL,\n"
        "subject_id_2 = NULL,\n"
        "teacher_id_1 = NULL,\n"
        "teacher_id_2 = NULL,\n"
        "is_forbidden_slot_1 = FALSE,\n"
        "is_forbidden_slot_2 = FALSE");
}

std::vector<Schedule> ScheduleRepository::get_schedule_items_by_day(int day_id) {
    return repo::records<Schedule>(repo::query_all("SELECT * FROM schedules WHERE day_id = ?", {day_id}));
}

std::optional<int> ScheduleRepository::get_first_teacher_id_by_subject_and_classroom(int subject_id,
                                                                                     int classroom_id) {
    auto row = repo::query_first(
        "SELECT subject_id_1, subject_id_2, teacher_id_1, teacher_id_2 FROM schedules WHERE classrooms_id = "
        "? "
        "AND (subject_id_1 = ? OR subject_id_2 = ?) LIMIT 1",
        {classroom_id, subject_id, subject_id});
    if (!row) return std::nullopt;
    if (row->int_at(0) == subject_id) return row->int_at(2);
    if (row->int_at(1) == subject_id) return row->int_at(3);
    return std::nullopt;
}

}  // namespace tavirel
