#include "logic/scheduler/v1/services/subject_continuer.h"

#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"
#include "logic/scheduler/common/log_texts.h"
#include "logic/scheduler/common/scheduler_log.h"
#include "logic/scheduler/v1/core/schedule_updater.h"
#include "logic/scheduler/v1/services/teacher_selector.h"
#include "logic/scheduler/v1/strategy/assignment_strategy.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

const std::string kRule(70, '-');
constexpr int kLastPeriodConsidered = 6;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

SubjectContinuer::SubjectContinuer(std::shared_ptr<ScheduleViewModel> schedule_vm,
                                   std::shared_ptr<ClassroomViewModel> classroom_vm,
                                   std::shared_ptr<TeacherViewModel> teacher_vm,
                                   std::shared_ptr<SubjectViewModel> subject_vm,
                                   std::shared_ptr<DayViewModel> day_vm, TeacherSelector& teacher_selector,
                                   ScheduleUpdater& updater, AssignmentStrategy& assignment_strategy,
                                   bool can_use_half_assign_strategy)
    : schedule_vm(std::move(schedule_vm)),
      classroom_vm(std::move(classroom_vm)),
      teacher_vm(std::move(teacher_vm)),
      subject_vm(std::move(subject_vm)),
      day_vm(std::move(day_vm)),
      teacher_selector(teacher_selector),
      updater(updater),
      assignment_strategy(assignment_strategy),
      slot_helper(this->schedule_vm, this->teacher_vm, this->day_vm, teacher_selector),
      can_use_half_assign_strategy(can_use_half_assign_strategy) {}

std::optional<bool> SubjectContinuer::continue_subject_allocation(
    const std::optional<Subject>& subject, const std::optional<Teacher>& teacher, int current_day_id,
    const Classroom& current_classroom, int current_slot, std::optional<int> initial_day_id,
    bool enforce_hour_limit, bool simulate) {
    if (!teacher || !subject) return std::nullopt;
    Continue step{*subject,     *teacher,       current_day_id,    current_classroom,
                  current_slot, initial_day_id, enforce_hour_limit};
    // A simulation writes nothing and so never starts another step.
    if (simulate) return continue_step(step, true);
    if (pending_) {
        // Called from a placement inside a running chain: it is the next step.
        pending_->push_back(std::move(step));
        return std::nullopt;
    }
    run(std::move(step));
    return std::nullopt;
}

void SubjectContinuer::propagate_subject_to_other_classes_current_day(const Subject& subject,
                                                                      const Teacher& teacher, int day_id,
                                                                      const Classroom& current_classroom,
                                                                      int current_slot,
                                                                      bool enforce_hour_limit) {
    PropagateCurrentDay step{subject, teacher, day_id, current_classroom, current_slot, enforce_hour_limit};
    if (pending_)
        pending_->push_back(std::move(step));
    else
        run(std::move(step));
}

void SubjectContinuer::propagate_subject_to_other_classes_all_days(const Subject& subject,
                                                                   const Teacher& teacher,
                                                                   const Classroom& current_classroom,
                                                                   int current_slot,
                                                                   bool enforce_hour_limit) {
    PropagateAllDays step{subject, teacher, current_classroom, current_slot, enforce_hour_limit};
    if (pending_)
        pending_->push_back(std::move(step));
    else
        run(std::move(step));
}

void SubjectContinuer::run(Step first) {
    std::vector<Step> pending;
    pending.push_back(std::move(first));
    std::vector<Step>* const outer = pending_;
    pending_ = &pending;
    struct Restore {
        SubjectContinuer* self;
        std::vector<Step>* outer;
        ~Restore() { self->pending_ = outer; }
    } restore{this, outer};
    while (!pending.empty()) {
        Step step = std::move(pending.back());
        pending.pop_back();
        std::visit(Overloaded{[this](const Continue& c) { continue_step(c, false); },
                              [this](const PropagateCurrentDay& p) { current_day_step(p); },
                              [this](const PropagateAllDays& p) { all_days_step(p); }},
                   step);
    }
}

