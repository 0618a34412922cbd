#pragma once

#include <functional>
#include <memory>

#include "logic/scheduler/common/generator_worker_base.h"
#include "logic/scheduler/common/teacher_demand_analyzer.h"
#include "logic/scheduler/v1/core/schedule_generator.h"
#include "models/school.h"

namespace tavirel {
class ClassroomViewModel;
class ScheduleViewModel;
class TeacherViewModel;
class DayViewModel;
class SubjectViewModel;
}  // namespace tavirel

namespace tavirel::scheduler::v1 {

// One greedy run on a worker thread: checks the teacher supply of every
// working day, asks the page through the handshake when a day falls short,
// then generates. Reports only through its signals.
class ScheduleGeneratorWorker : public scheduler::GeneratorWorkerBase {
    Q_OBJECT

public:
    using GeneratorFactory = std::function<std::unique_ptr<ScheduleGeneratorInterface>()>;

    // Without an analyzer, builds the demand analyzer over the given
    // view-models here (it reads the school now); without a factory, each
    // run builds a new ScheduleGenerator over them.
    ScheduleGeneratorWorker(std::shared_ptr<ClassroomViewModel> classroom_vm,
                            std::shared_ptr<ScheduleViewModel> schedule_vm,
                            std::shared_ptr<TeacherViewModel> teacher_vm,
                            std::shared_ptr<DayViewModel> day_vm,
                            std::shared_ptr<SubjectViewModel> subject_vm, School school,
                            std::shared_ptr<TeacherDemandAnalyzerInterface> analyzer = nullptr,
                            GeneratorFactory generator_factory = {});

public slots:
    // The user's answer to the teacher-demand report: go on or stop.
    void receive_decision(bool proceed) override;

protected:
    void run_steps() override;

public:
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const School school;
    std::shared_ptr<TeacherDemandAnalyzerInterface> analyzer;
    GeneratorFactory generator_factory;

protected:
    bool _should_continue_after_report = true;
};

}  // namespace tavirel::scheduler::v1
