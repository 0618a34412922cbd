/*
 * Turns database values and rows into JSON for the read models, a row being converted value by
 * value.
 */
#include "repositories/support/row_maps.h"

#include <string>

namespace tavirel {

json::Json value_json(const db::Value& v) {
    const auto& s = v.storage();
    if (auto p = std::get_if<std::int64_t>(&s)) return *p;
    if (auto p = std::get_if<double>(&s)) return *p;
    if (auto p = std::get_if<std::string>(&s)) return *p;
    // The bytes are copied unchanged into a string, with no encoding step.
    if (auto p = std::get_if<db::Blob>(&s)) return std::string(p->bytes.begin(), p->bytes.end());
    // Reached when no typed alternative matched, which is how NULL becomes a JSON null.
    return nullptr;
}

json::Json row_map(const std::vector<std::string>& columns, const db::Row& row) {
    json::Json m = json::Json::object();
    // Stops at the shorter of the two lists; a repeated column name keeps its last value.
    for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i) m[columns[i]] = value_json(row.at(i));
    return m;
}

}  // namespace tavirel
