/*
 * Detects and strips NUL characters, in byte strings and in Qt strings.
 */
#include "database/stored_text.h"

#include <algorithm>

namespace tavirel::db {

bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

std::string stored_text(std::string_view text) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), '\0'), out.end());
    return out;
}

QString stored_text(const QString& text) {
    // Text without a NUL returns as it is, sharing its data with the argument.
    if (!text.contains(QChar(u'\0'))) return text;
    QString out = text;
    out.remove(QChar(u'\0'));
    return out;
}

}  // namespace tavirel::db
