/*
 * Checks the timetable cells behind the schedule view model: adding, updating and clearing them,
 * finding them by position or class name, creating default cells, and listing them per class or
 * teacher. A cell has two halves, each with a subject, a teacher and a forbidden flag. The
 * fixture's helpers write rows directly, and the view model is then asked to read or change them.
 * Nothing forces positions to be unique, so several tests place two cells at one spot and pin
 * which comes first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "viewmodels/schedule_fixture.h"

namespace tavirel {
namespace {

class ScheduleCellsTest : public testing::ScheduleFixture {
protected:
    // value() throws when the id is gone, so a missing cell fails the test instead of comparing as
    // empty.
    Schedule stored(int id) { return vm->get_schedule(id).value(); }
};

// Slot comes before day here, as in add_or_update() and update_schedule(), while cell() and
// get_entry() take the class, then day, then slot. Subjects come as a pair before the teachers,
// and the flags last.
Schedule make(std::optional<int> id, int slot, int day, int classroom, std::optional<int> s1,
              std::optional<int> s2, std::optional<int> t1, std::optional<int> t2, bool f1, bool f2) {
    return Schedule{id, slot, day, classroom, s1, s2, t1, t2, f1, f2};
}

// A subject of -1 forbids its half: the flag is set and the teacher passed for that half is
// dropped too. A missing subject only leaves the half empty, with the flag off, as the third case
// shows.
TEST_F(ScheduleCellsTest, AddScheduleForbidsTheHalvesMarkedMinusOne) {
    const int c = add_classroom("c");
    const int s = add_subject("ریاضی", 1, 4, "10");
    const int t = add_teacher("علی", "احمدی");
    struct Case {
        std::optional<int> s1, s2, t1, t2;
        Schedule want;
    };
    const std::vector<Case> cases = {
        {-1, s, t, t, make(1, 1, 1, c, std::nullopt, s, std::nullopt, t, true, false)},
        {-1, -1, t, t, make(2, 1, 1, c, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true)},
        {std::nullopt, s, std::nullopt, t, make(3, 1, 1, c, std::nullopt, s, std::nullopt, t, false, false)},
    };
    // The expected ids 1 to 3 rely on an empty table and on this order of calls.
    for (const auto& k : cases) vm->add_schedule(1, 1, c, k.s1, k.s2, k.t1, k.t2);
    // No lookup of an existing cell: all three stand at the same position.
    auto all = vm->get_all_schedules();
    ASSERT_EQ(all.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(all[i], cases[i].want) << i;
}

TEST_F(ScheduleCellsTest, UpdateScheduleRewritesTheCellAndClearsForbiddenHalves) {
    const int c = add_classroom("c");
    const int s = add_subject("ریاضی", 1, 4, "10");
    const int t = add_teacher("علی", "احمدی");
    const int id = lesson(c, 1, 1, s, t);
    // The second half is passed with a subject and a teacher but marked forbidden, so both are
    // expected to be emptied while the first half is stored as given.
    vm->update_schedule(id, 2, 3, c, s, s, t, t, false, true);
    EXPECT_EQ(stored(id), make(id, 2, 3, c, s, std::nullopt, t, std::nullopt, false, true));
    // An unknown id changes nothing.
    vm->update_schedule(id + 1, 1, 1, c, s, s, t, t);
    // The count also shows that the unknown id did not create a cell.
    EXPECT_EQ(count("Schedules"), 1);
}

// The call has no flag arguments. An existing cell therefore keeps its own, even when a forbidden
// half receives a subject, and a new cell starts with both flags off.
TEST_F(ScheduleCellsTest, AddOrUpdateKeepsTheFlagsOfAnExistingCell) {
    const int c = add_classroom("c");
    const int s = add_subject("ریاضی", 1, 4, "10");
    const int t = add_teacher("علی", "احمدی");
    // Day 2, slot 3, which is the position the next call names as 3, 2.
    const int id = cell(c, 2, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false);
    vm->add_or_update(3, 2, c, s, s, t, t);
    EXPECT_EQ(stored(id), make(id, 3, 2, c, s, s, t, t, true, false));
    vm->add_or_update(4, 2, c, s, std::nullopt, t, std::nullopt);
    auto added = vm->get_entry(c, 2, 4).value();
    EXPECT_EQ(added, make(added.id, 4, 2, c, s, std::nullopt, t, std::nullopt, false, false));
}

// With two cells at one position the earlier one is returned, and the later one shows up only
// after the first is deleted. Deleting by class then removes what is left.
TEST_F(ScheduleCellsTest, GetEntryTakesTheFirstStoredCell) {
    const int c = add_classroom("c");
    EXPECT_FALSE(vm->get_entry(c, 1, 1));
    const int first = cell(c, 1, 1);
    cell(c, 1, 1);
    EXPECT_EQ(vm->get_entry(c, 1, 1)->id, first);
    vm->delete_schedule(first);
    EXPECT_NE(vm->get_entry(c, 1, 1)->id, first);
    vm->delete_classroom_schedule(c);
    EXPECT_FALSE(vm->get_entry(c, 1, 1));
}

TEST_F(ScheduleCellsTest, ClearingEmptiesEveryHalfAndKeepsTheCells) {
    const int c = add_classroom("c");
    const int s = add_subject("ریاضی", 1, 4, "10");
    const int t = add_teacher("علی", "احمدی");
    lesson(c, 1, 1, s, t);
    // This cell has a forbidden first half and a lesson in the second; after clearing it must
    // report BOTH_EMPTY like the full one.
    cell(c, 1, 2, std::nullopt, s, std::nullopt, t, true, false);
    vm->clear_subjects_and_teachers();
    auto all = vm->get_all_schedules();
    ASSERT_EQ(all.size(), 2u);
    for (const auto& x : all) EXPECT_EQ(x.get_slot_status(), SlotStatus::BOTH_EMPTY);
    // Both cells stand on day 1 and still count there, since clearing empties cells without
    // deleting them.
    EXPECT_EQ(vm->get_schedule_items_by_day(1).size(), 2u);
    EXPECT_TRUE(vm->get_schedule_items_by_day(2).empty());
}

// Names are compared whole after trimming both sides: " 701 " finds "701" and the stored " 70"
// answers to "70", but "7" matches neither.
TEST_F(ScheduleCellsTest, TheStudentsClassNameFindsOnlyTheClassOfThatName) {
    const int s = add_subject("ریاضی", 1, 4, "10");
    const int t1 = add_teacher("علی", "احمدی");
    const int t2 = add_teacher("رضا", "بهرامی");
    const int c701 = add_classroom("701");
    lesson(c701, 1, 1, s, t1);
    // "70" is a class of its own, not a part of "701".
    EXPECT_FALSE(vm->get_first_teacher_id_by_subject_and_classroom(s, "70"));
    EXPECT_EQ(vm->get_first_teacher_id_by_subject_and_classroom(s, " 701 ")->id, t1);

    const int c70 = add_classroom(" 70");
    // The subject stands only in the second half, so the lookup has to read that half too. Slot 2
    // comes before slot 3, which makes t2 the answer rather than t1.
    cell(c70, 1, 2, std::nullopt, s, std::nullopt, t2);
    cell(c70, 1, 3, std::nullopt, s, std::nullopt, t1);
    EXPECT_EQ(vm->get_first_teacher_id_by_subject_and_classroom(s, "70")->id, t2);
    EXPECT_FALSE(vm->get_first_teacher_id_by_subject_and_classroom(s + 1, "70"));
    EXPECT_FALSE(vm->get_first_teacher_id_by_subject_and_classroom(s, "7"));
}

TEST_F(ScheduleCellsTest, CheckAllReportsEachClassOnItsOwn) {
    EXPECT_TRUE(vm->check_or_create_default_schedules_for_all_classrooms().empty());

    // A store that fails for one class only.
    struct Failing : ScheduleRepository {
        // Zero until the classes exist; the id of b is put in before the check runs.
        int bad = 0;
        std::vector<Schedule> search(const SearchArgs& kwargs) override {
            // Only a search with a single condition whose value equals the bad id fails. Other
            // searches go on to the real repository, so the remaining classes are handled
            // normally.
            if (kwargs.size() == 1 && kwargs[0].second == db::Value(bad))
                throw std::runtime_error("disk full");
            return ScheduleRepository::search(kwargs);
        }
    };
    auto failing = std::make_shared<Failing>();
    ScheduleViewModel checked(failing, nullptr, classroom_repo, teacher_vm, school_vm);
    const int a = add_classroom("a"), b = add_classroom("b"), c = add_classroom("c");
    failing->bad = b;
    auto result = checked.check_or_create_default_schedules_for_all_classrooms();
    // The failure of b becomes its own status text, and c, created after it, is still processed.
    EXPECT_EQ(result, (std::map<int, std::string>{{a, "ok"}, {b, "error: disk full"}, {c, "ok"}}));
    EXPECT_EQ(vm->get_classroom_schedule(a).size(), 20u);
    EXPECT_TRUE(vm->get_classroom_schedule(b).empty());
    EXPECT_EQ(vm->get_classroom_schedule(c).size(), 20u);

    // Without a school row the check reports an error for each class, including a and c, which
    // already have their cells.
    sql("DELETE FROM School");
    for (const auto& [id, status] : vm->check_or_create_default_schedules_for_all_classrooms())
        EXPECT_EQ(status.rfind("error: ", 0), 0u) << status;
}

// Cells are ordered by day, then slot, then order of storing. The structured view has an entry for
// each day of the configured week, even for days without cells.
TEST_F(ScheduleCellsTest, ClassViewsComeInWeekOrder) {
    const int c = add_classroom("c");
    EXPECT_TRUE(vm->get_classroom_schedule(c).empty());
    auto empty_week = vm->get_structured_classroom_schedule(c);
    EXPECT_EQ(empty_week.size(), 5u);
    for (const auto& [day, cells] : empty_week) EXPECT_TRUE(cells.empty());

    // Stored out of order on purpose: a is on day 2, b on day 1 in slot 3, and d and its twin
    // share day 1, slot 1.
    const int a = cell(c, 2, 1), b = cell(c, 1, 3), d = cell(c, 1, 1), twin = cell(c, 1, 1);
    EXPECT_EQ(ids(vm->get_classroom_schedule(c)), (std::vector<int>{d, twin, b, a}));
    auto week = vm->get_structured_classroom_schedule(c);
    EXPECT_EQ(ids(week.at(1)), (std::vector<int>{d, twin, b}));
    EXPECT_EQ(ids(week.at(2)), (std::vector<int>{a}));

    set_week(4, true);
    EXPECT_EQ(vm->get_structured_classroom_schedule(c).size(), 6u);
    const int thursday = cell(c, 6, 1);
    // Shortening the week leaves the cell of day 6 stored. The flat list still shows it at the
    // end, but the structured view has no entry for that day and throws.
    set_week(4, false);
    EXPECT_EQ(ids(vm->get_classroom_schedule(c)).back(), thursday);
    EXPECT_THROW(vm->get_structured_classroom_schedule(c), std::out_of_range);
}

// A teacher counts for a cell through either half, and a cell is listed once. Two classes at the
// same day and slot are both kept, so a clash stays visible.
TEST_F(ScheduleCellsTest, ATeachersViewHoldsEveryCellHeStandsIn) {
    const int a = add_classroom("a"), b = add_classroom("b");
    const int s = add_subject("ریاضی", 1, 4, "10");
    const int t = add_teacher("علی", "احمدی"), other = add_teacher("رضا", "بهرامی");
    const int both = lesson(a, 2, 1, s, t);
    // The teacher stands only in the second half here, with a colleague in the first.
    const int second = cell(a, 1, 2, s, s, other, t);
    const int clash_a = cell(a, 1, 1, s, std::nullopt, t);
    const int clash_b = cell(b, 1, 1, s, std::nullopt, t);
    lesson(b, 1, 3, s, other);
    EXPECT_EQ(ids(vm->get_teacher_schedule(t)), (std::vector<int>{clash_a, clash_b, second, both}));
    auto week = vm->get_structured_teacher_schedule(t);
    EXPECT_EQ(ids(week.at(1)), (std::vector<int>{clash_a, clash_b, second}));
    EXPECT_EQ(ids(week.at(2)), (std::vector<int>{both}));
    EXPECT_TRUE(week.at(5).empty());

    // One cell outside the five-day week makes this teacher's structured view throw, while the
    // colleague, whose cells are all on day 1, is not affected.
    cell(b, 6, 1, s, s, t, t);
    EXPECT_THROW(vm->get_structured_teacher_schedule(t), std::out_of_range);
    EXPECT_NO_THROW(vm->get_structured_teacher_schedule(other));
}

}  // namespace
}  // namespace tavirel
