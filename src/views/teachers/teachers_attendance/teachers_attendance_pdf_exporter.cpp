/*
 * Produces the staff attendance register as a PDF: a landscape A4 table with a row per teacher and
 * a column per school day, followed by a weekly summary page to be filled in by hand. start builds
 * the whole document as HTML and gives it to HtmlToPdf, whose finished signal is passed on by
 * on_rendered. Column widths are worked out in advance from measured text, so the measures in the
 * style sheet, the page margins and the constants below describe the same layout and have to
 * change together.
 */
#include "views/teachers/teachers_attendance/teachers_attendance_pdf_exporter.h"

#include <QDir>
#include <algorithm>

#include "di/viewmodel_providers.h"
#include "models/support/id_list.h"
#include "models/support/reference_names.h"
#include "utils/platform.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"
#include "views/components/pdf/word_breaks.h"
#include "views/teachers/teacher_encodings.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

// The font is embedded in the page as a data URL, so rendering needs no separate font file. The
// 8px padding and 1px rules of the cells recur in cell_box, the body's 5mm side padding in
// table_width and the entry line's 10pt in entry_px. The table-header-group rule repeats the
// headings on each page the register runs to.
QString style_sheet(const QString& cell_width) {
    return QStringLiteral("<style>\n@font-face { font-family: 'Vazir'; src: url(data:font/woff2;base64,") +
           get_vazir_base_64() +
           QStringLiteral(
               ") format('woff2'); }\n"
               "body { font-family: 'Vazir', sans-serif; direction: rtl; margin: 0; padding: 2mm 5mm 10mm "
               "5mm; "
               "background-color: #ffffff; }\n"
               "table { border-collapse: collapse; width: 100%; page-break-inside: auto; "
               "box-shadow: 0 2px 4px rgba(0,0,0,0.1); }\n"
               "th, td { border: 1px solid #999; padding: 8px; text-align: center; vertical-align: middle; "
               "min-width: ") +
           cell_width +
           QStringLiteral(
               "; }\n"
               "th { background-color: #bdc3c7; color: #2c3e50; font-weight: bold; }\n"
               ".mobile-number { text-align: right; }\n"
               ".date-row td { height: 12mm; background-color: #ecf0f1; }\n"
               ".empty-row td { height: 18mm; background-color: #f9f9f9; }\n"
               ".absent { background-color: #e9ecef; }\n"
               "thead { display: table-header-group; }\n"
               ".title-row th { font-size: 16pt; color: #2c3e50; background-color: #ffffff; border: none; "
               "padding: 5mm 0; }\n"
               ".summary table { width: 60%; margin: 0 auto; }\n"
               ".summary th, .summary td { min-width: 30mm; height: 10mm; font-size: 10pt; padding: 4px; }\n"
               ".summary .explanation { min-width: 100mm; }\n"
               ".signatures { display: flex; justify-content: flex-end; margin-top: 10mm; width: 60%; "
               "margin-left: auto; margin-right: auto; }\n"
               ".signature { width: 45%; text-align: center; font-size: 10pt; }\n"
               ".entry-exit { display: flex; justify-content: space-between; font-size: 10pt; color: "
               "#888888; }\n"
               "</style>\n");
}

// Five blank rows of three cells, matching the three headings above them. _build_html uses them
// twice, once under absences and once under lateness.
QString summary_rows() {
    QString rows;
    for (int i = 0; i < 5; ++i)
        rows +=
            QStringLiteral("<tr class=\"empty-row\"><td></td><td></td><td class=\"explanation\"></td></tr>");
    return rows;
}

// The register's measures, as the style sets them: an A4 sheet across less
// its margins and the body's padding, less the table's outer rule; the
// cells' type, padding and rules; the entry and exit line's type.
constexpr double table_width = (297 - 5 - 10 - 2 * 5) * 96 / 25.4 - 2;
// Points become CSS pixels at 96 to the inch: 10pt is 10 * 96 / 72, about 13.3px.
constexpr double text_px = 16, entry_px = 10 * 96 / 72.0;
constexpr TableCellBox cell_box{.down = 8, .across = 8, .rule = 1};

// A column at least `least_px` wide inside (its cells' min-width), of
// `heading` over `cells`, as the page lays it out.
TableStart::Column register_column(const QString& heading,
                                   const std::vector<std::vector<PrintedText::Run>>& cells, double least_px) {
    // Measures the texts, then raises the results to the minimum the style sheet imposes, since
    // the page will not go below it. With least_px at 132.3, measured values of 90, 110 and 120
    // for least, room and most all become 132.3. The last step keeps most from falling below
    // least.
    PrintedText& text = PrintedText::shipped();
    TableStart::Column column = TableStart::column(text, PrintedCell(heading).runs(text_px, true), cells);
    column.least = std::max(column.least, least_px);
    column.room = std::max(column.room, least_px);
    column.most = std::max(column.most, column.least);
    return column;
}

}  // namespace

