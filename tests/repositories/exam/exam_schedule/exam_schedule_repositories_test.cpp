/*
 * Tests exam timetables together with their rows and the teachers who supervise each row. The
 * three tables form a chain: deleting a timetable removes its rows, and deleting a row removes its
 * supervisors. Rows can be written on their own through the item repository, or with their header
 * in one call that either succeeds whole or changes nothing. The tests create the header first,
 * then read the rows back for their ids, since supervisors are attached by row id.
 */
#include <gtest/gtest.h>

#include "../../school_file_fixture.h"
#include "repositories/exam/exam_schedule/exam_schedule_item_repository.h"
#include "repositories/exam/exam_schedule/exam_schedule_repository.h"
#include "repositories/exam/exam_schedule/exam_supervisor_repository.h"

namespace tavirel {
namespace {

class ExamScheduleTest : public testing::SchoolFileTest {
protected:
    ExamScheduleRepository schedules;
    ExamScheduleItemRepository items;
    ExamSupervisorRepository supervisors;
    int major = 0, other_major = 0, teacher = 0, other_teacher = 0;

    void SetUp() override {
        SchoolFileTest::SetUp();
        int stage = add_stage();
        major = add_major(stage);
        other_major = add_major(stage);
        int sm = add_study_major();
        teacher = add_teacher(sm, "الف");
        other_teacher = add_teacher(sm, "ب");
    }

    static ExamSchedule head(std::optional<int> major_id, const std::string& title = "exam schedule") {
        ExamSchedule s;
        s.title = title;
        s.description = "ساعت ۸";
        s.major_id = major_id;
        return s;
    }

    // The date is built from the index, so row 2 gets "1404/10/03"; the leading zero limits this
    // to indexes 0 to 8.
    static ExamScheduleItem row(int index, int day, const std::string& subject) {
        ExamScheduleItem i;
        i.row_index = index;
        i.day_index = day;
        i.date = "1404/10/0" + std::to_string(index + 1);
        i.subject = subject;
        return i;
    }

    // Writes the row by SQL because create sets the creation time itself, and the ordering test
    // needs chosen times.
    static int stored_at(std::optional<int> major_id, const std::string& at) {
        return insert("INSERT INTO ExamSchedules (title, major_id, created_at) VALUES ('t', ?, ?)",
                      {major_id, at});
    }

