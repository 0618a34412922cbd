#include "logic/scheduler/arrangement/presence_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "logic/scheduler/solver/model_data.h"

namespace tavirel::scheduler::arrangement {
namespace {

Teacher teacher(int id, std::optional<int> hours, std::optional<std::string> mains = std::nullopt) {
    Teacher t;
    t.id = id;
    t.first_name = "t";
    t.last_name = std::to_string(id);
    t.available_hours = hours;
    t.main_subject_ids = std::move(mains);
    return t;
}

Subject subject(int id, int hours) {
    Subject s;
    s.id = id;
    s.hours = hours;
    return s;
}

TEST(PresenceRules, DayAllowanceRoundsUpAndRefusesADayWithoutHours) {
    struct Case {
        int official, per_day, days;
    };
    for (const Case& c : {Case{25, 8, 4}, Case{24, 8, 3}, Case{1, 8, 1}, Case{0, 8, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.official) + "/" + std::to_string(c.per_day));
        EXPECT_EQ(day_allowance(c.official, c.per_day), c.days);
    }
    EXPECT_THROW(day_allowance(5, 0), std::domain_error);
}

TEST(PresenceRules, MainSubjectItemsAreComparedAsTheyStand) {
    struct Case {
        std::optional<std::string> mains;
        bool sport;
        std::vector<int> trimmed_ids;
    };
    const Case cases[] = {
        {"34", true, {34}}, {"3, 34", false, {3, 34}}, {"34,5", true, {34, 5}}, {"3,34 ", false, {3, 34}},
        {"", false, {}},    {std::nullopt, false, {}}, {"x,34", true, {34}},    {"134", false, {134}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mains.value_or("<none>"));
        const Teacher t = teacher(1, 10, c.mains);
        EXPECT_EQ(is_sport_teacher(t), c.sport);
        EXPECT_EQ(parse_trimmed_ids(c.mains), c.trimmed_ids);
    }
}

TEST(PresenceRules, ElementaryRulePutsEveryTeacherThenTheFirstSportTeacherOnEveryDay) {
    struct Case {
        std::string name;
        std::vector<Teacher> teachers;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"no sport teacher", {teacher(1, 10, "1"), teacher(2, 10)}, {1, 2}},
        {"mixed",
         {teacher(5, 10, "34"), teacher(1, 10, "1"), teacher(6, 10, "2,34"), teacher(2, 10)},
         {1, 2, 5}},
        {"only sport teachers", {teacher(7, 10, "34"), teacher(8, 10, "34")}, {7}},
        {"nobody", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DayAssignments got = elementary_arrangement(c.teachers, {1, 2, 3});
        ASSERT_EQ(got.size(), 3u);
        for (std::size_t d = 0; d < 3; ++d) {
            EXPECT_EQ(got[d].first, std::to_string(d + 1));
            EXPECT_EQ(got[d].second, c.expected);
        }
    }
}

// Everything the model decides, written out once more by hand so that the
// solver's optimum can be checked against every assignment.
struct Instance {
    PresenceInput input;

