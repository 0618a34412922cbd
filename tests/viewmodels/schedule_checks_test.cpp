/*
 * Runs the view-model's whole-timetable checks against rows stored in a real school file and
 * compares the findings by position and by row id. SetUp stores the classes, the subject and the
 * teachers; a test then adds the cells it needs through the fixture's cell() and lesson(), whose
 * returned ids become the expected values. A cell has two halves, each with its own subject,
 * teacher and forbidden mark, and most cases turn on which half is filled. The order of findings
 * is asserted too, so the order in which a test stores its cells matters.
 */
#include <gtest/gtest.h>

#include "viewmodels/schedule_fixture.h"

namespace tavirel {
namespace {

class ScheduleChecksTest : public testing::ScheduleFixture {
protected:
    // The base SetUp goes first because it prepares the file and the school row; only then can
    // classes, subject and teachers be added and their ids kept for the tests.
    void SetUp() override {
        ScheduleFixture::SetUp();
        a = add_classroom("a");
        b = add_classroom("b");
        c = add_classroom("c");
        s = add_subject("ریاضی", 1, 4, "10");
        t7 = add_teacher("علی", "احمدی");
        t8 = add_teacher("رضا", "بهرامی");
    }

    // (teacher id, cell id) of each entry under (day, slot).
    std::vector<std::pair<int, int>> entries(const ConflictCells& conflicts, int day, int slot) {
        std::vector<std::pair<int, int>> out;
        // find gives a null pointer for a position without conflicts; the result is then an empty
        // list, so a comparison fails plainly instead of dereferencing null.
        if (const auto* list = conflicts.find(day, slot))
            for (const auto& [teacher, cell] : *list) out.emplace_back(teacher, *cell.id);
        return out;
    }

