#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/sqlite_connection.h"

namespace tavirel {

// Named arguments of search(): column name and the value it must have, in
// the order given.
using SearchArgs = std::vector<std::pair<std::string, db::Value>>;

// The seven operations every entity repository offers on its table.
// (`delete` is spelt delete_ because the word is taken in C++.)
template <typename T>
class BaseRepository {
public:
    virtual ~BaseRepository() = default;
    // Stores the record as a new row; returns the new row's id.
    virtual int create(const T& entity) = 0;
    virtual void update(int entity_id, const T& updated_entity) = 0;
    virtual void delete_(int entity_id) = 0;
    virtual std::optional<T> get_by_id(int entity_id) = 0;
    virtual std::optional<T> get_by_name(const std::string& entity_name) = 0;
    virtual std::vector<T> get_all() = 0;
    virtual std::vector<T> search(const SearchArgs& kwargs) = 0;
};

// "SELECT * FROM <table> WHERE 1=1 AND <col> = ? ..." with its values, after
// checking every column name against the table's own columns, so that no
// caller's text reaches the SQL. Throws std::invalid_argument naming the
// unknown column.
struct SearchQuery {
    std::string sql;
    db::Params params;
};
SearchQuery build_search_query(db::Connection& conn, const std::string& table, const SearchArgs& kwargs);

// The column names of a table in stored order (empty for a missing table).
std::vector<std::string> table_columns(db::Connection& conn, const std::string& table);

// What a typed search may hold: control characters (a NUL would end the
// pattern and match every row) are dropped and the text is cut at
// max_search_length characters, so no pattern is too complex for SQLite.
inline constexpr int max_search_length = 200;
std::string clean_search_text(const std::string& text);

// "%" + the cleaned text + "%" for a typed search: a "%" or "_" in it keeps
// its LIKE meaning.
std::string contains_pattern(const std::string& text);

// The cleaned text with %, _ and the escape character itself escaped for a
// LIKE pattern used with ESCAPE '\', for a value read from a file: a name
// there is looked for as written, never as a pattern.
std::string escape_like(const std::string& text);

}  // namespace tavirel
