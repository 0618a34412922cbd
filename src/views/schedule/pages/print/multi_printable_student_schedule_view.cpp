#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStringList>

#include "views/components/style/base_html_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/schedule_table_style.h"
#include "views/schedule/components/schedule_html_parts.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

MultiPrintableScheduleForStudentsView::MultiPrintableScheduleForStudentsView(QWidget* parent)
    : ClassPrintWindow(
          parent, QStringLiteral("چاپ چند نسخه از برنامه هر کلاس در یک صفحه | صرفه جویی"),
          QStringLiteral(
              "از سمت راست یک کلاس انتخاب کن تا پیش‌نمایش برنامه "
              "ساخته "
              "شود."),
          50) {
    build_content_page([this](QHBoxLayout* row) {
        row->addWidget(new QLabel(QStringLiteral("ردیف:"), content_widget));
        row_spin = new QSpinBox(content_widget);
        row_spin->setRange(1, 3);
        row_spin->setValue(2);
        row->addWidget(row_spin);
        row->addWidget(new QLabel(QStringLiteral("ستون:"), content_widget));
        col_spin = new QSpinBox(content_widget);
        col_spin->setRange(1, 3);
        col_spin->setValue(3);
        row->addWidget(col_spin);
    });
    _populate_class_list();
    connect(row_spin, &QSpinBox::valueChanged, this, [this] { _refresh_current_preview(); });
    connect(col_spin, &QSpinBox::valueChanged, this, [this] { _refresh_current_preview(); });
}

MultiPrintableScheduleForStudentsView::CacheKey MultiPrintableScheduleForStudentsView::current_key() const {
    return {current_class_id.value_or(0), row_spin->value(), col_spin->value()};
}

QString MultiPrintableScheduleForStudentsView::cached_page() const {
    const auto it = _html_cache.find(current_key());
    return it == _html_cache.end() ? QString() : it->second;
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
        show_preview(it->second);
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
    QStringList parts{
        "<!DOCTYPE html>",
        "<html dir='rtl'>",
        "<head>",
        "<meta charset='utf-8'/>",
        "<style>",
        base_html_style(font_family) + "\n" + schedule_table_style() + "\n" +
            schedule_html::printed_timetable_rules(font_family, "5px 8px", "2px", ".teacher-name", "2px"),
        "</style>",
        "</head>",
        "<body>",
        "<table>",
        "<tr>"};
    parts << "<th colspan='" + QString::number(slot_count + 1) + "'>" +
                 QString::fromStdString(s.type.value_or("")) + " " +
                 QString::fromStdString(s.name.value_or("")) + " برنامه " + escape_html(class_name) +
                 "</th></tr>";
    parts << class_week_rows(class_id, slot_count, show_teacher) << "</table>"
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

}  // namespace tavirel
