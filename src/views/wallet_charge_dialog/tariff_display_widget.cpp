/*
 * Turns a JSON reply into a scrollable column of cards, one for each list entry. set_tariffs first
 * empties the column through clear, then either adds a single notice or reads both values of an
 * entry before building its card. A malformed reply ends in a UserError thrown to the caller.
 */
#include "views/wallet_charge_dialog/tariff_display_widget.h"

#include <QFrame>
#include <QLabel>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

#include "models/support/user_error.h"
#include "viewmodels/support/json_text.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {

using json::Json;

namespace {

// The result refers into the object passed in, so it may be used only while that reply is alive.
const Json& required(const Json& object, const char* key, const char* what) {
    if (!object.is_object() || !object.contains(key))
        throw UserError<>(std::string(what) + " بدون کلید " + key);
    return object[key];
}

QLabel* rich_label(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::RichText);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

TariffDisplayWidget::TariffDisplayWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_area = new QScrollArea();
    scroll_area->setWidgetResizable(true);
    content_widget = new QWidget();
    content_layout = new QVBoxLayout(content_widget);
    content_layout->setAlignment(Qt::AlignTop);
    content_layout->setSpacing(8);
    scroll_area->setWidget(content_widget);
    layout->addWidget(scroll_area);
}

void TariffDisplayWidget::clear() {
    // Counting down keeps the remaining indexes valid. A layout item does not own its widget, so
    // the two are deleted separately.
    for (int i = content_layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = content_layout->takeAt(i);
        if (QWidget* w = item->widget()) delete w;
        delete item;
    }
}

void TariffDisplayWidget::set_tariffs(const Json& tariffs) {
    clear();
    // Tested before the list check, so that a null reply gets this notice instead of the error
    // below.
    if (tariffs.is_null() || tariffs.empty()) {
        auto* empty = new QLabel(QStringLiteral("تعرفه‌ای یافت نشد."));
        empty->setStyleSheet(QStringLiteral("color: #666; font-size: 14px; padding: 10px;"));
        content_layout->addWidget(empty);
        return;
    }
    if (!tariffs.is_array()) throw UserError<>("پاسخ سرور فهرست خط‌ها نیست");
    for (const Json& entry : tariffs) {
        const Json& name = required(entry, "name", "خط");
        const Json& toman = required(required(entry, "tariffs", "خط"), "toman", "تعرفه");
        auto* card = new QFrame();
        // QLabel derives from QFrame, so this rule also reaches the labels inside the card; their
        // own "border: none" keeps each line from getting a box.
        card->setStyleSheet(QStringLiteral(
            "QFrame { background-color: #fafafa; border: 1px solid #ccc; border-radius: 6px; padding: 6px; }"));
        auto* column = new QVBoxLayout(card);
        column->setSpacing(2);
        column->setContentsMargins(4, 4, 4, 4);
        // Escaped because the label renders rich text: a name such as A<b> would otherwise be read
        // as markup.
        column->addWidget(
            rich_label(QStringLiteral("📞 خط: <b>") + escape_html(json_qtext(name)) + QStringLiteral("</b>"),
                       QStringLiteral("font-size: 13px; border: none; margin: 0px;")));
        column->addWidget(rich_label(
            QStringLiteral("📩 هر پیامک <b>") + escape_html(json_qtext(toman)) + QStringLiteral(" تومان</b>"),
            QStringLiteral("color: #444; font-size: 12.5px; border: none; margin: 0px;")));
        content_layout->addWidget(card);
    }
    setVisible(true);
}

}  // namespace tavirel
