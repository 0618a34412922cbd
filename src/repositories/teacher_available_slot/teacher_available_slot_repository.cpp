/*
 * Stores and reads TeacherAvailableSlots rows with one SQL statement per call. The writes bind
 * their values to placeholders through repo::write; the reads add a condition or an order to one
 * shared SELECT text and turn the rows into records with repo::record or repo::records. Nothing is
 * kept between calls, and the record a write returns is built from its argument, not read back
 * from the table.
 */
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"

#include "repositories/support/repository_sql.h"

namespace tavirel {

namespace {

// An added clause has to begin with a space, since this text ends right at the table name.
const std::string select_columns =
    "SELECT id, teacher_id, day_id, available_slots, notes FROM TeacherAvailableSlots";

}  // namespace

TeacherAvailableSlot TeacherAvailableSlotRepository::create(const TeacherAvailableSlot& entity) {
    auto result = repo::write(
        "INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots, notes) VALUES (?, ?, ?, ?)",
        {entity.teacher_id, entity.day_id, entity.available_slots, entity.notes});
    // The id goes into a copy because the argument is const: when the insert gets rowid 12, the
    // caller receives its own values with id 12.
    auto stored = entity;
    stored.id = static_cast<int>(result.last_insert_rowid);
    return stored;
}

TeacherAvailableSlot TeacherAvailableSlotRepository::update(int entity_id,
                                                            const TeacherAvailableSlot& updated_entity) {
    const auto& e = updated_entity;
    // The values follow the order of the question marks, so entity_id comes last, for the WHERE.
    repo::write(
        "UPDATE TeacherAvailableSlots SET teacher_id = ?, day_id = ?, available_slots = ?, notes = ? "
        "WHERE id = ?",
        {e.teacher_id, e.day_id, e.available_slots, e.notes, entity_id});
    // The id inside the argument plays no part: a record carrying id 3, passed with entity_id 8,
    // comes back with id 8.
    auto written = updated_entity;
    written.id = entity_id;
    return written;
}

void TeacherAvailableSlotRepository::delete_(int entity_id) {
    repo::write("DELETE FROM TeacherAvailableSlots WHERE id = ?", {entity_id});
}

std::optional<TeacherAvailableSlot> TeacherAvailableSlotRepository::get_by_id(int entity_id) {
    return repo::record<TeacherAvailableSlot>(
        repo::query_first(select_columns + " WHERE id = ?", {entity_id}));
}

std::optional<TeacherAvailableSlot> TeacherAvailableSlotRepository::get_by_teacher_and_day(int teacher_id,
                                                                                           int day_id) {
    // The table refuses a second row for the same teacher and day, so "first" needs no ORDER BY
    // here.
    return repo::record<TeacherAvailableSlot>(
        repo::query_first(select_columns + " WHERE teacher_id = ? AND day_id = ?", {teacher_id, day_id}));
}

std::vector<TeacherAvailableSlot> TeacherAvailableSlotRepository::get_by_teacher(int teacher_id) {
    return repo::records<TeacherAvailableSlot>(
        repo::query_all(select_columns + " WHERE teacher_id = ?", {teacher_id}));
}

std::vector<TeacherAvailableSlot> TeacherAvailableSlotRepository::get_all() {
    return repo::records<TeacherAvailableSlot>(
        repo::query_all(select_columns + " ORDER BY teacher_id, day_id"));
}

}  // namespace tavirel
