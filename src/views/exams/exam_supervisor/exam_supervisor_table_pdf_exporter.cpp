#include "views/exams/exam_supervisor/exam_supervisor_table_pdf_exporter.h"

#include <QRectF>
#include <numeric>

#include "utils/detect_best_font_size_for_table_by_cols.h"
#include "utils/persian_date_utils.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

// The body's own margin a side, in CSS pixels; its cells' padding and
// rules.
constexpr double body_margin = 8;
constexpr TableCellBox cell_box{.down = 2, .across = 2, .rule = 1};
// How wide a cell sets its lines at most (its max-width).
constexpr int cell_most = 60;

// A supervisor's name, or the dash of an empty slot.
std::optional<QString> supervisor_at(const SupervisorGrid& grid, const ExamRow& exam, int slot) {
    const std::vector<SupervisorSlot>* taken = exam.id ? grid.find(*exam.id) : nullptr;
    if (!taken || static_cast<std::size_t>(slot) >= taken->size() || !(*taken)[slot].first)
        return std::nullopt;
    return QString::fromStdString((*taken)[slot].second);
}

// The table as wide as its columns: a wider one would share the rest
// among them again.
int table_px(const TableStart& start) {
    const std::vector<int>& widths = start.widths();
    return std::accumulate(widths.begin(), widths.end(), static_cast<int>(cell_box.rule));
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
    const int px = font_size();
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
            .arg(px)
            .arg(cell_most);
    // The columns as the page shares them out: a cell breaks any word, so
    // a column asks for no least width, and for its widest line up to the
    // cells' max-width; the table fills its room. Kept, each name is set in
    // its column with only the chances its lines take there (a chance the
    // line does not take draws the letters beside it apart): planned in the
    // max-width, which the page does not keep, a name took a line more than
    // its plain text in the column the page gave it.
    PrintedText& text = PrintedText::shipped();
    QStringList headings = {QStringLiteral("نام درس"), QStringLiteral("روز"), QStringLiteral("تاریخ")};
    for (int i = 1; i <= supervisors_required; ++i) headings << QStringLiteral("مراقب ") + QString::number(i);
    std::vector<std::vector<std::vector<PrintedText::Run>>> cells(static_cast<std::size_t>(headings.size()));
    const auto day_of = [](const ExamRow& exam) {
        return QString::fromStdString(get_day_name_by_index(exam.day_index.value_or(-1)));
    };
    for (const ExamRow& exam : exams) {
        cells[0].push_back(PrintedCell(QString::fromStdString(exam.subject)).runs(px));
        cells[1].push_back(PrintedCell(day_of(exam)).runs(px));
        cells[2].push_back(PrintedCell(QString::fromStdString(exam.date)).runs(px));
        for (int i = 0; i < supervisors_required; ++i) {
            const std::optional<QString> name = supervisor_at(supervisor_data, exam, i);
            cells[static_cast<std::size_t>(3 + i)].push_back(
                PrintedCell(name.value_or(QStringLiteral("-"))).runs(px));
        }
    }
    // The table's room: the sheet within its page layout's margins less the
    // body's, less the outer rule.
    const double sheet = page_layout().paintRect(QPageLayout::Millimeter).width() * 96 / 25.4;
    TableStart start(sheet - 2 * body_margin - cell_box.rule, cell_box);
    for (qsizetype c = 0; c < headings.size(); ++c) {
        TableStart::Column column = TableStart::column(text, PrintedCell(headings[c]).runs(px, true),
                                                       cells[static_cast<std::size_t>(c)]);
        column.most = std::min(column.most, static_cast<double>(cell_most));
        column.least = column.room = column.cut = 0;
        start.add(std::move(column));
    }
    html += QStringLiteral("<h3>گزارش مراقبین امتحانات</h3>\n<div class='scroll-table'>\n") +
            start.table({}, QStringLiteral("width: %1px; min-width: 0;").arg(table_px(start))) +
            QStringLiteral("\n<thead><tr>");
    for (const QString& heading : headings)
        html += QStringLiteral("<th>") + heading + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const ExamRow& exam : exams) {
        html += QStringLiteral("<tr><td>") + escape_html(QString::fromStdString(exam.subject)) +
                QStringLiteral("</td><td>") + escape_html(day_of(exam)) + QStringLiteral("</td><td>") +
                escape_html(QString::fromStdString(exam.date)) + QStringLiteral("</td>");
        for (int i = 0; i < supervisors_required; ++i) {
            const std::optional<QString> name = supervisor_at(supervisor_data, exam, i);
            html += QStringLiteral("<td>") +
                    (name ? PlannedParagraph(start.inside(static_cast<std::size_t>(3 + i)))
                                .name(*name, px)
                                .html(text)
                          : QStringLiteral("-")) +
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</div>\n");
    return html;
}

}  // namespace tavirel
