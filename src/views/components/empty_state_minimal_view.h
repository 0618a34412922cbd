#pragma once

#include <QWidget>

#include "views/components/asset_path.h"

namespace tavirel {

// Centred placeholder of a list without data: a small picture over a grey line.
class EmptyStateMinimalView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStateMinimalView(
        const QString& message = QStringLiteral("هیچ داده\u200cای برای نمایش وجود ندارد"),
        const QString& gif_path = QString::fromLatin1(kEmptyDataIconPath), QWidget* parent = nullptr);
};

}  // namespace tavirel
