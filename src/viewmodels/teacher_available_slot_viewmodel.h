#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/teacher_available_slot.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository_interface.h"

namespace tavirel {

// A teacher's available periods per weekday. Each write is logged on the
// scheduler logger before it reaches the store.
class TeacherAvailableSlotViewModel {
public:
    explicit TeacherAvailableSlotViewModel(std::shared_ptr<TeacherAvailableSlotRepositoryInterface> repo);

    std::shared_ptr<TeacherAvailableSlotRepositoryInterface> repository;

    // The stored record with its new id.
    TeacherAvailableSlot create_slot(int teacher_id, int day_id, const std::string& available_slots,
                                     std::optional<std::string> notes = std::nullopt);
    TeacherAvailableSlot update_slot(int slot_id, int teacher_id, int day_id,
                                     const std::string& available_slots,
                                     std::optional<std::string> notes = std::nullopt);
    void delete_slot(int slot_id);
    std::optional<TeacherAvailableSlot> get_slot_by_id(int slot_id);
    std::vector<TeacherAvailableSlot> get_slots_by_teacher(int teacher_id);
    std::optional<TeacherAvailableSlot> get_slot_by_teacher_and_day(int teacher_id, int day_id);
    std::vector<TeacherAvailableSlot> get_all_slots();
};

}  // namespace tavirel
