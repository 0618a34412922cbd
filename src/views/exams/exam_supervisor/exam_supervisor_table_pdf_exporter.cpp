#include "views/exams/exam_supervisor/exam_supervisor_table_pdf_exporter.h"

#include "utils/detect_best_font_size_for_table_by_cols.h"
#include "utils/persian_date_utils.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

// How wide a cell sets its lines at most (its max-width).
constexpr int cell_inside = 60;

// A supervisor's name in a cell that breaks any word (break-word): the page
// never widens a column for it, so it takes a chance at every seam, less
// the ones its reading drops where the cell holds the longer piece. An
// ending stays with its part where the cell holds the two, else goes on at
// the seam: given no chance, «محمدحسین‌زاده» would be cut inside a part
// («محمدحسی» / «ن‌زاده»).
PrintedCell supervisor_cell(const QString& name, int px) {
    PrintedText& text = PrintedText::shipped();
    return planned_name_cell(name).with_lines_read(cell_inside, text, px);
}

}  // namespace

ExamSupervisorPDFExporter::ExamSupervisorPDFExporter(std::vector<ExamRow> exams_, SupervisorGrid data,
                                                     int required, const QString& output_path,
                                                     QObject* parent)
    : PdfExporter(QStringLiteral("جدول_مراقبین_امتحانات.pdf"), output_path, parent),
      exams(std::move(exams_)),
      supervisor_data(std::move(data)),
      supervisors_required(required) {}

QPageLayout ExamSupervisorPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(5, 5, 5, 5));
}

QString ExamSupervisorPDFExporter::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ جدول مراقبین");
}

int ExamSupervisorPDFExporter::font_size() const {
    return detect_best_font_size_for_table_by_col_count(3 + supervisors_required);
}

QString ExamSupervisorPDFExporter::_build_html() const {
    QString html =
        QStringLiteral("<style>\n@font-face { font-family: 'IRANSans'; src: url(data:font/woff2;base64,") +
        get_vazir_base_64() +
        QStringLiteral(
            ") format('woff2'); }\n"
            // No margin under the table: under one that ends just above the
            // foot of its sheet, it would spill alone onto a blank page.
            "body { font-family: 'IRANSans', 'Tahoma', sans-serif; direction: rtl; margin-bottom: 0; }\n"
            ".scroll-table { overflow-x: auto; width: 100%; }\n"
            "table { border-collapse: collapse; width: max-content; min-width: 100%; margin-top: 10px; }\n"
            "th, td { border: 1px solid #999; padding: 2px 2px; text-align: center; font-size: %1px; "
            "white-space: normal; word-wrap: break-word; word-break: break-word; max-width: %2px; height: 50px; }\n"
            "th { background-color: #f0f0f0; font-weight: bold; }\n"
            "h3 { text-align: center; margin-bottom: 10px; }\n"
            "</style>\n")
            .arg(font_size())
            .arg(cell_inside);
    html += QStringLiteral(
        "<h3>گزارش مراقبین امتحانات</h3>\n<div class='scroll-table'>\n<table>\n<thead><tr><th>نام درس</th>"
        "<th>روز</th><th>تاریخ</th>");
    for (int i = 1; i <= supervisors_required; ++i)
        html += QStringLiteral("<th>مراقب ") + QString::number(i) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const ExamRow& exam : exams) {
        html += QStringLiteral("<tr><td>") + escape_html(QString::fromStdString(exam.subject)) +
                QStringLiteral("</td><td>") +
                escape_html(QString::fromStdString(get_day_name_by_index(exam.day_index.value_or(-1)))) +
                QStringLiteral("</td><td>") + escape_html(QString::fromStdString(exam.date)) +
                QStringLiteral("</td>");
        const std::vector<SupervisorSlot>* exam_slots = exam.id ? supervisor_data.find(*exam.id) : nullptr;
        for (int i = 0; i < supervisors_required; ++i) {
            const bool filled =
                exam_slots && static_cast<std::size_t>(i) < exam_slots->size() && (*exam_slots)[i].first;
            html +=
                QStringLiteral("<td>") +
                (filled ? supervisor_cell(QString::fromStdString((*exam_slots)[i].second), font_size()).html()
                        : QStringLiteral("-")) +
                QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</div>\n");
    return html;
}

}  // namespace tavirel
