#include "logic/scheduler/v1/handlers/elementary_slot_handler.h"

#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

ElementarySlotHandler::ElementarySlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                                             std::shared_ptr<ScheduleViewModel> schedule_vm,
                                             std::shared_ptr<TeacherViewModel> teacher_vm,
                                             std::shared_ptr<DayViewModel> day_vm,
                                             std::shared_ptr<SubjectViewModel> subject_vm,
                                             bool can_use_half_assign_strategy)
    : SlotHandlerBase(std::move(classroom_vm), std::move(schedule_vm), std::move(teacher_vm),
                      std::move(day_vm), std::move(subject_vm), can_use_half_assign_strategy),
      can_use_half_assign_strategy(can_use_half_assign_strategy) {}

bool ElementarySlotHandler::handle(const Classroom& classroom, const Day& day, int slot) {
    return place(classroom, day, slot, false);
}

bool ElementarySlotHandler::handle_sport(const Classroom& classroom, const Day& day, int slot) {
    return place(classroom, day, slot, true);
}

bool ElementarySlotHandler::place(const Classroom& classroom, const Day& day, int slot, bool sport) {
    auto& logger = scheduler_log();
    const int day_id = day.id.value_or(0);
    const auto schedule = schedule_vm->get_structured_classroom_schedule(classroom.id.value_or(0));
    const auto entry = cell_at(schedule, day_id, slot);
    if (!entry || entry->get_slot_status() != SlotStatus::BOTH_EMPTY) return false;

    const auto subjects =
        sport ? subject_picker.get_sport_subject_considering_day_teachers(classroom, day_id, teacher_selector)
              : subject_picker.get_ranked_subjects_considering_day_teachers(classroom, day_id,
                                                                            teacher_selector);
    for (const auto& subject : subjects) {
        logger.info("✅ درس: " + text_of(subject.name) + " برای تخصیص به کلاس " + text_of(classroom.name) +
                    "  بصورت یک زنگ کامل انتخاب شد. ");
        const auto teacher = teacher_selector.find_available_teacher(subject, day_id, slot, classroom);
        if (!teacher) continue;
        updater.update(*entry, subject.id, subject.id, teacher->id, teacher->id);
        logger.info("✅ تخصیص کامل: " + text_of(subject.name) + " با معلم " + text_of(teacher->first_name) +
                    " " + text_of(teacher->last_name));
        continuer.continue_subject_allocation(subject, teacher, day_id, classroom, slot);
        return true;
    }
    logger.info("❌ هیچ درسی برای تخصیص در زنگ " + std::to_string(slot) + " پیدا نشد.");
    return false;
}

}  // namespace tavirel::scheduler::v1
