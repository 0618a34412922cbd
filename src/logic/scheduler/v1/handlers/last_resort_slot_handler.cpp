#include "logic/scheduler/v1/handlers/last_resort_slot_handler.h"

#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

std::string teacher_name(const Teacher& t) { return text_of(t.first_name) + " " + text_of(t.last_name); }

std::optional<int> id_of(const std::optional<Teacher>& t) { return t ? t->id : std::nullopt; }

// A whole period for the subject; when the other half already holds a
// lesson, that lesson stays and only the free half takes the subject.
void write_whole(ScheduleUpdater& updater, const Schedule& entry, const Subject& subject,
                 const Teacher& teacher) {
    const SlotStatus status = entry.get_slot_status();
    if (status == SlotStatus::FIRST_EMPTY)
        updater.update(entry, subject.id, entry.subject_id_2, teacher.id, entry.teacher_id_2);
    else if (status == SlotStatus::SECOND_EMPTY)
        updater.update(entry, entry.subject_id_1, subject.id, entry.teacher_id_1, teacher.id);
    else
        updater.update(entry, subject.id, subject.id, teacher.id, teacher.id);
}

}  // namespace

LastResortSlotHandler::LastResortSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                                             std::shared_ptr<ScheduleViewModel> schedule_vm,
                                             std::shared_ptr<TeacherViewModel> teacher_vm,
                                             std::shared_ptr<DayViewModel> day_vm,
                                             std::shared_ptr<SubjectViewModel> subject_vm,
                                             bool can_use_half_assign_strategy, bool)
    : SlotHandlerBase(std::move(classroom_vm), std::move(schedule_vm), std::move(teacher_vm),
                      std::move(day_vm), std::move(subject_vm), can_use_half_assign_strategy),
      can_use_half_assign_strategy(can_use_half_assign_strategy) {}

bool LastResortSlotHandler::handle(const Classroom& classroom, const Day& day, int slot, int) {
    const int day_id = day.id.value_or(0);
    const auto schedule = schedule_vm->get_structured_classroom_schedule(classroom.id.value_or(0));
    const auto entry = cell_at(schedule, day_id, slot);
    if (!entry) return false;
    const SlotStatus status = entry->get_slot_status();
    if (status == SlotStatus::NONE_EMPTY || status == SlotStatus::BOTH_FORBIDDEN) return false;
    // Without half periods the writer stores the first half only and empties
    // the second: a period whose first half is taken, or whose second half
    // holds a subject, would lose that lesson.
    if (!can_use_half_assign_strategy &&
        (entry->is_forbidden_slot_1 || entry->subject_id_1.has_value() || entry->subject_id_2.has_value()))
        return false;

    const auto subjects =
        subject_picker.get_ranked_subjects_considering_day_teachers(classroom, day_id, teacher_selector);
    for (const auto& subject : subjects) {
        const int remained_hours =
            schedule_vm->get_remained_hours(classroom.id.value_or(0), subject.id.value_or(0));
        if (AssignmentStrategy::should_fill_half_slot_s2(remained_hours)) {
            if (place_half(*entry, status, subject, classroom, day_id, slot)) return true;
        } else if (AssignmentStrategy::should_fill_full_slot_s2(remained_hours)) {
            if (place_whole(*entry, subject, classroom, day_id, slot)) return true;
        }
    }
    scheduler_log().info("🚫 هیچ تخصیصی حتی با شرایط اضطراری در " + text_of(classroom.name) + " برای زنگ " +
                         std::to_string(slot) + " انجام نشد.");
    return false;
}

bool LastResortSlotHandler::place_half(const Schedule& entry, SlotStatus status, const Subject& subject,
                                       const Classroom& classroom, int day_id, int slot) {
    const auto pair =
        assignment_strategy.find_compatible_half_subject(classroom.id.value_or(0), subject.id.value_or(0));
    const auto teacher_1 = teacher_selector.find_available_teacher(subject, day_id, slot, classroom);
    std::optional<Teacher> teacher_2;
    if (pair)
        teacher_2 =
            teacher_selector.find_available_teacher(*pair, day_id, slot, classroom, nullptr, teacher_1);
    if (!teacher_1 && !teacher_2) return false;
    // Without half periods the partner never reaches the cell: the subject
    // would stand there without a teacher.
    if (!can_use_half_assign_strategy && !teacher_1) return false;

    std::string line =
        "⚠️ تخصیص اجباری ترکیبی (با یا بدون جفت مناسب): " +
        text_of(subject.name);
    if (pair) line += " + " + text_of(pair->name);
    scheduler_log().info(line);

    const std::optional<int> pair_id = pair ? pair->id : std::nullopt;
    if (status == SlotStatus::BOTH_EMPTY) {
        updater.update(entry, subject.id, pair_id, id_of(teacher_1), id_of(teacher_2));
    } else if (status == SlotStatus::FIRST_EMPTY) {
        updater.update(entry, subject.id, entry.subject_id_2, id_of(teacher_1), entry.teacher_id_2);
    } else {
        updater.update(entry, entry.subject_id_1, pair ? pair_id : subject.id, entry.teacher_id_1,
                       teacher_2 ? id_of(teacher_2) : id_of(teacher_1));
    }

    continuer.continue_subject_allocation(subject, teacher_1, day_id, classroom, slot);
    if (pair && teacher_2)
        continuer.continue_subject_allocation(*pair, teacher_2, day_id, classroom, slot);
    else if (pair)
        continuer.continue_subject_allocation(*pair, teacher_1, day_id, classroom, slot);
    return true;
}

bool LastResortSlotHandler::place_whole(const Schedule& entry, const Subject& subject,
                                        const Classroom& classroom, int day_id, int slot) {
    auto& logger = scheduler_log();
    const auto teacher = teacher_selector.find_available_teacher(subject, day_id, slot, classroom);
    if (teacher) {
        logger.info("✅ تخصیص نهایی درس کامل: " + text_of(subject.name) + " با معلم " +
                    teacher_name(*teacher));
        write_whole(updater, entry, subject, *teacher);
        continuer.continue_subject_allocation(subject, teacher, day_id, classroom, slot);
        return true;
    }
    for (const auto& free_teacher :
         teacher_selector.get_teachers_available_on_day(day_id, classroom.grade_id)) {
        if (!teacher_selector.is_teacher_available(free_teacher, day_id, slot)) continue;
        write_whole(updater, entry, subject, free_teacher);
        logger.info("⚠️ تخصیص اجباری بدون معلم تخصصی: " + text_of(subject.name) +
                    " → " + teacher_name(free_teacher));
        continuer.continue_subject_allocation(subject, free_teacher, day_id, classroom, slot);
        return true;
    }
    return false;
}

}  // namespace tavirel::scheduler::v1
