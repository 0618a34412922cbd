#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"
#include "models/classroom.h"
#include "models/subject.h"
#include "models/teacher.h"

namespace tavirel {
class ScheduleViewModel;
class TeacherViewModel;
}  // namespace tavirel

namespace tavirel::logging {
class Logger;
}

namespace tavirel::scheduler::v2 {

class SchedulerServiceV2;

// What a diagnosis found: two independent lists, in the order of finding;
// a text may repeat.
struct Diagnosis {
    std::vector<std::string> issues;
    std::vector<std::string> suggestions;
    bool operator==(const Diagnosis&) const = default;
};

// The logger the diagnosis writes to, apart from the scheduler's: its error
// lines reach standard error (the message alone), its debug and info lines
// go only to handlers that a caller adds.
logging::Logger& diagnostic_logger();
inline constexpr const char* DIAGNOSTIC_LOGGER_NAME = "logic.scheduler.v2.services.scheduler_diagnostic";

// Explains in Persian why the smart generator's solver found no timetable for
// some classes: ten checks over the classes, the teachers, the solver
// service's state and the machine's load. It only reads the service, its
// teacher selector and the view-models, asks them afresh on every call and
// catches nothing: an error of any of them ends the diagnosis. Runs on the
// caller's thread; the resource check blocks it for a second and the test
// solve for one solver run.
class EnhancedSchedulerDiagnostic {
public:
    // The view-models are the service's own (the ones the generation page
    // handed it); the repeat limit is copied now.
    explicit EnhancedSchedulerDiagnostic(SchedulerServiceV2& scheduler_service);

    // Every check in a fixed order, their findings appended in that order,
    // then logged.
    Diagnosis diagnose_failure(const std::vector<Classroom>& classrooms, bool force_assign = false);

    // (needed hours, capacity): every subject's weekly hours against classes
    // x working days x periods x 2 halves.
    std::pair<int, int> _check_total_hours(const std::vector<Classroom>& classrooms);
    // Every teacher of the school whose groups have no hour left.
    Diagnosis _check_teacher_hours(const std::vector<Classroom>& classrooms);
    // Memory over the service's threshold, processor load over 95%.
    Diagnosis _check_system_resources();
    // No classes, classes without subjects, no teachers.
    Diagnosis _check_input_data(const std::vector<Classroom>& classrooms);
    // Subjects without a single working day on which some period has a
    // candidate teacher.
    Diagnosis _check_teacher_availability(const std::vector<Classroom>& classrooms, bool force_assign);
    // One solve of an unconstrained model of the classes' size with the
    // service's time limit; any end but a solution is a finding.
    Diagnosis _check_solver_status(const std::vector<Classroom>& classrooms, bool force_assign);
    // Days on which fewer teachers are free in period 1 than the classes'
    // subject count over the periods per day.
    Diagnosis _check_daily_teacher_count(const std::vector<Classroom>& classrooms, bool force_assign);
    // Pairs of odd-hour subjects of a class with no common day with
    // candidates, so that their half periods cannot be paired.
    Diagnosis _check_odd_hours_teacher_overlap(const std::vector<Classroom>& classrooms, bool force_assign);
    // Subjects with fewer days with candidates than their hours need under
    // the per-day repeat limit (no limit in forced mode).
    Diagnosis _check_subject_repeats_coverage(const std::vector<Classroom>& classrooms, bool force_assign);
    // Each subject-day of a class on which no period has a candidate.
    Diagnosis _check_teacher_conflicts(const std::vector<Classroom>& classrooms, bool force_assign);
    // The first reason why the teacher cannot take that period of that day.
    std::string _get_conflict_reason(const Teacher& teacher, int day_id, int slot);
    void _log_diagnosis(const std::vector<std::string>& issues, const std::vector<std::string>& suggestions);

    SchedulerServiceV2& scheduler;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    int max_subject_slots_per_day = 3;

    // Test seam: runs the test solve (by default solver.Solve(model)).
    std::function<cp_model::CpSolverStatus(cp_model::CpSolver&, const cp_model::CpModel&)> solve_test_model;

private:
    // Whether some period of the day has a candidate for the subject; asks
    // from period 1 and stops at the first that has one.
    bool day_has_candidate(const Subject& subject, int day_id, const Classroom& classroom, bool force_assign);
};

}  // namespace tavirel::scheduler::v2
