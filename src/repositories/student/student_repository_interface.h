#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/student.h"
#include "models/support/user_error.h"
#include "repositories/base_repository.h"

namespace tavirel {

// Raised by update when the new code is already another student's.
class DuplicateStudentCodeError : public UserError<> {
public:
    explicit DuplicateStudentCodeError(const std::string& code)
        : UserError("کد دانش‌آموزی «" + code +
                    "» برای دانش‌آموز دیگری ثبت شده است."),
          code_(code) {}
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

// Storage of the students. A student is recognised by its code. Lists come
// in Persian order of the last name (sort_by_farsi) or in the school's own
// order kept in `sort`.
class StudentRepositoryInterface : public BaseRepository<Student> {
public:
    using BaseRepository<Student>::get_all;
    using BaseRepository<Student>::get_by_name;
    using BaseRepository<Student>::search;

    // Adds a student whose code is not stored yet; returns the new row's
    // id, or 0 (no row has it) when the code is taken and nothing was
    // written.
    int create(const Student& entity) override = 0;
    // Overwrites the stored student of that code, or adds one; returns the
    // record with the stored or new id. Fields the record leaves absent
    // (columns an import does not carry) keep their stored values.
    virtual Student update_or_create(const Student& entity) = 0;
    // Persian order of the last name.
    std::vector<Student> get_all() override { return get_all(true); }
    virtual std::vector<Student> get_all(bool sort_by_farsi) = 0;
    // The first student, in Persian order, whose first name contains the
    // text.
    std::optional<Student> get_by_name(const std::string& student_name) override {
        auto all = get_by_name(student_name, true);
        if (all.empty()) return std::nullopt;
        return all.front();
    }
    // Students whose first name contains the text.
    virtual std::vector<Student> get_by_name(const std::string& student_name, bool sort_by_farsi) = 0;
    // Removes, in one transaction, the students whose class name trimmed
    // equals the text trimmed (the name the class list shows) and their
    // absences, which the file does not remove with them.
    virtual void delete_students_by_classroom(const std::string& classroom_name) = 0;
    // Students of the class; surrounding spaces of either name are ignored.
    virtual std::vector<Student> get_by_classroom_name(const std::string& classroom_name,
                                                       bool sort_by_farsi = true) = 0;
    virtual int get_student_count() = 0;
    // Students with the text in one of their searched columns; an empty
    // text gives an empty list.
    virtual std::vector<Student> search(const std::string& query, bool sort_by_farsi = true) = 0;
};

}  // namespace tavirel
