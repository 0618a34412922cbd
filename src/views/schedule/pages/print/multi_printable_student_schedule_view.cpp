#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/style/base_html_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/schedule_table_style.h"
#include "views/schedule/components/schedule_html_parts.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

MultiPrintableScheduleForStudentsView::MultiPrintableScheduleForStudentsView(QWidget* parent)
    : SchedulePrintWindow(parent) {
    auto* layout = new QVBoxLayout(this);
    setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    classrooms = classroom_vm->get_all_classrooms();
    if (school) total_slots = schedule_vm->get_total_slots_per_day();

    auto* preview_area = new QVBoxLayout();
    build_frame({QStringLiteral("چاپ چند نسخه از برنامه هر کلاس در یک صفحه | صرفه جویی"),
                 QStringLiteral("font-size: 22px; font-weight: bold; margin-bottom: 6px;"),
                 QStringLiteral("جستجوی کلاس..."), QStringLiteral("کلاس‌ها:"),
                 QStringLiteral("از سمت راست یک کلاس انتخاب کن تا پیش‌نمایش برنامه ساخته "
                                "شود."),
                 QStringLiteral("font-size: 14px; color: #555; padding: 14px;"),
                 QStringLiteral("در حال ساخت پیش‌نمایش برنامه..."),
                 QStringLiteral("font-size: 14px; color: #444; padding: 14px;"), 260, 12},
                preview_area);
    class_list = item_list;
    connect(class_list, &QListWidget::itemClicked, this,
            &MultiPrintableScheduleForStudentsView::on_class_selected);

    content_widget = new QWidget(this);
    auto* content_layout = new QVBoxLayout(content_widget);
    content_layout->setSpacing(8);
    preview_browser = new QTextBrowser(content_widget);
    preview_browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    preview_browser->setMinimumHeight(320);
    content_layout->addWidget(preview_browser);
    auto* control_row = new QHBoxLayout();
    control_row->addStretch();
    control_row->addWidget(new QLabel(QStringLiteral("ردیف:"), content_widget));
    row_spin = new QSpinBox(content_widget);
    row_spin->setRange(1, 3);
    row_spin->setValue(2);
    control_row->addWidget(row_spin);
    control_row->addWidget(new QLabel(QStringLiteral("ستون:"), content_widget));
    col_spin = new QSpinBox(content_widget);
    col_spin->setRange(1, 3);
    col_spin->setValue(3);
    control_row->addWidget(col_spin);
    print_btn = new QPushButton(QStringLiteral("چاپ برنامه کلاس"), content_widget);
    print_btn->setEnabled(false);
    control_row->addWidget(print_btn);
    content_layout->addLayout(control_row);
    stack->addWidget(content_widget);

    _populate_class_list();
    connect(row_spin, &QSpinBox::valueChanged, this, [this] { _refresh_current_preview(); });
    connect(col_spin, &QSpinBox::valueChanged, this, [this] { _refresh_current_preview(); });
    connect(print_btn, &QPushButton::clicked, this, &MultiPrintableScheduleForStudentsView::_print_current);
}

void MultiPrintableScheduleForStudentsView::_populate_class_list() {
    class_list->clear();
    for (const auto& c : classrooms) {
        auto* item = new QListWidgetItem(QString::fromStdString(c.name.value_or("")), class_list);
        item->setData(Qt::UserRole, c.id.value_or(0));
    }
}

MultiPrintableScheduleForStudentsView::CacheKey MultiPrintableScheduleForStudentsView::current_key() const {
    return {current_class_id.value_or(0), row_spin->value(), col_spin->value()};
}

void MultiPrintableScheduleForStudentsView::on_class_selected(QListWidgetItem* item) {
    current_class_id = item->data(Qt::UserRole).toInt();
    current_class_name = item->text();
    print_btn->setEnabled(false);
    stack->setCurrentIndex(1);
    QTimer::singleShot(50, this, [this] { _build_preview_for_current(); });
}

