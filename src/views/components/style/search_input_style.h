#pragma once

#include <QString>

namespace tavirel {

// Search boxes above the lists.
QString search_input_style();

}  // namespace tavirel