std::optional<bool> SubjectContinuer::continue_step(const Continue& c, bool simulate) {
    auto& logger = scheduler_log();
    const Subject& subject = c.subject;
    const Teacher& teacher = c.teacher;
    const Classroom& classroom = c.classroom;
    const int classroom_id = classroom.id.value_or(0);
    const int subject_id = subject.id.value_or(0);
    const int teacher_id = teacher.id.value_or(0);

    if (is_grade_forbidden_for_teacher(classroom, teacher)) return std::nullopt;
    const int initial_day_id = c.initial_day_id.value_or(c.day_id);

    if (c.enforce_hour_limit) {
        if (schedule_vm->is_teacher_hours_used_up(teacher.id)) {
            logger.info("⛔ معلم " + text_of(teacher.last_name) + " ظرفیت ساعتش پر است، انتشار ممکن نیست.");
            if (simulate) return false;
            return std::nullopt;
        }
    }

    int current_day_id = c.day_id;
    while (schedule_vm->get_remained_hours(classroom_id, subject_id) > 0) {
        logger.info(kRule);
        const auto next_day = slot_helper.find_next_day_teacher_available(current_day_id, teacher_id);
        if (!next_day) {
            logger.info("❌ [پایان تخصیص] معلم " + text_of(teacher.last_name) + " در روزهای بعد از " +
                        std::to_string(current_day_id) + " در دسترس نیست.");
            break;
        }
        const int next_day_id = next_day->id.value_or(0);
        logger.info("---در حال بررسی انتشار به روزهای بعد همین کلاس از طریق یافتن زنگ خالی برای معلم---");
        const auto free_slot = slot_helper.find_free_slot_for_teacher(classroom_id, next_day_id, teacher);
        if (!free_slot) {
            logger.info("❌ [زنگ خالی نیست] کلاس: " + text_of(classroom.name) +
                        " | روز: " + text_of(next_day->name));
            break;
        }
        const auto entry = slot_helper.get_schedule_entry(classroom_id, next_day_id, *free_slot);
        const int remained_hours = schedule_vm->get_remained_hours(classroom_id, subject_id);
        if (AssignmentStrategy::should_fill_full_slot(subject, remained_hours) ||
            !can_use_half_assign_strategy) {
            if (simulate) return true;
            updater.update(*entry, subject_id, subject_id, teacher_id, teacher_id);
            logger.info("✅ [ *ادامه دهنده: تخصیص کامل] " + text_of(subject.name) +
                        " | کلاس: " + text_of(classroom.name) + " | روز: " + text_of(next_day->name) +
                        " | زنگ: " + std::to_string(*free_slot));
        } else if (AssignmentStrategy::should_fill_half_slot(subject, remained_hours)) {
            const auto pair = assignment_strategy.find_compatible_half_subject(classroom_id, subject_id);
            if (pair) {
                const auto teacher_2 =
                    teacher_selector.find_available_teacher(*pair, next_day_id, *free_slot, classroom);
                if (teacher_2) {
                    if (simulate) return true;
                    updater.update(*entry, subject_id, pair->id, teacher_id, teacher_2->id);
                    logger.info("🤝 [ادامه دهنده: ترکیبی] " + text_of(subject.name) +
                                " + " + text_of(pair->name) + " | کلاس: " + text_of(classroom.name) +
                                " | روز: " + text_of(next_day->name) +
                                " | زنگ: " + std::to_string(*free_slot));
                    // A shared period ends the continuation.
                    break;
                }
            }
        }
        current_day_id = next_day_id;
    }
    if (simulate) return false;

    // Latest first: the current-day propagation runs before the all-days one,
    // and everything a placement of the first starts runs before the second.
    pending_->push_back(PropagateAllDays{subject, teacher, classroom, c.slot, true});
    pending_->push_back(PropagateCurrentDay{subject, teacher, initial_day_id, classroom, c.slot, true});
    return std::nullopt;
}

bool SubjectContinuer::is_barred(const Classroom& classroom, const Teacher& teacher) {
    return is_grade_forbidden_for_teacher(classroom, teacher) ||
           is_classroom_forbidden_for_teacher(classroom, teacher);
}

