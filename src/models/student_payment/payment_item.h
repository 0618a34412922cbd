#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// One fee or contribution asked of the students (table PaymentItems).
// Amounts are whole toman.
struct PaymentItem {
    std::optional<int> id;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::int64_t> amount;
    std::optional<std::string> due_date;  // Jalali, as typed
    bool is_optional = false;             // a voluntary contribution
    std::optional<std::string> created_at;

    // Built from a whole PaymentItems row; any other width throws.
    static PaymentItem from_row(const db::Row& row);

    bool operator==(const PaymentItem&) const = default;
};

}  // namespace tavirel
