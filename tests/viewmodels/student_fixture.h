/*
 * Puts a StudentViewModel on top of repositories that work on a database prepared for each test.
 * The base fixture's setup comes first, then the reference data, then the test body. The static
 * helpers write rows with plain SQL, so a test can arrange data without going through the
 * view-model it is checking. One student repository is shared by the test, the class view-model
 * and the student view-model.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "repositories/classroom_from_students/classroom_from_students_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/student/student_repository.h"
#include "repositories/subject/subject_repository.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/structure_file_fixture.h"
#include "viewmodels/student_view_model.h"

namespace tavirel::testing {

// A student view-model over the real repositories of a school file of its
// own, with the reference grades and majors in place.
class StudentFixture : public StructureFileFixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base has to be called by hand, and
        // before the reference rows are arranged.
        StructureFileFixture::SetUp();
        arrange_reference();
    }
    static int derived(const std::string& name, std::optional<int> grade = std::nullopt,
                       std::optional<int> major = std::nullopt) {
        return insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade, major, name});
    }
    static int student(const std::string& name, const std::string& last_name, const std::string& code,
                       std::optional<std::string> classroom = std::nullopt,
                       std::optional<std::string> birthday = std::nullopt) {
        // Six columns but five placeholders: the father's name is fixed in the SQL, so the value
        // list skips it.
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, classroom_name, birthday) "
            "VALUES (?, ?, ?, 'حسن', ?, ?)",
            {name, last_name, code, classroom, birthday});
    }
    // Members are initialised in the order they are declared. Both view-models below take this
    // pointer, and vm also takes classrooms, so moving either below its user would hand over an
    // unbuilt pointer.
    std::shared_ptr<StudentRepository> students = std::make_shared<StudentRepository>();
    std::shared_ptr<ClassroomFromStudentsViewModel> classrooms =
        std::make_shared<ClassroomFromStudentsViewModel>(std::make_shared<ClassroomFromStudentsRepository>(),
                                                         std::make_shared<SubjectRepository>(),
                                                         std::make_shared<GradeRepository>(), students);
    StudentViewModel vm{std::make_shared<MajorRepository>(), students, classrooms,
                        std::make_shared<GradeRepository>()};
};

}  // namespace tavirel::testing
