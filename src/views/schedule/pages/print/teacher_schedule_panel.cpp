/*
 * Shows one teacher's week as an HTML page and prints it from the preview. A click on the list
 * stores the teacher's id, shows the loading page and starts a short timer; the timer's handler
 * builds the HTML, puts it in the browser and enables printing. Printing takes the browser's
 * content, so it needs a finished load first. The stack's page numbers and the state of the print
 * button change together through these steps.
 */
#include "views/schedule/pages/print/teacher_schedule_panel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/base_html_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/schedule_table_style.h"
#include "views/schedule/components/schedule_html_parts.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

TeacherSchedulePanel::TeacherSchedulePanel(QWidget* parent) : SchedulePrintWindow(parent) {
    // The layout installs itself on the panel, and build_frame fetches it from there, so this must
    // come before that call.
    new QVBoxLayout(this);
    setContentsMargins(16, 16, 16, 16);
    // Without a school the count stays 0, and the table is left with its day column alone.
    if (school) total_slots = schedule_vm->get_total_slots_per_day();

    auto* schedule_area = new QVBoxLayout();
    const QString style = QStringLiteral("font-size: 14px; color: #444; padding: 14px;");
    build_frame({QStringLiteral("چاپ برنامه هفتگی برای معلم"),
                 QStringLiteral("font-size: 20px; font-weight: bold; margin-bottom: 8px;"),
                 QStringLiteral("جستجوی معلم..."), QString(),
                 QStringLiteral("لطفاً از سمت راست یک معلم انتخاب کنید تا برنامه نمایش داده شود."), style,
                 QStringLiteral("در حال بارگذاری برنامه معلم..."), style, 250, 16},
                schedule_area);
    teacher_list = item_list;
    teacher_list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(teacher_list, &QListWidget::itemClicked, this, &TeacherSchedulePanel::on_teacher_selected);

    schedule_browser = new QTextBrowser(this);
    schedule_browser->setOpenExternalLinks(false);
    schedule_browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    schedule_browser->setLayoutDirection(Qt::RightToLeft);
    // Becomes page 2, after the placeholder and loading pages that build_frame added.
    stack->addWidget(schedule_browser);

    auto* action_row = new QHBoxLayout();
    action_row->addStretch();
    print_btn = new QPushButton(QStringLiteral("چاپ برنامه"), this);
    print_btn->setFixedWidth(140);
    // Stays off until a page has loaded, so an empty preview cannot be printed.
    print_btn->setEnabled(false);
    action_row->addWidget(print_btn);
    schedule_area->addLayout(action_row);
    connect(print_btn, &QPushButton::clicked, this, &TeacherSchedulePanel::print_schedule);

    _populate_teachers();
}

// Refills the list and goes back to the starting state. The filter is applied again because the
// new items have not been checked against the text still in the search box.
void TeacherSchedulePanel::_populate_teachers() {
    teacher_list->clear();
    for (const auto& t : teacher_vm->get_all_teachers()) {
        auto* item = new QListWidgetItem(QString::fromStdString(t.first_name.value_or("")) + " " +
                                             QString::fromStdString(t.last_name.value_or("")),
                                         teacher_list);
        // The id travels with the item, so a click needs no lookup by name and two teachers with
        // the same name stay apart. A teacher without an id gets 0, which print_schedule turns
        // away.
        item->setData(Qt::UserRole, t.id.value_or(0));
    }
    _filter_list();
    print_btn->setEnabled(false);
    stack->setCurrentIndex(0);
}

// Copies the id and name out of the item before the delay, because _populate_teachers may delete
// the item before the timer fires. Printing is turned off at once, so the former teacher's page
// cannot be printed while the new one is pending.
void TeacherSchedulePanel::on_teacher_selected(QListWidgetItem* item) {
    const int id = item->data(Qt::UserRole).toInt();
    const QString name = item->text();
    current_teacher_id = id;
    print_btn->setEnabled(false);
    stack->setCurrentIndex(1);
    // The build runs on the UI thread and would block painting; the 50 ms pause lets the event
    // loop draw the loading page first. Passing the panel as context drops the call if the panel
    // is destroyed in the meantime.
    QTimer::singleShot(50, this, [this, id, name] { _load_teacher_schedule(id, name); });
}

void TeacherSchedulePanel::_load_teacher_schedule(int teacher_id, const QString& teacher_name) {
    try {
        const QFont font = load_vazirmatn_font_from_file();
        const QString html = build_teacher_html(teacher_id, teacher_name, font.family());
        schedule_browser->setFont(font);
        schedule_browser->setHtml(html);
        // The button and the page switch come last, so an exception in the build skips both and
        // printing stays disabled.
        print_btn->setEnabled(true);
        stack->setCurrentIndex(2);
    } catch (const std::exception& e) {
        report_failure("teacher timetable", e);
    }
}

