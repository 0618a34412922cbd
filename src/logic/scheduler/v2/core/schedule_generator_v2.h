#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_generator_interface.h"
#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/v2/services/scheduler_service_v2.h"
#include "models/classroom.h"
#include "models/school.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v2 {

// What the smart-generation workers drive.
class ScheduleGeneratorV2Interface : public SolverGenerator {
public:
    using ProgressCallback = std::function<void(int percent, const std::string& message)>;
    virtual ~ScheduleGeneratorV2Interface() = default;
    virtual GeneratorResult generate_all(ProgressCallback progress_callback = {}) = 0;
    // The classes this forced run placed, by id.
    virtual Patterns retry_with_force(const std::vector<FailedClass>& failed_classes) = 0;
};

// The batch generator of the smart timetable: hands every class to the
// solver service, which solves and stores them batch by batch, reports
// progress per class with a time estimate and a hint, logs what failed and
// closes the run's database connections.
//
// Progress never falls back within one operation: the reports of one batch
// are placed on the scale of the whole run (the solve takes 0 to 90 of
// generate_all, the whole 0 to 100 of a forced retry) and no report goes
// below the one before it.
class ScheduleGeneratorV2 : public ScheduleGeneratorV2Interface {
public:
    // Seconds on a clock; an index below a count, each equally likely.
    using Clock = std::function<double()>;
    using Pick = std::function<std::size_t(std::size_t count)>;

    ScheduleGeneratorV2(std::shared_ptr<ClassroomViewModel> classroom_vm,
                        std::shared_ptr<ScheduleViewModel> schedule_vm,
                        std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
                        std::shared_ptr<SubjectViewModel> subject_vm, const School& school, int batch_size,
                        int max_subject_slots_per_day = 3, bool avoid_subject_repeat_per_day = true,
                        bool enforce_same_teacher_for_subject = true, SolverViewModels view_models = {});
    ScheduleGeneratorV2(const ScheduleGeneratorV2&) = delete;
    ScheduleGeneratorV2& operator=(const ScheduleGeneratorV2&) = delete;

    GeneratorResult generate_all(ProgressCallback progress_callback = {}) override;
    Patterns retry_with_force(const std::vector<FailedClass>& failed_classes) override;
    // The progress sink of the solver service.
    void _internal_progress(double percent, const std::string& msg);

    // Test seams for the time estimate and the choice of hint.
    void set_progress_clock(Clock clock) { clock_ = std::move(clock); }
    void set_progress_pick(Pick pick) { pick_ = std::move(pick); }

    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const School school;
    std::unique_ptr<SchedulerServiceV2> teacherScheduler;
    std::optional<Classroom> current_classroom;
    ProgressCallback progress_callback;

private:
    // Starts a phase of progress in which the solver's reports span 0 to
    // `solve_span`.
    void start_progress(double solve_span);
    // The callback with the percent kept from falling back; errors of the
    // callback pass.
    void report(double percent, const std::string& message);

    Clock clock_;
    Pick pick_;
    int last_percent_ = 0;
    double solve_span_ = 100;
};

}  // namespace tavirel::scheduler::v2
