#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/v2/services/scheduler_service_v2.h"
#include "models/classroom.h"

namespace tavirel {
class ScheduleViewModel;
class SubjectViewModel;
class TeacherViewModel;
}  // namespace tavirel

// The earlier variant of the smart generator's services, kept beside the
// current ones; nothing in the program drives it.
namespace tavirel::scheduler::v2::services_backup {

// The same options as the current service: the solver's time limit, the
// memory threshold and two settings no operation reads; the solver runs 8
// threads unless told otherwise.
using SchedulerOptions = v2::SchedulerOptions;

// A progress callback of two parameters (progress, message), or of three,
// whose third is always absent. An error of a two-parameter callback ends
// the run; one of a three-parameter callback is logged and the run goes on.
class ProgressCallback {
public:
    using Two = std::function<void(double progress, const std::string& message)>;
    using Three =
        std::function<void(double progress, const std::string& message, const std::optional<std::string>&)>;

    ProgressCallback() = default;
    ProgressCallback(Two two) : two_(std::move(two)) {}          // NOLINT: a callable stands for it
    ProgressCallback(Three three) : three_(std::move(three)) {}  // NOLINT

    explicit operator bool() const { return two_ || three_; }
    void operator()(double progress, const std::string& message) const;

private:
    Two two_;
    Three three_;
};

// The earlier solver service: the classes cut into batches of `batch_size`,
// each solved as one model over whole and half periods with the current
// teacher model, and every solved batch written to the stored timetable at
// once. Its batches differ from the current service's: no batch is refused
// before it is searched, a period that no teacher can take in its first half
// is left free (so one that is not last in its day counts as taught), a week
// of an odd number of halves has no solution, the day cap is 3 (4 when
// forced) with one teacher per subject, and the report at the end of each
// batch is the share of batches done.
class SchedulerServiceV2 : public v2::SchedulerServiceV2 {
public:
    // std::invalid_argument for a batch size below 1; std::runtime_error
    // when no school is stored.
    SchedulerServiceV2(std::shared_ptr<TeacherViewModel> teacher_vm,
                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                       std::shared_ptr<SubjectViewModel> subject_vm, int num_slots,
                       std::optional<SchedulerOptions> options = std::nullopt,
                       ProgressCallback progress_callback = {}, int batch_size = 5,
                       SolverViewModels view_models = {});

    // Solves the classes batch by batch; the classes of unsolved batches
    // come back as failed. The school is read once for the run unless the
    // caller already holds it so.
    GeneratorResult build_for(const std::vector<Classroom>& classrooms, bool force_assign = false);
};

}  // namespace tavirel::scheduler::v2::services_backup
