#pragma once

#include <map>
#include <string>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"
#include "synthetic_school.h"

// The smart generator's batch model, built over a benchmark school: whole,
// half and shared-period lessons with candidate teachers, occupancy, weekly
// hours, teacher clashes (with the batches solved before), hour budgets, a
// per-day cap, empty periods only at the end of a day and one teacher per
// subject, maximising occupied early periods and main-subject teaching.
namespace tavirel::bench {

// One period of a class: subject and teacher of each half (0 = none).
struct Entry {
    int sub1 = 0;
    int t1 = 0;
    int sub2 = 0;
    int t2 = 0;
    bool empty() const { return sub1 == 0 && sub2 == 0; }
};
using Pattern = std::map<int, std::vector<Entry>>;            // day -> period index
using Patterns = std::map<int, Pattern>;                      // class id -> pattern
using HoursLeft = std::map<int, std::map<std::string, int>>;  // teacher -> group key -> hours

struct BatchOptions {
    int max_subject_slots_per_day = 3;
    bool avoid_subject_repeat_per_day = true;
    bool enforce_same_teacher_for_subject = true;
};

struct BatchRun {
    cp_model::CpSolverStatus status = cp_model::UNKNOWN;
    double build_seconds = 0;
    double first_solution_seconds = -1;  // from the start of the solve
    double solve_seconds = 0;
    double objective = 0;
    std::size_t variables = 0;
    std::size_t constraints = 0;
};

HoursLeft initial_hours(const BenchSchool& school);

// Builds and solves one batch; on success adds its patterns to `accepted` and
// charges `hours`.
BatchRun solve_batch(const BenchSchool& school, const std::vector<int>& class_ids, Patterns& accepted,
                     HoursLeft& hours, const BatchOptions& options,
                     const cp_model::SatParameters& parameters);

// Faults of a whole timetable, checked without the model: teacher clashes,
// weekly hours, presence days and free periods, hour budgets. Empty when sound.
std::vector<std::string> check_timetable(const BenchSchool& school, const Patterns& patterns);

}  // namespace tavirel::bench