    int columns() const {
        return std::max<int>(input.num_model_cols,
                             static_cast<int>(low_hour_teachers(input.teachers, input.hours_per_day).size()));
    }
    // assigned[t][d][c] as one index
    int index(std::size_t t, std::size_t d, int c) const {
        return static_cast<int>((t * input.day_ids.size() + d) * columns() + c);
    }
    std::optional<long> score(const std::vector<int>& a) const {
        const auto& ts = input.teachers;
        const std::size_t days = input.day_ids.size();
        const int cols = columns();
        long total = 0;
        long max_assignments = 0;
        for (std::size_t t = 0; t < ts.size(); ++t) {
            int present = 0, first = 0, last = 0, count = 0;
            for (std::size_t d = 0; d < days; ++d) {
                int on = 0;
                for (int c = 0; c < cols; ++c) on += a[index(t, d, c)];
                if (on > 1) return std::nullopt;
                if (on == 1) {
                    ++present;
                    if (first == 0) first = static_cast<int>(d) + 1;
                    last = static_cast<int>(d) + 1;
                }
                count += on;
            }
            if (present > day_allowance(official_hours(ts[t]), input.hours_per_day)) return std::nullopt;
            max_assignments = std::max<long>(max_assignments, count);
            const auto mains = parse_trimmed_ids(ts[t].main_subject_ids);
            const bool specialist = std::any_of(
                input.school_subjects.begin(), input.school_subjects.end(),
                [&](const Subject& s) { return std::count(mains.begin(), mains.end(), *s.id) > 0; });
            total += (specialist ? 20 : -10) * count;
            if (present > 0) total -= 2 * (last - first + 1);
        }
        total -= 5 * max_assignments;
        for (std::size_t d = 0; d < days; ++d) {
            int on_day = 0;
            for (std::size_t t = 0; t < ts.size(); ++t)
                for (int c = 0; c < cols; ++c) on_day += a[index(t, d, c)];
            if (on_day > cols) return std::nullopt;
            for (int c = 0; c < cols; ++c) {
                int sport = 0;
                for (std::size_t t = 0; t < ts.size(); ++t)
                    sport += is_sport_teacher(ts[t]) * a[index(t, d, c)];
                if (sport > 1) return std::nullopt;
            }
        }
        // Shared columns of two odd-hour subjects' teachers.
        std::vector<int> odd;
        for (const auto& s : input.school_subjects)
            if (*s.hours % 2 == 1) odd.push_back(*s.id);
        for (std::size_t i = 0; i < odd.size(); ++i)
            for (std::size_t j = i + 1; j < odd.size(); ++j)
                for (std::size_t t1 = 0; t1 < ts.size(); ++t1)
                    for (std::size_t t2 = 0; t2 < ts.size(); ++t2) {
                        if (t1 == t2 || !has_main_subject_item(ts[t1], std::to_string(odd[i])) ||
                            !has_main_subject_item(ts[t2], std::to_string(odd[j])))
                            continue;
                        for (std::size_t d = 0; d < days; ++d)
                            for (int c = 0; c < cols; ++c)
                                total += 10 * a[index(t1, d, c)] * a[index(t2, d, c)];
                    }
        // Low-hour teachers on one day in two columns, the first one lower.
        std::vector<std::size_t> low;
        for (std::size_t t = 0; t < ts.size(); ++t)
            if (official_hours(ts[t]) < input.hours_per_day) low.push_back(t);
        for (std::size_t t1 : low)
            for (std::size_t t2 : low) {
                if (t1 == t2) continue;
                for (std::size_t d = 0; d < days; ++d)
                    for (int c1 = 0; c1 < cols; ++c1)
                        for (int c2 = c1 + 1; c2 < cols; ++c2)
                            total += 15 * a[index(t1, d, c1)] * a[index(t2, d, c2)];
            }
        return total;
    }
    long best_by_enumeration() const {
        const int n = static_cast<int>(input.teachers.size() * input.day_ids.size()) * columns();
        long best = std::numeric_limits<long>::min();
        std::vector<int> a(n);
        for (long mask = 0; mask < (1L << n); ++mask) {
            for (int i = 0; i < n; ++i) a[i] = (mask >> i) & 1;
            if (auto s = score(a)) best = std::max(best, *s);
        }
        return best;
    }
};

class PresenceModelTest : public ::testing::TestWithParam<std::string> {
protected:
    PresenceOutcome solve(const PresenceInput& input) const {
        cp_model::SatParameters p;
        p.backend = GetParam();
        p.num_search_workers = 1;
        p.max_time_in_seconds = 60;
        return solve_presence(input, p);
    }
};

TEST_P(PresenceModelTest, OptimumMatchesEveryAssignmentTriedByHand) {
    struct Case {
        std::string name;
        PresenceInput input;
    };
    std::vector<Case> cases;
    // Two odd-hour subjects taught by different teachers, a sport pair and a
    // specialist without hours of his own.
    cases.push_back({"odd subjects and sport",
                     {{teacher(1, 12, "3"), teacher(2, 12, "5,34"), teacher(3, 7, "34")},
                      {1, 2, 3},
                      {subject(3, 3), subject(5, 1), subject(34, 2)},
                      6,
                      2}});
    // Two low-hour teachers raise the columns from 1 to 2; one is not a
    // specialist and weighs -10 per day.
    cases.push_back({"low-hour teachers",
                     {{teacher(1, 4, "3"), teacher(2, std::nullopt, "9"), teacher(3, 30, "3")},
                      {1, 2, 3},
                      {subject(3, 2)},
                      6,
                      1}});
    // Two low-hour teachers who can both come earn more on one day in two
    // columns than a full-time colleague on both days.
    cases.push_back(
        {"low-hour pair",
         {{teacher(1, 4, "3"), teacher(2, 5, "3"), teacher(3, 12, "3")}, {1, 2}, {subject(3, 2)}, 6, 1}});
    // Three columns: the two sport teachers may not share one, the third
    // teacher (of both odd-hour subjects) earns his bonus beside only one of
    // them, and a column shared in name only must not pay.
    cases.push_back({"shared columns beside sport",
                     {{teacher(1, 12, "3,34"), teacher(2, 12, "5,34"), teacher(3, 12, "3,5")},
                      {1, 2},
                      {subject(3, 3), subject(5, 1), subject(34, 2)},
                      6,
                      3}});
    // Low-hour teachers over three columns: the column numbers decide who is
    // lower, and two of them in one column earn nothing.
    cases.push_back(
        {"low-hour columns",
         {{teacher(1, 2, "3"), teacher(2, 3, "3"), teacher(3, 4, "3")}, {1, 2}, {subject(3, 3)}, 6, 3}});
    // A wide week: span weighs against gaps between present days.
    cases.push_back(
        {"span", {{teacher(1, 13, "3"), teacher(2, 6, " 3")}, {1, 2, 3, 4, 5, 6}, {subject(3, 2)}, 6, 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Instance instance{c.input};
        const PresenceOutcome got = solve(c.input);
        ASSERT_TRUE(got.solved) << got.status_name;
        EXPECT_EQ(got.status_name, "OPTIMAL");
        EXPECT_EQ(static_cast<long>(got.objective), instance.best_by_enumeration());

        // The result read back obeys the rules the dialog relies on.
        ASSERT_EQ(got.assignments.size(), c.input.day_ids.size());
        for (std::size_t d = 0; d < got.assignments.size(); ++d) {
            const auto& [key, ids] = got.assignments[d];
            EXPECT_EQ(key, std::to_string(c.input.day_ids[d]));
            EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
            EXPECT_LE(static_cast<int>(ids.size()), instance.columns());
        }
    }
}

TEST_P(PresenceModelTest, SportTeachersNeverShareADayAndColumn) {
    PresenceInput input{
        {teacher(1, 24, "34"), teacher(2, 24, "34"), teacher(3, 24, "34"), teacher(4, 24, "1")},
        {1, 2, 3, 4, 5},
        {subject(1, 2), subject(34, 2)},
        12,
        2};
    PresenceModel built(input);
    cp_model::CpSolver solver;
    solver.parameters.backend = GetParam();
    solver.parameters.num_search_workers = 1;
    solver.parameters.max_time_in_seconds = 60;
    ASSERT_EQ(solver.Solve(built.model()), cp_model::OPTIMAL);
    const auto& data = built.model().data();
    // Read the columns back from the variable names.
    int shared = 0;
    int sport_on = 0;
    for (int d = 1; d <= 5; ++d)
        for (int c = 0; c < built.column_count(); ++c) {
            int in_cell = 0;
            for (int t = 1; t <= 3; ++t) {
                const std::string name =
                    "assigned_t" + std::to_string(t) + "_d" + std::to_string(d) + "_c" + std::to_string(c);
                for (std::size_t v = 0; v < data.vars.size(); ++v)
                    if (data.vars[v].name == name)
                        in_cell +=
                            solver.BooleanValue(built.model().GetBoolVarFromProtoIndex(static_cast<int>(v)));
            }
            sport_on += in_cell;
            shared += in_cell > 1;
        }
    EXPECT_EQ(shared, 0);
    // Specialists are worth placing: each sport teacher gets his two days.
    EXPECT_EQ(sport_on, 6);
    EXPECT_EQ(built.sport_teacher_ids(), (std::vector<int>{1, 2, 3}));
}

TEST_P(PresenceModelTest, EdgeCasesOfTheColumns) {
    // No low-hour teacher and no column: nothing to decide, every day empty.
    const PresenceOutcome none = solve({{teacher(1, 24, "1")}, {1, 2}, {subject(1, 2)}, 12, 0});
    ASSERT_TRUE(none.solved);
    EXPECT_EQ(none.assignments, (DayAssignments{{"1", {}}, {"2", {}}}));

    // A teacher without hours is never present, yet counts as low-hour and
    // raises the columns; three low-hour teachers give three columns.
    PresenceInput raised{
        {teacher(1, std::nullopt, "1"), teacher(2, 3, "1"), teacher(3, 5, "1")}, {1}, {subject(1, 2)}, 12, 1};
    EXPECT_EQ(PresenceModel(raised).column_count(), 3);
    const PresenceOutcome got = solve(raised);
    ASSERT_TRUE(got.solved);
    ASSERT_EQ(got.assignments.size(), 1u);
    EXPECT_EQ(std::count(got.assignments[0].second.begin(), got.assignments[0].second.end(), 1), 0);
    EXPECT_EQ(got.assignments[0].second.size(), 2u);

    // A day without hours cannot take a teacher who has some.
    EXPECT_THROW(PresenceModel({{teacher(1, 24, "1")}, {1}, {}, 0, 1}), std::domain_error);
}

INSTANTIATE_TEST_SUITE_P(Backends, PresenceModelTest, ::testing::Values("gecode", "cbc"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tavirel::scheduler::arrangement
