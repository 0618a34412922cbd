/*
 * Dumps nine fixed tables from the database into one JSON file. Rows are read through a single
 * connection and turned into objects keyed by column name, with each cell converted by its stored
 * type. The whole document is built in memory before the output is opened, so a failed query or
 * conversion leaves an existing file as it was.
 */
#include "logic/scheduler/extract_real_data.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <variant>

#include "database/db.h"
#include "models/support/json_writer.h"

namespace tavirel::scheduler {

namespace {

constexpr std::array<const char*, 9> kTables = {"School",      "Stages",   "Grades", "Majors",  "Classrooms",
                                                "StudyMajors", "Subjects", "Days",   "Teachers"};

json::Json value_json(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> json::Json {
            using T = std::decay_t<decltype(v)>;
            // An empty database value becomes JSON null, while a single blob cell ends the whole
            // export with an exception.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, db::Blob>)
                throw std::runtime_error("a binary value cannot be written as JSON");
            else
                return v;
        },
        value.storage());
}

}  // namespace

void extract_real_data(const std::string& output_file) {
    json::Json data = json::Json::object();
    for (const char* table : kTables) data[table] = json::Json::array();
    {
        db::ConnectionPtr conn = db::get_connection();
        for (const char* table : kTables) {
            // The table names are our own constants, never a caller's text.
            const db::ExecResult result = conn->execute(std::string("SELECT * FROM ") + table);
            json::Json& rows = data[table];
            for (const auto& row : result.rows) {
                json::Json item = json::Json::object();
                // Stops at the shorter of the two: with 5 column names and 3 values the object
                // gets 3 keys.
                for (std::size_t i = 0; i < result.columns.size() && i < row.size(); ++i)
                    item[result.columns[i]] = value_json(row[i]);
                rows.push_back(std::move(item));
            }
        }
        conn->close();
    }
    // Text mode: the platform's own line breaks.
    std::ofstream out(std::filesystem::path(reinterpret_cast<const char8_t*>(output_file.c_str())),
                      std::ios::out | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + output_file);
    out << json::dump(data, 4);
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // late, such as on a full disk.
    out.close();
    if (out.fail()) throw std::runtime_error("cannot write " + output_file);
    std::cout << "✅ داده\u200cهای واقعی در فایل " << output_file << " ذخیره شدند." << std::endl;
}

}  // namespace tavirel::scheduler
