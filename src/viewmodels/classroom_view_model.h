#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/subject.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel {

class SubjectViewModel;

// The timetable classes of the current school file, each kept in step with
// its weekly grid.
class ClassroomViewModel {
public:
    static constexpr const char* unknown_name = "نامشخص";

    ClassroomViewModel(std::shared_ptr<ClassroomRepositoryInterface> repo,
                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                       std::shared_ptr<SubjectViewModel> subject_vm);

    // By name (NOCASE).
    std::vector<Classroom> get_all_classrooms();
    std::vector<Classroom> get_classrooms_by_major_id(int major_id);
    // Adds every derived class, in order, as a timetable class with its
    // grid. The first failure is printed and ends the import; the classes
    // added before it stay.
    void import_classrooms_from_students_classrooms(const std::vector<Classroom>& classrooms_from_students);
    std::optional<Classroom> get_classroom_by_id(int classroom_id);
    std::optional<Classroom> get_classroom(int classroom_id);
    // Stores the class, then gives it its empty weekly grid; returns its id.
    // When the grid cannot be made (no school record) the error reaches the
    // caller and the class stays stored without cells.
    int add_classroom(std::optional<int> grade_id, std::optional<int> major_id, const std::string& name);
    // Grade, major and name only; the class keeps its cells.
    void update_classroom(int classroom_id, std::optional<int> grade_id, std::optional<int> major_id,
                          const std::string& name);
    // The class's cells first, then the class.
    void delete_classroom(int classroom_id);
    std::vector<Subject> get_classroom_subjects(int classroom_id);
    // The timetable's count of the subjects the class still has hours for.
    std::vector<UnassignedSubjectInfo> get_unassigned_subjects_with_remaining_hours(int classroom_id);
    std::string get_classroom_name(int classroom_id);
    // Every other class of the same grade, of any major, by name.
    std::vector<Classroom> get_parallel_classes(const Classroom& classroom);
    bool is_calassroom_can_get_the_subject(const Classroom& classroom, const Subject& subject) const;

    const std::shared_ptr<ClassroomRepositoryInterface>& repo() const { return repo_; }
    const std::shared_ptr<ScheduleViewModel>& schedule_vm() const { return schedule_vm_; }
    const std::shared_ptr<SubjectViewModel>& subject_vm() const { return subject_vm_; }

private:
    std::shared_ptr<ClassroomRepositoryInterface> repo_;
    std::shared_ptr<ScheduleViewModel> schedule_vm_;
    std::shared_ptr<SubjectViewModel> subject_vm_;
};

}  // namespace tavirel
