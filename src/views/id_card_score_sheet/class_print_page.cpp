/*
 * Lists the classes in a table with a print button each, and leaves the header and the printing to
 * the derived page. Each show runs _refresh(), which reloads `all_classes` and then either
 * rebuilds the table or puts the empty notice in its place. A row's button goes through
 * print_checked() to print_class(). _setup_ui_skeleton() must run before the first show, since
 * _refresh() uses the table and the notice without testing them.
 */
#include "views/id_card_score_sheet/class_print_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "views/components/class_list_page_parts.h"
#include "views/components/farsi_text.h"
#include "views/components/style/button_style.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

ClassPrintPage::ClassPrintPage(Captions captions_, QWidget* parent)
    : QWidget(parent), captions(std::move(captions_)) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("📚 لیست کلاس\u200cها"));
    resize(1000, 600);
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    school_vm = get_school_viewmodel();
}

// Calls the pure virtual _setup_header(), so it cannot run from this class's constructor, where
// the derived override is not yet in force.
void ClassPrintPage::_setup_ui_skeleton(int margin, int spacing) {
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);
    _setup_header();
    layout->addWidget(_build_info_label());
    layout->addWidget(_build_title(QStringLiteral("📚 لیست کلاس\u200cها:")));
    empty_label = _build_empty_label();
    layout->addWidget(empty_label);
    table = _build_table();
    layout->addWidget(table);
    layout->addLayout(_build_action_buttons());
}

QLabel* ClassPrintPage::_build_info_label() const { return page_info_label(captions.info); }

QLabel* ClassPrintPage::_build_title(const QString& text) const { return page_list_title(text); }

QLabel* ClassPrintPage::_build_empty_label() const {
    return page_empty_notice(QStringLiteral(
        "⚠️ هیچ کلاسی یافت نشد. لطفاً ابتدا دانش\u200cآموزان را ثبت کنید."));
}

QTableWidget* ClassPrintPage::_build_table() const {
    return page_list_table({QStringLiteral("📁 نام کلاس"), captions.column}, {200, 180});
}

QHBoxLayout* ClassPrintPage::_build_action_buttons() {
    auto* row = new QHBoxLayout();
    row->setAlignment(Qt::AlignRight);
    auto* button = new QPushButton(captions.editor_button);
    button->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(button, &QPushButton::clicked, this, [this] { show_group_assign_dialog(); });
    row->addWidget(button);
    return row;
}

void ClassPrintPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt does not support exceptions thrown out of event handlers, so a failed load ends here as a
    // message.
    try {
        _refresh();
    } catch (const std::exception& e) {
        show_error(e);
    }
}

void ClassPrintPage::_refresh() {
    _load_data();
    if (all_classes.empty()) {
        table->hide();
        empty_label->show();
        return;
    }
    empty_label->hide();
    table->show();
    _refresh_table();
}

void ClassPrintPage::_load_data() {
    // The sync comes before the read; the other way round, a class new among the students would be
    // missing until the next refresh.
    classroom_from_student_vm->sync_classrooms_with_students();
    all_classes = classroom_from_student_vm->get_all_classrooms();
}

void ClassPrintPage::_refresh_table() {
    // Drops the old rows with their buttons, so showing the page again does not list the classes
    // twice.
    table->setRowCount(0);
    for (const Classroom& c : all_classes) _add_class_to_table(c);
}

void ClassPrintPage::_add_class_to_table(const Classroom& cls) {
    // The count before the insert is the new row's index: with three rows present it is 3.
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(qtext(cls.name)));
    auto* button = new QPushButton(captions.row_button);
    button->setStyleSheet(button_style({.type = QStringLiteral("sms"), .compact = true}));
    // The lambda holds its own copy of the class, because _load_data() replaces `all_classes` and
    // a reference into it would dangle.
    connect(button, &QPushButton::clicked, this, [this, cls] { print_checked(cls); });
    table->setCellWidget(row, 1, button);
}

void ClassPrintPage::show_group_assign_dialog() {
    if (auto& editor = classroom_editor_opener())
        editor(nullptr, true);
    else
        notice_for_missing_window(this);
}

void ClassPrintPage::print_checked(const Classroom& classroom) {
    try {
        // The check gets the view model and not this class, so one class that is not ready holds
        // up the print of the others too. It runs at each click, inside the try, so its errors are
        // shown as well.
        if (!check_classrooms_grade(*classroom_from_student_vm)) return;
        print_class(classroom);
    } catch (const std::exception& e) {
        show_error(e);
    }
}

void ClassPrintPage::show_error(const std::exception& e) {
    show_message(*this, QStringLiteral("❌ خطا در تولید فایل: ") + error_text(e), QStringLiteral("error"));
}

}  // namespace tavirel
