#include "viewmodels/teacher_subjects_viewmodel.h"

namespace tavirel {

TeacherSubjectsViewModel::TeacherSubjectsViewModel(std::shared_ptr<TeacherSubjectsRepositoryInterface> repo)
    : repo(std::move(repo)) {}

void TeacherSubjectsViewModel::add_teacher_subject(int teacher_id, const std::string& subject_ids,
                                                   int allocated_hours, std::optional<std::string> notes) {
    repo->create(TeacherSubject{0, teacher_id, subject_ids, allocated_hours, std::move(notes)});
}

void TeacherSubjectsViewModel::update_teacher_subject(int entity_id, int teacher_id,
                                                      const std::string& subject_ids, int allocated_hours,
                                                      std::optional<std::string> notes) {
    repo->update(entity_id,
                 TeacherSubject{entity_id, teacher_id, subject_ids, allocated_hours, std::move(notes)});
}

void TeacherSubjectsViewModel::delete_teacher_subject(int entity_id) { repo->delete_(entity_id); }

std::optional<TeacherSubject> TeacherSubjectsViewModel::get_teacher_subject_by_id(int entity_id) {
    return repo->get_by_id(entity_id);
}

std::vector<TeacherSubject> TeacherSubjectsViewModel::get_teacher_subjects_by_teacher(int teacher_id) {
    return repo->get_by_teacher(teacher_id);
}

std::optional<TeacherSubject> TeacherSubjectsViewModel::get_teacher_subject(int teacher_id, int subject_id) {
    return repo->get_by_teacher_and_subject(teacher_id, subject_id);
}

std::vector<TeacherSubject> TeacherSubjectsViewModel::get_all_teacher_subjects() { return repo->get_all(); }

std::string TeacherSubjectsViewModel::update_or_create_teacher_subject(int teacher_id,
                                                                       const std::string& subject_ids,
                                                                       int allocated_hours,
                                                                       std::optional<std::string> notes) {
    for (const auto& group : get_teacher_subjects_by_teacher(teacher_id)) {
        if (group.subject_ids == subject_ids && group.id) {
            update_teacher_subject(*group.id, teacher_id, subject_ids, allocated_hours, std::move(notes));
            return updated;
        }
    }
    add_teacher_subject(teacher_id, subject_ids, allocated_hours, std::move(notes));
    return created;
}

}  // namespace tavirel
