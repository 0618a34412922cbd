/*
 * Supplies the styles and widgets from which card pages are put together. A page makes a card with
 * new_card, fills its layout with labels such as those of rich_label, and hands it to
 * place_in_scroll, which wraps it in a scroll area.
 */
#include "views/components/info_card_page.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "services/api/service_address.h"
#include "utils/platform.h"
#include "views/components/style/scrollbar_styles.h"

namespace tavirel::info_card_page {

QString page_style() {
    return QStringLiteral(
        "QWidget { background-color: #f5f7fa; font-family: Vazir, sans-serif; }"
        "QLabel { color: #333; font-size: 14px; }"
        "QScrollArea { border: none; }");
}

QString card_style(int radius, int padding) {
    return QStringLiteral(
               "QFrame { background-color: white; border-radius: %1px; padding: %2px; border: 1px solid #ccc; "
               "}")
        .arg(radius)
        .arg(padding);
}

QFrame* new_card(int radius, int padding, int spacing) {
    auto* card = new QFrame();
    card->setStyleSheet(card_style(radius, padding));
    // Maximum makes the size hint the upper limit, so the card does not stretch down a tall page.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(spacing);
    return card;
}

// The page must not have a layout yet, since a widget takes only one. The card passes to the
// scroll area's content and is deleted with it.
QScrollArea* place_in_scroll(QWidget* page, QFrame* card) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* scroll = new QScrollArea();
    scroll->setStyleSheet(get_scrollbar_style());
    // Lets the content follow the width of the viewport, so wrapped labels reflow instead of
    // keeping their first size.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget();
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setAlignment(Qt::AlignTop);
    content_layout->addWidget(card);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    return scroll;
}

QLabel* rich_label(const QString& html, bool word_wrap, bool links) {
    auto* label = new QLabel(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(word_wrap);
    if (links) {
        // Opened by us rather than by the label, so that only web addresses
        // reach the browser and mail links the mail program.
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // Must stay off: with it on, the label would open links itself and linkActivated would not
        // be emitted.
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) {
            // Text that strict parsing rejects gives an empty URL without a scheme, so it goes to
            // open_service_address like every link other than mailto.
            const QUrl url(link, QUrl::StrictMode);
            if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
                platform::open_url(url);
            else
                open_service_address(link.toStdString());
        });
    }
    return label;
}

}  // namespace tavirel::info_card_page
