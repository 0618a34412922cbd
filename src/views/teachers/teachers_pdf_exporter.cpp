#include "views/teachers/teachers_pdf_exporter.h"

#include <QDir>
#include <algorithm>
#include <vector>

#include "config/clock.h"
#include "utils/jalali_date.h"
#include "utils/platform.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

QString today_jalali(const char* pattern) {
    const auto today = JalaliDate::from_gregorian(clock::now_local().date());
    return today ? QString::fromStdString(today->strftime(pattern)) : QString();
}

QString style_sheet() {
    return QStringLiteral("@font-face { font-family: 'Vazir'; src: url(data:font/woff2;base64,") +
           get_vazir_base_64() +
           QStringLiteral(
               ") format('woff2'); }\n"
               // Nothing stands under the table: under one that ends just above
               // the foot of its sheet, a margin there would spill alone onto a
               // blank page.
               "body { font-family: 'Vazir', sans-serif; direction: rtl; text-align: right; margin: 40px 40px 0; "
               "background: white; color: #2c3e50; }\n"
               ".header-container { border-bottom: 2px solid #0d47a1; padding-bottom: 15px; margin-bottom: "
               "30px; "
               "text-align: center; }\n"
               ".header-container h2 { font-size: 24px; font-weight: bold; margin-bottom: 8px; color: "
               "#0d47a1; }\n"
               ".header-container p { font-size: 16px; color: #444; margin: 0; }\n"
               ".teachers-table { width: 100%; max-width: 800px; margin: 0 auto; border-collapse: collapse; "
               "font-size: 14px; }\n"
               ".teachers-table th, .teachers-table td { border: 1px solid #555; padding: 12px 15px; "
               "text-align: right; vertical-align: middle; }\n"
               ".teachers-table th { background-color: #e3f2fd; font-weight: bold; font-size: 16px; "
               "color: #0d47a1; }\n"
               ".teachers-table td { font-size: 14px; color: #333; }\n"
               ".teachers-table tr:nth-child(even) td { background-color: #f5f5f5; }\n"
               // A row at the foot of a sheet moves whole to the next one.
               ".teachers-table tr { break-inside: avoid; }\n"
               // The dotted heading of the blank column is one line: it takes
               // none of the break chances that printing puts into long runs.
               ".teachers-table th:last-child { white-space: nowrap; }\n"
               ".teachers-table th:last-child wbr { display: none; }\n");
}

// The table's measures, as the style sets them: an A4 sheet less its
// margins and the body's, at most 800 px, less the table's outer rule; the
// cells' type, padding and rules; the headings' shares of the table.
constexpr double table_width = std::min(800.0, (210 - 2 * 15) * 96 / 25.4 - 2 * 40) - 3;
constexpr double text_px = 14, heading_px = 16;
constexpr TableCellBox cell_box{.down = 12, .across = 15, .rule = 1};
// The headings and their shares of the table, in percent; the blank
// column's heading is a row of dots.
struct Heading {
    const char* text;
    int percent;
};
constexpr Heading headings[] = {
    {"نام و نام خانوادگی", 30}, {"شماره تماس", 25}, {"ساعات ابلاغ", 25}, {nullptr, 30}};
constexpr int blank_heading_dots = 31;

QString heading_text(const Heading& h) {
    return h.text ? QString::fromUtf8(h.text) : QString(blank_heading_dots, QLatin1Char('.'));
}

}  // namespace

TeachersPdfExporter::TeachersPdfExporter(std::vector<Teacher> teachers_, School school_,
                                         std::shared_ptr<StudyMajorViewModel> major_vm_, const QString& path,
                                         QObject* parent)
    : QObject(parent),
      teachers(std::move(teachers_)),
      school(std::move(school_)),
      major_vm(std::move(major_vm_)),
      pdf_(new HtmlToPdf(this)) {
    // Downloads is made when missing, so that the file can always be written.
    output_path =
        !path.isEmpty()
            ? path
            : QDir(QString::fromStdString(platform::downloads_dir()))
                  .filePath(QStringLiteral("لیست-معلمان_") + today_jalali("%Y%m%d") + QStringLiteral(".pdf"));
    connect(pdf_, &HtmlToPdf::finished, this, &TeachersPdfExporter::on_rendered);
}

