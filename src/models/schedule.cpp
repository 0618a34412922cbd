#include "models/schedule.h"

namespace tavirel {

Schedule Schedule::from_row(const db::Row& row) {
    // Check the length first so that a short row gives no partial record.
    (void)row.at(9);
    Schedule s;
    s.id = row.int_at(0);
    s.slot = row.int_at(1);
    s.day_id = row.int_at(2);
    s.classrooms_id = row.int_at(3);
    s.subject_id_1 = row.int_at(4);
    s.subject_id_2 = row.int_at(5);
    s.teacher_id_1 = row.int_at(6);
    s.teacher_id_2 = row.int_at(7);
    s.is_forbidden_slot_1 = row.bool_at(8).value_or(false);
    s.is_forbidden_slot_2 = row.bool_at(9).value_or(false);
    return s;
}

SlotStatus Schedule::get_slot_status() const {
    if (is_forbidden_slot_1 && is_forbidden_slot_2) return SlotStatus::BOTH_FORBIDDEN;
    // The teacher of a half plays no part in whether it is empty.
    const bool first_empty = !subject_id_1 && !is_forbidden_slot_1;
    const bool second_empty = !subject_id_2 && !is_forbidden_slot_2;
    if (first_empty && second_empty) return SlotStatus::BOTH_EMPTY;
    if (first_empty) return SlotStatus::FIRST_EMPTY;
    if (second_empty) return SlotStatus::SECOND_EMPTY;
    return SlotStatus::NONE_EMPTY;
}

}  // namespace tavirel