    static std::vector<int> ids(const std::vector<ExamSchedule>& list) {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(*s.id);
        return out;
    }
};

TEST_F(ExamScheduleTest, CreateAndUpdateKeepTheCreationTime) {
    auto h = head(major);
    // Neither this id nor the old creation time may reach the table; create assigns both.
    h.id = 77;
    h.created_at = "1999-01-01 00:00:00";
    int id = schedules.create(h);
    auto back = schedules.get_by_id(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, id);
    EXPECT_EQ(back->title, "exam schedule");
    EXPECT_EQ(back->description, "ساعت ۸");
    EXPECT_EQ(back->major_id, major);
    ASSERT_TRUE(back->created_at);
    EXPECT_NE(*back->created_at, "1999-01-01 00:00:00");

    auto changed = *back;
    changed.title = "";
    // A cleared description is written as null, so update replaces every field given here except
    // the creation time.
    changed.description.reset();
    changed.major_id = other_major;
    changed.created_at = "2000-01-01 00:00:00";
    schedules.update(changed);
    auto again = *schedules.get_by_id(id);
    EXPECT_EQ(again.title, "");
    EXPECT_FALSE(again.description);
    EXPECT_EQ(again.major_id, other_major);
    EXPECT_EQ(again.created_at, back->created_at);

    EXPECT_THROW(schedules.create(head(4242)), db::DatabaseError);
    // A null title is refused although the empty one was accepted above.
    auto untitled = head(major);
    untitled.title.reset();
    EXPECT_THROW(schedules.create(untitled), db::DatabaseError);
    EXPECT_EQ(schedules.get_all().size(), 1u);
}

TEST_F(ExamScheduleTest, OrderByCreationTime) {
    EXPECT_FALSE(schedules.get_first());
    EXPECT_TRUE(schedules.get_all().empty());
    // Inserted out of time order, so sorting by id would not give the expected lists.
    int middle = stored_at(major, "2025-02-01 10:00:00");
    int oldest = stored_at(other_major, "2025-01-01 10:00:00");
    int newest = stored_at(major, "2025-03-01 10:00:00");
    int no_major = stored_at(std::nullopt, "2025-01-15 10:00:00");
    EXPECT_EQ(schedules.get_first()->id, oldest);
    // Newest first here, while get_first takes the other end of the same order.
    EXPECT_EQ(ids(schedules.get_all()), (std::vector<int>{newest, middle, no_major, oldest}));
    EXPECT_EQ(ids(schedules.get_by_major_id(major)), (std::vector<int>{newest, middle}));

    // The timetable without a major belongs to no major and is not touched.
    schedules.delete_by_major(major);
    EXPECT_EQ(ids(schedules.get_all()), (std::vector<int>{no_major, oldest}));
    schedules.delete_(no_major);
    EXPECT_EQ(ids(schedules.get_all()), (std::vector<int>{oldest}));
}

TEST_F(ExamScheduleTest, RowsAreStoredUnderTheGivenTimetableInRowOrder) {
    int id = schedules.create(head(major));
    int other = schedules.create(head(other_major));
    // An empty list is allowed and stores nothing.
    items.create_many(id, {});
    EXPECT_TRUE(items.get_items_by_schedule_id(id).empty());

    auto third = row(2, 6, "شیمی");
    third.schedule_id = other;  // ignored
    third.note = "";
    items.create_many(id, {row(1, 0, "فیزیک"), third, row(0, 3, "ریاضی")});
    auto stored = items.get_items_by_schedule_id(id);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].subject, "ریاضی");
    EXPECT_EQ(stored[1].subject, "فیزیک");
    EXPECT_EQ(stored[1].day_index, 0);  // Saturday, not a missing day
    EXPECT_EQ(stored[2].schedule_id, id);
    EXPECT_EQ(stored[2].day_index, 6);
    EXPECT_GT(*stored[0].id, *stored[1].id);  // ids follow the list, reads follow row_index
    EXPECT_TRUE(items.get_items_by_schedule_id(other).empty());
    EXPECT_TRUE(items.get_items_by_schedule_id(4242).empty());
}

TEST_F(ExamScheduleTest, AFailingRowStoresNoneOfTheCall) {
    int id = schedules.create(head(major));
    // No timetable has this id, so the row is refused.
    EXPECT_THROW(items.create_many(4242, {row(0, 0, "x")}), db::DatabaseError);
    {
        // The trigger rejects one subject, which makes an insert fail at a chosen point. It is
        // stored in the database itself and so also applies to inserts made by the repositories.
        // The braces release this handle before they run.
        auto c = db::get_connection();
        c->execute_script(
            "CREATE TRIGGER refuse BEFORE INSERT ON ExamScheduleItems WHEN NEW.subject = 'boom'"
            " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    // The refused row stands second, after a good one. Finding no rows afterwards shows that the
    // good one was taken back too.
    EXPECT_THROW(items.create_many(id, {row(0, 0, "ریاضی"), row(1, 1, "boom"), row(2, 2, "شیمی")}),
                 db::DatabaseError);
    EXPECT_TRUE(items.get_items_by_schedule_id(id).empty());
}

TEST_F(ExamScheduleTest, ReplacingRowsDropsTheirSupervisors) {
    int id = schedules.create(head(major));
    const std::vector<ExamScheduleItem> list = {row(0, 0, "ریاضی"), row(1, 1, "فیزیک"), row(2, 2, "شیمی")};
    items.create_many(id, list);
    auto first = items.get_items_by_schedule_id(id);
    // Three supervisors in all: two on the first row and one on the second, so deleting the second
    // row leaves two.
    supervisors.create_many(*first[0].id, {teacher, other_teacher});
    supervisors.create_many(*first[1].id, {teacher});

    items.delete_item_by_id(*first[1].id);
    auto left = items.get_items_by_schedule_id(id);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].row_index, 2);  // the gap stays
    EXPECT_EQ(supervisors.get_all().size(), 2u);

    items.delete_by_schedule_id(id);
    items.create_many(id, list);
    auto second = items.get_items_by_schedule_id(id);
    ASSERT_EQ(second.size(), 3u);
    // The new rows get ids above the old highest one, even though the table was emptied in
    // between. Reused ids would let a stale reference point at a different exam.
    EXPECT_GT(*second[0].id, *first[2].id);
    EXPECT_TRUE(supervisors.get_all().empty());

    supervisors.create_many(*second[0].id, {teacher});
    // Only the header is deleted; its rows go with it, and their supervisors with them.
    schedules.delete_(id);
    EXPECT_TRUE(items.get_items_by_schedule_id(id).empty());
    EXPECT_TRUE(supervisors.get_all().empty());
}

