#include "logic/scheduler/common/system_info.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tavirel::scheduler {

namespace {

#ifdef _WIN32
MEMORYSTATUSEX memory_status() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) throw std::runtime_error("GlobalMemoryStatusEx failed");
    return status;
}
#else
// The fields of /proc/meminfo in bytes.
std::map<std::string, double> meminfo() {
    std::ifstream in("/proc/meminfo");
    if (!in) throw std::runtime_error("/proc/meminfo cannot be read");
    std::map<std::string, double> fields;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream parts(line);
        std::string key;
        double value = 0;
        if (parts >> key >> value) {
            if (!key.empty() && key.back() == ':') key.pop_back();
            fields[key] = value * 1024;
        }
    }
    if (!fields.count("MemTotal") || !fields.count("MemAvailable"))
        throw std::runtime_error("/proc/meminfo lacks MemTotal or MemAvailable");
    return fields;
}
#endif

}  // namespace

SystemProbe default_system_probe() {
    SystemProbe probe;
    probe.cpu_count = []() -> std::optional<int> {
        const unsigned n = std::thread::hardware_concurrency();
        if (n == 0) return std::nullopt;
        return static_cast<int>(n);
    };
#ifdef _WIN32
    probe.available_memory_bytes = [] { return static_cast<double>(memory_status().ullAvailPhys); };
    probe.memory_percent = [] {
        const auto s = memory_status();
        return 100.0 * static_cast<double>(s.ullTotalPhys - s.ullAvailPhys) /
               static_cast<double>(s.ullTotalPhys);
    };
#else
    probe.available_memory_bytes = [] { return meminfo().at("MemAvailable"); };
    probe.memory_percent = [] {
        const auto m = meminfo();
        const double total = m.at("MemTotal");
        return total > 0 ? 100.0 * (total - m.at("MemAvailable")) / total : 0.0;
    };
#endif
    return probe;
}

SystemProbe& system_probe() {
    static SystemProbe probe = default_system_probe();
    return probe;
}

ScopedSystemProbe::ScopedSystemProbe(SystemProbe probe) : previous_(system_probe()) {
    system_probe() = std::move(probe);
}

ScopedSystemProbe::~ScopedSystemProbe() { system_probe() = std::move(previous_); }

}  // namespace tavirel::scheduler
