#include "repositories/support/repository_sql.h"

#include "database/db.h"

namespace tavirel::repo {

std::vector<db::Row> query_all(const std::string& sql, const db::Params& params) {
    return db::get_connection()->query(sql, params);
}

std::optional<db::Row> query_first(const std::string& sql, const db::Params& params) {
    return db::get_connection()->query_one(sql, params);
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
    return conn->query(q.sql, q.params);
}

}  // namespace tavirel::repo
