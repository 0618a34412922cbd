/*
 * Builds the worker for one pattern-finder run: it keeps the view-models and the school and makes
 * sure a generator factory is set, the caller's own or a default one.
 */
#include "logic/scheduler/v3/worker/schedule_generator_worker_v3.h"

#include "logic/scheduler/v3/core/schedule_generator_v3.h"

namespace tavirel::scheduler::v3 {

ScheduleGeneratorWorkerV3::ScheduleGeneratorWorkerV3(std::shared_ptr<ClassroomViewModel> classroom_vm_in,
                                                     std::shared_ptr<ScheduleViewModel> schedule_vm_in,
                                                     std::shared_ptr<TeacherViewModel> teacher_vm_in,
                                                     std::shared_ptr<DayViewModel> day_vm_in,
                                                     std::shared_ptr<SubjectViewModel> subject_vm_in,
                                                     School school_in, GeneratorFactory generator_factory_in)
    : classroom_vm(std::move(classroom_vm_in)),
      schedule_vm(std::move(schedule_vm_in)),
      teacher_vm(std::move(teacher_vm_in)),
      day_vm(std::move(day_vm_in)),
      subject_vm(std::move(subject_vm_in)),
      school(std::move(school_in)) {
    // Inherited from the base class, so it can't be set in the initializer list.
    generator_factory = std::move(generator_factory_in);
    if (!generator_factory) {
        // Captures this, not the constructor's arguments, which are already moved from; the
        // members are read at each call, so the factory must not outlive the worker.
        generator_factory = [this]() -> std::shared_ptr<scheduler::SolverGenerator> {
            return std::make_shared<ScheduleGeneratorV3>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                         subject_vm, school);
        };
    }
}

}  // namespace tavirel::scheduler::v3
