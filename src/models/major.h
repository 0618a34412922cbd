#pragma once

#include <optional>
#include <string>

#include "models/support/sql_row.h"

namespace tavirel {

// A field of study of classes within a stage.
struct Major {
    std::optional<int> id;
    std::optional<int> stage_id;
    std::optional<std::string> name;

    // Built from a row of "SELECT * FROM Majors", by position; entries past
    // the record's fields are ignored.
    static Major from_row(const db::Row& row);

    bool operator==(const Major&) const = default;
};

}  // namespace tavirel
