#include "viewmodels/classroom_view_model.h"

#include <QString>
#include <exception>
#include <iostream>
#include <utility>

#include "viewmodels/subject_view_model.h"
#include "viewmodels/support/subject_applicability.h"

namespace tavirel {

ClassroomViewModel::ClassroomViewModel(std::shared_ptr<ClassroomRepositoryInterface> repo,
                                       std::shared_ptr<ScheduleViewModel> schedule_vm,
                                       std::shared_ptr<SubjectViewModel> subject_vm)
    : repo_(std::move(repo)), schedule_vm_(std::move(schedule_vm)), subject_vm_(std::move(subject_vm)) {}

std::vector<Classroom> ClassroomViewModel::get_all_classrooms() { return repo_->get_all(); }

std::vector<Classroom> ClassroomViewModel::get_classrooms_by_major_id(int major_id) {
    return repo_->get_classrooms_by_major_id(major_id);
}

void ClassroomViewModel::import_classrooms_from_students_classrooms(
    const std::vector<Classroom>& classrooms_from_students) {
    try {
        for (const auto& c : classrooms_from_students)
            add_classroom(c.grade_id, c.major_id, c.name.value_or(""));
    } catch (const std::exception& e) {
        std::cout << "import_classrooms_from_students_classrooms Exception " << e.what() << std::endl;
    }
}

std::optional<Classroom> ClassroomViewModel::get_classroom_by_id(int classroom_id) {
    return repo_->get_by_id(classroom_id);
}

std::optional<Classroom> ClassroomViewModel::get_classroom(int classroom_id) {
    return get_classroom_by_id(classroom_id);
}

int ClassroomViewModel::add_classroom(std::optional<int> grade_id, std::optional<int> major_id,
                                      const std::string& name) {
    int new_classroom_id = repo_->create(Classroom{std::nullopt, grade_id, major_id, name});
    schedule_vm_->create_default_schedule_for_classroom(new_classroom_id);
    return new_classroom_id;
}

void ClassroomViewModel::update_classroom(int classroom_id, std::optional<int> grade_id,
                                          std::optional<int> major_id, const std::string& name) {
    repo_->update(classroom_id, Classroom{classroom_id, grade_id, major_id, name});
}

void ClassroomViewModel::delete_classroom(int classroom_id) {
    schedule_vm_->delete_classroom_schedule(classroom_id);
    repo_->delete_(classroom_id);
}

std::vector<Subject> ClassroomViewModel::get_classroom_subjects(int classroom_id) {
    const auto classroom = get_classroom(classroom_id);
    if (!classroom) return {};
    std::vector<Subject> taken;
    for (auto& s : subject_vm_->get_all_subjects())
        if (applicability::applies(s, *classroom)) taken.push_back(std::move(s));
    return taken;
}

std::vector<UnassignedSubjectInfo> ClassroomViewModel::get_unassigned_subjects_with_remaining_hours(
    int classroom_id) {
    return schedule_vm_->get_unassigned_subjects_with_remaining_hours(classroom_id);
}

std::string ClassroomViewModel::get_classroom_name(int classroom_id) {
    const auto classroom = get_classroom(classroom_id);
    if (!classroom) return unknown_name;
    return classroom->name.value_or("");
}

std::vector<Classroom> ClassroomViewModel::get_parallel_classes(const Classroom& classroom) {
    std::vector<Classroom> parallel;
    for (auto& c : get_all_classrooms())
        if (c.id != classroom.id && c.grade_id == classroom.grade_id) parallel.push_back(std::move(c));
    return parallel;
}

bool ClassroomViewModel::is_calassroom_can_get_the_subject(const Classroom& classroom,
                                                           const Subject& subject) const {
    return applicability::applies(subject, classroom);
}

}  // namespace tavirel
