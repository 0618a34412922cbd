/*
 * Joins the base64 text, just as it comes, into an inline JPEG image element.
 */
#include "views/components/pdf/student_photo.h"

namespace tavirel {

QString student_photo_img(const QString& photo_base64) {
    return QStringLiteral("<img src=\"data:image/jpeg;base64,") + photo_base64 +
           QStringLiteral("\" alt=\"Student Photo\">");
}

}  // namespace tavirel
