#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/teacher_subject.h"
#include "repositories/teacher_subjects/teacher_subjects_repository_interface.h"

namespace tavirel {

// A teacher's subject groups with the weekly hours allocated to each.
class TeacherSubjectsViewModel {
public:
    explicit TeacherSubjectsViewModel(std::shared_ptr<TeacherSubjectsRepositoryInterface> repo);

    std::shared_ptr<TeacherSubjectsRepositoryInterface> repo;

    void add_teacher_subject(int teacher_id, const std::string& subject_ids, int allocated_hours,
                             std::optional<std::string> notes = std::nullopt);
    // Overwrites all four columns; an omitted note clears the stored one.
    void update_teacher_subject(int entity_id, int teacher_id, const std::string& subject_ids,
                                int allocated_hours, std::optional<std::string> notes = std::nullopt);
    void delete_teacher_subject(int entity_id);
    std::optional<TeacherSubject> get_teacher_subject_by_id(int entity_id);
    std::vector<TeacherSubject> get_teacher_subjects_by_teacher(int teacher_id);
    // The teacher's group that lists the subject as a whole item.
    std::optional<TeacherSubject> get_teacher_subject(int teacher_id, int subject_id);
    std::vector<TeacherSubject> get_all_teacher_subjects();
    // Updates the teacher's group of exactly this subject_ids text, else adds
    // one; returns "updated" or "created".
    std::string update_or_create_teacher_subject(int teacher_id, const std::string& subject_ids,
                                                 int allocated_hours,
                                                 std::optional<std::string> notes = std::nullopt);

    static constexpr const char* updated = "updated";
    static constexpr const char* created = "created";
};

}  // namespace tavirel
