/*
 * Shows the students in a searchable table and collects the chosen ones in selected_students. The
 * constructor loads the full list once, and each search rebuilds filtered_students and then the
 * table from it, so table row i stands for filtered_students[i]. In multi-select mode the check
 * boxes are read on confirmation; otherwise a button in the row picks its student at once. Several
 * paths end in accept() without a choice, so a caller has to look at the list and not only at the
 * dialog's result.
 */
#include "views/components/dialog/student_selection_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "di/student_record_providers.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/navigation_manager.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// An absent value becomes an empty text, so it shows as a blank cell and cannot match a non-empty
// search.
QString text_of(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

}  // namespace

StudentSelectionDialog::StudentSelectionDialog(bool multi_select_, QWidget* parent)
    : QDialog(parent), multi_select(multi_select_) {
    setWindowTitle(QStringLiteral("انتخاب دانش\u200cآموز"));
    resize(900, 550);
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(QStringLiteral(
        "QWidget { background-color: #f8f9fa; font-family: Vazir, Tahoma; font-size: 13px; }"
        "QLineEdit { padding: 8px; border-radius: 8px; border: 1px solid #ccc; background: white; }"
        "QLineEdit:focus { border: 1px solid #4CAF50; }"
        "QHeaderView::section { background-color: #e0e0e0; padding: 6px; border: 1px solid #d0d0d0;"
        " font-weight: bold; }"));
    viewmodel = get_student_viewmodel();
    all_students = viewmodel->get_all_students();
    // Starts as a full copy so that the first _populate_table() shows everyone. Both lists and the
    // layout must be in place before the two calls at the end.
    filtered_students = all_students;
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    _setup_ui();
    _populate_table();
}

void StudentSelectionDialog::_setup_ui() {
    auto* search_row = new QHBoxLayout;
    search_input = new QLineEdit;
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجو در نام، نام خانوادگی، کد ملی یا کلاس..."));
    connect(search_input, &QLineEdit::textChanged, this, &StudentSelectionDialog::_on_search);
    search_row->addWidget(search_input);
    layout->addLayout(search_row);

    table = new QTableWidget;
    table->setAlternatingRowColors(true);
    table->setStyleSheet(
        QStringLiteral("QTableWidget { background: white; border: 1px solid #ccc; border-radius: 6px; }"
                       "QTableWidget::item { padding: 8px; }"));
    layout->addWidget(table);

    auto* buttons = new QHBoxLayout;
    // In single mode select_all_btn stays null, so code that uses it has to check first.
    if (multi_select) {
        select_all_btn = new QPushButton(QStringLiteral("✅ انتخاب همه"));
        connect(select_all_btn, &QPushButton::clicked, this, &StudentSelectionDialog::_select_all);
        buttons->addWidget(select_all_btn);
    }
    buttons->addStretch();
    ok_btn = new QPushButton(QStringLiteral("تأیید"));
    ok_btn->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(ok_btn, &QPushButton::clicked, this, &StudentSelectionDialog::_accept_selection);
    cancel_btn = new QPushButton(QStringLiteral("انصراف"));
    cancel_btn->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel_btn);
    go_students_btn = new QPushButton(QStringLiteral("تنظیم خودکار لیست دانش\u200cآموزان"));
    go_students_btn->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(go_students_btn, &QPushButton::clicked, this,
            &StudentSelectionDialog::_navigate_to_students_import);
    DialogEnterKeys::mark_discarding(go_students_btn);
    buttons->addWidget(ok_btn);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(go_students_btn);
    layout->addLayout(buttons);
}

