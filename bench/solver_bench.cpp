// Timetable solver benchmark: builds schools of several sizes and runs each
// generator on each, every run in a child process so that its peak memory is
// its own. Not part of the test suite.
//
//   solver_bench [--sizes=8,16,30] [--backends=gecode,cbc] [--batches=5,20,0]
//                [--time=60] [--workers=8] [--seed=1] [--days=N] [--slots=N]
//                [--generators="solver batches"]
//
// A batch size of 0 puts all classes of the school into one model. To add a
// generator, append an entry to generators(). The weekly arrangement's model
// has a benchmark of its own (arrangement_bench).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch_model.h"
#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/model_data.h"
#include "synthetic_school.h"

namespace {

using namespace tavirel;

// The defaults stand for options not given on the command line. Zero in days or slots leaves the
// choice to main, which settles it per school size.
struct Config {
    std::vector<int> sizes = {8, 16, 30};
    std::vector<std::string> backends = {"gecode", "cbc"};
    std::vector<int> batches = {5, 20, 0};
    double time_limit = 60;
    int workers = 8;
    unsigned seed = 1;
    int days = 0;  // 0: by size
    int slots = 0;
    std::vector<std::string> generators;  // empty: all
};

// One row of the printed table. Days and slots hold the final grid here, with the zeros of Config
// already replaced.
struct RunCase {
    int classes;
    int days;
    int slots;
    std::string backend;
    int batch;  // 0: all classes
};

// Filled in the child process and carried to the parent as one line of text, so a new field
// reaches the table only if run_child both writes and reads it, at the same position.
struct RunResult {
    int batches = 0;
    int batches_solved = 0;
    int classes_solved = 0;
    double first = 0;  // sum over batches of the time to their first solution
    double best = -1;  // time to the solution handed back; negative when not noted
    double end = 0;    // sum of the solve times
    double build = 0;  // sum of the model build times
    double objective = 0;
    std::string statuses;
    std::size_t faults = 0;
    std::size_t max_variables = 0;
};

// The run function is called in the child, with a school built there; whatever it wants to report
// has to be in the RunResult it returns.
struct Generator {
    std::string name;
    std::function<RunResult(const bench::BenchSchool&, const RunCase&, const Config&)> run;
    // False: one model per school, whatever the batch sizes.
    bool batched = true;
};

// Cuts the class list into consecutive batches and solves them one after the other. The accepted
// patterns and the hours left are declared outside the loop and passed to each solve_batch call;
// the patterns are then checked as one timetable.
RunResult run_solver_batches(const bench::BenchSchool& school, const RunCase& run_case,
                             const Config& config) {
    RunResult r;
    cp_model::SatParameters params;
    params.backend = run_case.backend;
    params.max_time_in_seconds = config.time_limit;
    params.num_search_workers = config.workers;
    bench::Patterns accepted;
    bench::HoursLeft hours = bench::initial_hours(school);
    // Batch size 5 with 16 classes gives batches of 5, 5, 5 and 1; size 0 gives one batch of 16.
    // With no classes the step would be 0, but the loop body is not entered.
    std::size_t size = run_case.batch > 0 ? static_cast<std::size_t>(run_case.batch) : school.classes.size();
    for (std::size_t i = 0; i < school.classes.size(); i += size) {
        std::vector<int> ids;
        for (std::size_t j = i; j < school.classes.size() && j < i + size; ++j)
            ids.push_back(school.classes[j].id);
        bench::BatchRun b = bench::solve_batch(school, ids, accepted, hours, {}, params);
        ++r.batches;
        r.build += b.build_seconds;
        r.end += b.solve_seconds;
        // A negative time means that no solution was noted; the whole solve time is counted
        // instead, so an unsolved batch does not make the sum look faster.
        r.first += b.first_solution_seconds >= 0 ? b.first_solution_seconds : b.solve_seconds;
        // Times are summed over the batches, but this keeps the size of the largest single model.
        r.max_variables = std::max(r.max_variables, b.variables);
        cp_model::CpSolver names;
        // Three letters per batch, joined by commas. The text must stay free of spaces, because
        // the parent reads it with >>, which stops at whitespace.
        r.statuses += (r.statuses.empty() ? "" : ",") + names.StatusName(b.status).substr(0, 3);
        if (b.status == cp_model::OPTIMAL || b.status == cp_model::FEASIBLE) {
            ++r.batches_solved;
            r.classes_solved += static_cast<int>(ids.size());
            r.objective += b.objective;
        }
    }
    // Runs after the last batch, whether or not every batch was solved, so the count covers the
    // whole school.
    r.faults = bench::check_timetable(school, accepted).size();
    return r;
}

const std::vector<Generator>& generators() {
    static const std::vector<Generator> g = {
        {"solver batches", run_solver_batches},
    };
    return g;
}

// Empty items are dropped: "5,,20" gives 5 and 20, and an empty string gives an empty list.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

Config parse(int argc, char** argv) {
    Config c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the text after "--key=", so "--time=60" yields "60" for the key time; without
        // the equals sign nothing matches and the argument is rejected as unknown.
        auto value = [&](const char* key) -> std::optional<std::string> {
            std::string prefix = std::string("--") + key + "=";
            if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
            return std::nullopt;
        };
        if (auto v = value("sizes")) {
            // The given list replaces the defaults instead of adding to them.
            c.sizes.clear();
            for (const auto& x : split(*v)) c.sizes.push_back(std::stoi(x));
        } else if (auto v = value("backends")) {
            c.backends = split(*v);
        } else if (auto v = value("batches")) {
            c.batches.clear();
            for (const auto& x : split(*v)) c.batches.push_back(std::stoi(x));
        } else if (auto v = value("time")) {
            c.time_limit = std::stod(*v);
        } else if (auto v = value("workers")) {
            c.workers = std::stoi(*v);
        } else if (auto v = value("seed")) {
            c.seed = static_cast<unsigned>(std::stoul(*v));
        } else if (auto v = value("days")) {
            c.days = std::stoi(*v);
        } else if (auto v = value("slots")) {
            c.slots = std::stoi(*v);
        } else if (auto v = value("generators")) {
            c.generators = split(*v);
        } else {
            std::cerr << "unknown argument " << a << "\n";
            std::exit(2);
        }
    }
    return c;
}

