/*
 * Checks the timetable cells, each with a slot, a day, a class and two halves that can hold a
 * subject, a teacher and a locked flag. The cases write through the repository or with raw SQL and
 * compare what the repository reads back. They run once without and once with a RunCache alive,
 * and the expectations are the same for both. A change to reading or writing cells therefore has
 * to hold in both modes.
 */
#include "repositories/schedule/schedule_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"
#include "repositories/support/run_cache.h"

namespace tavirel {
namespace {

// Every case runs twice: on the file, and inside a run's cache, whose held
// cells must answer exactly as the file does after each write.
class ScheduleRepositoryTest : public testing::RepositoryTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        // The cache begins once the file is ready and before rows are added, so the whole case
        // runs under it. It lives in the fixture and ends with it.
        if (GetParam()) run.emplace();
        arrange_basics();
        sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'c1'), (1, 1, 'c2')");
        sql("INSERT INTO Subjects (major_id, name) VALUES (1, 's1'), (1, 's2'), (1, 's3')");
        // Nine teachers, because the cases use teacher ids up to 9 and references to missing rows
        // are refused.
        for (int i = 0; i < 9; ++i) insert_teacher("f", "l" + std::to_string(i));
    }
    // A bare cell: just its position, with both halves empty and open. Cases add what they need to
    // it.
    static Schedule cell(int slot, int day, int classroom) {
        Schedule s;
        s.slot = slot;
        s.day_id = day;
        s.classrooms_id = classroom;
        return s;
    }
    std::optional<repo::RunCache> run;
    ScheduleRepository repo;
};

TEST_P(ScheduleRepositoryTest, CreateStoresFlagsAsNumbers) {
    auto s = cell(1, 2, 1);
    s.subject_id_1 = 1;
    s.teacher_id_1 = 3;
    s.is_forbidden_slot_1 = true;
    EXPECT_EQ(repo.create(s), 1);
    EXPECT_EQ(sql("SELECT is_forbidden_slot_1, is_forbidden_slot_2 FROM Schedules").rows.at(0),
              db::Row({1, 0}));
    s.id = 1;
    EXPECT_EQ(repo.get_by_id(1), s);
    // Only days 1 to 6 exist, so day 9 is refused. A Schedule without a position is refused too.
    EXPECT_THROW(repo.create(cell(1, 9, 1)), db::DatabaseError);
    EXPECT_THROW(repo.create(Schedule{}), db::DatabaseError);
}

TEST_P(ScheduleRepositoryTest, UpdateRewritesTheWholeCell) {
    auto s = cell(1, 1, 1);
    s.is_forbidden_slot_2 = true;
    repo.create(s);
    auto moved = cell(3, 4, 2);
    // The id inside the value is ignored and the row keeps its own. The lock set on half 2 must
    // also go, as moved does not have it.
    moved.id = 50;
    moved.subject_id_2 = 2;
    repo.update(1, moved);
    moved.id = 1;
    EXPECT_EQ(repo.get_by_id(1), moved);
    repo.update(9, moved);
    repo.delete_(9);
    EXPECT_EQ(count("Schedules"), 1);
}

