/*
 * Lays out a message's fields as one label per line, followed by its text in a box; everything is
 * read once, when the tab is built.
 */
#include "views/sms/sms_details/info_tab.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "views/sms/sms_texts.h"

namespace tavirel {

QWidget* create_info_tab(const Sms& sms) {
    auto* widget = new QWidget();
    auto* layout = new QVBoxLayout(widget);
    // The pairs are shown in this order, and a further line needs only another pair.
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("🆔 شناسه: "), sms_value_text(sms.id)},
        {QStringLiteral("📅 تاریخ ارسال: "), sms_jalali_time(sms.created_at)},
        {QStringLiteral("📤 خط ارسال: "), sms_value_text(sms.operator_line)},
        {QStringLiteral("📡 وضعیت: "), sms_status_text(sms.status)},
        {QStringLiteral("👥 تعداد گیرندگان: "),
         sms_value_text(sms.numbers_count, QStringLiteral("در گزارش تحویل"))},
    };
    for (const auto& [label, value] : lines) {
        auto* line = new QLabel(label + value);
        line->setTextFormat(Qt::PlainText);  // values come from the service
        layout->addWidget(line);
    }
    layout->addWidget(new QLabel(QStringLiteral("📨 متن پیام:")));
    auto* text = new QTextEdit();
    // setPlainText shows any tags in the message as typed characters instead of rendering them as
    // markup.
    text->setPlainText(sms_value_text(sms.message, QString()));
    text->setReadOnly(true);
    layout->addWidget(text);
    return widget;
}

}  // namespace tavirel
