#pragma once

#include <vector>

#include "models/exam/exam_schedule/exam_supervisor.h"

namespace tavirel {

// Storage of which teachers supervise each exam row; a teacher supervises
// a row at most once.
class IExamSupervisorRepository {
public:
    virtual ~IExamSupervisorRepository() = default;
    // Stores the pair; returns the new id. A stored pair is an error.
    virtual int create(const ExamSupervisor& supervisor) = 0;
    // Adds the pairs not stored yet, skipping repeats; all in one
    // transaction.
    virtual void create_many(int schedule_item_id, const std::vector<int>& teacher_ids) = 0;
    virtual void delete_by_schedule_item_id(int schedule_item_id) = 0;
    virtual void delete_specific(int schedule_item_id, int teacher_id) = 0;
    virtual std::vector<int> get_teacher_ids_by_schedule_item(int schedule_item_id) = 0;
    virtual std::vector<ExamSupervisor> get_all() = 0;
};

}  // namespace tavirel
