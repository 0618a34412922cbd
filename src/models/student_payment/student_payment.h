#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One payment of one student against one fee item (table StudentPayments).
struct StudentPayment {
    std::optional<int> id;
    std::optional<int> student_id;
    std::optional<int> payment_item_id;
    std::optional<std::int64_t> paid_amount;  // whole toman
    std::optional<std::string> paid_at;       // Jalali date
    std::optional<std::string> note = "";
    // Filled only by the payment listing: the student's name, a blank and
    // last name. Never stored.
    std::optional<std::string> student_name;

    // From a row in the column order of StudentPayments; a row of five
    // values (no note) keeps the empty note. Other widths throw.
    static StudentPayment from_row(const db::Row& row);

    bool operator==(const StudentPayment&) const = default;
};

}  // namespace tavirel
