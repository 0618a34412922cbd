/*
 * Fills a month grid of check boxes for the students of one class and writes back the boxes the
 * user changed. Choosing a class loads its students and rebuilds the grid; choosing a month
 * rebuilds it for the students already held. A rebuild also records the loaded flags in
 * initial_absence_state, and saving compares the boxes with that record, so the grid, students,
 * selected_month and the record have to change together. Ticking a box just repaints its cell;
 * nothing is handed to attendance_vm before the user has confirmed.
 */
#include "views/students/attendance/submit_attendance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/students/attendance/attendance_day_cells.h"

namespace tavirel {

namespace cells = attendance_cells;

namespace {

QString full_name(const Student& s) { return qtext(s.name) + QLatin1Char(' ') + qtext(s.last_name); }

}  // namespace

AttendanceDialog::AttendanceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("📕 ثبت حضور و غیاب دانش\u200cآموزان"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1200, 700);
    // The size set above is the one the window returns to when it is restored from maximized.
    setWindowState(Qt::WindowMaximized);

    classroom_vm = get_classroom_from_students_viewmodel();
    student_vm = get_student_viewmodel();
    attendance_vm = get_attendance_viewmodel();
    classrooms = classroom_vm->get_all_classrooms();
    for (const auto& c : classrooms) classrooms_names << qtext(c.name);
    selected_month = cells::months().first();

    // classrooms_names has to be complete before this call, which copies it into the class box,
    // and _load_class has to wait until after it, since the table is created here.
    _setup_ui();
    // The class box is connected after it was filled, so the first class is loaded by hand; it is
    // also the entry a filled combo box selects by itself. Without classes the table keeps no rows
    // or columns. An exception from this load leaves the constructor, while on_class_changed
    // reports it.
    if (!classrooms_names.isEmpty()) _load_class(classrooms_names.first());
}

void AttendanceDialog::_setup_ui() {
    auto* layout = new QVBoxLayout(this);
    auto* guide = new QLabel(QStringLiteral(
        "برای ثبت غیبت، تیک را فعال کنید؛ برای لغو غیبت، تیک را بردارید. به\u200cصورت پیش\u200cفرض، همه "
        "حاضرند."));
    guide->setAlignment(Qt::AlignCenter);
    guide->setStyleSheet(QStringLiteral("font-weight: bold; color: #333; margin-bottom: 10px;"));
    layout->addWidget(guide);
    layout->addLayout(_build_controls());
    table = new QTableWidget;
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setVisible(true);
    layout->addWidget(table);
    layout->addLayout(_build_action_buttons());
}

QHBoxLayout* AttendanceDialog::_build_controls() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("کلاس:")));
    cmb_classroom = new QComboBox;
    cmb_classroom->addItems(classrooms_names);
    row->addWidget(cmb_classroom);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("ماه:")));
    cmb_month = new QComboBox;
    cmb_month->addItems(cells::months());
    row->addWidget(cmb_month);
    // Filled first, so that filling loads nothing.
    connect(cmb_classroom, &QComboBox::currentTextChanged, this, &AttendanceDialog::on_class_changed);
    connect(cmb_month, &QComboBox::currentTextChanged, this, &AttendanceDialog::on_month_changed);
    return row;
}

QHBoxLayout* AttendanceDialog::_build_action_buttons() {
    return cells::action_row(this, QStringLiteral("✅ ذخیره حضور و غیاب"), [this] { save_attendance(); });
}

void AttendanceDialog::_load_class(const QString& class_name) {
    selected_classroom_name = class_name;
    students = student_vm->get_student_list_by_classroom_name(class_name.toStdString());
    _populate_table();
}

void AttendanceDialog::on_class_changed(const QString& class_name) {
    try {
        _load_class(class_name);
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    }
}

void AttendanceDialog::on_month_changed(const QString& month_name) {
    // Set before the rebuild, which reads it for the query and the tooltips. The students do not
    // depend on the month and are not fetched again.
    selected_month = month_name;
    try {
        _populate_table();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    }
}

