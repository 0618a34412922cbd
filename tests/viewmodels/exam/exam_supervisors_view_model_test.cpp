/*
 * Tests how exam supervisors are stored, summarised and proposed, along with the footer texts kept
 * in a cache. Assignments replace what an exam had, and a failure leaves the earlier state in
 * place. The proposal works from the teachers, the weekly timetable and an optional grid of
 * current choices; its cases are written as a table of letters, turned into database rows, and the
 * result is turned back into letters for comparison. The clock of the cache is a field of the
 * fixture, so expiry can be tested without waiting.
 */
#include "viewmodels/exam/exam_supervisors_view_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

#include "exam_file_fixture.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_repository.h"
#include "repositories/exam/exam_schedule/exam_schedule_repository.h"
#include "repositories/exam/exam_schedule/exam_supervisor_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/teacher/teacher_repository.h"

namespace tavirel {
namespace {

using namespace std::chrono;

class ExamSupervisorsTest : public testing::ExamFileFixture {
protected:
    // The cache asks for the time through a lambda that reads this field on each call, so adding
    // to it moves the cache's clock. It stands above vm so that it is set before the view model
    // can ask for it.
    system_clock::time_point now = system_clock::now();
    ExamSupervisorsViewModel vm{std::make_shared<ExamScheduleItemRepository>(),
                                std::make_shared<ExamSupervisorRepository>(),
                                std::make_shared<TeacherRepository>(), std::make_shared<ScheduleRepository>(),
                                std::make_shared<CacheManagerRepository>([this] { return now; })};

    // Exam rows of one timetable, by subject.
    std::vector<int> add_exams(int n) {
        // Each call makes a timetable of its own. Weekday and subject are the same for all its
        // rows, since cases tell the exams apart by the returned ids, which are in row order.
        int schedule = insert("INSERT INTO ExamSchedules (title, major_id) VALUES ('t', 1)");
        std::vector<int> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(
                insert("INSERT INTO ExamScheduleItems (schedule_id, row_index, day_index, subject) "
                       "VALUES (?, ?, 0, 's')",
                       {schedule, i}));
        return ids;
    }
};

TEST_F(ExamSupervisorsTest, AssigningReplacesTheRowsSupervisors) {
    int a = add_teacher("علی", "رضایی");
    int b = add_teacher("مریم", "کاظمی");
    int c = add_teacher("حسن", "نوری");
    auto exams = add_exams(2);
    // Exam 0 starts with a teacher who is not in the next assignment, so that adding instead of
    // replacing would show up as a third name.
    vm.assign_supervisors(exams[0], {c});
    vm.assign_supervisors(exams[1], {a});

    vm.assign_supervisors(exams[0], {b, a});
    auto listed = vm.get_supervisors_for_item(exams[0]);
    // Collected in a map, so the check does not depend on the order in which the supervisors are
    // listed.
    std::map<int, std::string> names;
    for (const auto& s : listed) names[s.id] = s.full_name;
    EXPECT_EQ(names, (std::map<int, std::string>{{a, "علی رضایی"}, {b, "مریم کاظمی"}}));
    EXPECT_EQ(vm.get_supervisors_for_item(exams[1]).size(), 1u);

    // A failure part way keeps what was stored, for one row and for several.
    EXPECT_THROW(vm.assign_supervisors(exams[1], {b, b}), db::DatabaseError);
    ASSERT_EQ(vm.get_supervisors_for_item(exams[1]).size(), 1u);
    EXPECT_EQ(vm.get_supervisors_for_item(exams[1])[0].id, a);
    EXPECT_THROW(vm.assign_all_supervisors({{exams[0], {c}}, {exams[1], {b, b}}}), db::DatabaseError);
    // The first exam in the batch was valid by itself, yet it keeps its two supervisors instead of
    // getting c: the failure on the second exam undoes the whole batch.
    EXPECT_EQ(vm.get_supervisors_for_item(exams[0]).size(), 2u);
    EXPECT_EQ(vm.get_supervisors_for_item(exams[1])[0].id, a);

    vm.assign_supervisors(exams[0], {});
    EXPECT_TRUE(vm.get_supervisors_for_item(exams[0]).empty());

    // A row still naming a teacher that is gone lists only the others.
    vm.assign_supervisors(exams[0], {a, c});
    {
        auto conn = db::get_connection();
        conn->execute("PRAGMA foreign_keys = OFF");
        conn->execute("DELETE FROM Teachers WHERE id = ?", {c});
        conn->commit();
    }
    ASSERT_EQ(vm.get_supervisors_for_item(exams[0]).size(), 1u);
    EXPECT_EQ(vm.get_supervisors_for_item(exams[0])[0].id, a);

    auto available = vm.get_available_teachers();
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0], (NamedTeacher{a, "علی رضایی"}));  // by last name
}

