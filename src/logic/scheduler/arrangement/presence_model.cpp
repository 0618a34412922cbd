/*
 * Decides which teachers attend on which days and in which column, by turning the staff list into
 * a CP-SAT model and reading the solution back as teacher ids per day. The constructor creates one
 * boolean per teacher, day and column, ties presence to them, then adds the hard rules and
 * collects one weighted objective, which is maximized at the end. solve_presence() runs the whole
 * path: build, solve, read. The presence variables must exist before the scoring steps, which
 * refer to them. elementary_arrangement() is a fixed rule that needs no solver.
 */
#include "logic/scheduler/arrangement/presence_model.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "logic/scheduler/solver/model_data.h"
#include "models/support/user_error.h"

namespace tavirel::scheduler::arrangement {

namespace cp = tavirel::cp_model;

namespace {

// Keeps empty pieces and surrounding blanks: "3,,5" gives "3", "" and "5", and "3," gives "3" and
// "". An absent or empty text gives no items at all.
std::vector<std::string> split_items(const std::optional<std::string>& csv) {
    std::vector<std::string> items;
    if (!csv || csv->empty()) return items;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = csv->find(',', start);
        items.push_back(csv->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

// For a text of blanks only, the forward search stops at the end and the backward one at the
// beginning, so b < e fails and the result is empty instead of an inverted range.
std::string trimmed(const std::string& s) {
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    auto b = std::find_if(s.begin(), s.end(), not_space);
    auto e = std::find_if(s.rbegin(), s.rend(), not_space).base();
    return b < e ? std::string(b, e) : std::string();
}

// An empty text is refused explicitly, since all_of is true for an empty range. Signs are refused
// too, so "-4" is no number here.
bool all_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string n(int v) { return std::to_string(v); }

}  // namespace

int official_hours(const Teacher& teacher) { return teacher.available_hours.value_or(0); }

// Rounds up to whole days: 25 hours at 6 a day give (25 + 5) / 6 = 5 days, and 24 hours give 4. A
// teacher without hours gets 0 before the day length is checked, so the error is thrown only when
// there are hours to place.
int day_allowance(int official, int hours_per_day) {
    if (official <= 0) return 0;
    if (hours_per_day <= 0)
        throw UserError<std::domain_error>(
            "یک روز حضور هیچ ساعتی ندارد؛ تعداد زنگ‌های روزانه‌ی مدرسه "
            "را "
            "تعیین "
            "کنید.");
    return (official + hours_per_day - 1) / hours_per_day;
}

// Compares whole items as text and does not trim, so "134" does not match "34", and neither does "
// 34". parse_trimmed_ids() is the lenient reader.
bool has_main_subject_item(const Teacher& teacher, const std::string& item) {
    const auto items = split_items(teacher.main_subject_ids);
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool is_sport_teacher(const Teacher& teacher) { return has_main_subject_item(teacher, "34"); }

std::vector<int> parse_trimmed_ids(const std::optional<std::string>& csv) {
    std::vector<int> ids;
    for (const auto& item : split_items(csv)) {
        std::string t = trimmed(item);
        // At most nine digits are accepted, so the largest value, 999999999, fits an int and stoi
        // cannot overflow. Other items are skipped silently: " 12 ,x,34" gives 12 and 34.
        if (all_digits(t) && t.size() < 10) ids.push_back(std::stoi(t));
    }
    return ids;
}

// The pointers refer into the given vector and are valid only while it lives and is not resized.
// The comparison is strict: a teacher with exactly one day's hours is not low-hour, while one with
// no hours recorded is.
std::vector<const Teacher*> low_hour_teachers(const std::vector<Teacher>& teachers, int hours_per_day) {
    std::vector<const Teacher*> out;
    for (const auto& t : teachers)
        if (official_hours(t) < hours_per_day) out.push_back(&t);
    return out;
}

// Gives each day the same list: the non-sport teachers in input order, then the first sport
// teacher. With 5 and 9 as sport teachers, the input 5, 7, 9, 11 becomes 7, 11, 5; further sport
// teachers are left out.
DayAssignments elementary_arrangement(const std::vector<Teacher>& teachers, const std::vector<int>& day_ids) {
    std::vector<int> regular;
    std::optional<int> first_sport;
    for (const auto& t : teachers) {
        if (!is_sport_teacher(t)) {
            regular.push_back(t.id.value_or(0));
        } else if (!first_sport) {
            first_sport = t.id.value_or(0);
        }
    }
    if (first_sport) regular.push_back(*first_sport);
    DayAssignments out;
    for (int d : day_ids) out.emplace_back(n(d), regular);
    return out;
}

PresenceModel::PresenceModel(const PresenceInput& input) : input_(input) {
    for (const Teacher* t : low_hour_teachers(input.teachers, input.hours_per_day))
        low_hour_ids_.push_back(t->id.value_or(0));
    // Low-hour teachers can raise the number of columns: 5 requested columns and 7 such teachers
    // give 7. This has to be settled before the variables are created, since it sizes the
    // innermost dimension.
    columns_ = std::max(input.num_model_cols, static_cast<int>(low_hour_ids_.size()));

    for (std::size_t t = 0; t < input.teachers.size(); ++t) {
        assigned_.emplace_back();
        for (int d : input.day_ids) {
            assigned_[t].emplace_back();
            for (int c = 0; c < columns_; ++c) {
                assigned_[t].back().push_back(
                    model_.NewBoolVar("assigned_t" + n(teacher_id(t)) + "_d" + n(d) + "_c" + n(c)));
            }
        }
    }
    add_presence();

    cp::LinearExpr objective;
    add_specialty(objective);
    add_shared_columns(objective);
    add_sport_rule();
    add_balance(objective);
    add_compact_week(objective);
    add_low_hour_pairs(objective);
    model_.Maximize(objective);
}

// Creates the column number of a teacher's day on first use and keeps it, so the shared-column and
// low-hour rules use one variable. A default IntVar has a negative index, which marks it as not
// created. An absent teacher also gets 0, the same as column 0, so callers must require presence
// as well.
cp::IntVar PresenceModel::column(std::size_t t, std::size_t d) {
    if (column_.empty())
        column_.assign(input_.teachers.size(), std::vector<cp::IntVar>(input_.day_ids.size()));
    cp::IntVar& col = column_[t][d];
    if (col.index() < 0) {
        col = model_.NewIntVar(0, std::max(0, columns_ - 1),
                               "column_t" + n(teacher_id(t)) + "_d" + n(input_.day_ids[d]));
        cp::LinearExpr sum;
        // Column 0 adds nothing to the sum, so the loop starts at 1. With a single true boolean at
        // index 2 the sum is 2; this depends on the limit of one column a day set in
        // add_presence().
        for (int c = 1; c < columns_; ++c) sum += c * cp::LinearExpr(assigned_[t][d][c]);
        model_.Add(col == sum);
    }
    return col;
}

void PresenceModel::add_presence() {
    const auto& days = input_.day_ids;
    for (std::size_t t = 0; t < input_.teachers.size(); ++t) {
        presence_.emplace_back();
        for (std::size_t d = 0; d < days.size(); ++d) {
            auto p = model_.NewBoolVar("presence_t" + n(teacher_id(t)) + "_d" + n(days[d]));
            // The two conditional constraints together make p true exactly when the teacher has a
            // column that day; with only one of them, p could disagree with the assignment.
            model_.Add(cp::sum(assigned_[t][d]) >= 1).OnlyEnforceIf(p);
            model_.Add(cp::sum(assigned_[t][d]) == 0).OnlyEnforceIf(p.Not());
            presence_[t].push_back(p);
        }
        const int allowance = day_allowance(official_hours(input_.teachers[t]), input_.hours_per_day);
        // This is an upper limit, not a target: the objective decides how many of the allowed days
        // are used.
        model_.Add(cp::sum(presence_[t]) <= allowance);
        for (std::size_t d = 0; d < days.size(); ++d) model_.Add(cp::sum(assigned_[t][d]) <= 1);
    }
    for (std::size_t d = 0; d < days.size(); ++d) {
        std::vector<cp::BoolVar> on_day;
        for (std::size_t t = 0; t < input_.teachers.size(); ++t)
            on_day.insert(on_day.end(), assigned_[t][d].begin(), assigned_[t][d].end());
        // Limits the number of teachers on a day, not per column: two may share a column, which
        // add_shared_columns() rewards.
        model_.Add(cp::sum(on_day) <= columns_);
        // The same bound over the presence of the day: it follows from the two
        // above, yet a search sees at once that a day is full, instead of
        // after every column of it is decided.
        std::vector<cp::BoolVar> present;
        for (std::size_t t = 0; t < input_.teachers.size(); ++t) present.push_back(presence_[t][d]);
        model_.Add(cp::sum(present) <= columns_);
    }
}

void PresenceModel::add_specialty(cp::LinearExpr& objective) {
    for (std::size_t t = 0; t < input_.teachers.size(); ++t) {
        const auto mains = parse_trimmed_ids(input_.teachers[t].main_subject_ids);
        bool specialist =
            std::any_of(input_.school_subjects.begin(), input_.school_subjects.end(), [&](const Subject& s) {
                return s.id && std::find(mains.begin(), mains.end(), *s.id) != mains.end();
            });
        // As a teacher takes at most one column a day, this counts days: three days earn 60 for
        // someone whose main subjects include a school subject, and cost 30 for anyone else.
        const int score = specialist ? 20 : -10;
        for (const auto& day : assigned_[t])
            for (const auto& a : day) objective += score * cp::LinearExpr(a);
    }
}

// Two teachers of two odd-hour subjects earn 10 for every such subject pair
// and every day on which they sit in the same column. A teacher takes one
// column a day, so one variable per teacher pair and day carries the bonus:
// it may be true only when both are present and their column numbers are
// equal. Written per column, the rule would grow past what a desktop holds
// for a large school; the optimum is the same.
void PresenceModel::add_shared_columns(cp::LinearExpr& objective) {
    std::vector<std::vector<std::size_t>> subject_teachers;
    for (const auto& s : input_.school_subjects) {
        // Missing hours count as 0 and are therefore even, so such a subject takes no part.
        if (s.hours.value_or(0) % 2 == 0) continue;
        odd_hour_subject_ids_.push_back(s.id.value_or(0));
        std::vector<std::size_t> ts;
        for (std::size_t t = 0; t < input_.teachers.size(); ++t)
            if (has_main_subject_item(input_.teachers[t], n(s.id.value_or(0)))) ts.push_back(t);
        subject_teachers.push_back(std::move(ts));
    }
    std::map<std::pair<std::size_t, std::size_t>, int64_t> weight;
    for (std::size_t i = 0; i < subject_teachers.size(); ++i)
        for (std::size_t j = i + 1; j < subject_teachers.size(); ++j)
            for (std::size_t t1 : subject_teachers[i])
                for (std::size_t t2 : subject_teachers[j])
                    if (teacher_id(t1) != teacher_id(t2)) weight[std::minmax(t1, t2)] += 10;

    const auto& days = input_.day_ids;
    for (const auto& [pair, w] : weight) {
        const auto [t1, t2] = pair;
        for (std::size_t d = 0; d < days.size(); ++d) {
            auto common = model_.NewBoolVar("common_t" + n(teacher_id(t1)) + "_t" + n(teacher_id(t2)) + "_d" +
                                            n(days[d]));
            // Only one direction is needed: common may be true when the conditions hold, and its
            // positive weight makes the solver want it true.
            model_.AddBoolAnd({presence_[t1][d], presence_[t2][d]}).OnlyEnforceIf(common);
            model_.Add(column(t1, d) == column(t2, d)).OnlyEnforceIf(common);
            objective += w * cp::LinearExpr(common);
        }
    }
}

void PresenceModel::add_sport_rule() {
    std::vector<std::size_t> sport;
    for (std::size_t t = 0; t < input_.teachers.size(); ++t) {
        if (is_sport_teacher(input_.teachers[t])) {
            sport.push_back(t);
            sport_teacher_ids_.push_back(teacher_id(t));
        }
    }
    // The rule concerns sport teachers among themselves: two of them may attend on the same day,
    // but not in the same column.
    if (sport.empty()) return;
    for (std::size_t d = 0; d < input_.day_ids.size(); ++d) {
        for (int c = 0; c < columns_; ++c) {
            std::vector<cp::BoolVar> cell;
            for (std::size_t t : sport) cell.push_back(assigned_[t][d][c]);
            model_.Add(cp::sum(cell) <= 1);
        }
    }
}

void PresenceModel::add_balance(cp::LinearExpr& objective) {
    const int days = static_cast<int>(input_.day_ids.size());
    // Bounded from below by each teacher's total, and pulled down by its negative weight to the
    // largest of them. Totals of 4, 3 and 1 days therefore cost 5 * 4 = 20, and only relieving the
    // busiest teacher lowers that.
    auto max_assignments = model_.NewIntVar(0, static_cast<int64_t>(days) * columns_, "max_assignments");
    for (const auto& teacher : assigned_) {
        cp::LinearExpr total;
        for (const auto& day : teacher) total += cp::sum(day);
        model_.Add(total <= max_assignments);
    }
    objective += -5 * cp::LinearExpr(max_assignments);
}

void PresenceModel::add_compact_week(cp::LinearExpr& objective) {
    const int days = static_cast<int>(input_.day_ids.size());
    for (std::size_t t = 0; t < input_.teachers.size(); ++t) {
        const std::string id = n(teacher_id(t));
        // Days are numbered from 1 by their position in day_ids, not by id, which leaves 0 to mean
        // absent all week. Reordering day_ids therefore changes what counts as a compact week.
        auto min_day = model_.NewIntVar(0, days, "min_day_t" + id);
        auto max_day = model_.NewIntVar(0, days, "max_day_t" + id);
        auto span = model_.NewIntVar(0, days, "span_t" + id);
        auto is_active = model_.NewBoolVar("is_active_t" + id);
        std::vector<cp::BoolVar> absent;
        for (int d = 0; d < days; ++d) {
            // Presence only bounds the two ends; the penalty on the span draws them together.
            // Present at positions 2 and 4, the tightest span is 4 - 2 + 1 = 3 and costs 6. A
            // solution that is feasible but not optimal may hold a wider span.
            model_.Add(min_day <= d + 1).OnlyEnforceIf(presence_[t][d]);
            model_.Add(max_day >= d + 1).OnlyEnforceIf(presence_[t][d]);
            absent.push_back(presence_[t][d].Not());
        }
        // A list of literals enforces the constraint only when all are true, here when the teacher
        // is absent on each day. max_day then becomes 0, which switches is_active off and makes
        // the span 0.
        model_.Add(min_day == 0).OnlyEnforceIf(absent);
        model_.Add(max_day == 0).OnlyEnforceIf(absent);
        model_.Add(max_day > 0).OnlyEnforceIf(is_active);
        model_.Add(max_day == 0).OnlyEnforceIf(is_active.Not());
        model_.Add(span == max_day - min_day + 1).OnlyEnforceIf(is_active);
        model_.Add(span == 0).OnlyEnforceIf(is_active.Not());
        objective += -2 * cp::LinearExpr(span);
    }
}

// Two low-hour teachers earn 15 a day when the first sits in a lower column
// than the second. With one column a day each, that is one variable per
// ordered pair and day, true only when both are present and the column
// numbers are in that order.
void PresenceModel::add_low_hour_pairs(cp::LinearExpr& objective) {
    std::vector<std::size_t> low;
    for (std::size_t t = 0; t < input_.teachers.size(); ++t)
        if (official_hours(input_.teachers[t]) < input_.hours_per_day) low.push_back(t);
    const auto& days = input_.day_ids;
    for (std::size_t d = 0; d < days.size(); ++d) {
        for (std::size_t t1 : low) {
            // Both orders of a pair get a variable, but at most one can be true on a day. Three
            // low-hour teachers in columns 0, 1 and 2 satisfy three ordered pairs and earn 45.
            for (std::size_t t2 : low) {
                if (teacher_id(t1) == teacher_id(t2)) continue;
                auto paired = model_.NewBoolVar("paired_t" + n(teacher_id(t1)) + "_t" + n(teacher_id(t2)) +
                                                "_d" + n(days[d]));
                // Without this, an absent teacher's column number 0 would pass for the lowest
                // column and earn the bonus.
                model_.AddBoolAnd({presence_[t1][d], presence_[t2][d]}).OnlyEnforceIf(paired);
                model_.Add(column(t2, d) - column(t1, d) >= 1).OnlyEnforceIf(paired);
                objective += 15 * cp::LinearExpr(paired);
            }
        }
    }
}

DayAssignments PresenceModel::read(const cp::CpSolver& solver) const {
    DayAssignments out;
    for (std::size_t d = 0; d < input_.day_ids.size(); ++d) {
        std::vector<int> ids;
        // Columns are the outer loop, so ids come out in column order and, within a shared column,
        // in input order. A day without teachers still gets an entry, with an empty list.
        for (int c = 0; c < columns_; ++c)
            for (std::size_t t = 0; t < input_.teachers.size(); ++t)
                if (solver.BooleanValue(assigned_[t][d][c])) ids.push_back(teacher_id(t));
        out.emplace_back(n(input_.day_ids[d]), std::move(ids));
    }
    return out;
}

PresenceOutcome solve_presence(const PresenceInput& input, const cp::SatParameters& parameters,
                               const std::function<bool()>& stopped) {
    PresenceOutcome outcome;
    PresenceModel built(input);
    // Recorded before the stop test, so a stopped run still reports the model's size.
    outcome.variables = built.model().data().vars.size();
    // Asked once, between building and solving; an empty function counts as no stop request.
    // Errors thrown while building, such as the one from day_allowance(), pass through to the
    // caller.
    if (stopped && stopped()) {
        outcome.status_name = "UNKNOWN";
        return outcome;
    }
    cp::CpSolver solver;
    solver.parameters = parameters;
    outcome.status = solver.Solve(built.model());
    outcome.status_name = solver.StatusName();
    outcome.wall_seconds = solver.WallTime();
    outcome.solved = outcome.status == cp::OPTIMAL || outcome.status == cp::FEASIBLE;
    // Variable values exist only after an optimal or feasible result, so read() must not be called
    // for other statuses; the assignments then keep their initial state.
    if (outcome.solved) {
        outcome.assignments = built.read(solver);
        outcome.first_solution_seconds = solver.TimeToFirstSolution();
        outcome.objective = solver.ObjectiveValue();
    }
    return outcome;
}

}  // namespace tavirel::scheduler::arrangement