void AttendanceDialog::_populate_table() {
    // clear() drops the header labels along with the items but keeps the table's size, so both the
    // counts and the labels are set again below.
    table->clear();
    initial_absence_state.clear();
    table->setRowCount(static_cast<int>(students.size()));
    // The row number and the name take columns 0 and 1, which puts day d in column d + 1: day 1 in
    // column 2, day 31 in column 32, 33 columns in all. save_attendance finds the boxes by the
    // same offset.
    table->setColumnCount(cells::DAYS_PER_MONTH + 2);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setVisible(true);
    table->setHorizontalHeaderLabels(QStringList{QStringLiteral("ردیف"), QStringLiteral("دانش\u200cآموز")} +
                                     cells::day_headers());
    table->setColumnWidth(0, 30);
    table->setColumnWidth(1, 150);
    for (int d = 1; d <= cells::DAYS_PER_MONTH; ++d) table->setColumnWidth(d + 1, 40);

    const QString month = cells::month_number(selected_month);
    // Keyed like initial_absence_state. A day without an entry counts as present, and an entry
    // without a day is filed under day 0, which the loop from 1 never looks up.
    std::map<std::pair<int, int>, bool> stored;
    if (selected_classroom_name)
        for (const auto& a :
             attendance_vm->get_monthly_absences(selected_classroom_name->toStdString(), month.toStdString()))
            stored[{a.student_id.value_or(0), a.day.value_or(0)}] = a.is_absent;

    for (int r = 0; r < static_cast<int>(students.size()); ++r) {
        const Student& s = students[static_cast<std::size_t>(r)];
        const int id = s.id.value_or(0);
        table->setItem(r, 0, cells::make_item(QString::number(r + 1)));
        table->setItem(r, 1, cells::make_item(full_name(s)));
        for (int d = 1; d <= cells::DAYS_PER_MONTH; ++d) {
            const auto it = stored.find({id, d});
            const bool absent = it != stored.end() && it->second;
            auto* box = new QCheckBox;
            // Ticked before the signal is connected, so the loaded state does not run
            // _on_checkbox_changed; the direct paint call below does its work for the first
            // display.
            box->setChecked(absent);
            box->setToolTip(full_name(s) + QStringLiteral(" - روز ") + QString::number(d) +
                            QStringLiteral(" از ماه ") + selected_month);
            connect(box, &QCheckBox::stateChanged, this,
                    [this, r, d](int state) { _on_checkbox_changed(r, d + 1, state); });
            table->setCellWidget(r, d + 1, box);
            cells::paint(table, r, d + 1, absent);
            initial_absence_state[{id, d}] = absent;
        }
    }
}

void AttendanceDialog::_on_checkbox_changed(int row, int col, int state) {
    cells::paint(table, row, col, state == Qt::Checked);
}

void AttendanceDialog::save_attendance() {
    const QString month = cells::month_number(selected_month);
    // The pointer leads into students, so that vector must not be reloaded while the changes are
    // in use.
    struct Change {
        const Student* student;
        int day;
        bool absent;
    };
    std::vector<Change> changes;
    for (int r = 0; r < static_cast<int>(students.size()) && r < table->rowCount(); ++r) {
        const Student& s = students[static_cast<std::size_t>(r)];
        for (int d = 1; d <= cells::DAYS_PER_MONTH; ++d) {
            QCheckBox* box = cells::box_at(table, r, d + 1);
            if (!box) continue;
            const auto it = initial_absence_state.find({s.id.value_or(0), d});
            const bool previous = it != initial_absence_state.end() && it->second;
            // The final state counts, not the clicks: a box loaded as present, ticked and unticked
            // again is no change, while a loaded absence that was unticked is sent with absent =
            // false.
            if (box->isChecked() != previous) changes.push_back({&s, d, box->isChecked()});
        }
    }
    if (changes.empty()) {
        AlertDialog(QStringLiteral("هیچ تغییری برای ذخیره وجود نداشت.")).exec();
        return;
    }
    QStringList lines;
    for (const auto& c : changes)
        lines << QStringLiteral("- ") + full_name(*c.student) + QStringLiteral(" | روز ") +
                     QString::number(c.day) + QStringLiteral(" → ") +
                     (c.absent ? QStringLiteral("غیبت") : QStringLiteral("حضور"));
    ConfirmDialog confirm(QString::number(changes.size()) + QStringLiteral(" تغییر:\n\n") + lines.join('\n') +
                          QStringLiteral("\n\nآیا مایل به ذخیره هستید؟"));
    // Saving needs both an accepted dialog and its result flag; otherwise the grid stays as the
    // user left it.
    if (confirm.exec() != QDialog::Accepted || !confirm.result) return;

    std::vector<AbsenceState> states;
    for (const auto& c : changes)
        states.push_back({c.student->id.value_or(0), month.toStdString(), c.day, c.absent});
    try {
        // The changes go out in one call. If it throws, the dialog stays open with the boxes and
        // initial_absence_state untouched, so the next attempt finds the same changes.
        attendance_vm->save_absences(states);
    } catch (const std::exception& e) {
        cells::report_save_failure(this, e);
        return;
    }
    AlertDialog(QString::number(changes.size()) + QStringLiteral(" مورد با موفقیت ذخیره شد.")).exec();
    accept();
}

}  // namespace tavirel
