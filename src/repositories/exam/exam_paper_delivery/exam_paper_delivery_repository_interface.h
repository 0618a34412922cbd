#pragma once

#include <optional>
#include <vector>

#include "models/exam/exam_paper_delivery.h"

namespace tavirel {

// Storage of who receives the exam papers of each subject per classroom;
// one row per subject and classroom, kept so by save_or_update.
class ExamPaperDeliveryRepositoryInterface {
public:
    virtual ~ExamPaperDeliveryRepositoryInterface() = default;
    // The pair's row (the first stored, if several), whatever its major.
    virtual std::optional<ExamPaperDelivery> get_by_subject_and_classroom(int subject_id,
                                                                          int classroom_id) = 0;
    // Sets teacher and grade on the pair's row, or adds a row.
    virtual void save_or_update(int subject_id, int classroom_id, int teacher_id, std::optional<int> grade_id,
                                std::optional<int> major_id) = 0;
    virtual void delete_(int id) = 0;
    // Returns the number of rows deleted.
    virtual int delete_all() = 0;
    virtual void delete_by_major(int major_id) = 0;
    virtual std::vector<ExamPaperDelivery> get_all() = 0;
};

}  // namespace tavirel
