#include "repositories/support/repository_sql.h"

#include <algorithm>
#include <cctype>

#include "database/db.h"
#include "repositories/support/run_cache.h"

namespace tavirel::repo {

namespace {

// The cells change at every step of a run and are kept by the timetable
// repository itself; any other statement that reads them is not remembered.
bool reads_cells(const std::string& sql) {
    static const std::string word = "schedules";
    return std::search(sql.begin(), sql.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != sql.end();
}

// The remembered rows of a read during a run, else the file's.
template <typename Read>
std::vector<db::Row> through_cache(const char* kind, const std::string& sql, const db::Params& params,
                                   Read&& read) {
    auto* cache = RunCache::active();
    if (!cache || reads_cells(sql)) return read();
    const auto key = read_key(kind, sql, params);
    if (const auto* rows = cache->find(key)) return *rows;
    auto rows = read();
    cache->keep(key, rows);
    return rows;
}

}  // namespace

std::vector<db::Row> query_all(const std::string& sql, const db::Params& params) {
    return through_cache("all", sql, params, [&] { return db::get_connection()->query(sql, params); });
}

std::optional<db::Row> query_first(const std::string& sql, const db::Params& params) {
    auto rows = through_cache("first", sql, params, [&] {
        std::vector<db::Row> out;
        if (auto row = db::get_connection()->query_one(sql, params)) out.push_back(std::move(*row));
        return out;
    });
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

db::ExecResult write(const std::string& sql, const db::Params& params) {
    auto conn = db::get_connection();
    auto result = conn->execute(sql, params);
    conn->commit();
    return result;
}

std::vector<db::Row> keyword_search(const std::string& table, const SearchArgs& kwargs) {
    auto conn = db::get_connection();
    auto q = build_search_query(*conn, table, kwargs);
    return through_cache("all", q.sql, q.params, [&] { return conn->query(q.sql, q.params); });
}

}  // namespace tavirel::repo
