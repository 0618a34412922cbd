// Weekly arrangement benchmark: the presence model of the arrangement dialog
// over made-up schools of several sizes, solved as the dialog's worker solves
// it, every run in a child process so that its peak memory is its own. Not
// part of the test suite.
//
//   arrangement_bench [--sizes=8,16,30,60] [--backends=gecode,cbc] [--time=30]
//                     [--workers=8] [--repeat=3] [--seed=1] [--log]
//
// --log writes the solver's own progress to the standard error.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_args.h"
#include "logic/scheduler/arrangement/presence_model.h"
#include "logic/scheduler/solver/cp_model.h"
#include "logic/scheduler/solver/model_data.h"
#include "presence_school.h"
#include "synthetic_school.h"

namespace {

using namespace tavirel;

// Defaults stand for each option not given on the command line. main fills this before the first
// run, and run_once only reads it.
struct Config {
    std::vector<int> sizes = {8, 16, 30, 60};
    std::vector<std::string> backends = {"gecode", "cbc"};
    double time_limit = 30;
    int workers = 8;
    int repeat = 3;
    unsigned seed = 1;
    bool log = false;
};

// Figures of one run. All but peak_mib travel from the child to the parent as text, so a field
// added here must also be written in run_once and read in main, at the same place in the order.
struct Run {
    std::size_t teachers = 0;
    std::size_t variables = 0;
    std::size_t constraints = 0;
    double build = 0;
    double first = -1;  // negative: no answer
    double total = 0;
    double objective = 0;
    // Read back with >>, which stops at white space, so the text must be one word and not empty.
    std::string status = "-";
    double peak_mib = 0;
};

// Runs inside the child process: makes the school, builds the model, solves it and returns the
// figures as one line of text for main to parse.
std::string run_once(int classes, const std::string& backend, const Config& config) {
    // A school of 8 classes gets a week of 5 days, one of 16 classes a week of 6.
    const int days = classes <= 8 ? 5 : 6;
    const bench::BenchSchool school = bench::make_school(classes, days, 4, config.seed);
    const scheduler::arrangement::PresenceInput input = bench::presence_input(school);

    // The clock starts after the school and the input are made, so the build time covers the
    // PresenceModel constructor alone.
    const auto start = std::chrono::steady_clock::now();
    scheduler::arrangement::PresenceModel built(input);
    Run r;
    r.build = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.teachers = input.teachers.size();
    r.variables = built.model().data().vars.size();
    r.constraints = built.model().data().constraints.size();

    cp_model::CpSolver solver;
    solver.parameters.backend = backend;
    solver.parameters.max_time_in_seconds = config.time_limit;
    solver.parameters.num_search_workers = config.workers;
    solver.parameters.log_search_progress = config.log;
    const auto status = solver.Solve(built.model());
    r.total = solver.WallTime();
    r.status = solver.StatusName(status);
    // Without an answer there is no first solution and no objective to ask for: first stays at -1,
    // which print_row shows as a dash, and objective stays at 0.
    if (status == cp_model::OPTIMAL || status == cp_model::FEASIBLE) {
        r.first = solver.TimeToFirstSolution();
        r.objective = solver.ObjectiveValue();
    }
    std::ostringstream out;
    // Seventeen significant digits bring a double back unchanged after the trip through text.
    out.precision(17);
    // The order of the fields is the contract with the reading in main. Swapping two of them here
    // alone would put numbers in the wrong columns without an error.
    out << r.teachers << ' ' << r.variables << ' ' << r.constraints << ' ' << r.build << ' ' << r.first << ' '
        << r.total << ' ' << r.objective << ' ' << r.status << '\n';
    return out.str();
}

void print_row(int classes, const std::string& backend, const std::string& run, const Run& r) {
    // The dash stays for a negative time, so a run without an answer can't be taken for one that
    // answered in 0.00 seconds.
    char first[32] = "-";
    if (r.first >= 0) std::snprintf(first, sizeof first, "%.2f", r.first);
    std::printf("%7d %8zu %-7s %-6s %9zu %11zu %7.2f %7s %7.2f %10.0f %-9s %8.1f\n", classes, r.teachers,
                backend.c_str(), run.c_str(), r.variables, r.constraints, r.build, first, r.total,
                r.objective, r.status.c_str(), r.peak_mib);
    // Output to a file or a pipe is buffered in blocks; the flush shows each row as soon as its
    // run ends, which matters when a solve takes the whole time limit.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Gives the text after "--key=", or an empty string when the argument is another option.
        // "--time=30" gives "30" for the key time; "--time=" also gives an empty string, matches
        // no branch and ends in the usage text with exit code 2.
        auto value = [&](const std::string& key) {
            const std::string prefix = "--" + key + "=";
            return a.rfind(prefix, 0) == 0 ? a.substr(prefix.size()) : std::string();
        };
        if (!value("sizes").empty()) {
            config.sizes = bench::list_items(value("sizes"));
        } else if (!value("backends").empty()) {
            config.backends = bench::list_items<std::string>(value("backends"));
        } else if (!value("time").empty()) {
            config.time_limit = std::stod(value("time"));
        } else if (!value("workers").empty()) {
            config.workers = std::stoi(value("workers"));
        } else if (!value("repeat").empty()) {
            // Zero or a negative number still means one run.
            config.repeat = std::max(1, std::stoi(value("repeat")));
        } else if (a == "--log") {
            config.log = true;
        } else if (!value("seed").empty()) {
            config.seed = static_cast<unsigned>(std::stoul(value("seed")));
        } else {
            std::cerr
                << "usage: " << argv[0]
                << " [--sizes=8,16,30,60] [--backends=gecode,cbc] [--time=30] [--workers=8] [--repeat=3]"
                   " [--seed=1] [--log]\n";
            return 2;
        }
    }
    std::printf(
        "time limit %.0f s, %d search workers, seed %u; first: time to the first answer, total: "
        "the whole solve, build: the model's building; the median row takes each column's median\n\n",
        config.time_limit, config.workers, config.seed);
    std::printf("%7s %8s %-7s %-6s %9s %11s %7s %7s %7s %10s %-9s %8s\n", "classes", "teachers", "backend",
                "run", "variables", "constraints", "build s", "first s", "total s", "objective", "status",
                "peak MB");
    // Each size is solved by each backend, repeat times. The repeats use the same seed, so they
    // all solve the same school.
    for (int classes : config.sizes) {
        for (const auto& backend : config.backends) {
            std::vector<Run> runs;
            for (int k = 0; k < config.repeat; ++k) {
                // The figures of the run come back only through the returned text. What the lambda
                // changes in captured variables stays in the child.
                const bench::ChildRun child =
                    bench::run_in_child([&] { return run_once(classes, backend, config); });
                Run r;
                std::istringstream in(child.text);
                in >> r.teachers >> r.variables >> r.constraints >> r.build >> r.first >> r.total >>
                    r.objective >> r.status;
                // A child that ended early may leave the text empty or cut short. One field that
                // can't be read puts the stream in its failed state, so a half-filled Run is
                // neither printed nor counted in the medians.
                if (!child.ok || !in) {
                    std::printf("%7d %8s %-7s %-6d run failed (peak %.1f MB)\n", classes, "", backend.c_str(),
                                k + 1, child.peak_kib / 1024.0);
                    std::fflush(stdout);
                    continue;
                }
                r.peak_mib = child.peak_kib / 1024.0;
                print_row(classes, backend, std::to_string(k + 1), r);
                runs.push_back(r);
            }
            // The median of a single run would only repeat its row.
            if (runs.size() < 2) continue;
            // Takes a pointer to a member of Run, so that one lambda serves all the columns of
            // type double.
            auto med = [&](double Run::*field) {
                std::vector<double> v;
                for (const auto& r : runs) v.push_back(r.*field);
                return bench::median(v);
            };
            // The copy supplies the counts of teachers, variables and constraints, which get no
            // median. The columns below are taken one by one, so the row need not match any single
            // run.
            Run m = runs.front();
            m.build = med(&Run::build);
            // Runs without an answer take part with their -1.
            m.first = med(&Run::first);
            m.total = med(&Run::total);
            m.objective = med(&Run::objective);
            m.peak_mib = med(&Run::peak_mib);
            std::string statuses;
            // Joins the first three letters of each run's status in the order of the runs: OPTIMAL
            // and then FEASIBLE become "OPT,FEA".
            for (const auto& r : runs) statuses += (statuses.empty() ? "" : ",") + r.status.substr(0, 3);
            m.status = statuses;
            print_row(classes, backend, "median", m);
        }
    }
    return 0;
}
