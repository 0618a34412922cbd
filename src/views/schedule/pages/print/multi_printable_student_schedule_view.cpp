/*
 * Fills a landscape sheet with copies of one class's week, shrinking their text where they would
 * not fit. build_table_html() makes one copy as a complete document, _wrap_repeated_html() looks
 * for the text size and repeats the copy, and the result is cached under class, rows and columns.
 * Changing a spin box while the preview shows selects another key, so that page is built or
 * fetched and the earlier ones are kept. The size search lays out trial documents, work that a
 * cached page avoids.
 */
#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>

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
    // The callback runs inside this call, so both spin boxes exist before their signals are
    // connected below. The ranges allow 1 to 9 copies, and the window starts with 2 x 3 = 6.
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

// Rows and columns are part of the key because they change the page: class 7 at 2 x 3 is (7, 2,
// 3), and with two columns (7, 2, 2).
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
            // The counts come from the key, so the stored page matches the key it is filed under.
            // The entry is made only after the page is built; if building throws, nothing is
            // cached and a later call tries again.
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
    // Only a visible preview is rebuilt. On the loading page the pending build will read the new
    // counts itself, and before the first click there is no class to show.
    if (stack->currentIndex() == 2) _build_preview_for_current();
}

// The style element has to stay in the copy, since sized_copy() inserts its rules before the
// closing tag. The title spans slot_count + 1 columns, the periods and the day: 7 for six periods.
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
        schedule_html::full_width_table,
        "<tr>"};
    parts << "<th colspan='" + QString::number(slot_count + 1) + "'>" +
                 QString::fromStdString(s.type.value_or("")) + " " +
                 QString::fromStdString(s.name.value_or("")) + " برنامه " + escape_html(class_name) +
                 "</th></tr>";
    parts << class_week_rows(class_id, slot_count, show_teacher) << "</table>"
          << "</body></html>";
    return parts.join('\n');
}

namespace {

// The page: the copy in every cell of a rows x cols table.
QString repeated(const QString& copy, int rows, int cols) {
    QStringList parts{"<!DOCTYPE html>", "<html dir='rtl'>", "<head><meta charset='utf-8'/></head>", "<body>",
                      "<table style='width:100%; border-collapse:collapse;'>"};
    for (int r = 0; r < rows; ++r) {
        parts << "<tr>";
        for (int c = 0; c < cols; ++c)
            parts << "<td style='vertical-align:top; padding:4px; border:none;'>" + copy + "</td>";
        parts << "</tr>";
    }
    parts << "</table>"
          << "</body></html>";
    return parts.join('\n');
}

// The copy with its text at `font_px` and its cells padded to match; these
// rules come last in its style sheet, and set the cells' own size (Qt's rich
// text keeps the size that the copy gives its tables).
QString sized_copy(const QString& copy, int font_px) {
    // Padding and margin follow the font by whole-number division, never below 1. Size 11 gives
    // padding 55 / 12 = 4 and 88 / 12 = 7, teacher names at 10 and a margin of 11 / 6 = 1; at size
    // 5 the margin would be 0 and is raised to 1.
    const QString rules = QStringLiteral(
                              "\nth, td { font-size: %1px; padding: %2px %3px; }\n"
                              ".teacher-name { font-size: %4px; margin-top: %5px; }\n")
                              .arg(font_px)
                              .arg(std::max(1, font_px * 5 / 12))
                              .arg(std::max(1, font_px * 8 / 12))
                              .arg(font_px - 1)
                              .arg(std::max(1, font_px / 6));
    QString sized = copy;
    const qsizetype end = sized.indexOf(QStringLiteral("</style>"));
    return end < 0 ? sized : sized.insert(end, rules);
}

// Whether rows x cols copies lie on one landscape sheet, as printed, without
// running past its width or its height. The rows of copies are alike, so
// one row is laid out and its height counted `rows` times.
bool fits_one_sheet(const QString& copy, int rows, int cols, const QSizeF& sheet, const QMarginsF& margins) {
    QTextDocument doc;
    schedule_html::prepare_print_document(doc, repeated(copy, 1, cols), margins);
    doc.setTextWidth(sheet.width());
    // The document's edges occur once however many rows there are, so they are taken off before
    // multiplying. With edges of 20 in total and a one-row height of 320, two rows need 2 x 300 +
    // 20 = 620.
    const qreal edges = margins.top() + margins.bottom();
    return rows * (doc.size().height() - edges) + edges <= sheet.height() &&
           doc.idealWidth() <= sheet.width();
}

}  // namespace

QString MultiPrintableScheduleForStudentsView::_wrap_repeated_html(const QString& single_table_html,
                                                                   const QString&, int rows, int cols) const {
    // Each copy must be whole on the sheet: the more copies and periods, the
    // smaller its text, the largest size below the copy's own that fits.
    constexpr int own_px = 12, smallest_px = 5;
    const QPageLayout layout = schedule_html::landscape_layout();
    const QSizeF sheet = schedule_html::printable_size(layout);
    const QMarginsF margins = schedule_html::edge_margins(layout, schedule_html::paper_edge_mm);
    if (fits_one_sheet(single_table_html, rows, cols, sheet, margins))
        return repeated(single_table_html, rows, cols);
    // Binary search for the largest fitting size, on the premise that smaller text fits wherever
    // larger text does. If 7 is the answer, 8 fails, then 6 and 7 fit, leaving low = 7. If no size
    // fits, low stays at 5 and that size is used.
    int low = smallest_px, high = own_px - 1;  // the size sought is in [low, high]
    while (low < high) {
        // Rounding up keeps the loop moving: with low = 6 and high = 7, rounding down would pick 6
        // again and, when it fits, never end.
        const int middle = (low + high + 1) / 2;
        if (fits_one_sheet(sized_copy(single_table_html, middle), rows, cols, sheet, margins))
            low = middle;
        else
            high = middle - 1;
    }
    return repeated(sized_copy(single_table_html, low), rows, cols);
}

}  // namespace tavirel
