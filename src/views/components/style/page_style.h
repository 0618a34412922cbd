#pragma once

#include <QString>

namespace tavirel {

// The school definition form.
QString get_page_style();

}  // namespace tavirel
