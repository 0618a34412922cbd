#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "logic/scheduler/common/generator_worker_base.h"
#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/common/teacher_demand_analyzer.h"
#include "logic/scheduler/v2/core/schedule_generator_v2.h"
#include "models/school.h"

namespace tavirel::scheduler::v2 {

// One smart generation on a worker thread: checks the teachers' supply of
// every working day (asking the page whether to go on when a day falls
// short), generates and stores the timetable batch by batch, reports the
// classes left without one and, when the page says yes, retries them in
// forced mode. Reports only through its signals; the page answers both
// questions with receive_decision.
class HybridScheduleGeneratorWorker : public scheduler::GeneratorWorkerBase {
    Q_OBJECT

public:
    // Gives the batch generator of a new hybrid generator; called once per
    // run, on the worker's thread.
    using GeneratorFactory = std::function<std::shared_ptr<ScheduleGeneratorV2Interface>()>;

    // Without an analyzer, builds the demand analyzer over the given
    // view-models now (it reads the school now); without a factory, each run
    // builds a HybridScheduleGenerator with the worker's settings.
    HybridScheduleGeneratorWorker(
        std::shared_ptr<ClassroomViewModel> classroom_vm, std::shared_ptr<ScheduleViewModel> schedule_vm,
        std::shared_ptr<TeacherViewModel> teacher_vm, std::shared_ptr<DayViewModel> day_vm,
        std::shared_ptr<SubjectViewModel> subject_vm, School school, int batch_size,
        int max_subject_slots_per_day = 3, bool avoid_subject_repeat_per_day = true,
        bool enforce_same_teacher_for_subject = true, GeneratorFactory generator_factory = {},
        std::shared_ptr<scheduler::TeacherDemandAnalyzerInterface> analyzer = nullptr,
        SolverViewModels view_models = {});

public slots:
    // The page's answer to the question asked last: go on after the
    // teacher-demand report, or retry the failed classes in forced mode.
    void receive_decision(bool retry) override;
    void receive_teacher_decision(bool proceed);

signals:
    void teacher_decision_received(bool proceed);
    void retry_decision_received(bool retry);

protected:
    void run_steps() override;

public:
    const std::shared_ptr<ClassroomViewModel> classroom_vm;
    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const std::shared_ptr<DayViewModel> day_vm;
    const std::shared_ptr<SubjectViewModel> subject_vm;
    const School school;
    const int batch_size;
    const int max_subject_slots_per_day;
    const bool avoid_subject_repeat_per_day;
    const bool enforce_same_teacher_for_subject;
    GeneratorFactory generator_factory;
    std::shared_ptr<scheduler::TeacherDemandAnalyzerInterface> analyzer;

protected:
    bool _should_continue_after_report = true;
    bool _should_retry_failed = false;
    std::vector<FailedClass> _failed_classes;

private:
    enum Question { demand_question, failed_classes_question };
    void run_generation();
    std::atomic<int> _asked{demand_question};
    SolverViewModels view_models_;
};

}  // namespace tavirel::scheduler::v2
