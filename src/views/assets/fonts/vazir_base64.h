#pragma once

#include <QString>

namespace tavirel {

// The shipped Vazir FD font file as one Base64 text (standard alphabet, "="
// padding, no line breaks), for pages that embed the font.
const QString& get_vazir_base_64();

}  // namespace tavirel