TEST_F(ExamSupervisorsTest, FooterTextsLastADay) {
    EXPECT_FALSE(vm.get_term());
    EXPECT_FALSE(vm.get_note());
    vm.save_footer("", "با سپاس");
    // An empty text reads back as no value, and it does not affect the note saved in the same
    // call.
    EXPECT_FALSE(vm.get_term());
    EXPECT_EQ(vm.get_note(), "با سپاس");

    vm.save_footer("نوبت اول", "با سپاس");
    // 1440 minutes are exactly one day, and the texts are still valid at that point. One minute
    // more and both are gone.
    now += minutes(1440);
    EXPECT_EQ(vm.get_term(), "نوبت اول");
    now += minutes(1);
    EXPECT_FALSE(vm.get_term());
    EXPECT_FALSE(vm.get_note());
    // Saved texts are found again by these keys, so changing one would leave texts already in a
    // cache unread.
    EXPECT_EQ(vm.term_cache_key, "supervisor_designer_cache_key-term");
    EXPECT_EQ(vm.note_cache_key, "supervisor_designer_cache_key-note");
}

TEST(ExamSupervisorSummary, CountsFilledSlotsByName) {
    SupervisorGrid grid;
    grid[10] = {{1, "A"}, {std::nullopt, "انتخاب مراقب"}};
    grid[11] = {{2, "B"}, {1, "A"}};
    // Counting needs only the grid, so the list of exams can be empty. A fills one slot in each
    // exam and gets 2, B gets 1, and the empty slot adds nothing, although it carries the prompt
    // text as its name.
    auto summary = ExamSupervisorsViewModel::get_supervisor_assignment_summary({}, grid);
    std::vector<std::pair<std::string, int>> entries(summary.begin(), summary.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"A", 2}, {"B", 1}}));

    SupervisorGrid empty_slots;
    empty_slots[10] = {{std::nullopt, "انتخاب مراقب"}};
    EXPECT_TRUE(ExamSupervisorsViewModel::get_supervisor_assignment_summary({}, empty_slots).empty());
    EXPECT_TRUE(ExamSupervisorsViewModel::get_supervisor_assignment_summary({}, {}).empty());
}

// The suggestion, over teachers A, B, C (in that order by last name). A
// timetable cell is (teacher, weekday id with Saturday = 1, half: 0 both, 1
// or 2); a grid row is one exam's slots as letters, "-" for an empty slot.
struct Cell {
    char teacher;
    int day_id;
    int half = 0;
};
// One row of the table. The letters in teachers decide who exists, required is the number of slots
// per exam, and expected lists the result by exam id with one letter per slot. An empty current
// means that no grid is passed at all.
struct SuggestionCase {
    const char* name;
    std::string teachers;
    std::vector<Cell> cells;
    std::vector<std::string> current;
    std::vector<std::pair<int, int>> exams;  // id, exam weekday (Saturday = 0)
    int required;
    std::vector<std::pair<int, std::string>> expected;
};

// Covers ids 1 to 6, Saturday to Thursday. Friday gets no cell, which the Friday case relies on.
std::vector<Cell> every_day(const std::string& teachers) {
    std::vector<Cell> cells;
    for (char t : teachers)
        for (int d = 1; d <= 6; ++d) cells.push_back({t, d});
    return cells;
}

// Takes the database set-up from the fixture and the table row from GoogleTest, so each case runs
// on a fixture object of its own.
class SupervisorSuggestionTest : public ExamSupervisorsTest,
                                 public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(SupervisorSuggestionTest, Proposes) {
    const auto& c = GetParam();
    // In alphabetical order, because equal candidates are taken by last name. The index is the
    // distance from 'A', so a case may use only the letters A to C.
    const char* last_names[] = {"الف", "ب", "پ"};
    std::map<char, int> id_of;
    std::map<int, char> letter_of;
    for (char t : c.teachers) {
        int id = add_teacher(std::string(1, t), last_names[t - 'A']);
        id_of[t] = id;
        letter_of[id] = t;
    }
    int classroom = add_classroom("دهم ۱");
    int subject = add_subject("ریاضی");
    for (const auto& cell : c.cells) {
        // at() throws for a letter that is not among the case's teachers, so a slip in the table
        // fails the case instead of adding an entry with id 0.
        const int t = id_of.at(cell.teacher);
        // Half 0 fills both halves of the period. Half 1 leaves the second one NULL and half 2 the
        // first, subject and teacher alike.
        add_halves(classroom, cell.day_id, cell.half == 2 ? std::nullopt : std::optional(subject),
                   cell.half == 2 ? std::nullopt : std::optional(t),
                   cell.half == 1 ? std::nullopt : std::optional(subject),
                   cell.half == 1 ? std::nullopt : std::optional(t));
    }
    std::optional<SupervisorGrid> current;
    if (!c.current.empty()) {
        current.emplace();
        // The current grid gets ids from 900 up, away from the ids of the exams to be filled. Its
        // slots therefore matter only for how often a teacher is already used.
        int exam_id = 900;
        for (const auto& row : c.current) {
            auto& exam_slots = (*current)[exam_id++];
            for (char t : row)
                exam_slots.emplace_back(t == '-' ? std::nullopt : std::optional(id_of.at(t)),
                                        std::string(1, t));
        }
    }
    std::vector<ExamRow> exams;
    for (const auto& [id, day] : c.exams) exams.push_back(ExamRow{id, day, "", "", ""});

    // Teachers with a cell on the exam's weekday come first, then the others. Within both groups
    // the less used go first and ties follow the last name. Slots filled for one exam count as use
    // for the next.
    auto result = vm.auto_assign_supervisors_from_schedule(exams, c.required, current);
    std::vector<std::pair<int, std::string>> got;
    for (const auto& [exam_id, exam_slots] : result) {
        std::string letters;
        for (const auto& [teacher_id, name] : exam_slots) {
            // A slot nobody could fill has no id but must still carry the prompt text.
            if (!teacher_id) {
                EXPECT_EQ(name, "انتخاب مراقب");
                letters += '-';
                continue;
            }
            const char t = letter_of.at(*teacher_id);
            EXPECT_EQ(name, std::string(1, t) + " " + last_names[t - 'A']);
            letters += t;
        }
        got.emplace_back(exam_id, letters);
    }
    EXPECT_EQ(got, c.expected);
}