// Without a stored school a default School is used, so the register can still be built, with its
// school details blank. An empty path means the default file name in the downloads folder. The
// renderer is a child of this object and is deleted with it.
TeachersAttendancePDFExporter::TeachersAttendancePDFExporter(const QString& path, int column_min_height_,
                                                             bool show_mobile_)
    : QObject(nullptr),
      column_min_height(column_min_height_),
      show_mobile(show_mobile_),
      pdf_(new HtmlToPdf(this)) {
    teacher_vm = get_teacher_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school().value_or(School{});
    output_path =
        !path.isEmpty()
            ? path
            : QDir(QString::fromStdString(platform::downloads_dir())).filePath(QString::fromUtf8(file_name));
    // Connected here so that the handler is in place before start can set off a rendering.
    connect(pdf_, &HtmlToPdf::finished, this, &TeachersAttendancePDFExporter::on_rendered);
}

TeachersAttendancePDFExporter::~TeachersAttendancePDFExporter() = default;

// The HTML is built during this call, so the register shows the teachers as they are at that
// moment; the school was read earlier, in the constructor. The outcome is reported through
// finished.
void TeachersAttendancePDFExporter::start() {
    pdf_->load_failed_line = QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ");
    pdf_->print_failed_line = QStringLiteral("❌ خطا در ذخیره فایل PDF");
    // The margins run left, top, right, bottom. The left 5 and right 10 are the ones subtracted in
    // table_width, so changing them here alone would make the planned columns miss the printed
    // width.
    const QPageLayout layout =
        HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(5, 3, 10, 5));
    pdf_->start({{_build_html(), output_path, layout}});
}

void TeachersAttendancePDFExporter::on_rendered(const QStringList& paths) { emit finished(paths); }

