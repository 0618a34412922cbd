#pragma once

#include <QString>
#include <exception>

namespace tavirel {

// What a person reads of an error that reached a window. Our own messages
// (errors marked UserMessage) stand as they are. The words of a library, of
// SQLite, of the system or of an internal check go to the log, also when
// they quote a Persian value, and the reader gets a Persian sentence for
// that kind of failure instead: memory, a full disk, a school file that is
// damaged, locked or of another layout, a file that cannot be read or
// written.
QString error_text(const std::exception& e);

// True when the text is written in Persian (it holds Arabic-script letters).
bool is_persian_text(const QString& text);

}  // namespace tavirel
