#include "database/database_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>

#include "database/schema.h"
#include "database/sqlite_connection.h"
#include "database/stored_text.h"

namespace tavirel::db {

namespace {

struct HandleCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

Handle open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Handle db(raw);
    if (rc != SQLITE_OK) throw DatabaseError(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

Handle open_read_only(const std::string& path) { return open(path, SQLITE_OPEN_READONLY); }

// How long a copy waits, in all, for writers that hold the file.
constexpr auto kCopyPatience = std::chrono::seconds(20);

}  // namespace

bool is_sqlite_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[16] = {};
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    return whole && std::memcmp(head, "SQLite format 3", 16) == 0;
}

std::string file_stamp(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* side : {"-journal", "-wal"})
        if (fs::exists(path + side, ec)) return {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    unsigned char head[100] = {};
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    // Only a file kept with a rollback journal counts its changes in its
    // header.
    if (!whole || std::memcmp(head, "SQLite format 3", 16) != 0 || head[18] != 1 || head[19] != 1) return {};
    const std::uint32_t changes = (std::uint32_t{head[24]} << 24) | (std::uint32_t{head[25]} << 16) |
                                  (std::uint32_t{head[26]} << 8) | std::uint32_t{head[27]};
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    const auto changed = fs::last_write_time(path, ec);
    if (ec) return {};
    return std::to_string(changes) + ":" + std::to_string(size) + ":" +
           std::to_string(changed.time_since_epoch().count());
}

void copy_database(const std::string& from, const std::string& to) {
    // Read-write, so that a journal left by a cut-short write is played back
    // before the pages are read; never created.
    Handle source = open(from, SQLITE_OPEN_READWRITE);
    Handle target = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) throw DatabaseError(sqlite3_errmsg(target.get()), sqlite3_errcode(target.get()));
    const auto give_up = std::chrono::steady_clock::now() + kCopyPatience;
    int rc = SQLITE_OK;
    // All pages in one step: the source stays read-locked for the whole
    // copy, so no commit can land between two of its pages.
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (std::chrono::steady_clock::now() > give_up) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errstr(rc), rc);
    const int end = sqlite3_errcode(target.get());
    if (end != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(target.get()), end);
}

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The first column of every row of `sql`, the texts of `bound` given to
// its parameters in order.
std::vector<std::string> column_texts(sqlite3* db, const char* sql, const std::vector<std::string>& bound) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_errcode(db));
    for (std::size_t i = 0; i < bound.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), bound[i].c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> out;
    int rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db), rc);
    return out;
}

std::vector<std::string> column_texts(sqlite3* db, const char* sql, const std::string& bound) {
    return column_texts(db, sql, std::vector<std::string>{bound});
}

std::vector<std::string> column_texts(sqlite3* db, const char* sql) {
    return column_texts(db, sql, std::vector<std::string>{});
}

std::vector<std::string> columns_of(sqlite3* db, const std::string& table) {
    return column_texts(db, "SELECT name FROM pragma_table_info(?)", table);
}

