/*
 * Makes the table of numbers and delivery statuses and appends rows to it.
 */
#include "views/sms/sms_details/number_table.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tavirel {

QTableWidget* make_number_table() {
    auto* table = new QTableWidget(0, 2);
    table->setHorizontalHeaderLabels({QStringLiteral("📱 شماره"), QStringLiteral("📡 وضعیت تحویل")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    // append_number_row relies on this: with sorting on, setting the number could move the new
    // row, and the status would then land in another one.
    table->setSortingEnabled(false);
    return table;
}

void append_number_row(QTableWidget* table, const QString& number, const QString& status,
                       const std::optional<QColor>& status_color) {
    // The count before the insert is the index of the new row: with 3 rows it is 3.
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(number));
    auto* status_item = new QTableWidgetItem(status);
    // Without a colour the cell keeps the table's own text colour.
    if (status_color) status_item->setForeground(*status_color);
    table->setItem(row, 1, status_item);
}

}  // namespace tavirel
