/*
 * Builds a centred label with its GIF already running; it has no parent, so the caller must place
 * or delete it.
 */
#include "views/components/loader_label.h"

#include <QLabel>
#include <QMovie>

#include "views/components/asset_path.h"

namespace tavirel {

QLabel* make_loader_label(const QSize& size) {
    auto* label = new QLabel();
    auto* movie =
        new QMovie(asset_path(QStringLiteral("views/assets/images/loader.gif")), QByteArray(), label);
    // A default QSize is invalid (-1 by -1), and the GIF then keeps its own size.
    if (size.isValid()) movie->setScaledSize(size);
    label->setMovie(movie);
    movie->start();
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace tavirel
