#pragma once

#include <string>
#include <vector>

#include "database/sqlite_connection.h"
#include "models/support/json_writer.h"

namespace tavirel {

// A database value as a JSON value, kept as SQLite gave it: NULL null,
// integers and reals apart, text as text.
json::Json value_json(const db::Value& v);

// A result row as a map from each result column's name (the name after AS,
// else the bare column name) to its value, in column order.
json::Json row_map(const std::vector<std::string>& columns, const db::Row& row);

}  // namespace tavirel
