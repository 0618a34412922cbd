#pragma once

#include <functional>
#include <optional>

// The machine figures the smart generator sizes its batches by. Tests replace
// the probe to play a given machine.
namespace tavirel::scheduler {

struct SystemProbe {
    // Logical processors; absent when the system gives no figure. May throw
    // when the figure cannot be read, as may the two below.
    std::function<std::optional<int>()> cpu_count;
    // Memory that can be had without swapping, in bytes.
    std::function<double()> available_memory_bytes;
    // Share of physical memory in use, 0 to 100.
    std::function<double()> memory_percent;
    // Processor load of the whole system, 0 to 100, sampled over one second
    // (the call blocks for that second).
    std::function<double()> cpu_percent;
};

// The probe in use; the default one asks the operating system.
SystemProbe& system_probe();
SystemProbe default_system_probe();

// Puts a probe in place for its own life and the previous one back after.
class ScopedSystemProbe {
public:
    explicit ScopedSystemProbe(SystemProbe probe);
    ~ScopedSystemProbe();
    ScopedSystemProbe(const ScopedSystemProbe&) = delete;
    ScopedSystemProbe& operator=(const ScopedSystemProbe&) = delete;

private:
    SystemProbe previous_;
};

}  // namespace tavirel::scheduler
