/*
 * Declares the storage operations for teachers' subject groups, where one record can list several
 * subjects.
 */
#pragma once

#include <optional>
#include <vector>

#include "models/teacher_subject.h"

namespace tavirel {

class TeacherSubjectsRepositoryInterface {
public:
    virtual ~TeacherSubjectsRepositoryInterface() = default;
    // Returns nothing, so a caller that needs the new row's id has to get it through one of the
    // look-ups.
    virtual void create(const TeacherSubject& entity) = 0;
    virtual void update(int entity_id, const TeacherSubject& updated_entity) = 0;
    virtual void delete_(int entity_id) = 0;
    virtual std::optional<TeacherSubject> get_by_id(int entity_id) = 0;
    // گرفتن تخصیص دروس برای یک معلم که شامل یک subject_id خاص باشد
    virtual std::optional<TeacherSubject> get_by_teacher_and_subject(int teacher_id, int subject_id) = 0;
    virtual std::vector<TeacherSubject> get_by_teacher(int teacher_id) = 0;
    virtual std::vector<TeacherSubject> get_all() = 0;
};

}  // namespace tavirel
