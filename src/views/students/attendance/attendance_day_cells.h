#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace tavirel {

// What the two absence entry grids share: a day cell is a check box without
// text (ticked = absent) over an item whose colour shows the box's state.
namespace attendance_cells {

inline constexpr int DAYS_PER_MONTH = 31;
inline constexpr const char* ABSENT_COLOR = "#FFCDD2";
inline constexpr const char* PRESENT_COLOR = "#FFFFFF";

// The nine months the grids offer, مهر to خرداد; a month's number is its
// position here plus one.
const QStringList& months();
// "1" to "9" for the offered months, empty for any other name.
QString month_number(const QString& month_name);
// "روز1" ... "روز31".
QStringList day_headers();
// Centred text that can be neither selected nor edited.
QTableWidgetItem* make_item(const QString& text);
// Puts a fresh background item of the state's colour into the cell.
void paint(QTableWidget* table, int row, int col, bool is_absent);
// The check box of a day cell (set directly or inside a container), or null.
QCheckBox* box_at(QTableWidget* table, int row, int col);
// The centred "❌ لغو" (rejects the dialog) and save buttons.
QHBoxLayout* action_row(QDialog* dialog, const QString& save_caption, const std::function<void()>& save);
// A failed save, in a message box over the grid; nothing of it was stored.
void report_save_failure(QWidget* parent, const std::exception& e);

}  // namespace attendance_cells

}  // namespace tavirel
