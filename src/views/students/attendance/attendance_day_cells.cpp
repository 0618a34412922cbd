/*
 * Builds the pieces the absence grids are put together from: the month and day captions, the cell
 * items, the button row and the failure message. A day cell has two layers, an item that paint
 * replaces to change the colour and a widget in which box_at looks for the check box. Neither
 * function touches the other's layer, so a caller that changes a tick has to repaint the cell
 * itself.
 */
#include "views/students/attendance/attendance_day_cells.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include "utils/attendance_constants.h"
#include "utils/error_text.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"

namespace tavirel::attendance_cells {

// The list is built on the first call and kept, so the returned reference stays valid. The order
// of MONTHS_ORDER decides the numbers month_number gives: index 0 becomes "1".
const QStringList& months() {
    static const QStringList names = [] {
        QStringList out;
        for (int i = 0; i < 9; ++i) out << QString::fromUtf8(MONTHS_ORDER[static_cast<std::size_t>(i)]);
        return out;
    }();
    return names;
}

QString month_number(const QString& month_name) {
    const auto i = months().indexOf(month_name);
    return i < 0 ? QString() : QString::number(i + 1);
}

QStringList day_headers() {
    QStringList out;
    for (int d = 1; d <= DAYS_PER_MONTH; ++d) out << QStringLiteral("روز") + QString::number(d);
    return out;
}

QTableWidgetItem* make_item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

void paint(QTableWidget* table, int row, int col, bool is_absent) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(QString::fromLatin1(is_absent ? ABSENT_COLOR : PRESENT_COLOR)));
    // The table takes ownership of the item and deletes the one it replaces, so nothing else
    // stored in the old item survives a repaint.
    table->setItem(row, col, item);
}

QCheckBox* box_at(QTableWidget* table, int row, int col) {
    QWidget* w = table->cellWidget(row, col);
    if (!w) return nullptr;
    // findChild searches only below a widget, so a check box set directly as the cell widget has
    // to be recognised first.
    if (auto* box = qobject_cast<QCheckBox*>(w)) return box;
    return w->findChild<QCheckBox*>();
}

QHBoxLayout* action_row(QDialog* dialog, const QString& save_caption, const std::function<void()>& save) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    row->addWidget(cancel);
    row->addSpacing(20);
    auto* button = new QPushButton(save_caption);
    // With the dialog as context object, the stored copy of save is no longer called once the
    // dialog is destroyed.
    QObject::connect(button, &QPushButton::clicked, dialog, save);
    row->addWidget(button);
    row->addStretch();
    return row;
}

void report_save_failure(QWidget* parent, const std::exception& e) {
    message_box::critical(parent, QStringLiteral("خطا"),
                          QStringLiteral("ذخیره انجام نشد و هیچ تغییری ثبت نشد:\n") + error_text(e));
}

}  // namespace tavirel::attendance_cells
