#include "logic/scheduler/v1/handlers/half_slot_handler.h"

#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

HalfSlotHandler::HalfSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                                 std::shared_ptr<ScheduleViewModel> schedule_vm,
                                 std::shared_ptr<TeacherViewModel> teacher_vm,
                                 std::shared_ptr<DayViewModel> day_vm,
                                 std::shared_ptr<SubjectViewModel> subject_vm, bool)
    : SlotHandlerBase(std::move(classroom_vm), std::move(schedule_vm), std::move(teacher_vm),
                      std::move(day_vm), std::move(subject_vm), true) {}

bool HalfSlotHandler::handle_half_subjects_first(const std::vector<Classroom>& classrooms, const Day& day,
                                                 int slot, int) {
    auto& logger = scheduler_log();
    const int day_id = day.id.value_or(0);
    const std::string day_name = text_of(day.name);
    const std::string period = std::to_string(slot);
    logger.info("\n📌 شروع بررسی دروس ترکیبی در روز " + day_name + " - زنگ " + period);

    for (const auto& c : classrooms) {
        const int c_id = c.id.value_or(0);
        const std::string c_name = text_of(c.name);
        const auto schedule = schedule_vm->get_structured_classroom_schedule(c_id);
        if (!schedule.count(day_id)) {
            logger.info("⛔ کلاس " + c_name + " برنامه\u200cای در روز " + day_name + " ندارد.");
            continue;
        }
        const auto e = cell_at(schedule, day_id, slot);
        if (!e || e->get_slot_status() != SlotStatus::BOTH_EMPTY) {
            logger.info("⏩ زنگ " + period + " در کلاس " + c_name + " قبلاً پر شده یا یافت نشد.");
            continue;
        }
        for (const auto& s : subject_picker.get_half_subject_candidates_by_slot(c_id, slot, day_id)) {
            const std::string s_name = text_of(s.name);
            const int r = schedule_vm->get_remained_hours(c_id, s.id.value_or(0));
            logger.info("🔎 بررسی درس " + s_name + " در کلاس " + c_name +
                        " (ساعت باقیمانده: " + std::to_string(r) + ")");
            if (AssignmentStrategy::should_fill_half_slot_s2(r)) {
                if (place_with_half_partner(classrooms, c, *e, s, day_id, slot)) return true;
                continue;
            }
            logger.info("✅ درس: " + s_name + " برای تخصیص به کلاس " + c_name +
                        " بصورت یک زنگ کامل انتخاب شد.");
            const auto teacher = teacher_selector.find_available_teacher(s, day_id, slot, c, &continuer);
            if (!teacher) continue;
            updater.update(*e, s.id, s.id, teacher->id, teacher->id);
            logger.info("✅ تخصیص کامل: " + s_name + " با معلم " + text_of(teacher->first_name) + " " +
                        text_of(teacher->last_name));
            continuer.continue_subject_allocation(s, teacher, day_id, c, slot);
            return true;
        }
    }
    logger.info("❌ هیچ ترکیب موفقی در زنگ " + period + " - روز " + day_name + " پیدا نشد.");
    return false;
}

}  // namespace tavirel::scheduler::v1
