#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "models/major.h"
#include "repositories/classroom_from_students/classroom_from_students_interface.h"
#include "repositories/grade/grade_repository_interface.h"
#include "repositories/student/student_repository_interface.h"
#include "repositories/subject/subject_repository_interface.h"

namespace tavirel {

// The classes named in the students' records (table StudentsClassrooms):
// one row per distinct trimmed class name, with a grade and a major that
// stay unset until someone assigns them.
class ClassroomFromStudentsViewModel {
public:
    static constexpr const char* unknown_name = "نامشخص";
    static const std::string no_classroom_message;
    static const std::string no_student_message;
    static const std::string ready_message;
    // "کلاس '<name>' پایه یا رشته ندارد،..." for the first incomplete class.
    static std::string incomplete_classroom_message(const std::string& name);

    ClassroomFromStudentsViewModel(
        std::shared_ptr<ClassroomFromStudentsRepositoryInterface> classroom_from_stu_repo,
        std::shared_ptr<SubjectRepositoryInterface> subject_repo,
        std::shared_ptr<GradeRepositoryInterface> grade_repo,
        std::shared_ptr<StudentRepositoryInterface> student_repo);

    std::vector<Classroom> get_all_classrooms();
    std::optional<Classroom> get_classroom(int classroom_id);
    std::string get_classroom_name(int classroom_id);
    std::vector<std::string> get_all_classroom_names();
    // The class of exactly that name (no trimming).
    std::optional<Classroom> get_classroom_by_name(const std::string& classroom_name);
    // The class's grade; absent without a class or when its grade has no row.
    std::optional<Grade> get_grade_by_classroom(const std::optional<Classroom>& classroom);
    // Gives the class of exactly `name` this grade and major, or adds it;
    // nothing is stored and the absent value comes back without both.
    std::optional<int> create_or_update_by_name(const std::optional<Grade>& grade = std::nullopt,
                                                const std::optional<Major>& major = std::nullopt,
                                                const std::optional<std::string>& name = std::nullopt);
    int add_classroom(std::optional<int> grade_id = std::nullopt, std::optional<int> major_id = std::nullopt,
                      std::optional<std::string> name = std::nullopt);
    void update_classroom(int classroom_id, std::optional<int> grade_id, std::optional<int> major_id,
                          std::optional<std::string> name);
    // Removes the class row only; the students keep their class names.
    void delete_classroom(int classroom_id);
    std::vector<Subject> get_classroom_subjects_by_students_classroom_name(const std::string& classroom_name);
    // Every other class of the same grade, of any major.
    std::vector<Classroom> get_parallel_classes(const Classroom& classroom);
    bool is_calassroom_can_get_the_subject(const Classroom& classroom, const Subject& subject);
    // Adds a row for every trimmed class name of the students that has none
    // and removes the rows no student names any more.
    void sync_classrooms_with_students();
    // After a sync: (true, ready) when there are classes, all with grade and
    // major, and students; else (false, what is missing).
    std::pair<bool, std::string> check_classroom_and_students_ready();

    const std::shared_ptr<ClassroomFromStudentsRepositoryInterface> classroom_from_stu_repo;
    const std::shared_ptr<SubjectRepositoryInterface> subject_repo;
    const std::shared_ptr<GradeRepositoryInterface> grade_repo;
    const std::shared_ptr<StudentRepositoryInterface> student_repo;
};

}  // namespace tavirel
