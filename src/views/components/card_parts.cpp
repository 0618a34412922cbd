/*
 * Supplies the building blocks of record cards and of the list that shows them: the tile, its
 * labels, its buttons and its foot, and the header that opens a list. The functions keep no state;
 * widgets are made without a parent and belong to whoever adds them to a layout.
 */
#include "views/components/card_parts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include "views/components/clear_layout.h"

namespace tavirel::card_parts {

QVBoxLayout* setup_card(QFrame* card, const QString& label_rule, int spacing) {
    card->setFixedWidth(300);
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // QLabel derives from QFrame, so the first rule reaches the labels too. label_rule comes later
    // with equal weight and wins, which means it has to override the border and padding if the
    // labels should not have them.
    card->setStyleSheet(
        "QFrame { background-color: #FFFFFF; border-radius: 8px; padding: 12px; border: 1px solid #EEE; } "
        "QLabel { " +
        label_rule + " }");
    auto* main_layout = new QVBoxLayout(card);
    main_layout->setContentsMargins(12, 12, 12, 12);
    main_layout->setSpacing(spacing);
    return main_layout;
}

QLabel* text_label(const QString& text, const QString& style, bool word_wrap) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setWordWrap(word_wrap);
    return label;
}

std::function<void()> bind_id(const std::function<void(int)>& callback, int id) {
    // Wrapping an empty callback would give a function that tests true and throws when clicked. An
    // empty result tests false, so ActionButtons makes no button for it.
    if (!callback) return {};
    return [callback, id] { callback(id); };
}

QPushButton* select_button(const std::function<void()>& on_click) {
    auto* button = new QPushButton(QStringLiteral("انتخاب"));
    // The button is also the context object, so the connection and the copied callback go when it
    // does.
    if (on_click) QObject::connect(button, &QPushButton::clicked, button, [on_click] { on_click(); });
    button->setStyleSheet(
        "QPushButton { padding: 4px 12px; background-color: #4CAF50; color: white; border: none; "
        "border-radius: 4px; font-size: 13px; } QPushButton:hover { background-color: #388E3C; }");
    return button;
}

void add_foot(QVBoxLayout* main_layout, QWidget* buttons) {
    // The expanding spacer takes the spare height and keeps the buttons at the bottom of a
    // stretched card.
    main_layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* button_layout = new QHBoxLayout();
    button_layout->setSpacing(6);
    button_layout->setAlignment(Qt::AlignRight);
    button_layout->addWidget(buttons);
    main_layout->addLayout(button_layout);
}

bool start_grid(QBoxLayout* layout, int count, const QString& count_caption, const QString& empty_text) {
    clear_layout(layout);
    layout->setAlignment(Qt::AlignTop);
    auto* header = new QLabel();
    if (count == 0) {
        header->setText(empty_text);
        header->setAlignment(Qt::AlignCenter);
        header->setStyleSheet(
            "QLabel { color: #D32F2F; font-size: 16px; font-weight: bold; background-color: #FFEBEE; "
            "padding: 12px; border-radius: 8px; margin: 12px; }");
        layout->addWidget(header);
        return false;
    }
    // The caption brings its own separator: "Classes: " with 12 gives "Classes: 12".
    header->setText(count_caption + QString::number(count));
    header->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; margin-bottom: 8px;"));
    layout->addWidget(header);
    return true;
}

}  // namespace tavirel::card_parts