// Sorts the teacher's cells by day, then writes a title row, a header row and one row per day.
// Header and day rows must list their columns in the same order: periods from the last down to the
// first, then the day. With 6 periods that is 6, 5, 4, 3, 2, 1, day, and the title spans 7
// columns.
QString TeacherSchedulePanel::build_teacher_html(int teacher_id, const QString& teacher_name,
                                                 const QString& font_family) {
    const School s = school_or_empty();
    const int T = total_slots;
    const auto days = school_vm->get_school_work_days(s);
    const int D = static_cast<int>(days.size());
    scheduler::v1::ScheduleValidator validator(schedule_vm, teacher_vm, classroom_vm,
                                               can_use_half_assign_strategy);
    std::map<int, std::vector<Schedule>> structured;
    // Creates an empty entry for each working day, so the lookup below also serves as a range
    // check. With five days, a cell for day 6 is dropped, and so is one with no day, which is
    // looked up as 0.
    for (int d = 1; d <= D; ++d) structured[d];
    for (const auto& cell : schedule_vm->get_teacher_schedule(teacher_id)) {
        auto it = structured.find(cell.day_id.value_or(0));
        if (it != structured.end()) it->second.push_back(cell);
    }

    const QString own =
        schedule_html::printed_timetable_rules(font_family, "6px 8px", "4px", ".class-name", "4px");
    const QString indent = "\n" + QString(8, ' ');
    QStringList parts{"<!DOCTYPE html>",
                      "<html dir='rtl'>",
                      "<head>",
                      "<meta charset='utf-8'/>",
                      "<style>",
                      indent + base_html_style(font_family) + indent + schedule_table_style() + indent + own,
                      "</style>",
                      "</head>",
                      "<body>",
                      schedule_html::full_width_table,
                      "<tr>"};
    QString title = "<th colspan='" + QString::number(T + 1) + "'>برنامه  " + escape_html(s.type) + " " +
                    escape_html(s.name) + " " + escape_html(teacher_name) + "  " +
                    schedule_html::unbroken(qtext(s.get_reversed_academic_year())) + " </th>";
    parts << title << "</tr>"
          << "<tr>";
    for (int p = T; p >= 1; --p) parts << "<th>زنگ " + QString::number(p) + "</th>";
    parts << "<th>روز</th>"
          << "</tr>";

    for (int d = 1; d <= D; ++d) {
        parts << "<tr>";
        const auto& cells = structured[d];
        // Shows the first stored cell of the period; the break leaves out later ones at the same
        // day and period.
        for (int p = T; p >= 1; --p) {
            QString text = QStringLiteral("-"), class_name, mark;
            for (const auto& cell : cells) {
                if (cell.slot != p) continue;
                // Names only the half this teacher gives. If teachers 7 and 9 share a cell, the
                // page of teacher 9 has an empty s1 and the second subject in s2.
                const QString s1 =
                    cell.teacher_id_1 == teacher_id ? get_subject_name(cell.subject_id_1) : QString();
                const QString s2 =
                    cell.teacher_id_2 == teacher_id ? get_subject_name(cell.subject_id_2) : QString();
                if (const auto c = classroom_vm->get_classroom(cell.classrooms_id.value_or(0)))
                    class_name = QString::fromStdString(c->name.value_or(""));
                text = schedule_html::pair_text(escape_html(s1), escape_html(s2), QStringLiteral("-"));
                const QString tooltip = schedule_html::issues_tooltip(validator, cell);
                if (!tooltip.isEmpty()) mark = "<span title='" + tooltip + "' class='warning-icon'>❗</span>";
                break;
            }
            // The dash doubles as the sign of a free period: while text is still a dash, neither
            // the class name nor the warning mark is written.
            const QString content =
                text == QLatin1String("-")
                    ? QStringLiteral("<div class='empty-cell'>-</div>")
                    : mark + text + "<div class='class-name'>" + escape_html(class_name) + "</div>";
            parts << "<td>" + content + "</td>";
        }
        // Days are taken as numbered from 1 to D; a number with no name in the map gets an empty
        // header.
        const auto name = days.find(d);
        parts << "<th>" + escape_html(name == days.end() ? QString() : QString::fromStdString(name->second)) +
                     "</th>";
        parts << "</tr>";
    }
    parts << "</table>"
          << "</body></html>";
    return parts.join('\n');
}

// Prints what the preview holds instead of building the page again, so paper and screen come from
// the same data. Does nothing while no teacher is chosen or the chosen one has id 0.
void TeacherSchedulePanel::print_schedule() {
    if (!current_teacher_id || *current_teacher_id == 0) return;
    try {
        const QString html = schedule_browser->toHtml();
        QPrinter printer;
        const QPageSize a5(QSizeF(148.0, 210.0), QPageSize::Millimeter, QStringLiteral("A5"));
        // Set before the dialog opens, so that the dialog starts from this layout. Margins of 5 mm
        // on each side leave 138 by 200 mm of the sheet.
        printer.setPageLayout(
            QPageLayout(a5, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        if (!print_dialog::run(printer, this)) return;
        schedule_html::print_page(html, printer);
    } catch (const std::exception& e) {
        report_failure("teacher timetable print", e);
    }
}

}  // namespace tavirel
