#pragma once

#include <QString>
#include <string>
#include <string_view>

// What text the program stores may hold. A NUL is no character anyone
// meant (it comes from a paste or a workbook's escape) and ends the text
// for every reader but SQLite's own, so a school file holding one could
// not be restored: it is dropped, the rest of the text kept whole on both
// sides of it. The write layer, the restore and the places text comes in
// from a person or a file all use these.
namespace tavirel::db {

bool holds_nul(std::string_view text);
std::string stored_text(std::string_view text);
QString stored_text(const QString& text);

}  // namespace tavirel::db
