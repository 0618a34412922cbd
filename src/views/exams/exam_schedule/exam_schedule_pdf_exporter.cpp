/*
 * Turns one major's exam rows, its description and the school into a single HTML string that the
 * PDF base class prints on A4 portrait. _build_html puts the style sheet first, then the heading,
 * then a six-column table whose last cell spans the exam rows. The two free functions,
 * exam_row_cells and school_title, escape their text themselves and also serve the small-card
 * exporter, so both prints show an exam alike.
 */
#include "views/exams/exam_schedule/exam_schedule_pdf_exporter.h"

#include "utils/persian_date_utils.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

namespace {

// The font travels inside the sheet as base64, so the page needs no font file beside it. The large
// literals are joined with + and do not pass through arg(), so their percent signs stay as
// written.
QString style_block() {
    QString css =
        QStringLiteral("<style>\n@font-face { font-family: 'IRANSans'; src: url(data:font/woff2;base64,") +
        get_vazir_base_64() +
        QStringLiteral(
            ") format('woff2'); }\n"
            // Nothing stands under the table: under one that ends just above
            // the foot of its sheet, a margin or padding there would spill
            // alone onto a blank page.
            "body { font-family: 'IRANSans', sans-serif; direction: rtl; margin-bottom: 0; "
            "padding: 10px 10px 0; }\n"
            "h3 { text-align: center; margin-bottom: 20px; }\n"
            "table { width: 100%; border-collapse: collapse; margin-top: 10px; table-layout: fixed; }\n"
            "th, td { border: 1px solid #000; padding: 2px; text-align: center; font-size: 13px; "
            "white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }\n"
            "th { background-color: #f0f0f0; font-weight: bold; }\n");
    // One width per column, in the order of the headers in _build_html; the loop bound must match.
    // For n = 2 the rule reads th:nth-child(2), td:nth-child(2) { width: 12%; }, as arg(n) fills
    // both %1 places and the second arg fills %2.
    const char* widths[] = {"5%", "12%", "12%", "12%", "12%", "45%"};
    for (int n = 1; n <= 6; ++n)
        css += QStringLiteral("th:nth-child(%1), td:nth-child(%1) { width: %2; }\n")
                   .arg(n)
                   .arg(QLatin1String(widths[n - 1]));
    // A class selector outranks the plain td rule, so this cell wraps and keeps the description's
    // line breaks while other cells stay on one line.
    css += QStringLiteral(
        ".description-cell { text-align: right; vertical-align: top; font-style: italic; "
        "border-left: 2px dashed #000; padding: 5px; white-space: pre-wrap; line-height: 1.2; }\n</style>\n");
    return css;
}

}  // namespace

// The order of these cells has to follow the column headers of both tables that use them.
QStringList exam_row_cells(const ExamRow& row) {
    return {escape_html(QString::fromStdString(get_day_name_by_index(row.day_index.value_or(-1)))),
            escape_html(QString::fromStdString(row.date)), escape_html(QString::fromStdString(row.subject)),
            escape_html(QString::fromStdString(row.note))};
}

QString school_title(const School& school) {
    return escape_html(school.type) + QLatin1Char(' ') + escape_html(school.name);
}

// The base class is initialized before the members, so the file name is built while major still
// holds its text; the moves come after.
ExamSchedulePDFExporter::ExamSchedulePDFExporter(QString major, School school_, QString description_,
                                                 std::vector<ExamRow> rows_, const QString& output_path,
                                                 QObject* parent)
    : PdfExporter(QStringLiteral("برنامه_امتحانات_") + major + QStringLiteral(".pdf"), output_path, parent),
      major_name(std::move(major)),
      school(std::move(school_)),
      description(std::move(description_)),
      rows(std::move(rows_)) {}

QPageLayout ExamSchedulePDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
}

QString ExamSchedulePDFExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ برنامه امتحانات");
}

QString ExamSchedulePDFExporter::_build_html() const {
    QString html = style_block();
    html += QStringLiteral("<h3>برنامه امتحانات | ") + escape_html(major_name) + QStringLiteral(" | ") +
            school_title(school) + QStringLiteral(" </h3>\n");
    html += QStringLiteral(
        "<table>\n<thead><tr><th>ردیف</th><th>روز</th><th>تاریخ</th><th>ماده درسی</th><th>یادداشت</th>"
        "<th>توضیحات</th></tr></thead>\n<tbody>\n");
    const auto count = rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        html += QStringLiteral("<tr><td>") + QString::number(i + 1) + QStringLiteral("</td>");
        for (const QString& cell : exam_row_cells(rows[i]))
            html += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        // Only the first row carries the description: with 4 exams it has six cells, the last with
        // rowspan 4, and the other rows have five. With no exams the table is its header alone.
        if (i == 0)
            html += QStringLiteral("<td class='description-cell' rowspan='") + QString::number(count) +
                    QStringLiteral("'>") + escape_html(description.trimmed()) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n");
    return html;
}

}  // namespace tavirel
