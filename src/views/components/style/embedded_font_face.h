#pragma once

#include <QString>

namespace tavirel {

// The font-face rule of printed pages: the shipped font, embedded as a data
// URL, under the family name "IRANSans". `extra` holds further descriptors,
// each ending in ";" and a line break.
QString embedded_font_face(const QString& extra = {});

}  // namespace tavirel
