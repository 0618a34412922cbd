#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/common/teacher_selector_v2.h"
#include "logic/scheduler/v2/services/subject_picker.h"
#include "models/classroom.h"
#include "models/schedule.h"
#include "models/school.h"

namespace tavirel {
class SubjectViewModel;
}
namespace tavirel::cp_model {
class CpModel;
}

namespace tavirel::scheduler::v2 {

// Options of the solver service; the smart generator runs with the defaults.
struct SchedulerOptions {
    int max_solver_time = 900;    // seconds per batch; below 1 counts as 1
    int max_memory_percent = 95;  // no batch is solved above this share of memory in use
    double success_threshold = 0.1;
    bool enable_verbose_logging = false;
    int num_search_workers = 8;  // the solver's threads
};

// What the solver did with one batch (for the benchmark and the log).
struct BatchSolveStats {
    int classes = 0;
    std::string status;  // the solver's status name; empty when no solver ran
    std::string backend;
    double first_solution_seconds = -1;  // from the start of the solve; -1 without a solution
    double best_solution_seconds = -1;   // to the solution kept; -1 without a solution
    double solve_seconds = 0;
    double objective = 0;
};

// Where the earlier variant of this service (services_backup) builds and
// reports its batches otherwise; the defaults are this service's own.
struct BatchRules {
    // Batches that no search can solve are refused before a model is built.
    bool prechecks = true;
    // A period where no lesson can stand in the first half is held empty;
    // otherwise it is left free, and one that is not last in its day then
    // counts as taught although it holds no lesson.
    bool unteachable_period_is_empty = true;
    // A week of an odd number of halves leaves one half of one period
    // empty; otherwise such a class has no solution.
    bool odd_week_allowed = true;
    // The day cap of an unforced batch is the service's setting, and a
    // forced batch's 4 stays for the batches after it; otherwise every batch
    // takes 4 when forced and 3 when not, and always one teacher per subject.
    bool cap_from_settings = true;
    // The report at the end of each batch: the share of the batches done
    // (above 0, up to 1); otherwise 100.
    bool batch_report_is_share = false;
};

// The constraint-solver engine of the smart generator. It cuts the classes
// into batches and solves each batch as one model over the whole and half
// periods of all its classes, bound by the teachers' availability and hour
// budgets and by the lessons of the batches solved before; every solved batch
// is written to the stored timetable at once. One service serves one run, on
// one thread.
class SchedulerServiceV2 {
public:
    // progress on a 0 to 100 scale within the work it reports on.
    using ProgressCallback = std::function<void(double progress, const std::string& message)>;

    // std::runtime_error when no school is stored. The view-models of
    // `view_models` that are left empty are completed from the others.
    SchedulerServiceV2(std::shared_ptr<TeacherViewModel> teacher_vm,
                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                       std::shared_ptr<SubjectViewModel> subject_vm, int num_slots,
                       std::optional<SchedulerOptions> options = std::nullopt,
                       ProgressCallback progress_callback = {}, int batch_size = 5,
                       int max_subject_slots_per_day = 3, bool avoid_subject_repeat_per_day = true,
                       bool enforce_same_teacher_for_subject = true, SolverViewModels view_models = {});

    // Every (class, subject, day, period) of the classes, with at most three
    // candidates each (nine allowed when forced); a failure of the teacher
    // model leaves that key empty. Reports progress up to 70.
    CandidateLists _build_global_available_teachers_cache(const std::vector<Classroom>& classrooms,
                                                          bool force_assign);
    // Solves the classes batch by batch; every solved batch is saved at
    // once. The classes of unsolved batches come back as failed.
    GeneratorResult build_for(const std::vector<Classroom>& classrooms, bool force_assign = false);
    // One batch as one model; true when it got a timetable (then merged into
    // valid_patterns).
    bool _solve_all_classes(const std::vector<Classroom>& classrooms, bool force_assign);
    // Writes every class of valid_patterns to the stored timetable; a class
    // whose week and cells are as its last save left them is not written
    // again.
    void _save_patterns_to_db();
    void _report_progress(double progress, const std::string& message);

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<TeacherSubjectsViewModel> teacher_subjects_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    int num_slots = 0;
    SchedulerOptions options;
    ProgressCallback progress_callback;
    std::shared_ptr<TeacherSelectorV2> teacher_selector;
    std::shared_ptr<SubjectPicker> subject_picker;
    // The classes of the batch solved last.
    Patterns patterns;
    // Every class solved so far in the current build_for; the teacher model
    // reads the same map.
    std::shared_ptr<Patterns> valid_patterns;
    Patterns failed_patterns;
    std::optional<School> school;
    std::map<int, std::string> work_days;
    std::vector<int> day_ids;
    std::mutex lock;
    int batch_size = 5;
    int max_subject_slots_per_day = 3;
    bool avoid_subject_repeat_per_day = true;
    bool enforce_same_teacher_for_subject = true;
    BatchRules rules;

    // While build_for runs: the batch being solved (from 1) and the number of
    // batches; 0 and 0 otherwise. The batch generator places the reports of
    // one batch on the scale of the whole run with them.
    int current_batch = 0;
    int batch_count = 0;
    // While build_for solves one of its last batches, the classes after it
    // (when they are at most a batch, or four): the batch prefers, among its
    // equally good timetables, one that leaves them a timetable. Empty
    // otherwise.
    std::vector<Classroom> classes_to_come;
    // The next batch, where the look at the classes to come solved it early
    // as its own turn would (with the one after it, from its answer): taken
    // at that turn, unless the batch before it took another answer. Null
    // otherwise.
    std::shared_ptr<void> solved_ahead;
    // One entry per batch of the latest build_for, in batch order.
    std::vector<BatchSolveStats> solve_stats;

    // Each class's week as last saved in the current build_for and its cells
    // just after: every batch saves all classes solved so far, and saving
    // the same week over the same cells again would change nothing.
    struct SavedWeek {
        Pattern pattern;
        std::vector<Schedule> cells;
    };
    std::map<int, SavedWeek> saved_weeks;

    // Test seam: the rows that every timetable meets and that only speed up
    // the proof (a class's half lessons in pairs, the objective in whole
    // steps) are left out when false.
    bool implied_rows = true;

    // Test seam: runs on each batch's finished model just before the solve.
    std::function<void(cp_model::CpModel&)> before_solve;
    // Test seam: runs on the model of each look at the classes to come (the
    // check, and the joint model where one is solved) just before its solve.
    std::function<void(const cp_model::CpModel&)> before_look;
};

}  // namespace tavirel::scheduler::v2
