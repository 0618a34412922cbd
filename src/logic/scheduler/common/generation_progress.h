#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavirel::scheduler {

// The progress of one generation run: every handler call is a weighted
// step; the percent runs from 10 to 90 over the run, and a heavy step's
// message gains a tip chosen by the time still expected.
class GenerationProgress {
public:
    using Callback = std::function<void(int percent, const std::string& message)>;
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;
    // An index below the given count, each equally likely.
    using Pick = std::function<std::size_t(std::size_t count)>;

    GenerationProgress(double total_weight, long total_heavy_steps, Callback callback, Clock clock = {},
                       Pick pick = {});

    void step_done(const std::string& msg, double weight, bool is_heavy = false);
    // Calls the callback, if any, and ignores whatever it throws.
    void safe_progress(int percent, const std::string& msg);

    // The tips for a step message and an estimate of the seconds left.
    static std::vector<std::string> tips(const std::string& msg, double remaining_seconds);

    double total_weight() const { return total_weight_; }
    double current_weight() const { return current_weight_; }

private:
    double total_weight_;
    double current_weight_ = 0;
    long total_heavy_steps_;
    long completed_heavy_steps_ = 0;
    std::optional<double> heavy_start_time_;
    Callback callback_;
    Clock clock_;
    Pick pick_;
};

}  // namespace tavirel::scheduler