void run(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

// The computed columns of the file's tables ("Students.junk"), read from
// its layout alone. A virtual table of a module this SQLite lacks cannot be
// asked and has no stored columns to compute.
std::vector<std::string> computed_columns(sqlite3* db) {
    std::vector<std::string> tables;
    try {
        tables = column_texts(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    } catch (const DatabaseError&) {
        return {};  // the check says what is wrong
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_xinfo(?) WHERE hidden IN (2, 3)", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return {};
    std::vector<std::string> out;
    for (const auto& table : tables) {
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.push_back(table + "." + (name ? name : ""));
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return out;
}

// What the program writes in a column: its ids, whole numbers, numbers or
// text; and, where the column may be empty, nothing.
enum class Kind { id, integer, number, text };

// The kind of a column of the program's layout, by its declared type.
Kind kind_of(const std::string& type, bool primary_key) {
    std::string t;
    for (const char c : type) t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t.find("INT") != std::string::npos) return primary_key ? Kind::id : Kind::integer;
    if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos ||
        t.find("TEXT") != std::string::npos)
        return Kind::text;
    if (t == "REAL") return Kind::number;
    // Flags are written from booleans as 0 and 1; times as SQLite's
    // CURRENT_TIMESTAMP writes them, as text.
    if (t == "BOOLEAN") return Kind::integer;
    if (t == "DATETIME") return Kind::text;
    throw std::logic_error("no kind of value for a column of type " + type);
}

// Columns by table, in lower case, as a new school file has them, with
// the kind of value each holds.
struct Layout {
    std::map<std::string, std::vector<std::string>> columns;
    std::map<std::string, std::map<std::string, Kind>> kinds;
};

const Layout& program_layout() {
    static const Layout layout = [] {
        Handle db = open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        for (const auto& t : schema::tables()) run(db.get(), t.create_sql);
        Layout l;
        for (const auto& t : schema::tables()) {
            for (const auto& line : column_texts(
                     db.get(), "SELECT name || '|' || type || '|' || pk FROM pragma_table_info(?)", t.name)) {
                const auto first = line.find('|'), last = line.rfind('|');
                const std::string name = lower(line.substr(0, first));
                l.columns[t.name].push_back(name);
                l.kinds[t.name][name] =
                    kind_of(line.substr(first + 1, last - first - 1), line.substr(last + 1) != "0");
            }
        }
        return l;
    }();
    return layout;
}

// Whether the index `name` of the file is one the program makes: on the
// same table and column, in the same order and collation, neither unique
// nor partial. Names are compared without regard to case, as SQLite
// matches them, and the statement's wording is not compared at all.
bool is_program_index(sqlite3* db, const std::string& name) {
    const schema::Index* ours = nullptr;
    for (const auto& i : schema::indexes())
        if (lower(i.name) == lower(name)) ours = &i;
    if (!ours) return false;
    const auto table =
        column_texts(db, "SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?", name);
    if (table.size() != 1 || lower(table.front()) != lower(ours->table)) return false;
    const auto keys =
        column_texts(db,
                     "SELECT lower(coalesce(name, '')) || '|' || desc || '|' || upper(coalesce(coll, '')) "
                     "FROM pragma_index_xinfo(?) WHERE key = 1",
                     name);
    if (keys != std::vector<std::string>{lower(ours->column) + "|0|BINARY"}) return false;
    const auto kind = column_texts(
        db, "SELECT \"unique\" || '|' || partial FROM pragma_index_list(?) WHERE name = ? COLLATE NOCASE",
        std::vector<std::string>{table.front(), name});
    return kind == std::vector<std::string>{"0|0"};
}

bool added_at_start(const std::string& table, const std::string& column) {
    for (const auto& c : schema::columns_added_at_start())
        if (c.table == table && lower(c.name) == column) return true;
    return false;
}

}  // namespace

std::optional<FileProblem> database_file_problem(const std::string& path) {
    const auto problem = [](int code, std::string detail) {
        FileProblem p;
        p.not_a_database = (code & 0xff) == SQLITE_NOTADB;
        p.detail = std::move(detail);
        return p;
    };
    try {
        Handle db = open_read_only(path);
        if (auto computed = computed_columns(db.get()); !computed.empty()) {
            FileProblem p;
            p.computed_columns = std::move(computed);
            p.detail = "computed columns";
            return p;
        }
        // Asked by SQLite for each collation the file names that it lacks;
        // the statement that needs one then fails.
        std::vector<std::string> lacked;
        sqlite3_collation_needed(db.get(), &lacked, [](void* out, sqlite3*, int, const char* name) {
            auto& names = *static_cast<std::vector<std::string>*>(out);
            if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
        });
        const auto with_collations = [&](FileProblem p) {
            p.unknown_collations = lacked;
            return p;
        };
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc != SQLITE_OK)
            return with_collations(problem(sqlite3_errcode(db.get()), sqlite3_errmsg(db.get())));
        std::string found;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string line = text ? text : "";
            if (line == "ok") continue;
            if (!found.empty()) found += "; ";
            found += line;
        }
        const int code = found.empty() ? sqlite3_errcode(db.get()) : SQLITE_CORRUPT;
        if (rc != SQLITE_DONE && found.empty()) found = sqlite3_errmsg(db.get());
        sqlite3_finalize(stmt);
        if (found.empty()) return std::nullopt;
        return with_collations(problem(code, found));
    } catch (const DatabaseError& e) {
        return problem(e.code(), e.what());
    }
}

