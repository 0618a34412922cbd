/*
 * Checks the view model for the school's real classes together with the schedule view model it
 * drives. Adding a class stores its row and then fills Schedules with one empty cell per period of
 * the week, using the size given in the School row, so that row has to exist beforehand. Updating
 * a class leaves its cells alone, and deleting it takes them along. The import goes through a list
 * of derived classes in order and keeps what it stored before a failure.
 */
#include "viewmodels/classroom_view_model.h"

#include <gtest/gtest.h>

#include "repositories/classroom/classroom_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/subject/subject_repository.h"
#include "viewmodels/structure_file_fixture.h"
#include "viewmodels/subject_view_model.h"

namespace tavirel {
namespace {

class ClassroomViewModelTest : public testing::StructureFileFixture {
protected:
    void SetUp() override {
        StructureFileFixture::SetUp();
        arrange_reference();
    }
    // Counts in the table itself, so the result does not depend on the view models under test.
    // COUNT(*) yields one row even when nothing matches, so a class without cells gives 0.
    int cells_of(int classroom_id) {
        return db::get_connection()
            ->query_one("SELECT COUNT(*) FROM Schedules WHERE classrooms_id = ?", {classroom_id})
            ->int_at(0)
            .value();
    }
    // Members are initialised in the order they are declared. The schedule view model copies the
    // two pointers above it, and vm copies all three, so moving one of these lines down would hand
    // over pointers that are not set yet.
    std::shared_ptr<ClassroomRepository> classrooms = std::make_shared<ClassroomRepository>();
    std::shared_ptr<SubjectViewModel> subjects =
        std::make_shared<SubjectViewModel>(std::make_shared<SubjectRepository>());
    std::shared_ptr<ScheduleViewModel> schedule = std::make_shared<ScheduleViewModel>(
        std::make_shared<ScheduleRepository>(), subjects, classrooms, nullptr,
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>()));
    ClassroomViewModel vm{classrooms, schedule, subjects};
};

TEST_F(ClassroomViewModelTest, EachNewClassGetsItsEmptyWeek) {
    // Six periods a day over six days, Thursday included, make the 36 cells expected for a class.
    add_school(3, 6, true);
    const int a = vm.add_classroom(10, 2, "1001");
    // The same name, grade and major again: names are not unique here, and the second class gets
    // an id and a week of its own.
    const int b = vm.add_classroom(10, 2, "1001");
    EXPECT_NE(a, b);
    EXPECT_EQ(cells_of(a), 36);
    EXPECT_EQ(cells_of(b), 36);
    EXPECT_EQ(
        db::get_connection()
            ->query_one("SELECT COUNT(*) FROM Schedules WHERE subject_id_1 IS NOT NULL OR teacher_id_1 IS "
                        "NOT NULL OR is_forbidden_slot_1 OR is_forbidden_slot_2")
            ->int_at(0),
        0);
    // The size is read again when a class is added, so the new class gets 4 periods on 5 days, 20
    // cells.
    sql("UPDATE School SET total_slots_per_day = 4, is_including_thursday = 0");
    EXPECT_EQ(cells_of(vm.add_classroom(11, 2, "1101")), 20);
}

TEST_F(ClassroomViewModelTest, WithoutASchoolTheClassStaysWithoutCells) {
    EXPECT_THROW(vm.add_classroom(10, 2, "1001"), std::runtime_error);
    // The class row is stored before the cells are made and is not taken back when that step
    // throws, so one class remains with 0 cells.
    ASSERT_EQ(vm.get_all_classrooms().size(), 1u);
    EXPECT_EQ(cells_of(vm.get_all_classrooms()[0].id.value()), 0);
}

TEST_F(ClassroomViewModelTest, UpdateKeepsCellsAndDeleteRemovesThem) {
    add_school(3, 2, false);
    const int subject = add_subject("ریاضی", 2, "10");
    const int id = vm.add_classroom(10, 2, "1001");
    // Marks the cells with a subject. Had the update removed and rebuilt them, their number would
    // still be 10, but the subject would be lost.
    sql("UPDATE Schedules SET subject_id_1 = ? WHERE classrooms_id = ?", {subject, id});
    vm.update_classroom(id, 11, 3, "1101");
    EXPECT_EQ(vm.get_classroom(id), (Classroom{id, 11, 3, "1101"}));
    EXPECT_EQ(cells_of(id), 10);
    // COUNT over a column skips NULL, so 10 means that no cell lost its subject.
    EXPECT_EQ(db::get_connection()->query_one("SELECT COUNT(subject_id_1) FROM Schedules")->int_at(0), 10);

    vm.delete_classroom(id);
    EXPECT_FALSE(vm.get_classroom(id));
    EXPECT_EQ(count("Schedules"), 0);
    // A class that never had cells goes just the same.
    const int bare = add_classroom("bare", 10, 2);
    vm.delete_classroom(bare);
    EXPECT_TRUE(vm.get_all_classrooms().empty());
    // A deleted id still gets a printable answer, the fixed text for an unknown class, instead of
    // an error.
    EXPECT_EQ(vm.get_classroom_name(bare), "نامشخص");
}

TEST_F(ClassroomViewModelTest, ImportStopsAtTheFirstRefusedClass) {
    add_school(3, 2, false);
    const std::vector<Classroom> derived = {
        {1, 10, 2, "1001"}, {2, std::nullopt, 2, "1002"}, {3, 10, 2, "1003"}};
    ::testing::internal::CaptureStdout();
    // The second entry has no grade, so the import ends there and "1003" is not tried. The
    // exception does not reach the caller; it is printed to stdout, which is why the output is
    // captured around this call.
    vm.import_classrooms_from_students_classrooms(derived);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("import_classrooms_from_students_classrooms Exception ", 0), 0u) << out;
    ASSERT_EQ(vm.get_all_classrooms().size(), 1u);
    EXPECT_EQ(vm.get_all_classrooms()[0].name, "1001");
    // The class stored before the failure is complete, with its 2 periods on 5 days.
    EXPECT_EQ(cells_of(vm.get_all_classrooms()[0].id.value()), 10);
}

TEST_F(ClassroomViewModelTest, SubjectsAndParallelClasses) {
    const int c = add_classroom("1001", 10, 2);
    // "10, 11" contains the class's grade 10 and the major is the same. The next subject misses by
    // its major, and the last has no grades at all.
    const int taken = add_subject("ریاضی", 2, "10, 11");
    add_subject("زیست", 3, "10");
    add_subject("بی‌پایه", 2, std::nullopt);
    const auto list = vm.get_classroom_subjects(c);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, taken);
    EXPECT_TRUE(vm.get_classroom_subjects(999).empty());
    EXPECT_TRUE(vm.is_calassroom_can_get_the_subject(vm.get_classroom(c).value(), list[0]));
    const auto remaining = vm.get_unassigned_subjects_with_remaining_hours(c);
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0].subject.id, taken);
    // The class has no cells yet, so no hours are used up and the subject's full 2 remain.
    EXPECT_EQ(remaining[0].remaining_hours, 2);

    const int b = add_classroom("1003", 10, 3);
    add_classroom("1101", 11, 2);
    const int a = add_classroom("1002", 10, 2);
    std::vector<int> ids;
    for (const auto& p : vm.get_parallel_classes(vm.get_classroom(c).value())) ids.push_back(p.id.value());
    // Major 3 does not keep a class out, but grade 11 does. The order is not that of insertion:
    // "1002" was added last and comes before "1003".
    EXPECT_EQ(ids, (std::vector<int>{a, b}));
}

}  // namespace
}  // namespace tavirel
