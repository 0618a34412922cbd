/*
 * Lays out a small card in its constructor: a title, a value and an optional button in one column.
 * The layout makes them children of the card, so Qt deletes them with it.
 */
#include "views/dashboard/item_card.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavirel {

ItemCard::ItemCard(const QString& title, const QString& value, const QString& color,
                   const std::optional<QString>& button_text, std::function<void()> button_callback,
                   bool wrap_text, std::optional<int> max_height, QWidget* parent)
    : QFrame(parent) {
    setStyleSheet(
        QStringLiteral("ItemCard { background-color: %1; border-radius: 10px; padding: 5px; }").arg(color));
    setMaximumWidth(310);
    if (max_height) setMaximumHeight(*max_height);
    auto* layout = new QVBoxLayout(this);

    title_label = new QLabel;
    QFont title_font = title_label->font();
    title_font.setPointSize(14);
    title_font.setBold(true);
    title_label->setFont(title_font);
    // Cut to 280 pixels, below the card's limit of 310; the tooltip keeps the full title.
    title_label->setText(QFontMetrics(title_font).elidedText(title, Qt::ElideRight, 280));
    title_label->setToolTip(title);
    layout->addWidget(title_label);

    value_label = new QLabel;
    value_label->setStyleSheet(QStringLiteral("color: #333333; font-size: 14px;"));
    if (wrap_text) {
        value_label->setWordWrap(true);
        value_label->setText(value);
    } else {
        value_label->setText(QFontMetrics(value_label->font()).elidedText(value, Qt::ElideRight, 380));
    }
    layout->addWidget(value_label);

    // Calling an empty std::function throws, so both parts are required. Otherwise button stays
    // null, and users of that member must check it.
    if (button_text && button_callback) {
        auto* row = new QHBoxLayout;
        button = new QPushButton(*button_text);
        button->setStyleSheet(QStringLiteral("background-color: %1;").arg(color));
        // The lambda owns the callback and drops the checked flag that clicked sends.
        connect(button, &QPushButton::clicked, this, [callback = std::move(button_callback)] { callback(); });
        row->addWidget(button);
        layout->addLayout(row);
    }
}

}  // namespace tavirel
