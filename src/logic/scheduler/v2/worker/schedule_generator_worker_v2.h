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

namespace tavirel::scheduler::v2 {

// The smart generator on a worker thread of its own, with the pattern
// finder's signals and handshake: no teacher-demand check, a forced retry of
// the failed classes when the answer is yes.
class ScheduleGeneratorWorkerV2 : public SolverGeneratorWorker {
    Q_OBJECT

public:
    // Without a factory each run builds a ScheduleGeneratorV2 over the
    // worker's view-models, school and batch size as they are when the run
    // starts, its other settings at their defaults.
    ScheduleGeneratorWorkerV2(std::shared_ptr<ClassroomViewModel> classroom_vm,
                              std::shared_ptr<ScheduleViewModel> schedule_vm,
                              std::shared_ptr<TeacherViewModel> teacher_vm,
                              std::shared_ptr<DayViewModel> day_vm,
                              std::shared_ptr<SubjectViewModel> subject_vm, School school, int batch_size,
                              GeneratorFactory generator_factory = {});

    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<DayViewModel> day_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    School school;
    int batch_size = 5;
};

}  // namespace tavirel::scheduler::v2
