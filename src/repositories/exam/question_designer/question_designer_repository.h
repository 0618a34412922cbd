/*
 * Concrete question designer storage behind QuestionDesignerRepositoryInterface; it declares no
 * fields. In save_or_update the teacher stands between grade and major, unlike the key order of
 * the lookup, so check the argument order at each call, as plain ints convert silently to optional
 * ones.
 */
#pragma once

#include "repositories/exam/question_designer/question_designer_repository_interface.h"

namespace tavirel {

class QuestionDesignerRepository : public QuestionDesignerRepositoryInterface {
public:
    std::optional<QuestionDesigner> get_by_subject_and_grade_and_major(int subject_id,
                                                                       std::optional<int> grade_id,
                                                                       std::optional<int> major_id) override;
    void save_or_update(int subject_id, std::optional<int> grade_id, int teacher_id,
                        std::optional<int> major_id) override;
    void delete_(int id) override;
    void delete_by_major(int major_id) override;
    int delete_all() override;
    std::vector<QuestionDesigner> get_all() override;
};

}  // namespace tavirel
