/*
 * Runs the path shared by windows that preview and print one class's week. A click in the list
 * records the class and shows the loading page, then a timer calls the subclass's
 * _build_preview_for_current(), which hands its finished page to show_preview(). Printing takes
 * the page from cached_page(), so a subclass must make available there what it has built. Subclass
 * constructors have to call build_content_page() before a class can be clicked, since the click
 * handler uses the print button made there.
 */
#include "views/schedule/pages/print/class_print_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/schedule/components/schedule_html_parts.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

ClassPrintWindow::ClassPrintWindow(QWidget* parent, const QString& title, const QString& placeholder,
                                   int delay_ms)
    : SchedulePrintWindow(parent), delay_ms_(delay_ms) {
    auto* layout = new QVBoxLayout(this);
    setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    classrooms = classroom_vm->get_all_classrooms();
    if (school) total_slots = schedule_vm->get_total_slots_per_day();
    build_frame({title, QStringLiteral("font-size: 22px; font-weight: bold; margin-bottom: 6px;"),
                 QStringLiteral("جستجوی کلاس..."), QStringLiteral("کلاس‌ها:"), placeholder,
                 QStringLiteral("font-size: 14px; color: #555; padding: 14px;"),
                 QStringLiteral("در حال ساخت پیش‌نمایش برنامه..."),
                 QStringLiteral("font-size: 14px; color: #444; padding: 14px;"), 260, 12},
                new QVBoxLayout());
    class_list = item_list;
    connect(class_list, &QListWidget::itemClicked, this, &ClassPrintWindow::on_class_selected);
}

// content_widget is set before add_controls runs, so the callback can use it as the parent of its
// own controls. The finished page must be the third in the stack, because show_preview() switches
// to index 2.
void ClassPrintWindow::build_content_page(const std::function<void(QHBoxLayout*)>& add_controls) {
    content_widget = new QWidget(this);
    auto* content_layout = new QVBoxLayout(content_widget);
    content_layout->setSpacing(8);
    preview_browser = new QTextBrowser(content_widget);
    preview_browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    preview_browser->setMinimumHeight(320);
    content_layout->addWidget(preview_browser);
    auto* control_row = new QHBoxLayout();
    control_row->addStretch();
    add_controls(control_row);
    print_btn = new QPushButton(QStringLiteral("چاپ برنامه کلاس"), content_widget);
    print_btn->setEnabled(false);
    control_row->addWidget(print_btn);
    content_layout->addLayout(control_row);
    stack->addWidget(content_widget);
    connect(print_btn, &QPushButton::clicked, this, &ClassPrintWindow::_print_current);
}

void ClassPrintWindow::_populate_class_list() {
    class_list->clear();
    for (const auto& c : classrooms) {
        auto* item = new QListWidgetItem(QString::fromStdString(c.name.value_or("")), class_list);
        item->setData(Qt::UserRole, c.id.value_or(0));
    }
}

// Printing is switched off until show_preview() has the new class on screen. The build reads the
// current class when the timer fires: after clicks on A and B within the delay, both timers build
// B. With the window as context object, a timer whose window is gone does nothing.
void ClassPrintWindow::on_class_selected(QListWidgetItem* item) {
    current_class_id = item->data(Qt::UserRole).toInt();
    current_class_name = item->text();
    print_btn->setEnabled(false);
    stack->setCurrentIndex(1);
    QTimer::singleShot(delay_ms_, this, [this] { _build_preview_for_current(); });
}

void ClassPrintWindow::show_preview(const QString& html) {
    preview_browser->setFont(QFont(QStringLiteral("Vazirmatn"), 11));
    preview_browser->setHtml(html);
    print_btn->setText(QStringLiteral("چاپ برنامه کلاس ") + current_class_name.value_or(QString()));
    print_btn->setEnabled(true);
    stack->setCurrentIndex(2);
}

// Gives rows without the table element, so callers add the opening tag, any title row and the
// closing tag. Each row has slot_count + 1 cells: three periods give the headers 3, 2, 1 and then
// the day.
QStringList ClassPrintWindow::class_week_rows(int class_id, int slot_count, bool show_teacher) {
    const auto days = school_vm->get_school_work_days(school_or_empty());
    scheduler::v1::ScheduleValidator checker(schedule_vm, teacher_vm, classroom_vm,
                                             can_use_half_assign_strategy);
    const auto timetable = schedule_html::cells_by_day(*schedule_vm, class_id, days);
    QStringList parts{"<tr>"};
    for (int p = slot_count; p >= 1; --p) parts << "<th>زنگ " + QString::number(p) + "</th>";
    parts << "<th>روز</th></tr>";
    static const std::vector<Schedule> none;
    // Days are looked up by the numbers 1 to days.size(), so the map's keys are expected to run
    // from 1 without gaps. A day with no stored cells still gets its row, and a number with no
    // name gets an empty header.
    for (int d = 1; d <= static_cast<int>(days.size()); ++d) {
        parts << "<tr>";
        const auto it = timetable.find(d);
        const auto& cells = it == timetable.end() ? none : it->second;
        for (int p = slot_count; p >= 1; --p)
            parts << "<td>" +
                         schedule_html::class_cell_content(cells, p, *subject_vm, *teacher_vm, checker,
                                                           show_teacher) +
                         "</td>";
        const auto name = days.find(d);
        parts << "<th>" + escape_html(name == days.end() ? QString() : QString::fromStdString(name->second)) +
                     "</th></tr>";
    }
    return parts;
}

void ClassPrintWindow::_print_current() {
    if (!current_class_id) return;
    try {
        QString html = cached_page();
        // A missing page gets one build attempt. The build returns nothing, so the second lookup
        // tells whether it worked; if the page is still empty, printing stops with a message.
        if (html.isEmpty()) {
            _build_preview_for_current();
            html = cached_page();
        }
        if (html.isEmpty()) {
            message_box::warning(this, QStringLiteral("خطا"),
                                 QStringLiteral("نتوانست پیش‌نمایش را بسازد."));
            return;
        }
        schedule_html::print_landscape(html, this);
    } catch (const std::exception& e) {
        report_failure("class timetable print", e);
    }
}

}  // namespace tavirel