SchoolFileShortfall school_file_shortfall(const std::string& path) {
    const Layout& layout = program_layout();
    Handle db = open_read_only(path);
    SchoolFileShortfall out;
    std::set<std::string> tables;
    for (const auto& name : column_texts(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'"))
        tables.insert(lower(name));
    const auto& later = schema::tables_added_at_start();
    for (const auto& t : schema::tables()) {
        if (!tables.count(lower(t.name))) {
            if (std::find(later.begin(), later.end(), t.name) == later.end())
                out.missing_tables.push_back(t.name);
            continue;
        }
        std::set<std::string> has;
        for (const auto& c : columns_of(db.get(), t.name)) has.insert(lower(c));
        for (const auto& c : layout.columns.at(t.name))
            if (!has.count(c) && !added_at_start(t.name, c)) out.missing_columns.push_back(t.name + "." + c);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(
            db.get(), "SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'view', 'index')",
            -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db.get()), sqlite3_errcode(db.get()));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int col) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return std::string(t ? t : "");
        };
        const std::string type = text(0), name = text(1);
        if (type == "index") {
            // The indexes SQLite makes for a table's own constraints have no statement.
            if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) continue;
            if (is_program_index(db.get(), name)) continue;
        }
        out.foreign_objects.push_back(type + " " + name);
    }
    sqlite3_finalize(stmt);
    return out;
}

