#pragma once

#include <QString>

namespace tavirel {

// Tables of the lists: selection stays blue with white text without focus.
QString get_table_style();

}  // namespace tavirel