// Rebuilds the whole table from filtered_students. It has to run after every change of that list,
// because _accept_selection() looks up students by row number.
void StudentSelectionDialog::_populate_table() {
    table->clear();
    table->setColumnCount(6);
    table->setHorizontalHeaderLabels({QString(), QStringLiteral("نام"), QStringLiteral("نام خانوادگی"),
                                      QStringLiteral("نام پدر"), QStringLiteral("کد ملی"),
                                      QStringLiteral("کلاس")});
    // clear() keeps the old dimensions, so the row count is set anew; without it a narrower search
    // would leave empty rows at the end.
    table->setRowCount(static_cast<int>(filtered_students.size()));
    for (int i = 0; i < static_cast<int>(filtered_students.size()); ++i) {
        const Student& s = filtered_students[static_cast<std::size_t>(i)];
        if (multi_select) {
            auto* box = new QCheckBox;
            box->setStyleSheet(QStringLiteral("margin-right: 12px;"));
            table->setCellWidget(i, 0, box);
        } else {
            auto* pick = new QPushButton(QStringLiteral("انتخاب"));
            pick->setCursor(Qt::PointingHandCursor);
            pick->setStyleSheet(button_style({.type = QStringLiteral("select"), .compact = true}));
            // The lambda holds its own copy of the student. A reference would dangle as soon as
            // the next search clears filtered_students.
            connect(pick, &QPushButton::clicked, this, [this, s] { _select_single(s); });
            table->setCellWidget(i, 0, pick);
        }
        const QString cells[] = {text_of(s.name), text_of(s.last_name), text_of(s.fathers_name),
                                 text_of(s.code), text_of(s.classroom_name)};
        // Column 0 holds the check box or button, so the five texts go into columns 1 to 5 and
        // must keep the order of the header labels.
        for (int c = 0; c < 5; ++c) table->setItem(i, c + 1, new QTableWidgetItem(cells[c]));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Filters from all_students each time, not from the last result, so shortening the query brings
// rows back. The query is trimmed and lower-cased, as are the fields' letters: " Ali " finds
// "Khalili". A query of blanks only matches everyone.
void StudentSelectionDialog::_on_search(const QString& text) {
    const QString query = text.trimmed().toLower();
    filtered_students.clear();
    for (const Student& s : all_students) {
        if (query.isEmpty()) {
            filtered_students.push_back(s);
            continue;
        }
        // The father's name is shown in the table but not searched.
        for (const auto* field : {&s.name, &s.last_name, &s.code, &s.classroom_name})
            if (text_of(*field).toLower().contains(query)) {
                // Leaving the loop at the first matching field keeps a student from being listed
                // twice, for instance when both names contain the query.
                filtered_students.push_back(s);
                break;
            }
    }
    _populate_table();
}

// Ticks only the rows in the table, so with a search active just the matching students are
// selected.
void StudentSelectionDialog::_select_all() {
    for (int i = 0; i < table->rowCount(); ++i)
        if (auto* box = qobject_cast<QCheckBox*>(table->cellWidget(i, 0))) box->setChecked(true);
}

// In multi-select mode an empty choice brings up a warning and keeps the dialog open. In single
// mode this button has no row to go by, so it accepts with an empty list.
void StudentSelectionDialog::_accept_selection() {
    selected_students.clear();
    if (multi_select) {
        for (int i = 0; i < static_cast<int>(filtered_students.size()); ++i) {
            // The cast gives null if the cell holds no check box, and such a row is skipped.
            auto* box = qobject_cast<QCheckBox*>(table->cellWidget(i, 0));
            if (box && box->isChecked())
                selected_students.push_back(filtered_students[static_cast<std::size_t>(i)]);
        }
        if (selected_students.empty()) {
            message_box::warning(this, QStringLiteral("هشدار"),
                                 QStringLiteral("هیچ دانش\u200cآموزی انتخاب نشده است."));
            return;
        }
    }
    accept();
}

// Replaces the list rather than adding to it, so single mode yields exactly one student.
void StudentSelectionDialog::_select_single(const Student& student) {
    selected_students = {student};
    accept();
}

// Closes with accept() but leaves selected_students untouched; in a newly built dialog that means
// an accepted result with an empty list.
void StudentSelectionDialog::_navigate_to_students_import() {
    NavigationManager::go_to(QStringLiteral("students"));
    accept();
}

}  // namespace tavirel
