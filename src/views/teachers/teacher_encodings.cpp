/*
 * Trims by converting UTF-8 to QString and back, so characters are examined, not bytes.
 */
#include "views/teachers/teacher_encodings.h"

#include <QString>

namespace tavirel::teacher_encoding {

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

}  // namespace tavirel::teacher_encoding
