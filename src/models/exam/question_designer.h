#pragma once

#include <optional>

#include "models/support/sql_row.h"

namespace tavirel {

// The teacher who writes the exam questions of one subject for one grade
// of one major (table QuestionDesigners).
struct QuestionDesigner {
    std::optional<int> id;
    std::optional<int> subject_id;
    std::optional<int> teacher_id;
    std::optional<int> grade_id;
    std::optional<int> major_id;

    // From a whole QuestionDesigners row, by position.
    static QuestionDesigner from_row(const db::Row& row);

    bool operator==(const QuestionDesigner&) const = default;
};

}  // namespace tavirel
