#include "views/components/pdf/student_photo.h"

#include <QFile>

#include "views/components/asset_path.h"

namespace tavirel {

namespace {

QString default_photo_base64() {
    static const QString photo = [] {
        QFile file(asset_path(QString::fromLatin1(kDefaultPhotoPath)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toBase64()) : QString();
    }();
    return photo;
}

}  // namespace

QString student_photo_img(const QString& photo_base64) {
    const QString data = photo_base64.isEmpty() ? default_photo_base64() : photo_base64;
    // A PNG's signature in base64; stored photos are JPEG otherwise.
    const bool png = data.startsWith(QLatin1String("iVBORw0KGgo"));
    return QStringLiteral("<img src=\"data:image/") + (png ? QStringLiteral("png") : QStringLiteral("jpeg")) +
           QStringLiteral(";base64,") + data + QStringLiteral("\" alt=\"تصویر دانش\u200cآموز\">");
}

}  // namespace tavirel
