#pragma once

#include <optional>

#include "models/support/sql_row.h"

namespace tavirel {

// A teacher who supervises one exam row (table ExamSupervisors); a teacher
// supervises a given row at most once.
struct ExamSupervisor {
    std::optional<int> id;
    std::optional<int> schedule_item_id;
    std::optional<int> teacher_id;

    // From id, schedule_item_id, teacher_id by position.
    static ExamSupervisor from_row(const db::Row& row);

    bool operator==(const ExamSupervisor&) const = default;
};

}  // namespace tavirel
