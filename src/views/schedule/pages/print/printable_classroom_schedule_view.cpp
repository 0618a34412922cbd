/*
 * Previews a single class's week and caches the page by class id for the print flow inherited from
 * ClassPrintWindow. On the first visit build_single_class_html() makes the table,
 * _wrap_html_document() puts it into a document with its styles, and show_preview() displays the
 * cached result. Later visits to the class go straight to the last step.
 */
#include "views/schedule/pages/print/printable_classroom_schedule_view.h"

#include <QHBoxLayout>
#include <QStringList>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/base_html_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/schedule_table_style.h"
#include "views/schedule/components/schedule_html_parts.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

PrintableClassroomScheduleView::PrintableClassroomScheduleView(QWidget* parent)
    : ClassPrintWindow(
          parent, QStringLiteral("چاپ برنامه درسی کلاس‌ها"),
          QStringLiteral(
              "یک کلاس از سمت راست انتخاب کن تا پیش‌نمایش برنامه "
              "نمایش "
              "داده "
              "شود."),
          30) {
    // The empty callback leaves the print button as the only control under the preview.
    build_content_page([](QHBoxLayout*) {});
    _populate_class_list();
}

QString PrintableClassroomScheduleView::cached_page() const {
    // With no class chosen the iterator is end(), the same as for a class not yet built, so either
    // case gives an empty page.
    const auto it = current_class_id ? _html_cache.find(*current_class_id) : _html_cache.end();
    return it == _html_cache.end() ? QString() : it->second;
}

void PrintableClassroomScheduleView::_build_preview_for_current() {
    if (!current_class_id) return;
    try {
        auto it = _html_cache.find(*current_class_id);
        if (it == _html_cache.end()) {
            const QString family = load_vazirmatn_font_from_file().family();
            const QString table =
                build_single_class_html(*current_class_name, *current_class_id, total_slots, true, family);
            // The class id is enough as a key, as this window offers no other choice that changes
            // the page. A build that throws stores nothing, so the next attempt starts afresh.
            it = _html_cache.emplace(*current_class_id, _wrap_html_document(table, family)).first;
        }
        show_preview(it->second);
    } catch (const std::exception& e) {
        report_failure("class timetable preview", e);
    }
}

QString PrintableClassroomScheduleView::_wrap_html_document(const QString& inner_table_html,
                                                            const QString& font_family) const {
    const QString indent = "\n" + QString(12, ' ');
    // The printed timetable rules come last, where they win over earlier rules of equal
    // specificity.
    const QString style =
        indent + base_html_style(font_family) + indent + schedule_table_style() + "\n" +
        schedule_html::printed_timetable_rules(font_family, "5px 8px", "4px", ".teacher-name", "3px") +
        indent;
    return QStringList{
        "<!DOCTYPE html>", "<html dir='rtl'>", "<head>", "<meta charset='utf-8'/>", "<style>",       style,
        "</style>",        "</head>",          "<body>", inner_table_html,          "</body></html>"}
        .join('\n');
}

// Gives a bare table; _wrap_html_document() adds the document and the styles around it. The title
// cell must span as many columns as class_week_rows() makes, the periods plus the day, so six
// periods need a colspan of 7.
QString PrintableClassroomScheduleView::build_single_class_html(const QString& class_name, int class_id,
                                                                int slot_count, bool show_teacher,
                                                                const QString&) {
    const School s = school_or_empty();
    QStringList parts{schedule_html::full_width_table, "<tr>"};
    parts << "<th colspan='" + QString::number(slot_count + 1) + "' style='font-size:16px;'>" +
                 escape_html(s.type) + " " + escape_html(s.name) + " برنامه کلاس " + escape_html(class_name) +
                 " " + schedule_html::unbroken("سال تحصیلی " + qtext(s.get_reversed_academic_year())) +
                 "</th></tr>";
    parts << class_week_rows(class_id, slot_count, show_teacher) << "</table>";
    return parts.join('\n');
}

}  // namespace tavirel
