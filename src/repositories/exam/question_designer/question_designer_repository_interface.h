#pragma once

#include <optional>
#include <vector>

#include "models/exam/question_designer.h"

namespace tavirel {

// Storage of who designs the exam questions of each subject, per grade and
// major; one row per key, kept so by save_or_update.
class QuestionDesignerRepositoryInterface {
public:
    virtual ~QuestionDesignerRepositoryInterface() = default;
    // An absent grade or major matches a row whose grade or major is absent.
    virtual std::optional<QuestionDesigner> get_by_subject_and_grade_and_major(
        int subject_id, std::optional<int> grade_id, std::optional<int> major_id) = 0;
    // Makes the teacher the designer of the key: updates the key's row, or
    // adds one.
    virtual void save_or_update(int subject_id, std::optional<int> grade_id, int teacher_id,
                                std::optional<int> major_id) = 0;
    virtual void delete_(int id) = 0;
    virtual void delete_by_major(int major_id) = 0;
    // Returns the number of rows deleted.
    virtual int delete_all() = 0;
    virtual std::vector<QuestionDesigner> get_all() = 0;
};

}  // namespace tavirel
