/*
 * Measures processor count, memory and load through a set of replaceable functions.
 * default_system_probe binds them to Windows calls or to /proc readers, chosen at compile time.
 * system_probe holds one probe shared by the whole process, and ScopedSystemProbe exchanges it for
 * a while, so a swap must not overlap with a use on another thread.
 */
#include "logic/scheduler/common/system_info.h"

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tavirel::scheduler {

namespace {

#ifdef _WIN32
MEMORYSTATUSEX memory_status() {
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx requires the structure's size to be set beforehand and fails without
    // it.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) throw std::runtime_error("GlobalMemoryStatusEx failed");
    return status;
}
// (idle, total) processor time since boot, in the system's own unit.
std::pair<double, double> cpu_times() {
    FILETIME idle{}, kernel{}, user{};
    if (!GetSystemTimes(&idle, &kernel, &user)) throw std::runtime_error("GetSystemTimes failed");
    auto value = [](const FILETIME& t) {
        // The high part is widened to 64 bits before the shift, since shifting a 32-bit value by
        // 32 is undefined.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    // Kernel time includes the idle time.
    return {value(idle), value(kernel) + value(user)};
}
#else
// (idle, total) processor time since boot, from the first line of /proc/stat.
std::pair<double, double> cpu_times() {
    std::ifstream in("/proc/stat");
    std::string label;
    if (!in || !(in >> label) || label != "cpu") throw std::runtime_error("/proc/stat cannot be read");
    double idle = 0, total = 0, value = 0;
    // Stops after eight fields because the guest times that follow are already contained in user
    // and nice time and would be counted twice. A line with fewer fields ends the loop early.
    for (int field = 0; field < 8 && in >> value; ++field) {
        total += value;
        if (field == 3 || field == 4) idle += value;  // idle and iowait
    }
    return {idle, total};
}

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
            // /proc/meminfo gives memory sizes in units of 1024 bytes, so a value of 2048 becomes
            // 2097152.
            fields[key] = value * 1024;
        }
    }
    // Checked here so that the probe functions can use at() on both keys and a failure names its
    // cause.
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
        // The standard library returns 0 when the count is unknown; passing that on as absent
        // keeps callers from taking it for a real count.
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
    // The counters run since boot, so the current load needs the difference of two readings. If
    // total time grows by 400 and idle time by 300 during the second, the result is 25.
    probe.cpu_percent = [] {
        const auto before = cpu_times();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto after = cpu_times();
        const double total = after.second - before.second;
        // Without any advance in the counters there is nothing to divide by, so the load is given
        // as 0.
        if (total <= 0) return 0.0;
        return 100.0 * (total - (after.first - before.first)) / total;
    };
    return probe;
}

SystemProbe& system_probe() {
    // Created on first use and returned by reference, which is what lets ScopedSystemProbe replace
    // it by assignment.
    static SystemProbe probe = default_system_probe();
    return probe;
}

// The old probe is copied in the initializer, before the body overwrites it. Nested scopes must
// end in reverse order, or an outer one's restore is undone by an inner one.
ScopedSystemProbe::ScopedSystemProbe(SystemProbe probe) : previous_(system_probe()) {
    system_probe() = std::move(probe);
}

ScopedSystemProbe::~ScopedSystemProbe() { system_probe() = std::move(previous_); }

}  // namespace tavirel::scheduler
