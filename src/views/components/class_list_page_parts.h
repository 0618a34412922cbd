#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;

namespace tavirel {

// The pieces that the per-class print pages share: the blue information
// strip, the bold list title, the red empty-state notice (hidden at first)
// and the read-only list table with its column widths.
QLabel* page_info_label(const QString& text);
QLabel* page_list_title(const QString& text);
QLabel* page_empty_notice(const QString& text);
QTableWidget* page_list_table(const QStringList& headers, const QList<int>& widths);

}  // namespace tavirel