void MultiPrintableScheduleForStudentsView::_build_preview_for_current() {
    if (!current_class_id) return;
    try {
        const auto key = current_key();
        auto it = _html_cache.find(key);
        if (it == _html_cache.end()) {
            const QString family = load_vazirmatn_font_from_file().family();
            const QString copy =
                build_table_html(*current_class_name, *current_class_id, total_slots, true, family);
            it = _html_cache
                     .emplace(key, _wrap_repeated_html(copy, family, std::get<1>(key), std::get<2>(key)))
                     .first;
        }
        preview_browser->setFont(QFont(QStringLiteral("Vazirmatn"), 11));
        preview_browser->setHtml(it->second);
        print_btn->setText(QStringLiteral("چاپ برنامه کلاس ") + *current_class_name);
        print_btn->setEnabled(true);
        stack->setCurrentIndex(2);
    } catch (const std::exception& e) {
        report_failure("students' timetable preview", e);
    }
}

void MultiPrintableScheduleForStudentsView::_refresh_current_preview() {
    if (stack->currentIndex() == 2) _build_preview_for_current();
}

QString MultiPrintableScheduleForStudentsView::build_table_html(const QString& class_name, int class_id,
                                                                int slot_count, bool show_teacher,
                                                                const QString& font_family) {
    const School s = school_or_empty();
    const auto days = school_vm->get_school_work_days(s);
    scheduler::v1::ScheduleValidator checker(schedule_vm, teacher_vm, classroom_vm,
                                             can_use_half_assign_strategy);
    const auto timetable = schedule_html::cells_by_day(*schedule_vm, class_id, days);

    const QString own =
        QStringLiteral(
            "body {\n    margin: 0;\n    padding: 0;\n    font-family: '%1', sans-serif;\n    "
            "color: #000;\n}\n"
            "table {\n    border-collapse: collapse;\n    width: 100%;\n    font-size: 12px;\n}\n"
            "th, td {\n    padding: 5px 8px;\n    border: 1px solid #000;\n    vertical-align: top;\n}\n"
            "th {\n    font-weight: bold;\n    text-align: center;\n    background: none;\n}\n"
            ".warning-icon {\n    margin-left: 2px;\n    font-weight: bold;\n}\n"
            ".teacher-name {\n    font-size: 11px;\n    margin-top: 2px;\n}\n"
            ".empty-cell {\n    color: #555;\n}\n")
            .arg(font_family);
    QStringList parts{"<!DOCTYPE html>",
                      "<html dir='rtl'>",
                      "<head>",
                      "<meta charset='utf-8'/>",
                      "<style>",
                      base_html_style(font_family) + "\n" + schedule_table_style() + "\n" + own,
                      "</style>",
                      "</head>",
                      "<body>",
                      "<table>",
                      "<tr>"};
    parts << "<th colspan='" + QString::number(slot_count + 1) + "'>" +
                 QString::fromStdString(s.type.value_or("")) + " " +
                 QString::fromStdString(s.name.value_or("")) + " برنامه " + escape_html(class_name) +
                 "</th></tr>";
    parts << "<tr>";
    for (int p = slot_count; p >= 1; --p) parts << "<th>زنگ " + QString::number(p) + "</th>";
    parts << "<th>روز</th></tr>";
    static const std::vector<Schedule> none;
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
    parts << "</table>"
          << "</body></html>";
    return parts.join('\n');
}

QString MultiPrintableScheduleForStudentsView::_wrap_repeated_html(const QString& single_table_html,
                                                                   const QString&, int rows, int cols) const {
    QStringList parts{"<!DOCTYPE html>", "<html dir='rtl'>", "<head><meta charset='utf-8'/></head>", "<body>",
                      "<table style='width:100%; border-collapse:collapse;'>"};
    for (int r = 0; r < rows; ++r) {
        parts << "<tr>";
        for (int c = 0; c < cols; ++c)
            parts << "<td style='vertical-align:top; padding:4px; border:none;'>" + single_table_html +
                         "</td>";
        parts << "</tr>";
    }
    parts << "</table>"
          << "</body></html>";
    return parts.join('\n');
}

void MultiPrintableScheduleForStudentsView::_print_current() {
    if (!current_class_id) return;
    try {
        auto it = _html_cache.find(current_key());
        if (it == _html_cache.end() || it->second.isEmpty()) {
            _build_preview_for_current();
            it = _html_cache.find(current_key());
        }
        if (it == _html_cache.end() || it->second.isEmpty()) {
            message_box::warning(this, QStringLiteral("خطا"),
                                 QStringLiteral("نتوانست پیش‌نمایش را بسازد."));
            return;
        }
        schedule_html::print_landscape(it->second, this);
    } catch (const std::exception& e) {
        report_failure("students' timetable print", e);
    }
}

}  // namespace tavirel
