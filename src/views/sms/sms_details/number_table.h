#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QTableWidget;

namespace tavirel {

// The two-column table of the detail dialog's number lists (number and
// delivery status): read-only, whole rows selected, columns sharing the width.
QTableWidget* make_number_table();
// Appends one row; the status cell takes `status_color` as its text colour.
void append_number_row(QTableWidget* table, const QString& number, const QString& status,
                       const std::optional<QColor>& status_color = std::nullopt);

}  // namespace tavirel
