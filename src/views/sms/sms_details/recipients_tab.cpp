/*
 * Reads the recipient numbers stored on a message and lists them in a searchable table.
 * recipient_numbers turns the stored value into trimmed strings once, while the tab is built; the
 * search button and the Enter key then refill the table from that fixed list.
 */
#include "views/sms/sms_details/recipients_tab.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "viewmodels/support/json_text.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/sms/sms_details/number_table.h"

namespace tavirel {

// Blank pieces are dropped, while order and duplicates are kept: "0912, 0935,," splits into
// "0912", " 0935" and two empty pieces, and gives "0912" and "0935". A value that is neither text
// nor a list gives no numbers.
QStringList recipient_numbers(const Sms& sms) {
    // The archive gives the numbers as one text; a list (the record's empty
    // default, or a service that sends them one by one) is read item by item.
    QStringList pieces;
    if (sms.recipients.is_string()) {
        pieces = QString::fromStdString(sms.recipients.get<std::string>()).split(QLatin1Char(','));
    } else if (sms.recipients.is_array()) {
        // Each item is split at commas too, so an item that holds several numbers still gives one
        // row per number.
        for (const auto& item : sms.recipients)
            if (!item.is_null()) pieces += json_qtext(item).split(QLatin1Char(','));
    }
    QStringList numbers;
    for (const auto& p : pieces) {
        const QString n = p.trimmed();
        if (!n.isEmpty()) numbers << n;
    }
    return numbers;
}

QWidget* create_recipients_tab(const Sms& sms) {
    auto* widget = new QWidget();
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* row = new QHBoxLayout();
    auto* search_input = new QLineEdit();
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی شماره..."));
    search_input->setStyleSheet(search_input_style());
    auto* search_button = new QPushButton(QStringLiteral("🔎 جستجو"));
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    row->addWidget(search_input);
    row->addWidget(search_button);
    layout->addLayout(row);

    auto* table = make_number_table();
    layout->addWidget(table);

    // The record carries no per-number delivery, so every status is unknown.
    auto fill = [table, numbers = recipient_numbers(sms)](const QString& query) {
        // Clearing first makes each search start again from the full list, of which the lambda
        // holds its own copy, so the message is not needed after the tab is built.
        table->setRowCount(0);
        for (const auto& n : numbers)
            if (n.contains(query)) append_number_row(table, n, QStringLiteral("نامشخص"));
    };
    // The tab is the context object, so the connection ends with it; the captured table and input
    // are its children and live as long as it does.
    QObject::connect(search_button, &QPushButton::clicked, widget,
                     [fill, search_input] { fill(search_input->text().trimmed()); });
    QObject::connect(search_input, &QLineEdit::returnPressed, widget,
                     [fill, search_input] { fill(search_input->text().trimmed()); });
    // An empty query is contained in every number, so this first fill lists them all.
    fill(QString());
    return widget;
}

}  // namespace tavirel
