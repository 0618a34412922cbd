/*
 * Runs the view model for classes derived from student records against the repositories and the
 * database that the fixture sets up. Cases put rows straight into the tables, call the view model
 * and read the outcome back through it, so a derived class can start in a state the sync alone
 * would not produce. The sync is the central step: it brings StudentsClassrooms in line with the
 * class names on the students, and the readiness check runs it before it looks at grades and
 * majors. Lookups by name, in contrast, take the name exactly as stored.
 */
#include "viewmodels/classroom_from_students_view_model.h"

#include <gtest/gtest.h>

#include "repositories/classroom_from_students/classroom_from_students_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/student/student_repository.h"
#include "repositories/subject/subject_repository.h"
#include "viewmodels/structure_file_fixture.h"

namespace tavirel {
namespace {

class ClassroomFromStudentsViewModelTest : public testing::StructureFileFixture {
protected:
    void SetUp() override {
        StructureFileFixture::SetUp();
        arrange_reference();
    }
    std::vector<std::string> names() { return vm.get_all_classroom_names(); }
    // Writes the row directly instead of going through the sync and hands back its id. An omitted
    // grade or major is stored as NULL, which is also how the sync leaves a class it has just
    // made.
    int derived(const std::string& name, std::optional<int> grade = std::nullopt,
                std::optional<int> major = std::nullopt) {
        return insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade, major, name});
    }
    // Built together with the fixture object, before SetUp() runs, so constructing the view model
    // must not depend on the reference rows.
    ClassroomFromStudentsViewModel vm{
        std::make_shared<ClassroomFromStudentsRepository>(), std::make_shared<SubjectRepository>(),
        std::make_shared<GradeRepository>(), std::make_shared<StudentRepository>()};
};

TEST_F(ClassroomFromStudentsViewModelTest, SyncMakesOneClassPerTrimmedName) {
    add_student("1", "701");
    add_student("2", " 701");
    add_student("3", "701 ");
    // Empty, missing and blank-only names all trim to nothing and make no class, so six students
    // lead to one row.
    add_student("4", "");
    add_student("5", std::nullopt);
    add_student("6", "   ");
    vm.sync_classrooms_with_students();
    ASSERT_EQ(vm.get_all_classrooms().size(), 1u);
    EXPECT_EQ(vm.get_all_classrooms()[0], (Classroom{1, std::nullopt, std::nullopt, "701"}));
    // A second run must find "701" already there and add nothing, because the readiness check
    // repeats the sync.
    vm.sync_classrooms_with_students();
    EXPECT_EQ(names(), (std::vector<std::string>{"701"}));
}

TEST_F(ClassroomFromStudentsViewModelTest, SyncKeepsUsedNamesAndDropsUnusedOnes) {
    add_student("1", "701");
    // The stored name has a leading blank and the student's has none. The two still match after
    // trimming, so the row stays as it was written and no second "701" appears beside it.
    const int kept = derived(" 701", 7, 1);
    // No student is in 702, so the sync drops it even though its grade and major are filled in.
    derived("702", 7, 1);
    vm.sync_classrooms_with_students();
    EXPECT_EQ(names(), (std::vector<std::string>{" 701"}));
    EXPECT_EQ(vm.get_classroom(kept)->grade_id, 7);

    // A class that comes back returns without the grade it had.
    add_student("2", "702");
    vm.sync_classrooms_with_students();
    const auto again = vm.get_classroom_by_name("702").value();
    EXPECT_FALSE(again.grade_id);
    EXPECT_FALSE(again.major_id);
}

