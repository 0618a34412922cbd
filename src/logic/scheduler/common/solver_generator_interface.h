#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"

namespace tavirel::scheduler {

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

}  // namespace tavirel::scheduler