TEST_F(ExamScheduleTest, SupervisorsOfAnExamRow) {
    int id = schedules.create(head(major));
    items.create_many(id, {row(0, 0, "ریاضی"), row(1, 1, "فیزیک")});
    auto rows = items.get_items_by_schedule_id(id);
    int exam = *rows[0].id, other_exam = *rows[1].id;
    int third = add_teacher(add_study_major(), "پ");

    ExamSupervisor s;
    s.schedule_item_id = exam;
    s.teacher_id = other_teacher;
    int first_id = supervisors.create(s);
    EXPECT_GT(first_id, 0);
    // A single create refuses a pair that is already stored, whereas create_many skips it.
    EXPECT_THROW(supervisors.create(s), db::DatabaseError);

    // Repeats and stored pairs are skipped; only the new teacher is added, once.
    supervisors.create_many(exam, {teacher, teacher, other_teacher});
    auto teachers = supervisors.get_teacher_ids_by_schedule_item(exam);
    // The order of the returned ids is not checked, so both sides are put in ascending order.
    std::sort(teachers.begin(), teachers.end());
    EXPECT_EQ(teachers,
              (std::vector<int>{std::min(teacher, other_teacher), std::max(teacher, other_teacher)}));
    EXPECT_EQ(supervisors.get_all().size(), 2u);
    supervisors.create_many(exam, {});
    // Skipping covers repeats only; an unknown teacher still fails.
    EXPECT_THROW(supervisors.create_many(exam, {4242}), db::DatabaseError);

    supervisors.create_many(other_exam, {teacher, third});
    supervisors.delete_specific(exam, third);  // not stored: nothing happens
    supervisors.delete_specific(exam, teacher);
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(exam), std::vector<int>{other_teacher});
    supervisors.delete_by_schedule_item_id(exam);
    EXPECT_TRUE(supervisors.get_teacher_ids_by_schedule_item(exam).empty());
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(other_exam).size(), 2u);

    // Deleting a teacher removes their supervisor rows, so the other exam keeps just one.
    insert("DELETE FROM Teachers WHERE id = ?", {third});
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(other_exam), std::vector<int>{teacher});
    auto all = supervisors.get_all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].schedule_item_id, other_exam);
}

