/*
 * Checks that a school file with NUL characters inside stored names and codes works as if they
 * weren't there once prepare_school_files has gone over it. SetUp writes such rows by SQL, closes
 * the connections and runs the preparation; the tests then read, search, sync and import through
 * the usual view-models and repositories. A class and its students are tied together by the text
 * of the name, so a NUL left in one table alone would separate them.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "repositories/classroom/classroom_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "seeders/setup.h"
#include "support/crafted_workbook.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

// A school file as an earlier version left it, with the NULs it stored
// then: in one class's name (its timetable class, its derived class and its
// students' records), in one student's code and in one teacher's first name.
class SchoolFileOfAnEarlierVersionTest : public testing::StudentFixture {
protected:
    void SetUp() override {
        StudentFixture::SetUp();
        // This is an SQL expression and not a plain value: char(0) makes the NUL inside SQLite, so
        // the statement text itself contains none. It is spliced in unquoted for that reason.
        const std::string with_nul = "'دهم تجربی' || char(0) || ' ۱'";
        sql("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
        sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (10, 3, " + with_nul + ")");
        sql("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (10, 3, " + with_nul + ")");
        sql("INSERT INTO Students (name, last_name, code, fathers_name, classroom_name) VALUES "
            "('محمد', 'رضایی', '00123' || char(0) || '45678', 'حسن', " +
            with_nul + "), ('سارا', 'احمدی', '0012345679', 'علی', " + with_nul +
            "), ('نیما', 'کریمی', '0012345680', 'رضا', " + with_nul + ")");
        // A fourth student and a second class, both without a NUL; the totals of 4 students and 2
        // classes below include them.
        student("مینا", "نوری", "0012345681", "یازدهم ریاضی ۱");
        derived("یازدهم ریاضی ۱", 11, 2);
        sql("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids) VALUES ('خانم', 'مریم' || char(0), 'احمدی', '1', '1,2', 24, '')");
        // Its reference rows were seeded whole.
        sql("PRAGMA user_version = 1");
        // The rows have to be in the file before it is prepared, and the connections used to write
        // them are closed first.
        db::close_all_connections();
        prepare_school_files();
    }
    // The same text as with_nul without the NUL; the space after it stays.
    const std::string name = "دهم تجربی ۱";
};

TEST_F(SchoolFileOfAnEarlierVersionTest, TheClassListsItsStudentsUnderTheNameShown) {
    // Three students carry the name in their own records, so finding all of them needs the NUL
    // gone from each row.
    EXPECT_EQ(vm.get_student_list_by_classroom_name(name).size(), 3u);
    EXPECT_EQ(students->get_by_classroom_name(name).size(), 3u);
    const auto timetable_classes = ClassroomRepository().get_all();
    ASSERT_EQ(timetable_classes.size(), 1u);
    EXPECT_EQ(timetable_classes.front().name, name);
}

TEST_F(SchoolFileOfAnEarlierVersionTest, TheStudentIsFoundByTheCodeShownAndTheTeacherReadsWhole) {
    // The stored code was "00123", a NUL and "45678"; joined, they give the ten digits searched
    // for.
    const auto found = vm.search_students("0012345678");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().last_name, "رضایی");
    // A missing teacher becomes an empty Teacher, so the test fails on the comparison instead of
    // throwing.
    EXPECT_EQ(TeacherRepository().get_by_id(1).value_or(Teacher{}).first_name, "مریم");
}

TEST_F(SchoolFileOfAnEarlierVersionTest, TheGradeAndMajorSavedForTheClassStayOverTwoLoads) {
    // As the grade-and-major dialog loads, saves and loads again.
    classrooms->sync_classrooms_with_students();
    std::optional<Classroom> shown;
    for (const auto& c : classrooms->get_all_classrooms())
        if (c.grade_id == 10) shown = c;
    ASSERT_TRUE(shown);
    // The class was stored with major 3 and gets 2 here. The syncs below must recognise it by name
    // and neither set the major back nor add it again.
    classrooms->update_classroom(shown->id.value_or(0), 10, 2, shown->name);
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        classrooms->sync_classrooms_with_students();
        const auto again = classrooms->get_classroom(shown->id.value_or(0));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->name, name);
        EXPECT_EQ(again->grade_id, 10);
        EXPECT_EQ(again->major_id, 2);
        // A sync that couldn't match the students' class name to the stored class would show up
        // here as a changed number of classes.
        EXPECT_EQ(classrooms->get_all_classrooms().size(), 2u);
    }
}

TEST_F(SchoolFileOfAnEarlierVersionTest, TheClassListImportedAgainAddsNoStudent) {
    // The directory is deleted together with this object, so it has to outlive the import.
    QTemporaryDir dir;
    const QString list = dir.filePath("list.xlsx");
    // testing means tavirel::testing here, which is why the calls to GoogleTest's own capture
    // functions need the leading "::".
    ASSERT_TRUE(testing::write_crafted_xlsx(
        list, testing::inline_row(
                  1, {"1", "رضایی محمد", "حسن", "0012345678", "پسر", "-", "تهران", "1392/01/14", "ایرانی",
                      "اسلام", name, "تهران", "-", "09121234567", "02144556677", "سالم"})));
    ::testing::internal::CaptureStdout();
    const auto imported = vm.import_from_excel(list.toStdString());
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(imported.error);
    // The count covers rows taken from the list, not students added: the row has the code of a
    // student already stored, so it reads 1 while the total stays at 4.
    EXPECT_EQ(imported.count, 1);
    EXPECT_EQ(vm.get_student_count(), 4);
    EXPECT_EQ(vm.get_student_list_by_classroom_name(name).size(), 3u);
}

}  // namespace
}  // namespace tavirel
