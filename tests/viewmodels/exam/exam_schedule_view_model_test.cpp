/*
 * Exercises exam timetables: a header per major in ExamSchedules, its exams in ExamScheduleItems,
 * and the supervisors attached to those exams. Creating a timetable for a major that already has
 * one saves into the existing header. An update compares the rows it is given with the stored ones
 * by id, so rows that come back with their id keep it along with their supervisors. Positions in
 * the list are stored as row_index, separate from the weekday.
 */
#include "viewmodels/exam/exam_schedule_view_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "exam_file_fixture.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_repository.h"
#include "repositories/exam/exam_schedule/exam_schedule_repository.h"
#include "repositories/exam/exam_schedule/exam_supervisor_repository.h"

namespace tavirel {
namespace {

class ExamScheduleViewModelTest : public testing::ExamFileFixture {
protected:
    ExamScheduleViewModel vm{std::make_shared<ExamScheduleRepository>(),
                             std::make_shared<ExamScheduleItemRepository>()};

    // The date is made from the day by adding 1 behind a fixed 0: day 0 gives 1404/10/01 and day 6
    // gives 1404/10/07. From day 9 on the text would have three digits. Without an id the row
    // counts as new when it is saved.
    static ExamRow exam(int day, const std::string& subject, std::optional<int> id = std::nullopt) {
        return ExamRow{id, day, "1404/10/0" + std::to_string(day + 1), subject, "ساعت ۸"};
    }
    static std::vector<std::string> subjects(const std::vector<ExamRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.subject);
        return out;
    }
    // Reads the positions from the table, since the rows handed out by the view model are only
    // compared by their order. A NULL position shows up as -1 and so cannot pass for a real one.
    static std::vector<int> row_indexes(int schedule_id) {
        std::vector<int> out;
        for (const auto& r :
             sql("SELECT row_index FROM ExamScheduleItems WHERE schedule_id = ? ORDER BY row_index",
                 {schedule_id})
                 .rows)
            out.push_back(r.int_at(0).value_or(-1));
        return out;
    }
};

TEST_F(ExamScheduleViewModelTest, OneTimetablePerMajor) {
    // A timetable without exams is allowed: the header is stored and the list of rows stays empty.
    int id = vm.create_schedule("نوبت اول", std::nullopt, {}, 1);
    EXPECT_EQ(count("ExamSchedules"), 1);
    EXPECT_TRUE(vm.get_items_by_schedule_id(id).empty());

    // Major 1 has a timetable already, so the same id comes back and title, description and rows
    // are replaced.
    EXPECT_EQ(
        vm.create_schedule("نوبت دوم", "توضیح", {exam(0, "ریاضی"), exam(2, "فیزیک"), exam(6, "شیمی")}, 1),
        id);
    EXPECT_EQ(count("ExamSchedules"), 1);
    auto header = vm.get_by_major_id(1);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title, "نوبت دوم");
    EXPECT_EQ(header->description, "توضیح");
    auto rows = vm.get_exams_for_schedule(id);
    EXPECT_EQ(subjects(rows), (std::vector<std::string>{"ریاضی", "فیزیک", "شیمی"}));
    EXPECT_EQ(rows, vm.get_items_by_schedule_id(id));
    // The weekday is 6 although the row is third in the list; the position is counted separately,
    // as 0, 1, 2.
    EXPECT_EQ(rows[2].day_index, 6);
    EXPECT_EQ(rows[2].note, "ساعت ۸");
    EXPECT_EQ(row_indexes(id), (std::vector<int>{0, 1, 2}));

    EXPECT_NE(vm.create_schedule("تجربی", std::nullopt, {exam(1, "زیست")}, 2), id);
    // An unknown major gives no value, not an exception.
    EXPECT_FALSE(vm.get_by_major_id(4242));
}

