#pragma once

#include "repositories/student/student_repository_interface.h"

namespace tavirel {

class StudentRepository : public StudentRepositoryInterface {
public:
    using StudentRepositoryInterface::get_all;
    using StudentRepositoryInterface::get_by_name;
    using StudentRepositoryInterface::search;

    int create(const Student& entity) override;
    Student update_or_create(const Student& entity) override;
    int get_student_count() override;
    std::vector<Student> get_all(bool sort_by_farsi) override;
    std::optional<Student> get_by_id(int student_id) override;
    std::vector<Student> get_by_name(const std::string& student_name, bool sort_by_farsi) override;
    std::vector<Student> get_by_classroom_name(const std::string& classroom_name,
                                               bool sort_by_farsi = true) override;
    // Writes every column but id. Throws DuplicateStudentCodeError, writing
    // nothing, when another student already has the record's code.
    void update(int student_id, const Student& entity) override;
    void delete_(int student_id) override;
    void delete_students_by_classroom(const std::string& classroom_name) override;
    // Rows equal to every (column, value) filter.
    std::vector<Student> search(const SearchArgs& kwargs) override;
    std::vector<Student> search(const std::string& query, bool sort_by_farsi = true) override;
};

}  // namespace tavirel
