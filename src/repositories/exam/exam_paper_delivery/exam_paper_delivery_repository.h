/*
 * Concrete paper delivery storage behind ExamPaperDeliveryRepositoryInterface; it declares no
 * fields, and its lookup by subject and classroom serves both outside callers and save_or_update,
 * so a change to what it matches also changes which row a save overwrites.
 */
#pragma once

#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository_interface.h"

namespace tavirel {

class ExamPaperDeliveryRepository : public ExamPaperDeliveryRepositoryInterface {
public:
    std::optional<ExamPaperDelivery> get_by_subject_and_classroom(int subject_id, int classroom_id) override;
    void save_or_update(int subject_id, int classroom_id, int teacher_id, std::optional<int> grade_id,
                        std::optional<int> major_id) override;
    void delete_(int id) override;
    int delete_all() override;
    void delete_by_major(int major_id) override;
    std::vector<ExamPaperDelivery> get_all() override;
};

}  // namespace tavirel