TEST_F(ExamScheduleViewModelTest, SavingKeepsRowsAndTheirSupervisors) {
    int id = vm.create_schedule("نوبت اول", std::nullopt,
                                {exam(0, "ریاضی"), exam(1, "فیزیک"), exam(2, "شیمی")}, 1);
    // The rows are read back because their ids exist only after saving, and the supervisors hang
    // on those ids.
    auto rows = vm.get_items_by_schedule_id(id);
    int teacher = add_teacher("علی", "رضایی");
    ExamSupervisorRepository supervisors;
    for (const auto& r : rows) supervisors.create_many(*r.id, {teacher});

    // The editor hands back what it read, reordered, one row dropped, one
    // edited and one new.
    auto chemistry = rows[2];
    chemistry.subject = "شیمی ۱";
    // Chemistry and maths carry their ids and are changed in place, the exam without an id is
    // inserted, and the stored physics row, absent from the list, is deleted.
    vm.update_schedule(id, "نوبت اول", std::nullopt, {chemistry, rows[0], exam(4, "ادبیات")}, 1);

    auto after = vm.get_items_by_schedule_id(id);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].id, rows[2].id);
    EXPECT_EQ(after[0].subject, "شیمی ۱");
    EXPECT_EQ(after[1].id, rows[0].id);
    EXPECT_EQ(after[2].subject, "ادبیات");
    // Positions are numbered afresh in the order handed in: old row 2 is now 0, old row 0 is now
    // 1, and the new exam is 2.
    EXPECT_EQ(row_indexes(id), (std::vector<int>{0, 1, 2}));
    // These would be empty if saving deleted the rows and inserted them again, because the new
    // rows would have other ids.
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(*rows[0].id), std::vector<int>{teacher});
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(*rows[2].id), std::vector<int>{teacher});
    EXPECT_EQ(count("ExamSupervisors"), 2);  // the dropped row took its supervisor along

    // An empty list removes the exams and their supervisors but keeps the header, which still
    // takes the new title.
    vm.update_schedule(id, "خالی", std::nullopt, {}, 1);
    EXPECT_TRUE(vm.get_items_by_schedule_id(id).empty());
    EXPECT_EQ(vm.get_schedule_by_id(id)->title, "خالی");
    EXPECT_EQ(count("ExamSupervisors"), 0);
}

TEST_F(ExamScheduleViewModelTest, CreateSavesIntoTheNewestOfSeveral) {
    // Both headers are inserted by hand, since create_schedule() would save into the first one
    // instead of adding a second for the same major.
    int older = insert(
        "INSERT INTO ExamSchedules (title, major_id, created_at) VALUES ('old', 1, '2025-01-01 08:00:00')");
    int newer = insert(
        "INSERT INTO ExamSchedules (title, major_id, created_at) VALUES ('new', 1, '2025-02-01 08:00:00')");
    EXPECT_EQ(vm.create_schedule("saved", std::nullopt, {exam(0, "ریاضی")}, 1), newer);
    EXPECT_EQ(vm.get_schedule_by_id(older)->title, "old");
    EXPECT_EQ(vm.get_by_major_id(1)->id, newer);
    // The two calls look from opposite ends: the first schedule is the oldest, while the full list
    // starts with the newest.
    EXPECT_EQ(vm.get_first_exam_schedule()->id, older);
    EXPECT_EQ(vm.get_schedules_by_major(1).size(), 2u);
    EXPECT_EQ(vm.get_all_schedules().front().id, newer);
}

TEST_F(ExamScheduleViewModelTest, AnAbsentMajorIsRefusedBeforeTheStore) {
    vm.create_schedule("t", std::nullopt, {exam(0, "ریاضی")}, 1);
    for (auto call : std::vector<std::function<void()>>{
             [&] { vm.create_schedule("x", std::nullopt, {exam(0, "x")}, std::nullopt); },
             [&] { vm.get_schedules_by_major(std::nullopt); },
             [&] { vm.delete_schedules_by_major(std::nullopt); }}) {
        // Caught by hand and not with EXPECT_THROW, so that the message can be compared too.
        // ADD_FAILURE is reached only when the call returns normally.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "major_id لازم است.");
        }
    }
    // The refused calls neither added to nor removed anything from what was stored at the start.
    EXPECT_EQ(count("ExamSchedules"), 1);
    EXPECT_EQ(count("ExamScheduleItems"), 1);
    // Major 0 passes the check; it simply has nothing.
    EXPECT_TRUE(vm.get_schedules_by_major(0).empty());
    EXPECT_NO_THROW(vm.delete_schedules_by_major(0));
}

TEST_F(ExamScheduleViewModelTest, Deletions) {
    int id = vm.create_schedule("t", std::nullopt, {exam(0, "الف"), exam(1, "ب"), exam(2, "پ")}, 1);
    int other = vm.create_schedule("t", std::nullopt, {exam(0, "ت")}, 2);
    vm.delete_schedule_item(*vm.get_items_by_schedule_id(id)[1].id);
    EXPECT_EQ(subjects(vm.get_items_by_schedule_id(id)), (std::vector<std::string>{"الف", "پ"}));
    // Deleting a single exam does not renumber the others, so a gap stays at position 1. Unlike an
    // update, this leaves positions that are ordered but not consecutive.
    EXPECT_EQ(row_indexes(id), (std::vector<int>{0, 2}));

    vm.delete_schedules_by_major(1);
    // The header of major 1 goes together with its exams. The timetable of major 2 is still there
    // and is deleted by its id next.
    EXPECT_FALSE(vm.get_schedule_by_id(id));
    EXPECT_TRUE(vm.get_items_by_schedule_id(id).empty());
    vm.delete_schedule(other);
    EXPECT_EQ(count("ExamSchedules"), 0);
    EXPECT_EQ(count("ExamScheduleItems"), 0);
}

}  // namespace
}  // namespace tavirel
