// Greedy timetable benchmark: builds schools of several sizes from the seeded
// curriculum of the lower secondary stage, with enough specialist teachers
// (bench_school.h), and runs the greedy generator on each, every run in a
// child process so that its peak memory is its own. Not part of the test
// suite.
//
//   greedy_bench [--sizes=8,16,30] [--periods=4] [--thursday] [--dump=DIR]
//
// With --dump, each run's stored timetable goes to DIR/greedy-<classes>.txt
// (bench_school.h), for a cell-for-cell comparison of two builds.
//
// The console log of the scheduler is muted during a run (its lines would
// dominate the time); the lines are still built and passed to the handlers.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_school.h"
#include "database/db.h"
#include "logic/scheduler/v1/core/schedule_generator.h"
#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/teacher_view_model.h"

namespace {

using namespace tavirel;

struct Config {
    std::vector<int> sizes = {8, 16, 30};
    int periods = 4;
    bool thursday = false;
    std::string dump;
};

struct Result {
    int classes = 0, teachers = 0, needed = 0, placed = 0, missing = 0, clashes = 0;
    double seconds = 0;
    std::string status;
};

// One school of `classes` classes spread over grades 7 to 9, generated once.
Result run_one(int classes, const Config& config) {
    QTemporaryDir dir;
    auto s = bench::build_bench_school(dir.path().toStdString(), classes, {config.periods, config.thursday});
    auto& classroom_vm = s.classroom_vm;
    auto& schedule_vm = s.schedule_vm;
    auto& teacher_vm = s.teacher_vm;
    Result result;
    result.classes = classes;
    result.teachers = s.teachers;
    result.needed = s.needed;

    scheduler::v1::ScheduleGenerator generator(classroom_vm, schedule_vm, teacher_vm, s.day_vm, s.subject_vm,
                                               s.school);
    const auto start = std::chrono::steady_clock::now();
    generator.generate_all();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const auto& c : classroom_vm->get_all_classrooms())
        result.missing += schedule_vm->get_remaining_hours_total_for_classroom(*c.id);
    result.placed = result.needed - result.missing;
    for (const auto& [key, cells] : schedule_vm->detect_conflicts())
        result.clashes += static_cast<int>(cells.size());
    scheduler::v1::ScheduleValidator validator(schedule_vm, teacher_vm, classroom_vm, true);
    result.status = scheduler::v1::schedule_status_label(validator.get_schedule_status().status);
    if (!config.dump.empty())
        bench::dump_timetable(s, config.dump + "/greedy-" + std::to_string(classes) + ".txt");
    db::close_all_connections();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sizes=", 0) == 0)
            config.sizes = bench::list_items(arg.substr(8));
        else if (arg.rfind("--periods=", 0) == 0)
            config.periods = std::stoi(arg.substr(10));
        else if (arg == "--thursday")
            config.thursday = true;
        else if (arg.rfind("--dump=", 0) == 0)
            config.dump = arg.substr(7);
        else {
            std::fprintf(stderr, "usage: %s [--sizes=8,16,30] [--periods=4] [--thursday] [--dump=DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    std::printf("%-8s %-9s %-9s %-10s %-12s %-8s %-8s %-8s %s\n", "classes", "teachers", "seconds",
                "peak_MiB", "needed_hours", "placed", "missing", "clashes", "status");
    std::fflush(stdout);
    for (int size : config.sizes) {
        int pipe_fd[2];
        if (pipe(pipe_fd) != 0) return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipe_fd[0]);
            const Result r = run_one(size, config);
            const std::string line = std::to_string(r.classes) + " " + std::to_string(r.teachers) + " " +
                                     std::to_string(r.seconds) + " " + std::to_string(r.needed) + " " +
                                     std::to_string(r.placed) + " " + std::to_string(r.missing) + " " +
                                     std::to_string(r.clashes) + " " + r.status + "\n";
            if (write(pipe_fd[1], line.data(), line.size()) < 0) _exit(1);
            _exit(0);
        }
        close(pipe_fd[1]);
        std::string line;
        char buffer[512];
        for (ssize_t n; (n = read(pipe_fd[0], buffer, sizeof buffer)) > 0;)
            line.append(buffer, static_cast<std::size_t>(n));
        close(pipe_fd[0]);
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty()) {
            std::printf("%-8d run failed\n", size);
            continue;
        }
        std::stringstream in(line);
        Result r;
        in >> r.classes >> r.teachers >> r.seconds >> r.needed >> r.placed >> r.missing >> r.clashes;
        std::getline(in >> std::ws, r.status);
        std::printf("%-8d %-9d %-9.2f %-10.1f %-12d %-8d %-8d %-8d %s\n", r.classes, r.teachers, r.seconds,
                    static_cast<double>(usage.ru_maxrss) / 1024.0, r.needed, r.placed, r.missing, r.clashes,
                    r.status.c_str());
        std::fflush(stdout);
    }
    return 0;
}
