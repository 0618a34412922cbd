#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/scheduler/v2/services/solver_pattern.h"
#include "logic/scheduler/worker/generator_worker_base.h"

namespace tavirel::scheduler::v2 {

// A constraint-solver generator as its worker drives it: one generation, then
// at most one forced retry of the classes it left without a timetable, on
// the same object.
class SolverGenerator {
public:
    using ProgressCallback = std::function<void(int percent, const std::string& message)>;
    virtual ~SolverGenerator() = default;
    virtual GeneratorResult generate_all(ProgressCallback progress_callback = {}) = 0;
    // The classes the forced run placed, by id.
    virtual Patterns retry_with_force(const std::vector<FailedClass>& failed_classes) = 0;
};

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

}  // namespace tavirel::scheduler::v2
