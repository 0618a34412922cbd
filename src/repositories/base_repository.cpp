/*
 * Builds the parts of SQL that the repositories share: column-equality searches and the text of
 * LIKE patterns. Values travel as bound parameters, but names cannot be bound, so a column name is
 * matched against the table's real columns and the table's own spelling goes into the statement.
 * Typed text passes through clean_search_text before it becomes a pattern, with wildcards kept or
 * escaped depending on which function the caller picks.
 */
#include "repositories/base_repository.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace tavirel {

namespace {

// The size test comes first because std::equal reads b for as many characters as a has. The casts
// keep bytes above 127 from reaching tolower as negative numbers, which is undefined.
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The empty test must precede the look at s[0]. "Days" and "_x1" pass, "1x" and "a b" do not.
bool is_identifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

std::vector<std::string> table_columns(db::Connection& conn, const std::string& table) {
    if (!is_identifier(table)) throw std::invalid_argument("invalid table name: " + table);
    return conn.table_columns(table);
}

SearchQuery build_search_query(db::Connection& conn, const std::string& table, const SearchArgs& kwargs) {
    SearchQuery q;
    q.sql = "SELECT * FROM " + table + " WHERE 1=1";
    if (kwargs.empty()) return q;
    if (!is_identifier(table)) throw std::invalid_argument("invalid table name: " + table);
    const auto& cols = conn.table_columns(table);
    // Each argument adds one condition and one parameter, so the two stay in the same order.
    // {"ID", 3} on a column id gives " AND id = ?" with 3. A repeated name must satisfy both
    // values, and a null value matches no row, since "=" is not true for NULL in SQL.
    for (const auto& [name, value] : kwargs) {
        auto it =
            std::find_if(cols.begin(), cols.end(), [&](const std::string& c) { return same_name(c, name); });
        if (it == cols.end()) throw std::invalid_argument("no such column in " + table + ": " + name);
        q.sql += " AND " + *it + " = ?";
        q.params.push_back(value);
    }
    return q;
}

std::string clean_search_text(const std::string& text) {
    const QString in = QString::fromStdString(text);
    QString out;
    int kept = 0;
    // The limit counts kept characters, not UTF-16 units or dropped control characters, so a
    // letter outside the basic plane counts once although it fills two units.
    for (qsizetype i = 0; i < in.size() && kept < max_search_length; ++i) {
        const char32_t c = in[i].isHighSurrogate() && i + 1 < in.size() && in[i + 1].isLowSurrogate()
                               ? QChar::surrogateToUcs4(in[i], in[i + 1])
                               : in[i].unicode();
        const qsizetype width = c > 0xFFFF ? 2 : 1;
        if (QChar::category(c) != QChar::Other_Control) {
            out += in.mid(i, width);
            ++kept;
        }
        // Steps over the low half of a surrogate pair, which was copied together with the high
        // half.
        i += width - 1;
    }
    return out.toStdString();
}

// Empty text gives "%%", which matches any non-null text. Callers that want nothing found for
// input of control characters alone must test for it before calling.
std::string contains_pattern(const std::string& text) { return "%" + clean_search_text(text) + "%"; }

std::string escape_like(const std::string& raw) {
    // Cleaning comes before escaping, so the added backslashes do not count towards the limit and
    // the cut cannot split an escape pair. "a_50%" becomes "a\_50\%"; a caller that wants a
    // partial match adds its own outer wildcards.
    const std::string text = clean_search_text(raw);
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace tavirel
