/*
 * Stacks an optional animated picture above a centred message. An empty path or a missing file
 * simply leaves out the picture, so the message appears either way.
 */
#include "views/components/empty_state_minimal_view.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace tavirel {

EmptyStateMinimalView::EmptyStateMinimalView(const QString& message, const QString& gif_path, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(10);

    const QString path = gif_path.isEmpty() ? QString() : asset_path(gif_path);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        auto* picture = new QLabel(this);
        // QLabel does not take ownership of a movie, so the label is made its parent and both go
        // away together. The picture is fitted into 100 x 100 with its proportions kept: 400 x 200
        // becomes 100 x 50.
        auto* movie = new QMovie(path, QByteArray(), picture);
        picture->setMovie(movie);
        // Scaled before the first frame is decoded, so that frame is small too.
        movie->setScaledSize(QImageReader(path).size().scaled(100, 100, Qt::KeepAspectRatio));
        movie->start();
        picture->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture);
    }

    auto* text = new QLabel(message, this);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: #666; font-size: 13px;"));
    layout->addWidget(text);
}

}  // namespace tavirel