TEST_P(ScheduleRepositoryTest, AddOrUpdateByPosition) {
    // The arguments are slot, day and class, then the two subjects, then the two teachers. Nothing
    // is at this position yet, so a cell is created.
    repo.add_or_update(2, 3, 1, 1, 2, 4, 5);
    auto want = cell(2, 3, 1);
    want.id = 1;
    want.subject_id_1 = 1;
    want.subject_id_2 = 2;
    want.teacher_id_1 = 4;
    want.teacher_id_2 = 5;
    EXPECT_EQ(repo.get_all(), (std::vector<Schedule>{want}));

    // On an existing cell only the four ids change; the flags stay.
    sql("UPDATE Schedules SET is_forbidden_slot_2 = 1");
    // The flag was set past the repository after get_all had read the cells. The cached pass must
    // still see it, or the check of the flag below fails.
    repo.add_or_update(2, 3, 1, 3, 3, 6, 6);
    auto got = repo.get_by_id(1).value();
    EXPECT_EQ(got.subject_id_1, 3);
    EXPECT_EQ(got.subject_id_2, 3);
    EXPECT_TRUE(got.is_forbidden_slot_2);
    repo.add_or_update(2, 3, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    got = repo.get_by_id(1).value();
    // Four empty ids clear the cell but do not delete it. Half 2 is still locked and half 1 is
    // empty, which gives FIRST_EMPTY.
    EXPECT_EQ(got.get_slot_status(), SlotStatus::FIRST_EMPTY);
    EXPECT_EQ(count("Schedules"), 1);

    // With two cells at one position the older one is written.
    repo.create(cell(1, 1, 2));
    repo.create(cell(1, 1, 2));
    repo.add_or_update(1, 1, 2, 1, std::nullopt, 7, std::nullopt);
    EXPECT_EQ(repo.get_by_id(2)->subject_id_1, 1);
    EXPECT_EQ(repo.get_by_id(3)->subject_id_1, std::nullopt);
    // Subject 99 does not exist. Position 1, 1, 1 had no cell, and the refused write leaves none
    // behind, so the count stays at 3.
    EXPECT_THROW(repo.add_or_update(1, 1, 1, 99, std::nullopt, std::nullopt, std::nullopt),
                 db::DatabaseError);
    EXPECT_EQ(count("Schedules"), 3);
}

TEST_P(ScheduleRepositoryTest, ASolvedCellLeavesNoHalfLocked) {
    // Locked halves of an earlier run: one now gets a lesson, one stays empty.
    repo.create(cell(1, 1, 1));
    sql("UPDATE Schedules SET is_forbidden_slot_1 = 1, is_forbidden_slot_2 = 1");
    // CellFlags::cleared opens both halves, even the second, which gets no lesson. Without this
    // argument the flags would stay as they were.
    repo.add_or_update(1, 1, 1, 1, std::nullopt, 4, std::nullopt, CellFlags::cleared);
    auto got = repo.get_by_id(1).value();
    EXPECT_EQ(got.subject_id_1, 1);
    EXPECT_EQ(got.teacher_id_1, 4);
    EXPECT_FALSE(got.is_forbidden_slot_1);
    EXPECT_FALSE(got.is_forbidden_slot_2);
    // A new cell starts open either way.
    repo.add_or_update(2, 1, 1, 1, 1, 4, 4, CellFlags::cleared);
    EXPECT_EQ(count("Schedules"), 2);
}

TEST_P(ScheduleRepositoryTest, ClearKeepsTheGrid) {
    auto a = cell(1, 1, 1);
    a.subject_id_1 = 1;
    a.teacher_id_1 = 2;
    a.is_forbidden_slot_2 = true;
    repo.create(a);
    auto b = cell(2, 1, 2);
    b.is_forbidden_slot_1 = b.is_forbidden_slot_2 = true;
    repo.create(b);
    // The rows, their ids and their positions stay, while subjects, teachers and locks are wiped.
    // Cell b had nothing but locks and must lose them as well.
    repo.clear_subjects_and_teachers();
    // Only the position of each cell is left.
    auto bare_a = cell(1, 1, 1), bare_b = cell(2, 1, 2);
    bare_a.id = 1;
    bare_b.id = 2;
    EXPECT_EQ(repo.get_all(), (std::vector<Schedule>{bare_a, bare_b}));
}

TEST_P(ScheduleRepositoryTest, FirstTeacherOfASubjectInAClass) {
    const db::Value null;
    // Cells of class 1 in id order; class 2 has subject 3 with teacher 9.
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
        "teacher_id_2) "
        "VALUES (1, 1, 2, 3, NULL, 9, NULL), (1, 1, 1, 1, 1, 7, 9), (2, 1, 1, 2, 1, 3, 4), "
        "(3, 1, 1, NULL, 2, NULL, 8), (4, 2, 1, 3, NULL, NULL, NULL), (5, 2, 1, 3, NULL, 5, NULL)");
    const std::tuple<int, int, std::optional<int>> cases[] = {
        {1, 1, 7},             // both halves: the first wins
        {2, 1, 3},             // first cell holding 2 has it in half 1
        {3, 1, std::nullopt},  // first match has no teacher, though a later one does
        {3, 2, 9},
        {1, 2, std::nullopt},
        {2, 2, std::nullopt},
    };
    // Cells are tried by lowest id, and within a cell half 1 comes before half 2. The first match
    // decides even when it has no teacher: subject 3 in class 1 stops at cell 5 and never reaches
    // teacher 5 in cell 6.
    for (const auto& [subject, classroom, want] : cases)
        EXPECT_EQ(repo.get_first_teacher_id_by_subject_and_classroom(subject, classroom), want)
            << subject << " in " << classroom;
    sql("DELETE FROM Schedules WHERE id = 2");
    // With cell 2 gone, subject 1 is next found in half 2 of cell 3, whose teacher is 4. The row
    // was deleted with raw SQL after earlier lookups, so a held copy must not answer here.
    EXPECT_EQ(repo.get_first_teacher_id_by_subject_and_classroom(1, 1), 4);  // second half of the next cell
}

TEST_P(ScheduleRepositoryTest, ReadsByClassDayAndPosition) {
    for (int day = 1; day <= 2; ++day)
        for (int slot = 1; slot <= 2; ++slot)
            for (int c = 1; c <= 2; ++c) repo.create(cell(slot, day, c));
    EXPECT_EQ(repo.search({{"classrooms_id", 2}}).size(), 4u);
    auto one = repo.search({{"classrooms_id", 2}, {"day_id", 2}, {"slot", 1}});
    ASSERT_EQ(one.size(), 1u);
    // Ids follow the loops, with the class changing fastest. Day 1 takes ids 1 to 4; day 2, slot 1
    // then gives 5 for class 1 and 6 for class 2.
    EXPECT_EQ(one[0].id, 6);
    EXPECT_TRUE(repo.search({{"classrooms_id", 9}}).empty());
    EXPECT_EQ(repo.get_schedule_items_by_day(2).size(), 4u);
    EXPECT_TRUE(repo.get_schedule_items_by_day(5).empty());
    EXPECT_EQ(repo.search({}), repo.get_all());
    repo.delete_by_classroom_id(1);
    for (const auto& s : repo.get_all()) EXPECT_EQ(s.classrooms_id, 2);
    EXPECT_EQ(count("Schedules"), 4);
    // Deleting a class that has no cells left is no error.
    repo.delete_by_classroom_id(1);
    // Deleting a day takes its cells along. Class 2 had two cells on each day, so two remain.
    sql("DELETE FROM Days WHERE id = 1");
    EXPECT_EQ(count("Schedules"), 2);
}

TEST_P(ScheduleRepositoryTest, CellsHaveNoName) {
    sql("DROP TABLE Schedules");
    // Returns nothing without reading the table, which no longer exists; get_all on the next line
    // does need it and throws.
    EXPECT_EQ(repo.get_by_name("anything"), std::nullopt);
    EXPECT_THROW(repo.get_all(), db::DatabaseError);
}

// Bool() supplies false and true: false works on the file alone, true starts the cache in SetUp.
INSTANTIATE_TEST_SUITE_P(FileAndRunCache, ScheduleRepositoryTest, ::testing::Bool());

}  // namespace
}  // namespace tavirel