void SubjectContinuer::current_day_step(const PropagateCurrentDay& p) {
    auto& logger = scheduler_log();
    const Subject& subject = p.subject;
    const Teacher& teacher = p.teacher;
    if (is_barred(p.classroom, teacher)) return;
    logger.info(kRule);
    logger.info("📡 [ادامه دهنده:بررسی انتشار به سایر کلاس\u200cها] درس: " + text_of(subject.name) +
                " | معلم: " + text_of(teacher.last_name) + " | روز: " + std::to_string(p.day_id) +
                " | درخواست از کلاس: " + text_of(p.classroom.name));
    if (!_has_remaining_hours(teacher, p.enforce_hour_limit)) return;

    const auto all_classrooms = classroom_vm->get_all_classrooms();
    const auto current_grade = p.classroom.grade_id;
    for (const auto& k : _get_ordered_classrooms(all_classrooms, p.classroom)) {
        if (!_is_same_grade_and_not_current(k, p.classroom, current_grade) ||
            !classroom_vm->is_calassroom_can_get_the_subject(k, subject))
            continue;
        // A class in the rotation that the teacher may not teach ends the search.
        if (is_barred(k, teacher)) return;
        const auto schedule = schedule_vm->get_structured_classroom_schedule(k.id.value_or(0));
        if (!schedule.count(p.day_id)) continue;
        for (int q : _get_next_slots(p.slot)) {
            const auto entry = _get_schedule_entry(schedule, p.day_id, q);
            if (!entry) continue;
            const int remained = schedule_vm->get_remained_hours(k.id.value_or(0), subject.id.value_or(0));
            if (_try_full_slot_allocation(*entry, subject, teacher, p.day_id, k, q, remained) == true) return;
            if (_try_half_slot_allocation(*entry, subject, teacher, p.day_id, k, q, remained) == true) return;
        }
    }
}

void SubjectContinuer::all_days_step(const PropagateAllDays& p) {
    auto& logger = scheduler_log();
    const Subject& subject = p.subject;
    const Teacher& teacher = p.teacher;
    if (is_barred(p.classroom, teacher)) return;
    logger.info(kRule);
    logger.info(
        "📡 [ادامه دهنده:بررسی انتشار به سایر کلاس\u200cها در تمام روزها] درس: " + text_of(subject.name) +
        " | معلم: " + text_of(teacher.last_name) + " | درخواست از کلاس: " + text_of(p.classroom.name));
    if (!_has_remaining_hours(teacher, p.enforce_hour_limit)) return;

    const auto all_classrooms = classroom_vm->get_all_classrooms();
    const auto current_grade = p.classroom.grade_id;
    const auto ordered = _get_ordered_classrooms(all_classrooms, p.classroom);
    const auto all_days = day_vm->get_all_days();
    for (const auto& k : ordered) {
        if (!_is_same_grade_and_not_current(k, p.classroom, current_grade) ||
            !classroom_vm->is_calassroom_can_get_the_subject(k, subject))
            continue;
        const auto schedule = schedule_vm->get_structured_classroom_schedule(k.id.value_or(0));
        if (schedule.empty()) continue;
        for (const auto& day : all_days) {
            const int day_id = day.id.value_or(0);
            if (!schedule.count(day_id)) continue;
            for (int q = 1; q <= kLastPeriodConsidered; ++q) {
                const auto entry = _get_schedule_entry(schedule, day_id, q);
                if (!entry) continue;
                const int remained =
                    schedule_vm->get_remained_hours(k.id.value_or(0), subject.id.value_or(0));
                if (_try_full_slot_allocation(*entry, subject, teacher, day_id, k, q, remained) == true)
                    return;
                if (_try_half_slot_allocation(*entry, subject, teacher, day_id, k, q, remained) == true)
                    return;
            }
        }
    }
}

