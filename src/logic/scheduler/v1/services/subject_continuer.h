#pragma once

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "logic/scheduler/v1/services/subject_continuer_interface.h"
#include "logic/scheduler/v1/utils/slot_helper.h"
#include "models/classroom.h"
#include "models/schedule.h"
#include "models/subject.h"
#include "models/teacher.h"

namespace tavirel {
class ScheduleViewModel;
class ClassroomViewModel;
class TeacherViewModel;
class SubjectViewModel;
class DayViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

class TeacherSelector;
class ScheduleUpdater;
class AssignmentStrategy;

// Carries a placement forward: the same subject with the same teacher on the
// teacher's later days in the class (one period a day), then once into
// another class on the same day and once anywhere in the week; each such
// placement starts a continuation of its own. The chain of continuations is
// kept in an explicit list of pending steps, not on the call stack, so a
// long chain cannot exhaust the worker thread's stack; the steps run in the
// same order as nested calls would.
class SubjectContinuer : public SubjectContinuerInterface {
public:
    SubjectContinuer(std::shared_ptr<ScheduleViewModel> schedule_vm,
                     std::shared_ptr<ClassroomViewModel> classroom_vm,
                     std::shared_ptr<TeacherViewModel> teacher_vm,
                     std::shared_ptr<SubjectViewModel> subject_vm, std::shared_ptr<DayViewModel> day_vm,
                     TeacherSelector& teacher_selector, ScheduleUpdater& updater,
                     AssignmentStrategy& assignment_strategy, bool can_use_half_assign_strategy);

    // Without simulate: writes and answers nothing. With simulate: writes
    // nothing and answers whether a later day could take the subject.
    // Absent when the subject or teacher is missing or the grade is barred.
    std::optional<bool> continue_subject_allocation(const std::optional<Subject>& subject,
                                                    const std::optional<Teacher>& teacher, int current_day_id,
                                                    const Classroom& current_classroom, int current_slot,
                                                    std::optional<int> initial_day_id = std::nullopt,
                                                    bool enforce_hour_limit = true,
                                                    bool simulate = false) override;
    void propagate_subject_to_other_classes_current_day(const Subject& subject, const Teacher& teacher,
                                                        int day_id, const Classroom& current_classroom,
                                                        int current_slot, bool enforce_hour_limit = true);
    void propagate_subject_to_other_classes_all_days(const Subject& subject, const Teacher& teacher,
                                                     const Classroom& current_classroom, int current_slot,
                                                     bool enforce_hour_limit = true);

    // True after a placement, false when a rule or the teacher's time
    // refuses, absent when the teacher is barred from the class.
    std::optional<bool> _try_full_slot_allocation(const Schedule& entry, const Subject& subject,
                                                  const Teacher& teacher, int day_id,
                                                  const Classroom& classroom, int slot, int remained_hours);
    std::optional<bool> _try_half_slot_allocation(const Schedule& entry, const Subject& subject,
                                                  const Teacher& teacher, int day_id,
                                                  const Classroom& classroom, int slot, int remained_hours);
    bool _has_remaining_hours(const Teacher& teacher, bool enforce_hour_limit);
    std::vector<Classroom> _get_ordered_classrooms(const std::vector<Classroom>& all_classrooms,
                                                   const Classroom& current_classroom);
    static bool _is_same_grade_and_not_current(const Classroom& classroom, const Classroom& current_classroom,
                                               std::optional<int> current_grade,
                                               bool limit_to_this_grade = false);
    static std::vector<int> _get_next_slots(int current_slot);
    static std::optional<Schedule> _get_schedule_entry(const std::map<int, std::vector<Schedule>>& schedule,
                                                       int day_id, int slot);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    TeacherSelector& teacher_selector;
    ScheduleUpdater& updater;
    AssignmentStrategy& assignment_strategy;
    SlotHelper slot_helper;
    const bool can_use_half_assign_strategy;

private:
    struct Continue {
        Subject subject;
        Teacher teacher;
        int day_id;
        Classroom classroom;
        int slot;
        std::optional<int> initial_day_id;
        bool enforce_hour_limit;
    };
    struct PropagateCurrentDay {
        Subject subject;
        Teacher teacher;
        int day_id;
        Classroom classroom;
        int slot;
        bool enforce_hour_limit;
    };
    struct PropagateAllDays {
        Subject subject;
        Teacher teacher;
        Classroom classroom;
        int slot;
        bool enforce_hour_limit;
    };
    using Step = std::variant<Continue, PropagateCurrentDay, PropagateAllDays>;

    // Runs `first` and every step it leaves behind, latest first.
    void run(Step first);
    std::optional<bool> continue_step(const Continue& c, bool simulate);
    void current_day_step(const PropagateCurrentDay& p);
    void all_days_step(const PropagateAllDays& p);
    bool is_barred(const Classroom& classroom, const Teacher& teacher);

    // The pending steps of the chain being run; null outside a run.
    std::vector<Step>* pending_ = nullptr;
};

}  // namespace tavirel::scheduler::v1
