#pragma once

#include <optional>

#include "models/support/sql_row.h"

namespace tavirel {

// The teacher who takes delivery of the exam papers of one subject for one
// classroom (table ExamPagerDelivery, spelled so).
struct ExamPaperDelivery {
    std::optional<int> id;
    std::optional<int> subject_id;
    std::optional<int> classroom_id;
    std::optional<int> teacher_id;
    std::optional<int> grade_id;
    std::optional<int> major_id;

    // From a whole ExamPagerDelivery row, by position.
    static ExamPaperDelivery from_row(const db::Row& row);

    bool operator==(const ExamPaperDelivery&) const = default;
};

}  // namespace tavirel
