#pragma once

#include "repositories/teacher_available_slot/teacher_available_slot_repository_interface.h"

namespace tavirel {

// Each teacher's available periods per weekday (table TeacherAvailableSlots),
// one row per teacher and day; the periods text is stored and returned as
// given.
class TeacherAvailableSlotRepository : public TeacherAvailableSlotRepositoryInterface {
public:
    // The stored record with its new id (entity.id is ignored); a second row
    // for the same teacher and day is refused by the table.
    TeacherAvailableSlot create(const TeacherAvailableSlot& entity) override;
    // The record as written, with id entity_id, whether or not a row had it.
    TeacherAvailableSlot update(int entity_id, const TeacherAvailableSlot& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<TeacherAvailableSlot> get_by_id(int entity_id) override;
    std::optional<TeacherAvailableSlot> get_by_teacher_and_day(int teacher_id, int day_id) override;
    // In the table's order.
    std::vector<TeacherAvailableSlot> get_by_teacher(int teacher_id) override;
    // By teacher id, then day id.
    std::vector<TeacherAvailableSlot> get_all() override;
};

}  // namespace tavirel
