/*
 * Keeps the seat-numbering settings as JSON text, with the row of the greatest id counting as the
 * current one for both save and load.
 */
#include "repositories/exam/seat_assignment/seat_assignment_config_repository.h"

#include "database/db.h"

namespace tavirel {

void SeatAssignmentConfigRepository::save(const SeatAssignmentConfig& config) {
    const std::string table = TABLE_NAME;
    // Turned into text before the connection is used, so settings that cannot be converted throw
    // while the table is still untouched.
    const auto text = json::dump(config.to_document());
    auto conn = db::get_connection();
    // Overwrites the newest row and renews its created_at; older rows, if there are any, stay as
    // they are.
    if (auto newest = conn->query_one("SELECT id FROM " + table + " ORDER BY id DESC LIMIT 1"))
        conn->execute("UPDATE " + table + " SET config_json = ?, created_at = CURRENT_TIMESTAMP WHERE id = ?",
                      {text, newest->at(0)});
    else
        conn->execute("INSERT INTO " + table + " (config_json) VALUES (?)", {text});
    conn->commit();
}

std::optional<SeatAssignmentConfig> SeatAssignmentConfigRepository::load() {
    std::optional<db::Row> row;
    {
        // The handle lives only in this block and is given up before the parsing below, which can
        // throw.
        auto conn = db::get_connection();
        row = conn->query_one(std::string("SELECT config_json FROM ") + TABLE_NAME +
                              " ORDER BY id DESC LIMIT 1");
    }
    if (!row) return std::nullopt;
    return SeatAssignmentConfig::from_document(json::Json::parse(row->text_at(0).value_or("")));
}

void SeatAssignmentConfigRepository::delete_all() {
    auto conn = db::get_connection();
    conn->execute(std::string("DELETE FROM ") + TABLE_NAME);
    conn->commit();
}

}  // namespace tavirel