TeachersPdfExporter::~TeachersPdfExporter() = default;

void TeachersPdfExporter::start() {
    const QPageLayout layout =
        HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(15, 10, 15, 10));
    pdf_->start({{_build_html(), output_path, layout}});
}

void TeachersPdfExporter::on_rendered(const QStringList& paths) {
    if (paths.isEmpty()) {
        const auto why = pdf_->last_failure();
        emit failed(QString::fromUtf8(why == HtmlToPdf::Failure::print ? save_error : load_error));
        emit finished({});
        return;
    }
    emit finished(paths);
}

QString TeachersPdfExporter::_build_html() const {
    const QString print_date = today_jalali("%Y/%m/%d");
    QString html = QStringLiteral("<html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                   style_sheet() + QStringLiteral("</style></head><body>");
    html += QStringLiteral("<div class=\"header-container\"><h2>لیست معلمان ") + escape_html(school.name) +
            QStringLiteral("</h2><p>تعداد کل معلمان: ") + to_farsi_number(static_cast<int>(teachers.size())) +
            QStringLiteral(" | سال تحصیلی: ") + on_one_line(qtext(school.get_reversed_academic_year())) +
            QStringLiteral(" | تاریخ چاپ: ") + print_date + QStringLiteral("</p></div>");
    // The columns as the page shares them out by the cells as they were
    // given only the chances a long word needs, then kept, each name with
    // only the chances its lines take there: a chance the line does not
    // take draws the letters beside it apart.
    struct Row {
        QString name, mobile, hours;
    };
    std::vector<Row> rows;
    for (const Teacher& t : teachers) {
        const QString mobile = QString::fromStdString(t.known_mobile_number().value_or(std::string()));
        const QString hours = t.available_hours ? QString::number(*t.available_hours) : QString();
        rows.push_back({qtext(t.first_name) + QLatin1Char(' ') + qtext(t.last_name),
                        to_farsi_number(mobile.isEmpty() ? QStringLiteral("-") : mobile),
                        to_farsi_number(hours.isEmpty() ? QStringLiteral("-") : hours)});
    }
    PrintedText& text = PrintedText::shipped();
    TableStart start(table_width, cell_box);
    for (std::size_t c = 0; c < std::size(headings); ++c) {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (const Row& row : rows)
            cells.push_back(c == 0   ? unplanned_name_cell(row.name).runs(text_px)
                            : c == 1 ? phone_cell(row.mobile).runs(text_px)
                            : c == 2 ? PrintedCell(row.hours).runs(text_px)
                                     : std::vector<PrintedText::Run>{});
        // The blank column's dotted heading is one line (its style).
        TableStart::Column column = TableStart::column(
            text,
            headings[c].text ? PrintedCell(heading_text(headings[c])).runs(heading_px, true)
                             : std::vector<PrintedText::Run>{{heading_text(headings[c]), heading_px, true}},
            cells);
        column.share = headings[c].percent / 100.0;
        start.add(std::move(column));
    }
    html += start.table(QStringLiteral(" class=\"teachers-table\"")) + QStringLiteral("<tr>");
    for (const Heading& h : headings)
        html += QStringLiteral("<th style=\"width:%1%\">").arg(h.percent) + heading_text(h) +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    const double name_inside = start.inside(0);
    for (const Row& row : rows)
        html += QStringLiteral("<tr><td>") +
                PlannedParagraph(name_inside).name(row.name, text_px).html(text) +
                QStringLiteral("</td><td>") + mobile_markup(row.mobile) + QStringLiteral("</td><td>") +
                row.hours + QStringLiteral("</td><td>     </td></tr>");
    html += QStringLiteral("</table></body></html>");
    return html;
}

}  // namespace tavirel
