/*
 * Sets up what the single-item timetable windows have in common: the view models, the school
 * record, the search row, the item list and a stack of pages. The constructor only gathers data; a
 * derived class then installs a vertical layout, calls build_frame and adds its own content page
 * to the stack. Typing in the search box or pressing the reset button refilters the list through
 * the same method. Failures caught in derived classes end in report_failure, which logs them and
 * shows a dialog.
 */
#include "views/schedule/pages/print/schedule_print_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "utils/error_text.h"
#include "utils/logging/logger.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/style/multy_schedule_page_style.h"
#include "views/schedule/components/schedule_html_parts.h"

namespace tavirel {

SchedulePrintWindow::SchedulePrintWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("چاپ برنامه"));
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(get_global_multy_schedule_view());
    teacher_vm = get_teacher_viewmodel();
    subject_vm = get_subject_viewmodel();
    schedule_vm = get_schedule_viewmodel();
    classroom_vm = get_classroom_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school();
    // Takes the optional record as it is, so it must come after the read of the school.
    can_use_half_assign_strategy = scheduler::v1::can_use_half_assign_strategy(school);
}

// Returns a copy on each call, so a caller that changes it leaves the stored record alone.
School SchedulePrintWindow::school_or_empty() const { return school.value_or(School{}); }

// The window must already have a QVBoxLayout: the cast yields null for no layout or another kind,
// and the first addWidget would then fail. The caller creates preview_area without a parent;
// adding it to main_container hands over ownership. The caller may go on adding rows to it
// afterwards, and they land below the stack.
void SchedulePrintWindow::build_frame(const Texts& texts, QVBoxLayout* preview_area) {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    auto* title = new QLabel(texts.title, this);
    title->setStyleSheet(texts.title_style);
    layout->addWidget(title);

    auto* filter_layout = new QHBoxLayout();
    filter_layout->addStretch();
    search_input = new QLineEdit(this);
    search_input->setPlaceholderText(texts.search_placeholder);
    search_input->setFixedHeight(30);
    filter_layout->addWidget(search_input, 1);
    reset_btn = new QPushButton(QStringLiteral("بازنشانی"), this);
    reset_btn->setFixedHeight(30);
    filter_layout->addWidget(reset_btn);
    layout->addLayout(filter_layout);
    connect(search_input, &QLineEdit::textChanged, this, [this] { _filter_list(); });
    connect(reset_btn, &QPushButton::clicked, this, &SchedulePrintWindow::_reset_search);

    auto* main_container = new QHBoxLayout();
    main_container->setSpacing(texts.container_spacing);
    auto* list_panel = new QVBoxLayout();
    list_panel->setSpacing(8);
    if (!texts.list_label.isEmpty()) list_panel->addWidget(new QLabel(texts.list_label, this));
    item_list = new QListWidget(this);
    item_list->setFixedWidth(texts.list_width);
    list_panel->addWidget(item_list);
    list_panel->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    main_container->addLayout(list_panel, 0);

    preview_area->setSpacing(8);
    stack = new QStackedLayout();
    placeholder_label = new QLabel(texts.placeholder, this);
    placeholder_label->setAlignment(Qt::AlignCenter);
    placeholder_label->setWordWrap(true);
    placeholder_label->setStyleSheet(texts.placeholder_style);
    loading_label = new QLabel(texts.loading, this);
    loading_label->setAlignment(Qt::AlignCenter);
    loading_label->setStyleSheet(texts.loading_style);
    // The order of adding fixes the page numbers: placeholder 0, loading 1, and the caller's
    // content page 2. Derived classes switch pages by these numbers.
    stack->addWidget(placeholder_label);
    stack->addWidget(loading_label);
    preview_area->addLayout(stack);
    main_container->addLayout(preview_area, 1);
    layout->addLayout(main_container);
}

QString SchedulePrintWindow::get_subject_name(std::optional<int> subject_id) {
    return schedule_html::subject_name(*subject_vm, subject_id);
}

void SchedulePrintWindow::_filter_list() { schedule_html::filter_list(item_list, search_input->text()); }

// Clearing a box that is already empty sends no textChanged, so the filter is also run directly.
// After a real search it runs twice, with the same result.
void SchedulePrintWindow::_reset_search() {
    search_input->clear();
    _filter_list();
}

void SchedulePrintWindow::report_failure(const char* what, const std::exception& e) {
    // The log gets the caller's label and the raw exception text, while the dialog shows what
    // error_text makes of it.
    logging::get_logger("timetable").error(std::string(what) + ": " + e.what());
    message_box::warning(this, QStringLiteral("خطا"), error_text(e));
}

}  // namespace tavirel
