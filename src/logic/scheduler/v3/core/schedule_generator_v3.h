#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_generator_interface.h"
#include "logic/scheduler/v3/services/scheduler_service_v3.h"
#include "models/classroom.h"
#include "models/school.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v3 {

// One pattern-finder run: hands every class of the school to the solver
// service in one call, turns the run into per-class progress with a tip,
// logs the classes left without a timetable and the clashes that remain,
// and closes the run's database connections; on request it retries the
// failed classes in forced mode with the same service.
class ScheduleGeneratorV3 : public scheduler::SolverGenerator {
public:
    // Seconds on a clock; an index below a count, each equally likely.
    using Clock = std::function<double()>;
    using Pick = std::function<std::size_t(std::size_t count)>;

    // The service runs with its default options unless `options` is given.
    ScheduleGeneratorV3(std::shared_ptr<ClassroomViewModel> classroom_vm,
                        std::shared_ptr<ScheduleViewModel> schedule_vm,
                        std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                        std::shared_ptr<SubjectViewModel> subject_vm, const School& school,
                        std::optional<SchedulerOptions> options = std::nullopt,
                        scheduler::SolverViewModels view_models = {});
    ScheduleGeneratorV3(const ScheduleGeneratorV3&) = delete;
    ScheduleGeneratorV3& operator=(const ScheduleGeneratorV3&) = delete;

    GeneratorResult generate_all(ProgressCallback progress_callback = {}) override;
    Patterns retry_with_force(const std::vector<FailedClass>& failed_classes) override;
    // The progress sink of the solver service.
    void _internal_progress(double percent, const std::string& msg);

    // Test seams for the time estimate and the choice of tip.
    void set_progress_clock(Clock clock) { clock_ = std::move(clock); }
    void set_progress_pick(Pick pick) { pick_ = std::move(pick); }

    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const School school;
    std::optional<Classroom> current_classroom;
    std::unique_ptr<SchedulerServiceV3> teacherScheduler;
    ProgressCallback progress_callback;

private:
    Clock clock_;
    Pick pick_;
};

// The tip shown with a per-class step when about `remaining` seconds are
// left; `pick` chooses among the tips of that length of wait.
std::string progress_tip(double remaining, const std::function<std::size_t(std::size_t)>& pick);

}  // namespace tavirel::scheduler::v3
