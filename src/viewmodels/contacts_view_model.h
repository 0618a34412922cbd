#pragma once

#include <memory>
#include <string>

#include "repositories/student/student_repository_interface.h"
#include "repositories/teacher/teacher_repository_interface.h"

namespace tavirel {

// The phone contacts of students and teachers and the reading of Iranian
// mobile numbers from free text.
class ContactsViewModel {
public:
    ContactsViewModel(std::shared_ptr<StudentRepositoryInterface> student_repo,
                      std::shared_ptr<TeacherRepositoryInterface> teacher_repo);

    std::shared_ptr<StudentRepositoryInterface> student_repo;
    std::shared_ptr<TeacherRepositoryInterface> teacher_repo;

    // "09" and nine digits, or "" when the text is no Iranian mobile number.
    // Blanks and hyphens are dropped; a leading +98, 0098 or 98 becomes 0,
    // and a bare "9" and nine digits gets its 0. Digits of any script count
    // as digits and are kept as they are.
    std::string normalize_iranian_mobile(const std::string& number) const;
};

}  // namespace tavirel
