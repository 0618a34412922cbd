// Failure diagnosis benchmark: the schools of the timetable benchmarks
// (bench_school.h, 8, 16 and 30 classes by default), each diagnosed once
// over all its classes as if the solver had placed none of them, and once
// more with the teacher of the first subject cut to one day, so that the
// checks find something. Not part of the test suite.
//
//   diagnosis_bench [--sizes=8,16,30] [--full] [--show]
//
// checks_s is the ten checks without the one-second processor sample (a
// probe that answers at once); --full adds one run with the real sample,
// total_s, which is what a user waits for after a failed run; --show prints
// the issues found. peak_MiB is the process's peak so far.

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_school.h"
#include "database/db.h"
#include "logic/scheduler/common/system_info.h"
#include "logic/scheduler/v2/services/scheduler_diagnostic.h"
#include "logic/scheduler/v2/services/scheduler_service_v2.h"
#include "utils/logging/logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace {

using namespace tavirel;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Row {
    double seconds = 0;
    std::vector<std::string> issues;
    std::size_t suggestions = 0;
};

Row diagnose(const bench::BenchSchool& s, const std::vector<Classroom>& classes) {
    scheduler::v2::SchedulerServiceV2 service(s.teacher_vm, s.schedule_vm, s.subject_vm,
                                              s.school.total_slots_per_day.value_or(0));
    scheduler::v2::EnhancedSchedulerDiagnostic diagnostic(service);
    const auto start = Clock::now();
    const auto found = diagnostic.diagnose_failure(classes);
    return {seconds_since(start), found.issues, found.suggestions.size()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "sizes", {8, 16, 30});
    bool full = false, show = false;
    for (int i = 1; i < argc; ++i) {
        full = full || std::string(argv[i]) == "--full";
        show = show || std::string(argv[i]) == "--show";
    }
    bench::mute_console_log();
    // The diagnosis's own error lines would flood the console.
    for (const auto& h : scheduler::v2::diagnostic_logger().handlers()) h->setLevel(logging::CRITICAL + 1);

    std::printf("%-8s %-9s %-10s %-10s %-8s %-12s %-9s %s\n", "classes", "teachers", "school", "checks_s",
                "issues", "suggestions", "total_s", "peak_MiB");
    for (int size : sizes) {
        QTemporaryDir dir;
        auto s = bench::build_bench_school(dir.path().toStdString(), size, {});
        const auto classes = s.classroom_vm->get_all_classrooms();
        for (const char* school : {"as built", "one day"}) {
            if (std::string(school) == "one day") {
                const auto first = s.teacher_vm->get_all_teachers().front();
                s.teacher_vm->update_teacher_days(first.id.value_or(0), {1});
            }
            Row checks;
            {
                auto probe = scheduler::default_system_probe();
                probe.cpu_percent = [] { return 0.0; };
                scheduler::ScopedSystemProbe instant(probe);
                checks = diagnose(s, classes);
            }
            const double total = full ? diagnose(s, classes).seconds : -1;
            std::printf("%-8d %-9d %-10s %-10.3f %-8zu %-12zu %-9s %.1f\n", size, s.teachers, school,
                        checks.seconds, checks.issues.size(), checks.suggestions,
                        full ? std::to_string(total).substr(0, 5).c_str() : "-", bench::peak_kib() / 1024.0);
            if (show)
                for (const auto& issue : checks.issues) std::printf("    %s\n", issue.c_str());
            std::fflush(stdout);
        }
        db::close_all_connections();
    }
    return 0;
}