std::optional<bool> SubjectContinuer::_try_full_slot_allocation(const Schedule& entry, const Subject& subject,
                                                                const Teacher& teacher, int day_id,
                                                                const Classroom& classroom, int slot,
                                                                int remained_hours) {
    if (is_barred(classroom, teacher)) return std::nullopt;
    if (!(AssignmentStrategy::should_fill_full_slot(subject, remained_hours) &&
          !can_use_half_assign_strategy))
        return false;
    if (!teacher_selector.is_teacher_available(teacher, day_id, slot)) return false;
    updater.update(entry, subject.id, subject.id, teacher.id, teacher.id);
    scheduler_log().info("📚 [ادامه دهنده:بصورت کامل منتشر شد] " + text_of(subject.name) +
                         " | کلاس: " + text_of(classroom.name) + " | زنگ: " + std::to_string(slot));
    continue_subject_allocation(subject, teacher, day_id, classroom, slot);
    return true;
}

std::optional<bool> SubjectContinuer::_try_half_slot_allocation(const Schedule& entry, const Subject& subject,
                                                                const Teacher& teacher, int day_id,
                                                                const Classroom& classroom, int slot,
                                                                int remained_hours) {
    if (is_barred(classroom, teacher)) return std::nullopt;
    if (!AssignmentStrategy::should_fill_half_slot(subject, remained_hours)) return false;
    const auto pair =
        assignment_strategy.find_compatible_half_subject(classroom.id.value_or(0), subject.id.value_or(0));
    if (!pair) return false;
    const auto teacher_2 = teacher_selector.find_available_teacher(*pair, day_id, slot, classroom);
    if (teacher_2 && teacher_selector.is_teacher_available(teacher, day_id, slot)) {
        updater.update(entry, subject.id, pair->id, teacher.id, teacher_2->id);
        scheduler_log().info("🤝 [ادامه دهنده:انتشار ترکیبی] " +
                             text_of(subject.name) + " + " + text_of(pair->name) +
                             " | کلاس: " + text_of(classroom.name) + " | زنگ: " + std::to_string(slot));
        continue_subject_allocation(subject, teacher, day_id, classroom, slot);
        return true;
    }
    return false;
}

bool SubjectContinuer::_has_remaining_hours(const Teacher& teacher, bool enforce_hour_limit) {
    if (!enforce_hour_limit) return true;
    if (schedule_vm->is_teacher_hours_used_up(teacher.id)) {
        scheduler_log().info("⛔ معلم " + text_of(teacher.first_name) +
                             " ظرفیت ساعتش پر است، انتشار ممکن نیست.");
        return false;
    }
    return true;
}

std::vector<Classroom> SubjectContinuer::_get_ordered_classrooms(const std::vector<Classroom>& all_classrooms,
                                                                 const Classroom& current_classroom) {
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < all_classrooms.size(); ++i) {
        if (all_classrooms[i].id == current_classroom.id) {
            index = i;
            break;
        }
    }
    if (!index) {
        scheduler_log().info("-----current_index is None return ----");
        return {};
    }
    std::vector<Classroom> out(all_classrooms.begin() + static_cast<std::ptrdiff_t>(*index) + 1,
                               all_classrooms.end());
    out.insert(out.end(), all_classrooms.begin(),
               all_classrooms.begin() + static_cast<std::ptrdiff_t>(*index));
    return out;
}

bool SubjectContinuer::_is_same_grade_and_not_current(const Classroom& classroom,
                                                      const Classroom& current_classroom,
                                                      std::optional<int> current_grade,
                                                      bool limit_to_this_grade) {
    if (classroom.id == current_classroom.id) return false;
    if (limit_to_this_grade && classroom.grade_id != current_grade) return false;
    return true;
}

std::vector<int> SubjectContinuer::_get_next_slots(int current_slot) {
    std::vector<int> out;
    for (int q = current_slot + 1; q <= current_slot + 3; ++q)
        if (q <= kLastPeriodConsidered) out.push_back(q);
    return out;
}

std::optional<Schedule> SubjectContinuer::_get_schedule_entry(
    const std::map<int, std::vector<Schedule>>& schedule, int day_id, int slot) {
    const auto it = schedule.find(day_id);
    if (it == schedule.end()) return std::nullopt;
    for (const auto& cell : it->second) {
        if (cell.slot != slot) continue;
        if (cell.get_slot_status() == SlotStatus::BOTH_EMPTY) return cell;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tavirel::scheduler::v1
