/*
 * Builds a centred white card on a pale page from the icon, title and line it is given. Qt's
 * parent links own the parts: adding the card to the outer layout makes it a child of the page,
 * and the labels become the card's, so all go with the page.
 */
#include "views/components/pending_page.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tavirel {

PendingPage::PendingPage(const QString& icon, const QString& title, const QString& line, QWidget* parent)
    : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("pending_page"));
    // A QWidget subclass paints no style sheet background of its own accord; without this
    // attribute the page colour would not show.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#pending_page { background-color: #f5f7fa; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);

    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("pending_card"));
    card->setFixedWidth(460);
    // The border is tied to the card's object name, as a QLabel is a QFrame too.
    card->setStyleSheet(QStringLiteral(
        "QFrame#pending_card { background-color: white; border: 1px solid #dfe6e9; border-radius: 16px; }"
        "QLabel { background: transparent; border: none; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(10);

    auto* icon_label = new QLabel(icon);
    icon_label->setAlignment(Qt::AlignCenter);
    icon_label->setStyleSheet(QStringLiteral("font-size: 40px;"));
    auto* title_label = new QLabel(title);
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #2c3e50;"));
    auto* line_label = new QLabel(line);
    line_label->setAlignment(Qt::AlignCenter);
    line_label->setWordWrap(true);
    line_label->setStyleSheet(QStringLiteral("font-size: 13px; color: #7f8c8d;"));
    layout->addWidget(icon_label);
    layout->addWidget(title_label);
    layout->addWidget(line_label);
    outer->addWidget(card);
}

}  // namespace tavirel
