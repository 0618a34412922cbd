#include "logic/scheduler/common/system_info.h"

#include <gtest/gtest.h>

namespace tavirel::testing {
namespace {

// The machine's own figures: shares of a whole, whatever the load.
TEST(SystemProbeTest, TheDefaultProbeReadsMemoryAndProcessorSharesOfTheWholeMachine) {
    const scheduler::SystemProbe probe = scheduler::default_system_probe();
    const double memory = probe.memory_percent();
    EXPECT_GT(memory, 0);
    EXPECT_LE(memory, 100);
    const double cpu = probe.cpu_percent();
    EXPECT_GE(cpu, 0);
    EXPECT_LE(cpu, 100);
}

}  // namespace
}  // namespace tavirel::testing
