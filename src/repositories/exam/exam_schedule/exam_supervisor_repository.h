/*
 * Concrete supervisor storage behind IExamSupervisorRepository; it declares no fields, and it
 * works on the ids of exam rows, not of timetables, so a whole timetable has to be handled row by
 * row.
 */
#pragma once

#include "repositories/exam/exam_schedule/exam_supervisor_repository_interface.h"

namespace tavirel {

class ExamSupervisorRepository : public IExamSupervisorRepository {
public:
    int create(const ExamSupervisor& supervisor) override;
    void create_many(int schedule_item_id, const std::vector<int>& teacher_ids) override;
    void delete_by_schedule_item_id(int schedule_item_id) override;
    void delete_specific(int schedule_item_id, int teacher_id) override;
    std::vector<int> get_teacher_ids_by_schedule_item(int schedule_item_id) override;
    std::vector<ExamSupervisor> get_all() override;
};

}  // namespace tavirel
