/*
 * Fills a dialog's table with the timetable classes and hands the chosen one back through
 * selected_classroom. The constructor fetches the view models and builds the label and table
 * before display_classrooms fills them, then adds the cancel bar underneath. A click on a row's
 * button goes to select_classroom, which stores the class and accepts the dialog, while cancelling
 * rejects it without storing anything.
 */
#include "views/organization/select_classroom_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// Callers turn an absent value into an empty string, so a missing name and an empty one both end
// up as a dash.
QString or_dash(const std::string& text) {
    return text.empty() ? QStringLiteral("—") : QString::fromStdString(text);
}

}  // namespace

SelectClassroomDialog::SelectClassroomDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("انتخاب کلاس"));
    setMinimumWidth(600);
    view_model = get_classroom_viewmodel();
    grade_vm = get_grade_viewmodel();
    major_vm = get_major_viewmodel();

    layout = new QVBoxLayout(this);
    total_label = new QLabel();
    layout->addWidget(total_label);

    table = new QTableWidget(0, 4);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("نام کلاس"), QStringLiteral("پایه"), QStringLiteral("رشته"), QString()});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
    layout->addWidget(table);

    display_classrooms();
    add_cancel_button();
}

void SelectClassroomDialog::display_classrooms() {
    // Dropping the rows first lets the method run again without listing classes twice.
    table->setRowCount(0);
    const auto classrooms = view_model->get_all_classrooms();
    total_label->setText(QStringLiteral("تعداد کل کلاس\u200cها: ") + QString::number(classrooms.size()));
    for (const auto& classroom : classrooms) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(or_dash(classroom.name.value_or(""))));
        // The class holds only ids, so names are looked up row by row; without an id the lookup is
        // skipped and the column gets the dash.
        const std::string grade =
            classroom.grade_id ? grade_vm->get_grade_name_by_id(*classroom.grade_id) : "";
        const std::string major =
            classroom.major_id ? major_vm->get_major_name_by_id(*classroom.major_id) : "";
        table->setItem(row, 1, new QTableWidgetItem(or_dash(grade)));
        table->setItem(row, 2, new QTableWidgetItem(or_dash(major)));
        auto* pick = new QPushButton(QStringLiteral("انتخاب"));
        pick->setStyleSheet(button_style(ButtonStyleOptions{.background_color = QStringLiteral("green"),
                                                            .padding = QStringLiteral("5px 10px")}));
        // The lambda keeps its own copy of the class, since the loop's reference is gone by the
        // time of the click.
        connect(pick, &QPushButton::clicked, this, [this, classroom] { select_classroom(classroom); });
        table->setCellWidget(row, 3, pick);
    }
}

void SelectClassroomDialog::select_classroom(const Classroom& classroom) {
    // Stored before accept(), so that the value is already there when the caller learns of the
    // acceptance.
    selected_classroom = classroom;
    accept();
}

void SelectClassroomDialog::add_cancel_button() {
    auto* bar = new QFrame();
    bar->setStyleSheet(QStringLiteral("background-color: #fff; border-top: 1px solid #ccc;"));
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(16, 8, 16, 8);
    bar_layout->setAlignment(Qt::AlignLeft);
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"));
    cancel->setStyleSheet(button_style(ButtonStyleOptions{.background_color = QStringLiteral("#6c757d"),
                                                          .padding = QStringLiteral("6px 16px")}));
    // Leaves selected_classroom as it was, so it stays empty if nothing was picked.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    bar_layout->addWidget(cancel);
    layout->addWidget(bar);
}

}  // namespace tavirel
