/*
 * Reduces a loosely written name to a comparable form, then finds a row whose name contains it;
 * the lookup expects text that the first step has already normalised.
 */
#include "repositories/support/fuzzy_name.h"

#include <QString>

#include "repositories/base_repository.h"
#include "repositories/support/repository_sql.h"

namespace tavirel::repo {

std::string normalize_fuzzy_name(const std::string& text) {
    QString s = QString::fromStdString(text);
    // Removed before the white space is simplified, so the two blanks left around a removed word
    // become one.
    s.remove(QStringLiteral("دوره"));
    // Line breaks and tabs become spaces first; other control characters go.
    return clean_search_text(s.simplified().toStdString());
}

std::optional<db::Row> fuzzy_name_lookup(const std::string& table, const std::string& normalized) {
    if (normalized.empty()) return std::nullopt;
    return query_first("SELECT * FROM " + table + " WHERE name LIKE ? ESCAPE '\\'",
                       {"%" + escape_like(normalized) + "%"});
}

}  // namespace tavirel::repo
