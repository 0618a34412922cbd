#include "viewmodels/teacher_available_slot_viewmodel.h"

#include "utils/logging/setup_logger.h"

namespace tavirel {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper wrapper = logging::get_scheduler_logger();
    return wrapper;
}

}  // namespace

TeacherAvailableSlotViewModel::TeacherAvailableSlotViewModel(
    std::shared_ptr<TeacherAvailableSlotRepositoryInterface> repo)
    : repository(std::move(repo)) {}

TeacherAvailableSlot TeacherAvailableSlotViewModel::create_slot(int teacher_id, int day_id,
                                                                const std::string& available_slots,
                                                                std::optional<std::string> notes) {
    TeacherAvailableSlot record{0, teacher_id, day_id, available_slots, std::move(notes)};
    logger().info("Creating available slots for teacher " + std::to_string(teacher_id) + " on day " +
                  std::to_string(day_id) + ": " + available_slots);
    return repository->create(record);
}

TeacherAvailableSlot TeacherAvailableSlotViewModel::update_slot(int slot_id, int teacher_id, int day_id,
                                                                const std::string& available_slots,
                                                                std::optional<std::string> notes) {
    TeacherAvailableSlot record{slot_id, teacher_id, day_id, available_slots, std::move(notes)};
    logger().info("Updating available slots " + std::to_string(slot_id) + " for teacher " +
                  std::to_string(teacher_id) + " on day " + std::to_string(day_id) + ": " + available_slots);
    return repository->update(slot_id, record);
}

void TeacherAvailableSlotViewModel::delete_slot(int slot_id) {
    logger().info("Deleting available slots " + std::to_string(slot_id));
    repository->delete_(slot_id);
}

std::optional<TeacherAvailableSlot> TeacherAvailableSlotViewModel::get_slot_by_id(int slot_id) {
    return repository->get_by_id(slot_id);
}

std::vector<TeacherAvailableSlot> TeacherAvailableSlotViewModel::get_slots_by_teacher(int teacher_id) {
    return repository->get_by_teacher(teacher_id);
}

std::optional<TeacherAvailableSlot> TeacherAvailableSlotViewModel::get_slot_by_teacher_and_day(int teacher_id,
                                                                                               int day_id) {
    return repository->get_by_teacher_and_day(teacher_id, day_id);
}

std::vector<TeacherAvailableSlot> TeacherAvailableSlotViewModel::get_all_slots() {
    return repository->get_all();
}

}  // namespace tavirel
