#pragma once

#include "repositories/teacher_subjects/teacher_subjects_repository_interface.h"

namespace tavirel {

// Each teacher's groups of subjects with their allocated weekly hours (table
// TeacherSubjects). The subject_ids text is stored as given and compared
// exactly; a teacher holds each text once.
class TeacherSubjectsRepository : public TeacherSubjectsRepositoryInterface {
public:
    // The record's id is ignored; read the groups back for the new id.
    void create(const TeacherSubject& entity) override;
    // Overwrites all four columns (null notes clear the stored notes).
    void update(int entity_id, const TeacherSubject& updated_entity) override;
    void delete_(int entity_id) override;
    std::optional<TeacherSubject> get_by_id(int entity_id) override;
    // The teacher's lowest-id group that lists the subject id as a whole
    // item: 1 is in "5,1" but not in "11,12".
    std::optional<TeacherSubject> get_by_teacher_and_subject(int teacher_id, int subject_id) override;
    // By ascending id, the order of creation.
    std::vector<TeacherSubject> get_by_teacher(int teacher_id) override;
    // By teacher id, then id.
    std::vector<TeacherSubject> get_all() override;
};

}  // namespace tavirel
