#include "models/teacher_available_slot.h"

namespace tavirel {

TeacherAvailableSlot TeacherAvailableSlot::from_row(const db::Row& row) {
    TeacherAvailableSlot t;
    t.id = row.int_at(0);
    t.teacher_id = row.int_at(1).value_or(0);
    t.day_id = row.int_at(2).value_or(0);
    t.available_slots = row.text_at(3).value_or("");
    t.notes = row.text_at(4);
    return t;
}

}  // namespace tavirel