namespace {

// The file as an SQLite URI, so that it can be attached read-only.
std::string file_uri(const std::string& path) {
    std::string p = path;
    const bool drive = p.size() >= 2 && p[1] == ':';
    if (drive) std::replace(p.begin(), p.end(), '\\', '/');
    std::string out = drive ? "file:///" : p.rfind('/', 0) == 0 ? "file://" : "file:";
    static const char* hex = "0123456789ABCDEF";
    for (const unsigned char c : p) {
        if (std::isalnum(c) || std::strchr("-._~/:", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?mode=ro";
}

std::string quoted_name(const std::string& name) { return '"' + name + '"'; }

RowRefused::Reason refusal_reason(int extended_code) {
    switch (extended_code) {
        case SQLITE_CONSTRAINT_NOTNULL:
            return RowRefused::Reason::missing_value;
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return RowRefused::Reason::duplicate;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return RowRefused::Reason::missing_reference;
        case SQLITE_MISMATCH:
            return RowRefused::Reason::not_an_id;
        default:
            return RowRefused::Reason::other;
    }
}

// A row's own fault, as opposed to a file that cannot be read or written.
bool refuses_row(int extended_code) {
    const int primary = extended_code & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH;
}

std::int64_t single_integer(sqlite3* db, const std::string& sql, const std::string& bound = {}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    if (!bound.empty()) sqlite3_bind_text(stmt, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
    std::int64_t value = 0;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    return value;
}

// What bytes are as text: UTF-8 as the program writes it; UTF-8 holding a
// NUL, which the program stores dropped (stored_text.h); or no UTF-8.
enum class TextBytes { text, text_with_nul, not_text };

TextBytes text_bytes(const unsigned char* s, std::size_t n) {
    bool nul = false;
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            if (c == 0) nul = true;
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t code = 0, least = 0;
        if ((c & 0xe0) == 0xc0) {
            len = 2, code = c & 0x1f, least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            len = 3, code = c & 0x0f, least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            len = 4, code = c & 0x07, least = 0x10000;
        } else {
            return TextBytes::not_text;
        }
        if (n - i < len) return TextBytes::not_text;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return TextBytes::not_text;
            code = (code << 6) | (s[i + k] & 0x3f);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return TextBytes::not_text;
        i += len;
    }
    return nul ? TextBytes::text_with_nul : TextBytes::text;
}

// Reals past this are not whole numbers that SQLite keeps exactly.
constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

// The number a value is, or a text reads as by the rules a number
// column's affinity follows when the copy stores it there; none for
// bytes, or a text that is no number.
std::optional<std::variant<std::int64_t, double>> number_of(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return sqlite3_value_int64(v);
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)> copy(sqlite3_value_dup(v),
                                                                          sqlite3_value_free);
            if (!copy) return std::nullopt;
            const int type = sqlite3_value_numeric_type(copy.get());
            if (type == SQLITE_INTEGER) return sqlite3_value_int64(copy.get());
            if (type == SQLITE_FLOAT) return sqlite3_value_double(copy.get());
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> whole_number_of(sqlite3_value* v) {
    const auto n = number_of(v);
    if (!n) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&*n)) return *i;
    const double d = std::get<double>(*n);
    if (!std::isfinite(d) || std::fabs(d) > kLargestExactWhole || d != std::floor(d)) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

using Reason = RowRefused::Reason;

// Why a value is not what the program writes in a column of this kind;
// none when it is, or when its meaning is plain and the copy brings in what
// it means (`to_store` then set where the copy is to be turned into stored
// text once the table is in). An empty value is left to the table, which
// says where one is needed.
std::optional<Reason> refusal(Kind kind, sqlite3_value* v, bool& to_store) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return std::nullopt;
    switch (kind) {
        case Kind::text: {
            if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;  // a number's digits
            const auto* bytes = static_cast<const unsigned char*>(
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                    : sqlite3_value_blob(v));
            const TextBytes text = text_bytes(bytes, static_cast<std::size_t>(sqlite3_value_bytes(v)));
            if (text == TextBytes::not_text) return Reason::not_text;
            to_store = type == SQLITE_BLOB || text == TextBytes::text_with_nul;
            return std::nullopt;
        }
        case Kind::number: {
            const auto n = number_of(v);
            if (!n) return Reason::not_a_number;
            if (const auto* d = std::get_if<double>(&*n); d && !std::isfinite(*d))
                return Reason::not_a_number;
            return std::nullopt;
        }
        case Kind::integer:
            if (type == SQLITE_INTEGER) return std::nullopt;
            return whole_number_of(v) ? std::nullopt : std::optional(Reason::not_an_integer);
        case Kind::id:  // looked at whole, once the table is in
            break;
    }
    return std::nullopt;
}

// The check of the rows a copy takes: for each table, in the order the
// copies name them, the program's name for it and the columns given to
// the check with their kinds; and the first value refused.
struct RowCheck {
    struct Column {
        std::string name;
        Kind kind;
        // A text column's value of bytes or with a NUL was let through, to
        // be turned into the text the program stores once the table is in.
        bool to_store = false;
    };
    struct Refused {
        std::string table, column;
        Reason reason;
    };
    std::vector<std::pair<std::string, std::vector<Column>>> tables;
    std::optional<Refused> refused;
};

// The SQL function row_fits(table, value, ...): true when every value of
// the row is of its column's kind; else it fails and notes the first one
// that is not.
void row_fits(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto& check = *static_cast<RowCheck*>(sqlite3_user_data(context));
    auto& [table, columns] = check.tables[static_cast<std::size_t>(sqlite3_value_int(argv[0]))];
    for (int i = 1; i < argc; ++i) {
        auto& column = columns[static_cast<std::size_t>(i - 1)];
        // What nearly every value is, first.
        const int type = sqlite3_value_type(argv[i]);
        if (type == SQLITE_NULL || (type == SQLITE_INTEGER && column.kind != Kind::text)) continue;
        bool to_store = false;
        if (const auto why = refusal(column.kind, argv[i], to_store)) {
            check.refused = RowCheck::Refused{table, column.name, *why};
            sqlite3_result_error(context, "a value the program never writes in its column", -1);
            return;
        }
        if (to_store) column.to_store = true;
    }
    sqlite3_result_int(context, 1);
}

// A value's bytes, as stored (a text's or a blob's).
std::string_view bytes_of(sqlite3_value* v) {
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// Whether a value of a text column is not yet as the program stores text
// and yet plainly text: UTF-8 stored as bytes, or holding a NUL. Bytes
// that are no UTF-8 are none of this.
bool needs_storing(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
    const std::string_view bytes = bytes_of(v);
    if (type == SQLITE_TEXT && !holds_nul(bytes)) return false;
    return text_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) !=
           TextBytes::not_text;
}

// The SQL functions needs_storing(value, ...), true when one of its values
// needs storing, and stored_text(value): the write layer's own rule.
void needs_storing_function(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (needs_storing(argv[i])) return sqlite3_result_int(context, 1);
    sqlite3_result_int(context, 0);
}

void stored_text_function(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const std::string text = stored_text(bytes_of(argv[0]));
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void add_text_functions(sqlite3* db) {
    if (sqlite3_create_function_v2(db, "needs_storing", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   needs_storing_function, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "stored_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   stored_text_function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

// The columns of each index of the table that allows one row per value,
// in lower case; an index of expressions or of some rows only is not one
// the program makes, and is left to refuse what it refuses.
std::vector<std::vector<std::string>> unique_keys(sqlite3* db, const std::string& table) {
    std::vector<std::vector<std::string>> keys;
    for (const auto& index : column_texts(
             db, "SELECT name FROM pragma_index_list(?, 'main') WHERE \"unique\" = 1 AND partial = 0",
             table)) {
        std::vector<std::string> key;
        bool plain = true;
        for (const auto& column : column_texts(
                 db, "SELECT coalesce(name, '') FROM pragma_index_info(?, 'main') ORDER BY seqno", index)) {
            if (column.empty()) plain = false;
            key.push_back(lower(column));
        }
        if (plain && !key.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

// Stores the texts of `columns` (lower case) of the table as the write
// layer does. Where that makes rows equal on a key that allows one, one
// stands, the one whose key was stored so already where there is one,
// else the last written; the others are left out. Returns their number.
int store_table_texts(sqlite3* db, const std::string& table, const std::vector<std::string>& columns) {
    const auto is_stored_column = [&](const std::string& c) {
        return std::find(columns.begin(), columns.end(), c) != columns.end();
    };
    const std::string t = "main." + quoted_name(table);
    const auto as_stored_value = [](const std::string& q) {
        return "CASE WHEN needs_storing(" + q + ") THEN stored_text(" + q + ") ELSE " + q + " END";
    };
    int left_out = 0;
    for (const auto& key : unique_keys(db, table)) {
        std::string cleaned, as_stored, present;
        for (const auto& c : key) {
            const std::string q = quoted_name(c);
            if (!cleaned.empty()) cleaned += ", ", present += " AND ";
            present += q + " IS NOT NULL";
            if (!is_stored_column(c)) {
                cleaned += q;
                continue;
            }
            cleaned += as_stored_value(q);
            as_stored += (as_stored.empty() ? "" : ", ") + q;
        }
        if (as_stored.empty()) continue;
        // Rows that leave a key empty are never equal on it.
        run(db, "DELETE FROM " + t + " WHERE rowid IN (SELECT r FROM (SELECT rowid AS r, row_number() OVER " +
                    "(PARTITION BY " + cleaned + " ORDER BY needs_storing(" + as_stored +
                    "), rowid DESC) AS n FROM " + t + " WHERE " + present + ") WHERE n > 1)");
        left_out += sqlite3_changes(db);
    }
    std::string set, where;
    for (const auto& c : columns) {
        const std::string q = quoted_name(c);
        if (!set.empty()) set += ", ", where += ", ";
        set += q + " = " + as_stored_value(q);
        where += q;
    }
    run(db, "UPDATE " + t + " SET " + set + " WHERE needs_storing(" + where + ")");
    return left_out;
}

// The students' phone fields among `theirs`, the (lower case) names of the
// columns a file's Students has.
std::vector<std::string> phone_fields(const std::set<std::string>& theirs) {
    std::vector<std::string> out;
    for (const auto& c : schema::student_phone_columns())
        if (theirs.count(c)) out.push_back(c);
    return out;
}

// Whether a value holds the left-to-right mark, as SQL over `field`.
std::string holds_mark(const std::string& field) {
    return "instr(" + quoted_name(field) + ", char(8206)) > 0";
}

// Takes the left-to-right marks out of `fields` of main.Students, writing
// only the values that hold one.
void take_out_phone_marks(sqlite3* db, const std::vector<std::string>& fields) {
    for (const auto& f : fields)
        run(db, "UPDATE main.Students SET " + quoted_name(f) + " = replace(" + quoted_name(f) +
                    ", char(8206), '') WHERE " + holds_mark(f));
}

void remove_file_and_journal(const std::string& path) {
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
}

void copy_rows(sqlite3* db, const std::string& from, std::vector<RowsLeftOut>& left_out) {
    sqlite3_stmt* attach = nullptr;
    if (sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS archive", -1, &attach, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    const std::string uri = file_uri(from);
    sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));

    std::set<std::string> has_table;
    for (const auto& name : column_texts(db, "SELECT name FROM archive.sqlite_master WHERE type = 'table'"))
        has_table.insert(lower(name));
    // References are checked once every table is in, so that the order of
    // the copies does not matter.
    run(db, "PRAGMA foreign_keys = OFF");
    RowCheck check;
    if (sqlite3_create_function_v2(db, "row_fits", -1, SQLITE_UTF8, &check, row_fits, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    add_text_functions(db);
    // Written once and then moved with the folder it lies in, as the other
    // files unpacked beside it are, and never synced alone.
    run(db, "PRAGMA synchronous = OFF");
    run(db, "BEGIN");
    for (const auto& t : schema::tables()) run(db, t.create_sql);
    for (const auto& t : schema::tables()) {
        if (!has_table.count(lower(t.name))) continue;
        std::set<std::string> theirs;
        for (const auto& c : column_texts(db, "SELECT name FROM pragma_table_info(?, 'archive')",
                                          std::vector<std::string>{t.name}))
            theirs.insert(lower(c));
        const auto& kinds = program_layout().kinds.at(t.name);
        std::vector<RowCheck::Column> checked;
        std::string columns;
        for (const auto& c : program_layout().columns.at(t.name)) {
            if (!theirs.count(c)) continue;
            if (!columns.empty()) columns += ", ";
            columns += quoted_name(c);
            const Kind kind = kinds.at(c);
            // A table's own ids are looked at whole once it is in.
            if (kind != Kind::id) checked.push_back({c, kind});
        }
        if (columns.empty()) continue;
        std::string fits = "row_fits(" + std::to_string(check.tables.size());
        for (const auto& c : checked) fits += ", " + quoted_name(c.name);
        fits += ")";
        check.tables.emplace_back(t.name, std::move(checked));
        // The table itself, never an index of the archive, which may not
        // agree with it.
        const std::string copy = "INSERT INTO main." + quoted_name(t.name) + " (" + columns + ") SELECT " +
                                 columns + " FROM archive." + quoted_name(t.name) + " NOT INDEXED WHERE " +
                                 fits;
        const auto refuse = [&] {
            const int code = sqlite3_extended_errcode(db);
            if (const auto& r = check.refused)
                throw RowRefused(r->table, r->reason, sqlite3_errmsg(db), SQLITE_CONSTRAINT, r->column);
            // Only a table's own id refuses a value of another type.
            if (refuses_row(code))
                throw RowRefused(t.name, refusal_reason(code), sqlite3_errmsg(db), code,
                                 (code & 0xff) == SQLITE_MISMATCH ? "id" : "");
            throw DatabaseError(sqlite3_errmsg(db), code);
        };
        if (sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) refuse();
        // The program never stores bytes or a NUL in a text column, and a
        // text looked up (a national code) never finds them: the check let
        // through only bytes that are text, which come in as the text the
        // program would store, as the start brings a file it opens.
        std::vector<std::string> to_store;
        for (const auto& c : check.tables.back().second)
            if (c.to_store) to_store.push_back(c.name);
        if (!to_store.empty()) {
            try {
                if (const int out = store_table_texts(db, t.name, to_store))
                    left_out.push_back({t.name, out});
            } catch (const DatabaseError&) {
                refuse();
            }
        }
        if (t.name == "Students") take_out_phone_marks(db, phone_fields(theirs));
        // The lowest id from the table's order of ids; the highest are
        // those its sequence gave, below.
        if (theirs.count("id") &&
            single_integer(db, "SELECT coalesce(min(id), 1) FROM main." + quoted_name(t.name)) < 1)
            throw RowRefused(t.name, Reason::not_an_id, "an id below 1", SQLITE_CONSTRAINT, "id");
    }
    for (const auto& i : schema::indexes()) run(db, i.create_sql);

    // Ids are never given twice, also those of rows deleted before the backup.
    if (has_table.count("sqlite_sequence")) {
        for (const auto& t : schema::tables()) {
            if (t.create_sql.find("AUTOINCREMENT") == std::string::npos) continue;
            const std::int64_t given =
                single_integer(db,
                               "SELECT coalesce(max(seq), 0) FROM archive.sqlite_sequence "
                               "WHERE name = ? COLLATE NOCASE AND typeof(seq) = 'integer'",
                               t.name);
            if (given <= 0) continue;
            for (const char* sql : {"INSERT INTO main.sqlite_sequence (name, seq) SELECT ?1, ?2 "
                                    "WHERE NOT EXISTS (SELECT 1 FROM main.sqlite_sequence WHERE name = ?1)",
                                    "UPDATE main.sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"}) {
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
                    throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
                sqlite3_bind_text(stmt, 1, t.name.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(stmt, 2, given);
                const int rc = sqlite3_step(stmt);
                sqlite3_finalize(stmt);
                if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
            }
        }
    }
    // A copied id past the archive's sequence has raised it here already.
    const auto crowded = column_texts(
        db, ("SELECT name FROM main.sqlite_sequence WHERE seq > " + std::to_string(kHighestId)).c_str());
    if (!crowded.empty())
        throw RowRefused(crowded.front(), RowRefused::Reason::no_room_for_ids,
                         "ids of " + crowded.front() + " pass the highest id", SQLITE_FULL, "id");
    run(db,
        "PRAGMA main.user_version = " + std::to_string(single_integer(db, "PRAGMA archive.user_version")));
    const auto dangling = column_texts(db, "PRAGMA main.foreign_key_check");
    if (!dangling.empty()) {
        std::string table = dangling.front();
        for (const auto& t : schema::tables())
            if (lower(t.name) == lower(table)) table = t.name;
        throw RowRefused(table, RowRefused::Reason::missing_reference,
                         "FOREIGN KEY constraint failed in " + table, SQLITE_CONSTRAINT_FOREIGNKEY);
    }
    run(db, "COMMIT");
    run(db, "DETACH DATABASE archive");
}

}  // namespace

std::vector<RowsLeftOut> rebuild_school_file(const std::string& from, const std::string& to) {
    remove_file_and_journal(to);
    std::vector<RowsLeftOut> left_out;
    try {
        Handle db = open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
        copy_rows(db.get(), from, left_out);
    } catch (...) {
        remove_file_and_journal(to);
        throw;
    }
    return left_out;
}

TextsStored store_texts(Connection& conn) {
    sqlite3* db = conn.handle();
    add_text_functions(db);
    // A look over every text first: a file with nothing to store is only
    // read.
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const auto& t : schema::tables()) {
        std::set<std::string> theirs;
        for (const auto& c : columns_of(db, t.name)) theirs.insert(lower(c));
        const auto& kinds = program_layout().kinds.at(t.name);
        std::vector<std::string> texts;
        std::string listed;
        for (const auto& c : program_layout().columns.at(t.name)) {
            if (kinds.at(c) != Kind::text || !theirs.count(c)) continue;
            texts.push_back(c);
            listed += (listed.empty() ? "" : ", ") + quoted_name(c);
        }
        if (texts.empty()) continue;
        if (single_integer(db, "SELECT EXISTS (SELECT 1 FROM main." + quoted_name(t.name) +
                                   " WHERE needs_storing(" + listed + "))"))
            found.emplace_back(t.name, std::move(texts));
    }
    TextsStored done;
    if (found.empty()) return done;
    // No table whose rows may be left out is another's parent, and a
    // reference that a value held before is not the start's to judge.
    run(db, "PRAGMA foreign_keys = OFF");
    try {
        run(db, "BEGIN IMMEDIATE");
        for (const auto& [table, texts] : found)
            if (const int out = store_table_texts(db, table, texts)) done.left_out.push_back({table, out});
        run(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        throw;
    }
    run(db, "PRAGMA foreign_keys = ON");
    done.tables.reserve(found.size());
    for (const auto& f : found) done.tables.push_back(f.first);
    return done;
}

bool drop_phone_marks(Connection& conn) {
    sqlite3* db = conn.handle();
    std::set<std::string> theirs;
    for (const auto& c : columns_of(db, "Students")) theirs.insert(lower(c));
    const auto fields = phone_fields(theirs);
    std::string any;
    for (const auto& f : fields) any += (any.empty() ? "" : " OR ") + holds_mark(f);
    if (any.empty() || !single_integer(db, "SELECT EXISTS (SELECT 1 FROM main.Students WHERE " + any + ")"))
        return false;
    try {
        run(db, "BEGIN IMMEDIATE");
        take_out_phone_marks(db, fields);
        run(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

std::vector<std::string> read_only_texts(const std::string& path, const std::string& sql) {
    std::vector<std::string> out;
    try {
        Handle db = open_read_only(path);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return {};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out.emplace_back(text ? text : "");
        }
        sqlite3_finalize(stmt);
    } catch (const DatabaseError&) {
        return {};
    }
    return out;
}

}  // namespace tavirel::db