TEST_F(ClassroomFromStudentsViewModelTest, ReadinessNamesWhatIsMissing) {
    // No students at all: the sync empties the classes first.
    derived("701", 7, 1);
    EXPECT_EQ(vm.check_classroom_and_students_ready(),
              std::make_pair(false, ClassroomFromStudentsViewModel::no_classroom_message));
    // The check has a side effect: 701 is gone along with the grade and major it had.
    EXPECT_TRUE(vm.get_all_classrooms().empty());

    add_student("1", "A");
    add_student("2", "B");
    add_student("3", "C");
    // The students come first, so the sync inside the check keeps these three rows. A is complete,
    // B lacks a major and C lacks a grade; the message names B, the first incomplete one, and does
    // not go on to C.
    derived("A", 7, 1);
    derived("B", 7, std::nullopt);
    derived("C", std::nullopt, 1);
    const auto [ready, message] = vm.check_classroom_and_students_ready();
    EXPECT_FALSE(ready);
    EXPECT_EQ(message, ClassroomFromStudentsViewModel::incomplete_classroom_message("B"));
    EXPECT_EQ(message.rfind("کلاس 'B' پایه یا رشته ندارد،", 0), 0u);

    // Only a missing id counts as missing; 0 is an id.
    sql("INSERT INTO Majors (id, stage_id, name) VALUES (0, 2, 'صفر')");
    // Without a WHERE this completes all three classes at once. Testing the ids for truth instead
    // of presence would report major 0 as missing here.
    sql("UPDATE StudentsClassrooms SET grade_id = 7, major_id = 0");
    EXPECT_EQ(vm.check_classroom_and_students_ready(),
              std::make_pair(true, ClassroomFromStudentsViewModel::ready_message));
}

TEST_F(ClassroomFromStudentsViewModelTest, SubjectsOfAClassByExactName) {
    const int c = derived("801", 8, 1);
    // The class has grade 8 and major 1. "7,8,9" matches, and so does "7, 8 ,x", since blanks
    // around a number and a stray entry do no harm. The other three drop out: an empty grade list,
    // major 3, and no major.
    const int taken = add_subject("علوم", 1, "7,8,9");
    add_subject("ادبیات", 1, "7, 8 ,x");
    add_subject("عربی", 1, "");
    add_subject("زیست", 3, "8");
    add_subject("عمومی", std::nullopt, "8");
    const auto subjects = vm.get_classroom_subjects_by_students_classroom_name("801");
    ASSERT_EQ(subjects.size(), 2u);
    EXPECT_EQ(subjects[0].id, taken);
    // Unlike the sync, this lookup does not trim, so " 801" finds no class and gives an empty
    // list, just as an unknown name does.
    EXPECT_TRUE(vm.get_classroom_subjects_by_students_classroom_name(" 801").empty());
    EXPECT_TRUE(vm.get_classroom_subjects_by_students_classroom_name("802").empty());

    const auto room = vm.get_classroom(c).value();
    EXPECT_EQ(vm.get_grade_by_classroom(room)->name, "هشتم");
    EXPECT_FALSE(vm.get_grade_by_classroom(std::nullopt));
    EXPECT_EQ(vm.get_classroom_name(99), "نامشخص");
}

TEST_F(ClassroomFromStudentsViewModelTest, CreateOrUpdateNeedsGradeAndMajor) {
    const Grade grade{8, 2, "هشتم"};
    const Major major{1, 2, "متوسطه اول"};
    EXPECT_FALSE(vm.create_or_update_by_name(std::nullopt, major, "801"));
    EXPECT_FALSE(vm.create_or_update_by_name(grade, std::nullopt, "801"));
    // A refused call returns no id and must not leave a half-filled row behind.
    EXPECT_EQ(count("StudentsClassrooms"), 0);
    const int id = derived("801");
    // The row is found by its name and completed in place, so the id stays the same and the count
    // does not grow.
    EXPECT_EQ(vm.create_or_update_by_name(grade, major, "801"), id);
    EXPECT_EQ(vm.get_classroom(id), (Classroom{id, 8, 1, "801"}));
}

TEST_F(ClassroomFromStudentsViewModelTest, ParallelClassesShareTheGradeOfAnyMajor) {
    const int a = derived("701", 7, 1);
    const int b = derived("702", 7, 2);
    derived("801", 8, 1);
    // A class without a major still counts as parallel, since only grade 7 is compared. 801 is
    // left out for its grade, and 701 itself is not in its own list.
    const int c = derived("703", 7, std::nullopt);
    std::vector<int> ids;
    for (const auto& p : vm.get_parallel_classes(vm.get_classroom(a).value())) ids.push_back(p.id.value());
    EXPECT_EQ(ids, (std::vector<int>{b, c}));
}

}  // namespace
}  // namespace tavirel
