#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/scheduler/solver/cp_model.h"
#include "models/subject.h"
#include "models/teacher.h"

// The weekly presence model: on which work days each teacher comes, and in
// which teacher column of the arrangement table he sits on each of them.
// Built once here so that every arrangement dialog (the secondary one and
// the elementary one) solves the same model and only words its messages
// differently.
namespace tavirel::scheduler::arrangement {

// Teacher ids per work day: the key is the day id's decimal text, in the
// order of the days given; the k-th id of a day belongs in teacher column k.
using DayAssignments = std::vector<std::pair<std::string, std::vector<int>>>;

struct PresenceInput {
    std::vector<Teacher> teachers;  // the order of every walk over teachers
    std::vector<int> day_ids;       // work days in week order
    std::vector<Subject> school_subjects;
    int hours_per_day = 0;
    int num_model_cols = 0;  // teacher columns of the table
};

// available_hours, 0 when empty.
int official_hours(const Teacher& teacher);
// The most presence days a teacher may get: official hours over the hours of
// one day, rounded up; 0 without hours. Throws std::domain_error when there
// are hours but a day gives none.
int day_allowance(int official, int hours_per_day);
// Whether the comma-separated main subjects hold `item` exactly as it
// stands (" 34" is not "34").
bool has_main_subject_item(const Teacher& teacher, const std::string& item);
bool is_sport_teacher(const Teacher& teacher);
// Items that are digits once the blanks around them are removed.
std::vector<int> parse_trimmed_ids(const std::optional<std::string>& csv);
// Teachers whose official hours are below the hours of one day, in order.
std::vector<const Teacher*> low_hour_teachers(const std::vector<Teacher>& teachers, int hours_per_day);

// The fixed rule of an elementary school: every day lists all teachers who
// are not sport teachers, then the first sport teacher.
DayAssignments elementary_arrangement(const std::vector<Teacher>& teachers, const std::vector<int>& day_ids);

class PresenceModel {
public:
    // Throws what the day allowance throws.
    explicit PresenceModel(const PresenceInput& input);

    cp_model::CpModel& model() { return model_; }
    // Model columns: the table's, raised to the number of low-hour teachers.
    int column_count() const { return columns_; }
    const std::vector<int>& low_hour_ids() const { return low_hour_ids_; }
    const std::vector<int>& odd_hour_subject_ids() const { return odd_hour_subject_ids_; }
    const std::vector<int>& sport_teacher_ids() const { return sport_teacher_ids_; }

    // Every day of the input, by column and then by teacher order.
    DayAssignments read(const cp_model::CpSolver& solver) const;

private:
    void add_presence();
    void add_specialty(cp_model::LinearExpr& objective);
    void add_shared_columns(cp_model::LinearExpr& objective);
    void add_sport_rule();
    void add_balance(cp_model::LinearExpr& objective);
    void add_compact_week(cp_model::LinearExpr& objective);
    void add_low_hour_pairs(cp_model::LinearExpr& objective);
    // The column the teacher takes on that day (0 when absent), made on first use.
    cp_model::IntVar column(std::size_t t, std::size_t d);
    int teacher_id(std::size_t t) const { return input_.teachers[t].id.value_or(0); }

    const PresenceInput& input_;
    cp_model::CpModel model_;
    int columns_ = 0;
    std::vector<int> low_hour_ids_;
    std::vector<int> odd_hour_subject_ids_;
    std::vector<int> sport_teacher_ids_;
    // [teacher][day][column]
    std::vector<std::vector<std::vector<cp_model::BoolVar>>> assigned_;
    // [teacher][day]
    std::vector<std::vector<cp_model::BoolVar>> presence_;
    // [teacher][day]; unset until column() makes it
    std::vector<std::vector<cp_model::IntVar>> column_;
};

struct PresenceOutcome {
    cp_model::CpSolverStatus status = cp_model::UNKNOWN;
    std::string status_name;
    bool solved = false;
    DayAssignments assignments;  // empty unless solved
    double first_solution_seconds = -1;
    double wall_seconds = 0;
    double objective = 0;
    std::size_t variables = 0;
};

// Builds and solves; `stopped` is asked between the build and the solve.
PresenceOutcome solve_presence(const PresenceInput& input, const cp_model::SatParameters& parameters,
                               const std::function<bool()>& stopped = {});

}  // namespace tavirel::scheduler::arrangement
