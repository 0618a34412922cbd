/*
 * Concrete discipline step storage that callers reach through DisciplineStepRepositoryInterface;
 * the class declares no fields, so an instance carries nothing from one call to the next, and the
 * ordering and timestamp rules are those written on the interface.
 */
#pragma once

#include "repositories/discipline_step/discipline_step_repository_interface.h"

namespace tavirel {

class DisciplineStepRepository : public DisciplineStepRepositoryInterface {
public:
    void create(const DisciplineStep& dis) override;
    std::vector<DisciplineStep> get_all_by_student(int student_id) override;
    std::vector<Student> search_students_with_discipline_steps(const std::string& keyword) override;
    std::vector<Student> get_all_students_with_discipline_steps() override;
    void delete_(int id) override;
    void mark_completed(int id) override;
    json::Json get_step_summary_for_student(int student_id) override;
};

}  // namespace tavirel
