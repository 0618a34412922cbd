/*
 * Shows one student's absences as a grid of months by days with a tick box in each day cell, and
 * saves what the user changes. _populate_table() loads the stored absences, ticks the boxes and
 * records each starting value in initial_state. save_changes() compares the boxes with that
 * record, asks for confirmation and sends only the differences to the view-model. The table must
 * exist and attendance_vm must be set before the grid is filled, so the constructor's order
 * matters.
 */
#include "views/students/attendance/attendance_by_student.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <set>
#include <vector>

#include "di/student_record_providers.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/students/attendance/attendance_day_cells.h"

namespace tavirel {

namespace cells = attendance_cells;

namespace {

// Gives empty text for a missing or null field. A value that is not a string is written as JSON,
// so the number 7 becomes "7" instead of throwing in get<std::string>().
QString text_of(const json::Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

}  // namespace

AttendanceByStudentDialog::AttendanceByStudentDialog(json::Json student_, QWidget* parent)
    : QDialog(parent), student(std::move(student_)) {
    setWindowTitle(QStringLiteral("📘 مدیریت غیبت دانش\u200cآموز: ") + full_name());
    setLayoutDirection(Qt::RightToLeft);
    // The size the window falls back to when the user leaves the maximized state set below.
    resize(1200, 700);
    setWindowState(Qt::WindowMaximized);
    attendance_vm = get_attendance_viewmodel();
    _setup_ui();
    _populate_table();
}

// Gives 0 when the id is missing or not an integer, so a badly shaped record does not throw here.
int AttendanceByStudentDialog::student_id() const {
    const auto it = student.find("student_id");
    return it != student.end() && it->is_number_integer() ? it->get<int>() : 0;
}

QString AttendanceByStudentDialog::full_name() const {
    return text_of(student, "name") + QLatin1Char(' ') + text_of(student, "last_name");
}

void AttendanceByStudentDialog::_setup_ui() {
    auto* layout = new QVBoxLayout(this);
    auto* guide = new QLabel(QStringLiteral("برای حذف یا ثبت غیبت، تیک مربوطه را تغییر دهید."));
    guide->setAlignment(Qt::AlignCenter);
    layout->addWidget(guide);

    table = new QTableWidget;
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->setStyleSheet(
        QStringLiteral("QTableWidget { border: none; gridline-color: transparent; font-size: 12px; }"
                       "QCheckBox { margin: auto; }"));
    layout->addWidget(table);

    layout->addLayout(cells::action_row(this, QStringLiteral("✅ ذخیره تغییرات"), [this] { save_changes(); }));
}

void AttendanceByStudentDialog::_populate_table() {
    const QStringList& months = cells::months();
    table->setRowCount(static_cast<int>(months.size()));
    // One extra column holds the month name, so column d is day d and no offset is needed in the
    // loops here and in save_changes().
    table->setColumnCount(cells::DAYS_PER_MONTH + 1);
    table->setHorizontalHeaderLabels(QStringList{QStringLiteral("ماه")} + cells::day_headers());

    // Fetched once for the whole grid, then looked up per cell. The set folds repeated records of
    // one day into one, and a month text has to equal an entry of months() to tick a box.
    std::set<std::pair<QString, int>> absent_days;
    for (const auto& a : attendance_vm->get_all_absences_for_student(student_id())) {
        const auto day = a.find("day");
        if (day != a.end() && day->is_number_integer())
            absent_days.insert({text_of(a, "month"), day->get<int>()});
    }

    for (int r = 0; r < static_cast<int>(months.size()); ++r) {
        const QString& m = months[r];
        table->setItem(r, 0, cells::make_item(m));
        for (int d = 1; d <= cells::DAYS_PER_MONTH; ++d) {
            const bool absent = absent_days.count({m, d}) > 0;
            auto* box = new QCheckBox;
            box->setStyleSheet(QStringLiteral("margin-left:10px; margin-right:10px;"));
            box->setChecked(absent);
            // Connected after setChecked(), so loading does not fire it; the first colour comes
            // from the paint() call below. r and d are captured by value because the loop
            // variables are gone when the user clicks.
            connect(box, &QCheckBox::stateChanged, this,
                    [this, r, d](int state) { cells::paint(table, r, d, state == Qt::Checked); });
            // The holder exists to centre the box. The cell's widget is therefore the holder and
            // not the box, and save_changes() gets the box through cells::box_at().
            auto* holder = new QWidget;
            auto* centre = new QHBoxLayout(holder);
            centre->setAlignment(Qt::AlignCenter);
            centre->setContentsMargins(0, 0, 0, 0);
            centre->addWidget(box);
            table->setCellWidget(r, d, holder);
            cells::paint(table, r, d, absent);
            initial_state[{m, d}] = absent;
        }
    }
    for (int d = 1; d <= cells::DAYS_PER_MONTH; ++d) table->setColumnWidth(d, 45);
    table->setColumnWidth(0, 70);
    table->verticalHeader()->setDefaultSectionSize(28);
}

// Works from differences: a box ticked and then unticked again equals its starting value and
// yields no change. A day loaded as absent and now unticked gives absent = false, listed as a
// removal.
void AttendanceByStudentDialog::save_changes() {
    struct Change {
        QString month;
        int day;
        bool absent;
    };
    std::vector<Change> changes;
    const QStringList& months = cells::months();
    for (int r = 0; r < static_cast<int>(months.size()); ++r)
        for (int d = 1; d <= cells::DAYS_PER_MONTH; ++d) {
            QCheckBox* box = cells::box_at(table, r, d);
            if (!box) continue;
            const auto it = initial_state.find({months[r], d});
            const bool previous = it != initial_state.end() && it->second;
            if (box->isChecked() != previous) changes.push_back({months[r], d, box->isChecked()});
        }
    if (changes.empty()) {
        AlertDialog(QStringLiteral("تغییری برای ذخیره وجود ندارد.")).exec();
        return;
    }
    QStringList lines;
    for (const auto& c : changes)
        lines << QStringLiteral("- ") + full_name() + QStringLiteral(" | ") + QString::number(c.day) +
                     QLatin1Char(' ') + c.month + QStringLiteral(" → ") +
                     (c.absent ? QStringLiteral("غیبت") : QStringLiteral("حذف غیبت"));
    ConfirmDialog confirm(QString::number(changes.size()) + QStringLiteral(" تغییر:\n\n") + lines.join('\n') +
                          QStringLiteral("\n\nآیا ذخیره شود؟"));
    // Unless the dialog was accepted and its result is set, nothing is saved and the grid stays
    // open with the user's ticks.
    if (confirm.exec() != QDialog::Accepted || !confirm.result) return;

    std::vector<AbsenceState> states;
    // The list above shows the month by name, while the view-model is given the text from
    // month_number().
    for (const auto& c : changes)
        states.push_back({student_id(), cells::month_number(c.month).toStdString(), c.day, c.absent});
    try {
        attendance_vm->save_absences(states);
    } catch (const std::exception& e) {
        cells::report_save_failure(this, e);
        // The dialog stays open and initial_state is untouched, so saving again finds the same
        // changes.
        return;
    }
    AlertDialog(QStringLiteral("تغییرات با موفقیت ذخیره شد.")).exec();
    accept();
}

}  // namespace tavirel
