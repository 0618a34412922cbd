#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/contact.h"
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

    // The recipient tabs load once and then filter in memory while the user
    // types; a load replaces the whole list.
    void load_students_contacts();
    void load_teachers_contacts();
    const std::vector<Contact>& get_all_students_contacts() const { return students_contacts_; }
    const std::vector<Contact>& get_all_teachers_contacts() const { return teachers_contacts_; }
    // Contacts whose name, description, class or phone numbers (as stored)
    // contain the trimmed text, case folded and digits of any script read
    // as Latin ones; a blank text gives them all.
    std::vector<Contact> search_students_contacts(const std::string& query) const;
    std::vector<Contact> search_teachers_contacts(const std::string& query) const;

    // The three phone numbers of every student, by class name as stored
    // (students without a class under "بدون کلاس"), read afresh.
    struct PhoneEntry {
        std::optional<std::string> father_phone;
        std::optional<std::string> mother_phone;
        std::optional<std::string> student_phone;
        bool operator==(const PhoneEntry&) const = default;
    };
    std::vector<std::pair<std::string, std::vector<PhoneEntry>>> get_student_numbers_grouped_by_class();

    // Every mobile number in the cells of every sheet of an XLSX workbook
    // (in digits of any script), once each, in order of first appearance; empty (and a console line)
    // when the file cannot be read.
    std::vector<std::string> read_numbers_from_excel(const std::string& file_path) const;

    // "09" and nine Latin digits, or "" when the text is no Iranian mobile
    // number. Digits of any script are read as Latin ones; blanks and
    // hyphens are dropped; a leading +98, 0098 or 98 becomes 0, and a bare
    // "9" and nine digits gets its 0.
    std::string normalize_iranian_mobile(const std::string& number) const;

private:
    std::vector<Contact> students_contacts_;
    std::vector<Contact> teachers_contacts_;
};

}  // namespace tavirel
