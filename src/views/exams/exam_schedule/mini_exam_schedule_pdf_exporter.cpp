/*
 * Builds the HTML for a sheet of identical small timetable cards laid out in a three-column grid.
 * _render_card makes one card from the school, the exam rows and the description, and _build_html
 * repeats that string inside the page element after the style sheet. Row cells and the school
 * title come from the helpers of the large exporter, already escaped, so only the description is
 * escaped here.
 */
#include "views/exams/exam_schedule/mini_exam_schedule_pdf_exporter.h"

#include "views/assets/fonts/vazir_base64.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/exams/exam_schedule/exam_schedule_pdf_exporter.h"

namespace tavirel {

MiniExamSchedulePDFExporter::MiniExamSchedulePDFExporter(School school_, QString description_,
                                                         std::vector<ExamRow> rows_, int cards,
                                                         const QString& path, QObject* parent)
    : PdfExporter(QStringLiteral("برنامه_امتحانات_چندتایی_کوچک.pdf"), path, parent),
      school(std::move(school_)),
      description(std::move(description_)),
      rows(std::move(rows_)),
      cards_per_page(cards) {}

QPageLayout MiniExamSchedulePDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5));
}

QString MiniExamSchedulePDFExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ کارت\u200cها");
}

// The four headers stand in the order in which exam_row_cells returns its cells; a change to one
// needs the same change in the other.
QString MiniExamSchedulePDFExporter::_render_card() const {
    QString card = QStringLiteral("<div class='card'>\n<h4>برنامه امتحانات | ") + school_title(school) +
                   QStringLiteral(
                       "</h4>\n<table>\n<thead><tr><th>روز</th><th>تاریخ</th><th>درس</th>"
                       "<th>یادداشت</th></tr></thead>\n<tbody>\n");
    for (const ExamRow& row : rows) {
        card += QStringLiteral("<tr>");
        for (const QString& cell : exam_row_cells(row))
            card += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        card += QStringLiteral("</tr>\n");
    }
    card += QStringLiteral("</tbody>\n</table>\n");
    // A description of nothing but whitespace trims to empty and leaves out its block, so the card
    // has no blank strip under the table.
    const QString desc = description.trimmed();
    if (!desc.isEmpty())
        card += QStringLiteral("<div class='desc'>") + escape_html(desc) + QStringLiteral("</div>\n");
    card += QStringLiteral("</div>\n");
    return card;
}

// Rows of the grid share their height equally, so 9 cards fall into 3 rows of 3. Descriptions are
// clamped to nine lines to keep a long one from stretching its card and, with it, the other rows.
QString MiniExamSchedulePDFExporter::_build_html() const {
    QString html =
        QStringLiteral("<style>\n@font-face { font-family: 'IRANSans'; src: url(data:font/woff2;base64,") +
        get_vazir_base_64() +
        QStringLiteral(
            ") format('woff2'); }\n"
            "body { font-family: 'IRANSans', sans-serif; direction: rtl; padding: 5mm; margin: 0; "
            "font-size: 8px; }\n"
            ".page { display: grid; grid-template-columns: repeat(3, 1fr); grid-auto-rows: 1fr; "
            "gap: 6px; page-break-after: avoid; }\n"
            ".card { border: 1px solid #000; padding: 4px; box-sizing: border-box; font-size: 9px; "
            "height: 100%; }\n"
            ".card h4 { text-align: center; margin: 2px 0 6px 0; font-size: 10px; border-bottom: 1px "
            "solid #000; padding-bottom: 3px; }\n"
            "table { width: 100%; border-collapse: collapse; font-size: 8px; }\n"
            "th, td { border: 1px solid #333; padding: 0px; text-align: center; white-space: nowrap; "
            "overflow: hidden; text-overflow: ellipsis; }\n"
            ".desc { margin-top: 4px; font-style: italic; font-size: 7px; text-align: right; "
            "white-space: pre-wrap; overflow: hidden; display: -webkit-box; -webkit-line-clamp: 9; "
            "-webkit-box-orient: vertical; }\n"
            "</style>\n<div class='page'>\n");
    // The cards are identical, so one is rendered and its text appended cards_per_page times. A
    // count of zero or less gives a page without cards.
    const QString card = _render_card();
    for (int i = 0; i < cards_per_page; ++i) html += card;
    html += QStringLiteral("</div>\n");
    return html;
}

}  // namespace tavirel
