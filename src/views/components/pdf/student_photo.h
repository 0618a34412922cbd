#pragma once

#include <QString>

namespace tavirel {

// The photo box of a student's printed page: the stored photo, or the
// program's default picture for a student without one (never a broken
// image), with a Persian alternate text. `photo_base64` is the stored
// photo in base64, empty for none.
QString student_photo_img(const QString& photo_base64);

}  // namespace tavirel
