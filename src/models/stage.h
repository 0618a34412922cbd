#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A school stage (1 elementary, 2 lower secondary, 3 upper secondary).
struct Stage {
    std::optional<int> id;
    std::optional<std::string> name;

    // Built from a row of "SELECT * FROM Stages", by position; entries past
    // the record's fields are ignored.
    static Stage from_row(const db::Row& row);

    bool operator==(const Stage&) const = default;
};

}  // namespace tavirel
