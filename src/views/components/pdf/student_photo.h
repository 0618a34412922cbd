#pragma once

#include <QString>

namespace tavirel {

// The photo of a student's printed page. `photo_base64` is the stored photo
// in base64, empty for none: the element stays, with an empty payload, and
// the bordered box keeps its place.
QString student_photo_img(const QString& photo_base64);

}  // namespace tavirel
