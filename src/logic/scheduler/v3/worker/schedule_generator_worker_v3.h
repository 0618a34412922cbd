#pragma once

#include <memory>

#include "logic/scheduler/common/solver_generator_worker.h"
#include "models/school.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v3 {

// One pattern-finder run on a worker thread, for the generation page.
class ScheduleGeneratorWorkerV3 : public scheduler::SolverGeneratorWorker {
    Q_OBJECT

public:
    // Without a factory each run builds a ScheduleGeneratorV3 over the
    // worker's view-models and school as they are when the run starts.
    ScheduleGeneratorWorkerV3(std::shared_ptr<ClassroomViewModel> classroom_vm,
                              std::shared_ptr<ScheduleViewModel> schedule_vm,
                              std::shared_ptr<TeacherViewModel> teacher_vm,
                              std::shared_ptr<DayViewModel> day_vm,
                              std::shared_ptr<SubjectViewModel> subject_vm, School school,
                              GeneratorFactory generator_factory = {});

    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<DayViewModel> day_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    School school;
};

}  // namespace tavirel::scheduler::v3
