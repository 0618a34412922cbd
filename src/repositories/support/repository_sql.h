#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/sqlite_connection.h"
#include "repositories/base_repository.h"

// The one-statement shapes that the repositories share. Each takes a
// connection to the current school file (a lease of the open one inside an
// OperationScope) and lets it go before returning, so a switch of school
// takes effect at the next call; a failure reaches the caller with nothing
// of the write committed. During a RunCache the reads answer from memory.
namespace tavirel::repo {

std::vector<db::Row> query_all(const std::string& sql, const db::Params& params = {});
std::optional<db::Row> query_first(const std::string& sql, const db::Params& params = {});
// Runs a statement that changes rows and commits it.
db::ExecResult write(const std::string& sql, const db::Params& params = {});
// "SELECT * FROM <table> WHERE 1=1 AND <col> = ? ...", the column names
// checked against the table first.
std::vector<db::Row> keyword_search(const std::string& table, const SearchArgs& kwargs);

template <typename T>
std::vector<T> records(const std::vector<db::Row>& rows) {
    std::vector<T> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(T::from_row(r));
    return out;
}

template <typename T>
std::optional<T> record(const std::optional<db::Row>& row) {
    if (!row) return std::nullopt;
    return T::from_row(*row);
}

}  // namespace tavirel::repo