// Runs one generator in a child process; false when the child failed.
bool run_child(const Generator& gen, const RunCase& run_case, const Config& config, RunResult& result,
               long& peak_kb) {
    int fd[2];
    if (pipe(fd) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        // The school is built after the fork, so its memory counts towards the child's peak and
        // not the parent's.
        bench::BenchSchool school =
            bench::make_school(run_case.classes, run_case.days, run_case.slots, config.seed);
        RunResult r = gen.run(school, run_case, config);
        char buf[512];
        // Seventeen significant digits bring a double back unchanged when it is read from text.
        int n = std::snprintf(buf, sizeof buf, "%d %d %d %.17g %.17g %.17g %.17g %.17g %zu %zu %s\n",
                              r.batches, r.batches_solved, r.classes_solved, r.first, r.best, r.end, r.build,
                              r.objective, r.faults, r.max_variables, r.statuses.c_str());
        ssize_t ignored = write(fd[1], buf, static_cast<std::size_t>(n));
        (void)ignored;
        // _exit leaves the stdio buffers inherited from the parent unflushed; a plain exit could
        // print the pending table header a second time.
        _exit(0);
    }
    // The parent has to give up its own write end, or the read loop below would never see the end
    // of the data.
    close(fd[1]);
    std::string text;
    char buf[512];
    // Reads up to the end of the data before waiting, so a child cannot block on a full pipe while
    // the parent waits for it.
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fd[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would give the largest peak among
    // all children waited for so far.
    wait4(pid, &status, 0, &usage);
    peak_kb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::istringstream in(text);
    in >> result.batches >> result.batches_solved >> result.classes_solved >> result.first >> result.best >>
        result.end >> result.build >> result.objective >> result.faults >> result.max_variables >>
        result.statuses;
    // False as soon as one field is missing. An empty statuses counts as missing too, so a
    // generator must put at least one word there.
    return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
    Config config = parse(argc, argv);
    std::printf("time limit %.0f s per batch, %d search workers, seed %u\n", config.time_limit,
                config.workers, config.seed);
    std::printf(
        "first: time to the first solution, end: time to the end (both summed over the batches, solve "
        "only); best: time to the solution kept (one-model rows); build: model building\n\n");
    std::printf("%-15s %7s %5s %-7s %5s %8s %8s %8s %8s %8s %7s %10s %8s %6s  %s\n", "generator", "classes",
                "grid", "backend", "batch", "solved", "first s", "best s", "end s", "build s", "vars",
                "objective", "peak MB", "faults", "statuses");
    for (const auto& gen : generators()) {
        // Names must match exactly, spaces included; an empty list lets every generator run.
        if (!config.generators.empty() && std::find(config.generators.begin(), config.generators.end(),
                                                    gen.name) == config.generators.end())
            continue;
        for (int classes : config.sizes) {
            // Without options, 8 classes get a grid of 5x4 and 16 classes one of 6x4.
            int days = config.days > 0 ? config.days : (classes <= 8 ? 5 : 6);
            int slots = config.slots > 0 ? config.slots : 4;
            std::vector<int> batches = gen.batched ? config.batches : std::vector<int>{0};
            for (int batch : batches) {
                // With 8 classes and sizes 5, 20 and 0, the 20 is skipped and 5 and 0 run. If the
                // list has no 0, a small school may get no row.
                if (batch >= classes) continue;  // the same as one batch of all
                for (const auto& backend : config.backends) {
                    RunCase run_case{classes, days, slots, backend, batch};
                    RunResult r;
                    long peak_kb = 0;
                    bool ok = run_child(gen, run_case, config, r, peak_kb);
                    std::string grid = std::to_string(days) + "x" + std::to_string(slots);
                    std::string batch_text = batch > 0 ? std::to_string(batch) : "all";
                    // A failed child costs only its own row; the remaining cases still run.
                    if (!ok) {
                        std::printf("%-15s %7d %5s %-7s %5s  child failed\n", gen.name.c_str(), classes,
                                    grid.c_str(), backend.c_str(), batch_text.c_str());
                        continue;
                    }
                    std::string solved = std::to_string(r.classes_solved) + "/" + std::to_string(classes);
                    // The dash stays for generators that leave best at -1, as the solver batches
                    // do.
                    char best[32] = "-";
                    if (r.best >= 0) std::snprintf(best, sizeof best, "%.2f", r.best);
                    std::printf(
                        "%-15s %7d %5s %-7s %5s %8s %8.2f %8s %8.2f %8.2f %7zu %10.0f %8.1f %6zu  %s\n",
                        gen.name.c_str(), classes, grid.c_str(), backend.c_str(), batch_text.c_str(),
                        solved.c_str(), r.first, best, r.end, r.build, r.max_variables, r.objective,
                        peak_kb / 1024.0, r.faults, r.statuses.c_str());
                    // Shows the finished row at once, even through a pipe, while the next case may
                    // take minutes.
                    std::fflush(stdout);
                }
            }
        }
    }
    return 0;
}