    int a = 0, b = 0, c = 0, s = 0, t7 = 0, t8 = 0;
};

TEST_F(ScheduleChecksTest, NoCellsNoFindings) {
    EXPECT_TRUE(vm->detect_conflicts().empty());
    EXPECT_TRUE(vm->get_schedules_with_missing_teachers(true, false).empty());
    EXPECT_TRUE(vm->get_teachers_with_invalid_day_assignments().empty());
    // The three classes exist but own no cells, and still nothing is reported: the check works on
    // stored cells, not on the periods the school's week would offer.
    EXPECT_TRUE(vm->get_empty_or_incomplete_slots().empty());
}

TEST_F(ScheduleChecksTest, AConflictIsTheSameTeacherInTheSameHalfOfTwoCells) {
    const int a1 = cell(a, 2, 3, s, std::nullopt, t7);
    const int b1 = cell(b, 2, 3, s, std::nullopt, t7);
    cell(c, 2, 3, std::nullopt, s, std::nullopt, t7);  // second half: no clash with first halves
    lesson(a, 1, 1, s);                                // no teacher is nobody's clash
    lesson(b, 1, 1, s);
    cell(a, 1, 2, s, s, t8, std::nullopt);  // t8 in the first half here and the second half there
    cell(b, 1, 2, s, s, std::nullopt, t8);
    auto conflicts = vm->detect_conflicts();
    // Of the three positions filled, (1,1), (1,2) and (2,3), only the last counts, where t7 holds
    // the first half in both a and b.
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts.begin()->first, ConflictCells::Key(2, 3));
    EXPECT_EQ(entries(conflicts, 2, 3), (std::vector<std::pair<int, int>>{{t7, a1}, {t7, b1}}));
    // The entry carries the cell itself.
    EXPECT_EQ(conflicts.find(2, 3)->front().second, vm->get_schedule(a1).value());
}

TEST_F(ScheduleChecksTest, WholePeriodClashesListBothHalvesAndTeachersInFirstMeetOrder) {
    // A lesson puts t7 in both halves, and each half is a clash of its own. Two cells therefore
    // give four entries: a1 and b1 for the first half, then a1 and b1 again for the second.
    const int a1 = lesson(a, 2, 3, s, t7);
    const int b1 = lesson(b, 2, 3, s, t7);
    EXPECT_EQ(entries(vm->detect_conflicts(), 2, 3),
              (std::vector<std::pair<int, int>>{{t7, a1}, {t7, b1}, {t7, a1}, {t7, b1}}));

    // The teachers are stored in the order t8, t7, t8, t7. Entries are grouped by teacher in the
    // order first met, so t8's x and z come before t7's y and w, although t7 was added to the
    // school first.
    const int x = cell(a, 4, 1, s, std::nullopt, t8);
    const int y = cell(b, 4, 1, s, std::nullopt, t7);
    const int z = cell(c, 4, 1, s, std::nullopt, t8);
    const int w = cell(c, 4, 1, s, std::nullopt, t7);  // a second cell of c at the same position
    const int v = cell(a, 3, 1, s, std::nullopt, t8);
    cell(b, 3, 1, s, std::nullopt, t8);
    cell(c, 3, 1, s, std::nullopt, t8);
    auto conflicts = vm->detect_conflicts();
    EXPECT_EQ(entries(conflicts, 4, 1),
              (std::vector<std::pair<int, int>>{{t8, x}, {t8, z}, {t7, y}, {t7, w}}));
    // Three cells sharing a teacher give three entries, one per cell, not two for each of the
    // three possible pairs.
    EXPECT_EQ(entries(conflicts, 3, 1).size(), 3u);
    EXPECT_EQ(entries(conflicts, 3, 1).front(), std::pair(t8, v));
    std::vector<ConflictCells::Key> keys;
    for (const auto& [key, list] : conflicts) keys.push_back(key);
    // Positions come out in the order their cells were met: (4,1) was stored before (3,1) and
    // stays ahead of it, where a container sorted by key would swap them.
    EXPECT_EQ(keys, (std::vector<ConflictCells::Key>{{2, 3}, {4, 1}, {3, 1}}));
}

TEST_F(ScheduleChecksTest, MissingTeachersDependOnTheSchoolsMode) {
    // The first argument of the check below tells whether the school uses half periods, the second
    // whether it is elementary. With half periods, a cell is listed when a half that isn't
    // forbidden has no teacher, so this one, taught in its only open half, is left out.
    cell(a, 1, 1, s, std::nullopt, t7, std::nullopt, false, true);  // teacher, forbidden half
    const int teacher_empty = cell(a, 1, 2, s, std::nullopt, t7, std::nullopt);
    // The second half is open and has no teacher, which counts only in the modes with half
    // periods.
    const int forbidden_nobody =
        cell(a, 1, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    const int empty = cell(a, 1, 4);
    cell(a, 2, 1, std::nullopt, s, std::nullopt, t7, true, false);  // forbidden half, teacher
    lesson(a, 2, 2, s, t7);
    // The subject fills both halves but the teacher only the second, so the first half is short of
    // a teacher in all four modes.
    const int zero = cell(a, 2, 3, s, s, std::nullopt, t7);
    EXPECT_EQ(ids(vm->get_schedules_with_missing_teachers(true, false)),
              (std::vector<int>{teacher_empty, forbidden_nobody, empty, zero}));
    EXPECT_EQ(ids(vm->get_schedules_with_missing_teachers(true, true)),
              (std::vector<int>{teacher_empty, forbidden_nobody, empty, zero}));
    // Without half periods forbidden_nobody drops out, while teacher_empty stays because its
    // second half is open and untaught.
    EXPECT_EQ(ids(vm->get_schedules_with_missing_teachers(false, false)),
              (std::vector<int>{teacher_empty, empty, zero}));
    // Elementary without half periods: only the first half is looked at.
    EXPECT_EQ(ids(vm->get_schedules_with_missing_teachers(false, true)), (std::vector<int>{empty, zero}));
}

TEST_F(ScheduleChecksTest, TeachersPlacedOnDaysTheyAreAway) {
    const int t4 = add_teacher("حسن", "کریمی", "1, 2,3");
    const int never = add_teacher("مینا", "رضایی", "");
    const int nowhere = add_teacher("سارا", "نوری", TeacherViewModel::no_presence_day);
    lesson(a, 5, 2, s, t4);
    lesson(b, 5, 2, s, t4);
    cell(c, 6, 1, s, std::nullopt, t4);
    lesson(c, 1, 1, s, t4);  // a presence day
    lesson(a, 4, 4, s, never);
    cell(b, 2, 4, std::nullopt, s, std::nullopt, nowhere);
    auto invalid = vm->get_teachers_with_invalid_day_assignments();
    // Six placements give three findings. The lessons of t4 in a and b at (5,2) merge into one,
    // his lesson on day 1 is allowed, and the lesson of the teacher called never isn't reported.
    ASSERT_EQ(invalid.size(), 3u);
    EXPECT_EQ(*invalid[0].teacher.id, t4);
    EXPECT_EQ(std::pair(invalid[0].day_id, invalid[0].slot), std::pair(5, 2));
    EXPECT_EQ(std::pair(invalid[1].day_id, invalid[1].slot), std::pair(6, 1));
    EXPECT_EQ(invalid[1].teacher.first_name, "حسن");
    // A teacher arranged on no day is wrong wherever he stands.
    EXPECT_EQ(*invalid[2].teacher.id, nowhere);
    EXPECT_EQ(std::pair(invalid[2].day_id, invalid[2].slot), std::pair(2, 4));
}

TEST_F(ScheduleChecksTest, PeriodsWithoutALessonOrWithHalfALesson) {
    // Classes in name order: Persian names after Latin ones.
    const int late = add_classroom("آخر");
    cell(late, 1, 1);
    cell(b, 3, 2, std::nullopt, s);
    lesson(b, 3, 1, s);
    cell(b, 1, 4, s, std::nullopt, std::nullopt, std::nullopt, false, true);
    // Forbidden halves don't excuse a period here: with both forbidden it is still one without a
    // lesson, and the cell at (1,4), a subject beside a forbidden half, is still an incomplete
    // one.
    cell(b, 1, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true);
    cell(a, 2, 2, std::nullopt, s);
    // Five of the six cells are reported; the whole lesson at (3,1) is not. The findings are
    // sorted by class, day and slot whatever the storage order: a's cell is stored last and comes
    // first.
    auto found = vm->get_empty_or_incomplete_slots();
    // The labels are compared as text, so a change of wording in the view-model fails here.
    const std::vector<EmptySlotEntry> want = {
        {a, "a", 2, 2, "زنگ ناقص"}, {b, "b", 1, 3, "بدون درس"},      {b, "b", 1, 4, "زنگ ناقص"},
        {b, "b", 3, 2, "زنگ ناقص"}, {late, "آخر", 1, 1, "بدون درس"},
    };
    EXPECT_EQ(found, want);
}

}  // namespace
}  // namespace tavirel
