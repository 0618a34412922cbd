/*
 * Builds and styles single widgets for list pages. They are created without a parent, so the
 * caller owns each one until it is put into a parent or an installed layout.
 */
#include "views/components/class_list_page_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace tavirel {

QLabel* page_info_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral(
        "background-color: #e3f2fd; border: 1px solid #64b5f6; padding: 5px; border-radius: 8px; font-size: "
        "13px; color: #0d47a1;"));
    return label;
}

QLabel* page_list_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; color: #333;"));
    return label;
}

QLabel* page_empty_notice(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral(
        "color: #d32f2f; font-weight: bold; padding: 12px; background-color: #ffebee; border-radius: 6px;"));
    // The page has to show the notice itself once its list turns out empty.
    label->hide();
    return label;
}

QTableWidget* page_list_table(const QStringList& headers, const QList<int>& widths) {
    // The headers alone fix the number of columns; the table starts without rows, which the page
    // adds.
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    // Widths go to the columns by position; with fewer widths than headers, the remaining columns
    // keep Qt's default width.
    for (int i = 0; i < widths.size(); ++i) table->setColumnWidth(i, widths[i]);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    return table;
}

}  // namespace tavirel
