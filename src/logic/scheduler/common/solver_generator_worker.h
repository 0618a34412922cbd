#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "logic/scheduler/common/generator_worker_base.h"
#include "logic/scheduler/common/solver_generator_interface.h"
#include "logic/scheduler/common/solver_pattern.h"

namespace tavirel::scheduler {

// The worker of a constraint-solver generator: builds the generator on its
// own thread, relays its progress, reports the classes left without a
// timetable, waits for the page's answer and, when it is yes, retries them in
// forced mode. It asks nothing before generating.
class SolverGeneratorWorker : public scheduler::GeneratorWorkerBase {
    Q_OBJECT

public:
    // Called once per run, inside run.
    using GeneratorFactory = std::function<std::shared_ptr<SolverGenerator>()>;

    GeneratorFactory generator_factory;

public slots:
    // The answer to the failed-classes report: true retries them forced.
    void receive_decision(bool retry) override;

protected:
    SolverGeneratorWorker() = default;
    void run_steps() override;

    bool _should_retry_failed = false;
    std::vector<FailedClass> _failed_classes;
};

}  // namespace tavirel::scheduler