// In WorkedExample everybody is in on both days: exam 1 takes A and B, then C has 0 uses and goes
// first for exam 2, followed by A, who ties with B at 1. In PresentTeachersBeforeLessUsedOthers, A
// and B have 2 uses each and C none, yet A and B are chosen because only they have Saturday cells.
// In RepeatedExamKeepsTheLastPass, exam 1 first gets A and exam 2 gets B; the second pass for exam
// 1 finds C unused and replaces A.
INSTANTIATE_TEST_SUITE_P(
    Cases, SupervisorSuggestionTest,
    ::testing::Values(
        SuggestionCase{
            "WorkedExample", "ABC", every_day("ABC"), {}, {{1, 0}, {2, 1}}, 2, {{1, "AB"}, {2, "CA"}}},
        SuggestionCase{"NoExams", "ABC", every_day("ABC"), {}, {}, 2, {}},
        SuggestionCase{"NoTeachers", "", {}, {}, {{1, 0}, {2, 3}}, 2, {{1, "--"}, {2, "--"}}},
        SuggestionCase{"NoSlotsRequired", "ABC", every_day("ABC"), {}, {{1, 0}}, 0, {{1, ""}}},
        SuggestionCase{"TooFewTeachers", "AB", every_day("AB"), {}, {{1, 2}}, 3, {{1, "AB-"}}},
        SuggestionCase{"EmptyTimetableGoesByUse",
                       "ABC",
                       {},
                       {},
                       {{1, 0}, {2, 0}, {3, 0}},
                       1,
                       {{1, "A"}, {2, "B"}, {3, "C"}}},
        SuggestionCase{
            "NobodyIsInOnFriday", "ABC", every_day("C"), {}, {{1, 6}, {2, 0}}, 1, {{1, "A"}, {2, "C"}}},
        SuggestionCase{
            "SaturdayCellsMeanExamDayZero", "ABC", {{'C', 1}}, {}, {{1, 0}, {2, 1}}, 1, {{1, "C"}, {2, "A"}}},
        SuggestionCase{"SecondHalfOnlyCounts", "ABC", {{'C', 3, 2}}, {}, {{1, 2}}, 1, {{1, "C"}}},
        SuggestionCase{"FirstHalfOnlyCounts", "ABC", {{'B', 3, 1}}, {}, {{1, 2}}, 1, {{1, "B"}}},
        SuggestionCase{"CurrentGridCountsFilledSlots",
                       "ABC",
                       {{'A', 1}, {'B', 1}},
                       {"AA--", "-"},
                       {{1, 0}},
                       1,
                       {{1, "B"}}},
        SuggestionCase{"PresentTeachersBeforeLessUsedOthers",
                       "ABC",
                       {{'A', 1}, {'B', 1}},
                       {"AB", "AB"},
                       {{1, 0}},
                       2,
                       {{1, "AB"}}},
        SuggestionCase{"OthersFillWhatIsLeft", "ABC", {{'B', 1}}, {}, {{1, 0}}, 3, {{1, "BAC"}}},
        SuggestionCase{"RepeatedExamKeepsTheLastPass",
                       "ABC",
                       {},
                       {},
                       {{1, 0}, {2, 0}, {1, 0}},
                       1,
                       {{1, "C"}, {2, "B"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamSupervisorsTest, AnExamWithoutIdOrWeekdayIsRefused) {
    // With a teacher on file, the exception can only come from the exam row itself: the first
    // lacks its id, the second its weekday.
    add_teacher("علی", "رضایی");
    EXPECT_THROW(vm.auto_assign_supervisors_from_schedule({ExamRow{std::nullopt, 0, "", "", ""}}, 1),
                 std::invalid_argument);
    EXPECT_THROW(vm.auto_assign_supervisors_from_schedule({ExamRow{1, std::nullopt, "", "", ""}}, 1),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tavirel
