/*
 * Declares the storage operations for teachers' available periods by day, so that callers need not
 * name the class that holds the SQL.
 */
#pragma once

#include <optional>
#include <vector>

#include "models/teacher_available_slot.h"

namespace tavirel {

class TeacherAvailableSlotRepositoryInterface {
public:
    // Virtual, so that deleting an implementation through a pointer to this interface runs its own
    // destructor.
    virtual ~TeacherAvailableSlotRepositoryInterface() = default;
    virtual TeacherAvailableSlot create(const TeacherAvailableSlot& entity) = 0;
    virtual TeacherAvailableSlot update(int entity_id, const TeacherAvailableSlot& updated_entity) = 0;
    virtual void delete_(int entity_id) = 0;
    virtual std::optional<TeacherAvailableSlot> get_by_id(int entity_id) = 0;
    virtual std::optional<TeacherAvailableSlot> get_by_teacher_and_day(int teacher_id, int day_id) = 0;
    virtual std::vector<TeacherAvailableSlot> get_by_teacher(int teacher_id) = 0;
    virtual std::vector<TeacherAvailableSlot> get_all() = 0;
};

}  // namespace tavirel