// Works in two passes over the same teachers: the first measures each column's texts to fix the
// widths, the second writes the rows and plans each name's line breaks for the width its column
// received. Columns must be added to start in the order in which the cells are written.
QString TeachersAttendancePDFExporter::_build_html() const {
    const auto teachers = teacher_vm->get_all_teachers();
    const int day_count = teacher_encoding::school_day_count(school.is_including_thursday);
    const QString height = QString::number(column_min_height) + QStringLiteral("mm");

    // Five day columns leave room for wider cells than a longer week. 35mm is about 132.3px and
    // 30mm about 113.4px, which becomes least_px for the measuring.
    const int cell_mm = day_count == 5 ? 35 : 30;
    QString html = style_sheet(QString::number(cell_mm) + QStringLiteral("mm"));
    // The columns as the page shares them out by the cells as they were
    // given only the chances a long word needs, then kept, each name with
    // only the chances its lines take there: a chance the line does not
    // take draws the letters beside it apart.
    const double least_px = cell_mm * 96 / 25.4;
    // table_width comes to about 1026px: 297 - 5 - 10 - 10 leaves 272mm, or 1028px, less 2 for the
    // outer rule.
    TableStart start(table_width, cell_box);
    {
        std::vector<std::vector<PrintedText::Run>> names, mobiles;
        for (const auto& t : teachers) {
            names.push_back(unplanned_name_cell(qtext(t.first_name) + QLatin1Char(' ') + qtext(t.last_name))
                                .runs(text_px));
            mobiles.push_back(phone_cell(qtext(t.known_mobile_number())).runs(text_px));
        }
        // The name column goes in first, which is why start.inside(0) below gives the width for
        // names. The mobile column is added only when it is printed; otherwise the day columns
        // would be planned too narrow.
        start.add(register_column(QStringLiteral("نام معلم"), names, least_px));
        if (show_mobile) start.add(register_column(QStringLiteral("شماره موبایل"), mobiles, least_px));
        // The day columns hold two kinds of text, the date line in ordinary type and the entry and
        // exit line in its smaller type. Both are measured, so the wider one decides. The same
        // texts serve every day; only the heading differs.
        const std::vector<std::vector<PrintedText::Run>> day_cells = {
            PrintedCell(QStringLiteral(" ...../..../......  ")).runs(text_px),
            {{QStringLiteral("ورود......خروج......."), entry_px}}};
        for (int d = 0; d < day_count; ++d)
            start.add(register_column(QString::fromUtf8(names::day_names[d]), day_cells, least_px));
    }
    // start.table() supplies the opening of the table, closed after the last row below. The title
    // spans all columns: five days, the name and the mobile number make 7.
    html += start.table() + QStringLiteral("<thead><tr class=\"title-row\"><th colspan=\"") +
            QString::number(day_count + 1 + (show_mobile ? 1 : 0)) +
            QStringLiteral("\">دفتر حضور و غیاب پرسنل  - ") + escape_html(school.type) + QLatin1Char(' ') +
            escape_html(school.name) + QStringLiteral(" - سال تحصیلی ") +
            on_one_line(qtext(school.get_reversed_academic_year())) +
            QStringLiteral("</th></tr><tr><th rowspan=\"2\">نام معلم</th>");
    if (show_mobile) html += QStringLiteral("<th rowspan=\"2\">شماره موبایل</th>");
    for (int d = 0; d < day_count; ++d)
        html += QStringLiteral("<th colspan=\"1\">") + QString::fromUtf8(names::day_names[d]) +
                QStringLiteral("</th>");
    // The date row holds cells for the days only, because the name and mobile headings span both
    // heading rows.
    html += QStringLiteral("</tr><tr class=\"date-row\">");
    for (int d = 0; d < day_count; ++d) html += QStringLiteral("<td> ...../..../......  </td>");
    html += QStringLiteral("</tr></thead><tbody>");

    const QString cell_style = QStringLiteral("vertical-align: top; height: ") + height + QLatin1Char(';');
    for (const auto& t : teachers) {
        html += QStringLiteral("<tr><td style=\"height: ") + height + QStringLiteral(";\">") +
                PlannedParagraph(start.inside(0))
                    .name(qtext(t.first_name) + QLatin1Char(' ') + qtext(t.last_name), text_px)
                    .html(PrintedText::shipped()) +
                QStringLiteral("</td>");
        if (show_mobile)
            html += QStringLiteral("<td class=\"mobile-number\" style=\"height: ") + height +
                    QStringLiteral(";\">") + mobile_markup(qtext(t.known_mobile_number())) +
                    QStringLiteral("</td>");
        // Stored days count from 1, while day_names counts from 0, so day k belongs under the
        // heading day_names[k - 1]. A teacher with days 1 and 3 gets entry and exit lines in the
        // first and third columns and grey cells in the others.
        const auto present = IdList(t.available_days).ids();
        for (int k = 1; k <= day_count; ++k) {
            if (std::find(present.begin(), present.end(), k) != present.end())
                html += QStringLiteral("<td style=\"") + cell_style +
                        QStringLiteral(
                            "\"><div class=\"entry-exit\"><span>ورود......</span><span>خروج.......</span>"
                            "</div></td>");
            else
                html +=
                    QStringLiteral("<td class=\"absent\" style=\"") + cell_style + QStringLiteral("\"></td>");
        }
        html += QStringLiteral("</tr>");
    }
    // One spare row without a name closes the register, with entry and exit lines under each day
    // and none greyed out. It needs the same optional mobile cell as the rows above to stay
    // aligned.
    html += QStringLiteral("<tr class=\"empty-row\"><td></td>");
    if (show_mobile) html += QStringLiteral("<td></td>");
    for (int k = 1; k <= day_count; ++k)
        html += QStringLiteral(
            "<td style=\"vertical-align: top;\"><div class=\"entry-exit\"><span>ورود....</span>"
            "<span>خروج......</span></div></td>");
    html += QStringLiteral("</tr></tbody></table>");

    // The summary always starts on a page of its own. Its dates and totals are dotted blanks to be
    // completed by hand; only the signature block is filled in, from the school record, with the
    // texts escaped so that characters such as < cannot break the markup.
    html += QStringLiteral(
                "<div class=\"summary\" style=\"page-break-before: always; margin-top: 5mm;\"><table><thead>"
                "<tr class=\"title-row\"><th colspan=\"3\">خلاصه وضعیت هفتگی ، حضور و غیاب  از تاریخ "
                "........................ تا ...............</th></tr></thead><tbody>"
                "<tr><th>پرسنل غایب</th><th>تعداد غیبت</th><th class=\"explanation\">توضیحات</th></tr>") +
            summary_rows() +
            QStringLiteral(
                "<tr><th>پرسنل با تاخیر</th><th>تعداد / ساعات تاخیر</th>"
                "<th class=\"explanation\">توضیحات</th></tr>") +
            summary_rows() +
            QStringLiteral(
                "</tbody></table><br><div>احترما، حضور و غیاب پرسنل آموزشگاه از تاریخ ............... تا "
                "..................... با تعداد ............. غیبت و تعداد .......... تاخیر و با شرح و خلاصه "
                "جدول "
                "بالا تائید می\u200cشود.</div><div class=\"signatures\"><div class=\"signature\">") +
            escape_html(school.admin_name) + QStringLiteral("<br>مدیر    ") + escape_html(school.type) +
            QLatin1Char(' ') + escape_html(school.name) + QStringLiteral("</div></div></div>");
    return html;
}

}  // namespace tavirel
