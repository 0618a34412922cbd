#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/common/teacher_selector_v2.h"
#include "models/classroom.h"
#include "models/schedule.h"
#include "models/school.h"
#include "models/subject.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class SchoolViewModel;
class SubjectViewModel;
class TeacherViewModel;
}  // namespace tavirel
namespace tavirel::cp_model {
class CpModel;
}

// The pattern finder: solves one class of a grade with the constraint model
// and hands the classes after it rotated copies of that week while the copies
// fit them.
namespace tavirel::scheduler::v3 {

// Options of the pattern finder's solver service; every run uses the defaults.
struct SchedulerOptions {
    int max_solver_time = 900;  // seconds; a solve is held between 1 and 300
    int max_memory_percent = 95;
    double success_threshold = 0.1;
    int max_subject_slots_per_day = 3;  // halves of one subject on one day
    int max_subject_slots_per_day_relaxed = 4;
    bool enable_verbose_logging = false;
    int max_failed_batch_size = 3;
    double pattern_similarity_threshold = 0.8;
    int num_search_workers = 8;  // the solver's threads
};

// What the constraint model did with one class (for the benchmark).
struct SolveStats {
    int classroom_id = 0;
    bool relaxed = false;
    bool forced = false;
    std::string status;  // the solver's status name; empty when no solver ran
    std::string backend;
    double time_limit = 0;  // seconds the solver was given
    double first_solution_seconds = -1;
    double best_solution_seconds = -1;
    double solve_seconds = 0;
    double objective = 0;  // 0 without a solution
};

// The working object of one pattern-finder run, on one thread. Classes are
// taken one at a time in the order of grade, curriculum size and weekly
// hours; every accepted week is written to the stored timetable at once.
class SchedulerServiceV3 {
public:
    using ProgressCallback = std::function<void(double progress, const std::string& message)>;

    // std::runtime_error when no school is stored. View-models left empty in
    // `view_models` are completed from the given ones.
    SchedulerServiceV3(std::shared_ptr<TeacherViewModel> teacher_vm,
                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                       std::shared_ptr<SubjectViewModel> subject_vm, int num_slots,
                       std::optional<SchedulerOptions> options = std::nullopt,
                       ProgressCallback progress_callback = {}, scheduler::SolverViewModels view_models = {});

    // Every (class, subject, day, period) of the classes with its best five
    // candidates; a failed look-up leaves its key empty. Progress up to 70.
    CandidateLists _build_global_available_teachers_cache(const std::vector<Classroom>& classrooms,
                                                          bool force_assign);
    // The lessons of each day turned cyclically and the day's empty periods
    // put at its end. std::out_of_range when a working day is missing.
    Pattern _rotate_pattern(const Pattern& base_pattern, int rotation);
    // Whether a rotated week may serve the class: the same subjects with the
    // same hours, enough hours left in every teacher group over the week,
    // and every teacher free, present, allowed in that period and not barred
    // from the class.
    bool _validate_rotated_pattern(int classroom_id, const Pattern& pattern, const HoursCache& teacher_hours,
                                   const std::vector<Subject>& subjects);
    // Charges the halves of an accepted rotated week to its teachers' groups.
    void _update_teacher_hours_for_pattern(int classroom_id, const Pattern& pattern);
    // Solves the classes one by one, saving after each; classes that fail
    // are tried again relaxed and then forced.
    GeneratorResult build_for(const std::vector<Classroom>& classrooms, bool force_assign = false);
    // One constraint model over the classes; true when each got a week (then
    // in patterns and valid_patterns, its halves charged to the teachers).
    bool _solve_all_classes(const std::vector<Classroom>& classrooms, bool force_assign,
                            bool relaxed = false);
    // Writes every class of valid_patterns to the stored timetable.
    void _save_patterns_to_db();
    void _report_progress(double progress, const std::string& message);

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    int num_slots = 0;
    SchedulerOptions options;
    ProgressCallback progress_callback;
    std::shared_ptr<TeacherSelectorV2> teacher_selector;
    // The classes of the last solved model, and the rotated weeks given since.
    Patterns patterns;
    // Every week accepted in the current build_for, in the order accepted;
    // the teacher model reads the same map.
    std::shared_ptr<Patterns> valid_patterns;
    std::vector<int> day_ids;
    int max_rotations = 0;

    // One entry per model solved in the latest build_for.
    std::vector<SolveStats> solve_stats;
    // Rotated weeks accepted in the latest build_for.
    int rotations_accepted = 0;

    // Each class's week as last saved and its cells just after: saving the
    // same week over the same cells again would change nothing, and after
    // every class the whole run is saved.
    struct SavedWeek {
        Pattern pattern;
        std::vector<Schedule> cells;
    };
    std::map<int, SavedWeek> saved_weeks;

    // Test seam: runs on each finished model just before the solve.
    std::function<void(cp_model::CpModel&)> before_solve;
};

}  // namespace tavirel::scheduler::v3
