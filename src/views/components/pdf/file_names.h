#pragma once

#include <QString>

namespace tavirel {

// A file name built from user data, made safe to create anywhere: path
// separators and the characters Windows forbids become "_", control
// characters go, runs of dots shrink to one, trailing dots and blanks go,
// and a name Windows reserves (CON, NUL, COM1, ...) gets a leading "_".
// Persian text and everything else stays. An empty result becomes "_".
QString clean_file_name(const QString& name);

}  // namespace tavirel