TEST_F(ExamScheduleTest, SavingWithRowsUpdatesNamedRowsInPlace) {
    int id =
        schedules.create_with_items(head(major), {row(0, 0, "ریاضی"), row(1, 1, "فیزیک"), row(2, 2, "شیمی")});
    int other = schedules.create_with_items(head(other_major), {row(0, 4, "ادبیات")});
    auto before = items.get_items_by_schedule_id(id);
    ASSERT_EQ(before.size(), 3u);
    const int math = *before[0].id, physics = *before[1].id, chemistry = *before[2].id;
    const int foreign = *items.get_items_by_schedule_id(other)[0].id;
    // Each row gets supervisors before the save, since they show whether a row was updated in
    // place or deleted and inserted again: the latter would lose them.
    supervisors.create_many(math, {teacher});
    supervisors.create_many(chemistry, {teacher, other_teacher});
    supervisors.create_many(physics, {other_teacher});

    // Chemistry moves to the top and is edited, physics is left out, math
    // keeps its place, and two rows are new: one without an id and one
    // carrying the id of another timetable's row.
    auto edited_chemistry = row(0, 5, "شیمی ۲");
    edited_chemistry.id = chemistry;
    auto kept_math = row(1, 0, "ریاضی");
    kept_math.id = math;
    // An id can be used once per save. kept_math comes first and claims it, so this row is stored
    // as a new one with an id of its own.
    auto repeated_math = row(2, 3, "ریاضی");
    repeated_math.id = math;
    // The id belongs to a row of the other timetable, so it is not honoured: the row is inserted
    // here under a new id and the other one stays where it is.
    auto stolen = row(3, 3, "هندسه");
    stolen.id = foreign;
    auto changed = head(major, "نوبت دوم");
    changed.id = id;
    // Matching goes by id and not by position: chemistry moves from index 2 to 0 and math from 0
    // to 1, and both keep their ids and supervisors. Physics, absent from the list, is deleted
    // along with its supervisor.
    schedules.update_with_items(changed, {edited_chemistry, kept_math, repeated_math, stolen});

    EXPECT_EQ(schedules.get_by_id(id)->title, "نوبت دوم");
    auto after = items.get_items_by_schedule_id(id);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].id, chemistry);
    EXPECT_EQ(after[0].subject, "شیمی ۲");
    EXPECT_EQ(after[0].day_index, 5);
    EXPECT_EQ(after[1].id, math);
    EXPECT_NE(after[2].id, math);
    EXPECT_NE(after[3].id, foreign);
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(math), std::vector<int>{teacher});
    EXPECT_EQ(supervisors.get_teacher_ids_by_schedule_item(chemistry).size(), 2u);
    EXPECT_TRUE(supervisors.get_teacher_ids_by_schedule_item(physics).empty());
    EXPECT_EQ(items.get_items_by_schedule_id(other).size(), 1u);  // the other timetable is untouched
}

TEST_F(ExamScheduleTest, AFailingSaveWithRowsChangesNothing) {
    int id = schedules.create_with_items(head(major), {row(0, 0, "ریاضی"), row(1, 1, "فیزیک")});
    auto before = items.get_items_by_schedule_id(id);
    supervisors.create_many(*before[1].id, {teacher});
    {
        auto c = db::get_connection();
        c->execute_script(
            "CREATE TRIGGER refuse BEFORE INSERT ON ExamScheduleItems WHEN NEW.subject = 'boom'"
            " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    auto changed = head(major, "changed");
    changed.id = id;
    // The new title, the removal of the two stored rows and the insert belong to one save. The
    // insert is refused, so title, rows and supervisor must all be as before.
    EXPECT_THROW(schedules.update_with_items(changed, {row(0, 0, "boom")}), db::DatabaseError);
    EXPECT_EQ(schedules.get_by_id(id)->title, "exam schedule");
    EXPECT_EQ(items.get_items_by_schedule_id(id), before);
    EXPECT_EQ(supervisors.get_all().size(), 1u);

    // The same holds for a new timetable: a header left behind by the failed call would raise this
    // count by one.
    const auto headers = schedules.get_all().size();
    EXPECT_THROW(schedules.create_with_items(head(other_major), {row(0, 0, "boom")}), db::DatabaseError);
    EXPECT_EQ(schedules.get_all().size(), headers);
}

}  // namespace
}  // namespace tavirel
