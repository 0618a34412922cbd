#include "logic/scheduler/v1/handlers/slot_handler_base.h"

#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"
#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

bool odd_and_positive(int hours) { return hours > 0 && hours % 2 != 0; }

}  // namespace

bool swap_respects_bans(const Classroom& own, const Classroom& other, const Teacher& teacher_1,
                        const Teacher& teacher_2) {
    return !is_grade_forbidden_for_teacher(other, teacher_1) &&
           !is_classroom_forbidden_for_teacher(other, teacher_1) &&
           !is_grade_forbidden_for_teacher(own, teacher_2) &&
           !is_classroom_forbidden_for_teacher(own, teacher_2);
}

SlotHandlerBase::SlotHandlerBase(std::shared_ptr<ClassroomViewModel> classroom_vm,
                                 std::shared_ptr<ScheduleViewModel> schedule_vm,
                                 std::shared_ptr<TeacherViewModel> teacher_vm,
                                 std::shared_ptr<DayViewModel> day_vm,
                                 std::shared_ptr<SubjectViewModel> subject_vm, bool half_periods)
    : schedule_vm(schedule_vm),
      classroom_vm(classroom_vm),
      assignment_strategy(schedule_vm),
      subject_picker(schedule_vm, subject_vm),
      teacher_selector(teacher_vm, schedule_vm),
      updater(schedule_vm, half_periods),
      continuer(schedule_vm, classroom_vm, teacher_vm, subject_vm, day_vm, teacher_selector, updater,
                assignment_strategy, half_periods) {}

std::optional<Schedule> SlotHandlerBase::cell_at(const StructuredSchedule& schedule, int day_id, int slot) {
    const auto it = schedule.find(day_id);
    if (it == schedule.end()) return std::nullopt;
    for (const auto& cell : it->second)
        if (cell.slot == slot) return cell;
    return std::nullopt;
}

bool SlotHandlerBase::place_with_half_partner(const std::vector<Classroom>& classrooms,
                                              const Classroom& classroom, const Schedule& entry,
                                              const Subject& subject, int day_id, int slot) {
    auto& logger = scheduler_log();
    const int classroom_id = classroom.id.value_or(0);
    const std::string class_name = text_of(classroom.name);
    const std::string name = text_of(subject.name);

    logger.info("✅ درس " + name + " در کلاس " + class_name +
                " نیاز به تخصیص نصفی دارد. دنبال جفت می\u200cگردیم...");
    const auto pair = assignment_strategy.find_compatible_half_subject(classroom_id, subject.id.value_or(0));
    if (!pair) {
        logger.info("❌ برای درس " + name + " جفت مناسبی پیدا نشد.");
        return false;
    }
    const std::string pair_name = text_of(pair->name);
    logger.info("👫 جفت پیدا شد: " + pair_name);

    for (const auto& other : classrooms) {
        if (other.id == classroom.id) continue;
        if (!classroom_vm->is_calassroom_can_get_the_subject(other, *pair) ||
            !classroom_vm->is_calassroom_can_get_the_subject(other, subject))
            continue;
        const int other_id = other.id.value_or(0);
        const auto other_entry =
            cell_at(schedule_vm->get_structured_classroom_schedule(other_id), day_id, slot);
        if (!other_entry || other_entry->get_slot_status() != SlotStatus::BOTH_EMPTY) continue;
        if (!odd_and_positive(schedule_vm->get_remained_hours(other_id, pair->id.value_or(0))) ||
            !odd_and_positive(schedule_vm->get_remained_hours(other_id, subject.id.value_or(0))))
            continue;
        const auto teacher_1 =
            teacher_selector.find_available_teacher(subject, day_id, slot, classroom, &continuer);
        const auto teacher_2 =
            teacher_selector.find_available_teacher(*pair, day_id, slot, other, &continuer, teacher_1);
        if (!teacher_1 || !teacher_2 || teacher_1->id == teacher_2->id) continue;
        // Each teacher also teaches the other class for half the period.
        if (!swap_respects_bans(classroom, other, *teacher_1, *teacher_2)) continue;
        updater.update(entry, subject.id, pair->id, teacher_1->id, teacher_2->id);
        updater.update(*other_entry, pair->id, subject.id, teacher_2->id, teacher_1->id);
        logger.info("🟢 تخصیص ترکیبی موفق:");
        logger.info("   ↪ " + class_name + ": " + name + " + " + pair_name);
        logger.info("   ↪ " + text_of(other.name) + ": " + pair_name + " + " + name);
        continuer.continue_subject_allocation(subject, teacher_1, day_id, classroom, slot);
        continuer.continue_subject_allocation(*pair, teacher_2, day_id, classroom, slot);
        return true;
    }

    logger.info(
        "⚠️ کلاس دوم برای ترکیب پیدا نشد. تلاش برای تخصیص "
        "یکطرفه "
        "در " +
        class_name);
    const auto teacher_1 =
        teacher_selector.find_available_teacher(subject, day_id, slot, classroom, &continuer);
    const auto teacher_2 =
        teacher_selector.find_available_teacher(*pair, day_id, slot, classroom, &continuer, teacher_1);
    if (!teacher_1 || !teacher_2) {
        logger.info("❌ معلمان برای تخصیص یکطرفه در " + class_name + " در دسترس نیستند.");
        return false;
    }
    if (!teacher_selector.is_teacher_sustainable(*teacher_1, subject, day_id) ||
        !teacher_selector.is_teacher_sustainable(*teacher_2, *pair, day_id))
        logger.info(
            "⚠️ هشدار: یکی از معلمان ممکن است در روزهای آینده "
            "نتواند "
            "ادامه "
            "دهد.");
    updater.update(entry, subject.id, pair->id, teacher_1->id, teacher_2->id);
    logger.info("🟢 تخصیص یکطرفه موفق در " + class_name + ": " + name + " + " + pair_name);
    continuer.continue_subject_allocation(subject, teacher_1, day_id, classroom, slot);
    continuer.continue_subject_allocation(*pair, teacher_2, day_id, classroom, slot);
    return true;
}

}  // namespace tavirel::scheduler::v1
