/*
 * Builds one student's absence report as an HTML page, made into a PDF through the base class's
 * render. The constructor settles the output path, the month order and the photo; start hands
 * render a callback to _build_html, which reads the absences, sorts them and writes head, table
 * and footer. Table and footer exist twice, as markup and as measured runs of text, and both forms
 * must keep the same words, sizes and margins. The measured form feeds the last row, the document
 * head and the footer, so it is worked out before those are written.
 */
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "di/student_record_providers.h"
#include "models/support/school_months.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/student_head.h"
#include "views/components/pdf/student_photo.h"
#include "views/students/attendance/exporter/absence_report_parts.h"

namespace tavirel {

using namespace absence_report;

namespace {

// The footer's three lines: the school, the motto, and the print date,
// each in its own size, the motto's name bold.
const QString motto_before =
    QStringLiteral("با افتخار، پیشرو در بهره‌گیری از سامانه هوشمند ");
const QString motto_after = QStringLiteral("، در مسیر ارتقاء کیفیت آموزش و پرورش.");
QString date_line(const QString& print_date) { return QStringLiteral("🕒 تاریخ چاپ گزارش: ") + print_date; }

// The school's type and name are data and get escaped; the motto and the date line go in as they
// are. A size or margin changed here needs the same change in footer_end.
QString footer(const School& school, const QString& print_date) {
    return QStringLiteral(
               "<div class=\"footer\" style=\"direction: rtl; text-align: right; font-family: Tahoma, "
               "sans-serif;\"><div style=\"font-size: 13pt; font-weight: bold; color: #0d47a1;\">") +
           escape_html(school.type) + QLatin1Char(' ') + escape_html(school.name) +
           QStringLiteral("</div><div style=\"margin-top: 5px; font-size: 12pt; color: #333;\">") +
           motto_before + QStringLiteral("<b style=\"color: #ff9800;\">تاویرل</b>") + motto_after +
           QStringLiteral("</div><div style=\"margin-top: 10px; font-size: 11pt; color: #555;\">") +
           date_line(print_date) + QStringLiteral("</div></div>");
}

// The same as the page sets it, 40px below the table under its rule and
// padding; it names its font, so the machine's.
TableEnd footer_end(const School& school, const QString& print_date) {
    static PrintedText text({QStringLiteral("Tahoma")});
    // Points become pixels by 4/3: the 13pt school line is 17.33px, the 12pt motto 16px, the 11pt
    // date 14.67px. The 5 and 10 are the top margins of the second and third lines.
    return TableEnd(text, table_width + 1, 40, 1 + 10,
                    {{{{qtext(school.type) + QLatin1Char(' ') + qtext(school.name), 13 * 4.0 / 3, true}}},
                     {{{motto_before, 16}, {QStringLiteral("تاویرل"), 16, true}, {motto_after, 16}}, 5},
                     {{{date_line(print_date), 11 * 4.0 / 3}}, 10}});
}

// A row's cells as the page sets them.
TableStart::Cells cells_of(const json::Json& absence) {
    // The order is that of the columns. table_start indexes these cells by column, and _build_html
    // applies the index of the tallest one to its own array, so all three must keep month, day,
    // status, note.
    return TableStart::Cells{
        {{text_of(absence, "month"), text_px}},
        {{to_farsi_number(report_html::amount(report_html::member(absence, "day"))), text_px}},
        {{status_word(justified(absence)), text_px}},
        PrintedCell(or_dash(text_of(absence, "note"))).runs(text_px)};
}

// The table of `absences` under its heading row, the notes given 40%.
TableStart table_start(const std::vector<json::Json>& absences) {
    // The same words as the heading cells in _build_html; changed in one place only, the column
    // would be measured from a heading that is not printed.
    static const QString headings[] = {QStringLiteral("ماه"), QStringLiteral("روز"), QStringLiteral("وضعیت"),
                                       QStringLiteral("توضیحات")};
    std::vector<TableStart::Cells> rows;
    for (const auto& absence : absences) rows.push_back(cells_of(absence));
    TableStart start(table_width);
    // Turns rows into columns: each column is measured from its bold heading and its cell in every
    // row, or from the heading alone when there are no absences.
    for (std::size_t c = 0; c < 4; ++c) {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (const auto& row : rows) cells.push_back(row[c]);
        TableStart::Column column =
            TableStart::column(PrintedText::shipped(), {{headings[c], text_px, true}}, cells);
        // Equals the 40% width that the page's style gives the fourth column.
        if (c == 3) column.share = 0.4;
        start.add(std::move(column));
    }
    return start;
}

}  // namespace

// The base class is initialised before the members, so the file name still reads student_ before
// it is moved into student. The body must use the member, as student_ has been moved from by then.
AbsencePdfExporter::AbsencePdfExporter(Student student_, School school_, const QString& output_path_,
                                       QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty()
                           ? downloads_file(qtext(student_.name) + QLatin1Char('_') +
                                            qtext(student_.last_name) + QStringLiteral("_گزارش_غیبت.pdf"))
                           : output_path_,
                       parent),
      student(std::move(student_)),
      attendance_vm(get_attendance_viewmodel()) {
    for (int m = 0; m < 8; ++m) months << QString::fromUtf8(names::school_month_names[m]);
    if (const auto bytes = StudentImageFetcherThread::get_just_offline_image(student.code.value_or("")))
        student_image = QString::fromLatin1(bytes->toBase64());
}

AbsencePdfExporter::~AbsencePdfExporter() = default;

// The callback holds this, so the exporter must outlive the rendering.
void AbsencePdfExporter::start() {
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

// With eight months the first gives 0, the eighth 7 and any other name 8. Months outside the list
// share that one rank, so their rows are ordered among themselves by day alone.
int AbsencePdfExporter::get_month_index(const QString& month_name) const {
    const qsizetype i = months.indexOf(month_name);
    return static_cast<int>(i < 0 ? months.size() : i);
}

QString AbsencePdfExporter::_build_html() const {
    const QString print_date = to_farsi_number(today());
    // A student without an id is not looked up and gets the page with the empty-list row.
    auto absences =
        student.id ? attendance_vm->get_all_absences_for_student(*student.id) : std::vector<json::Json>{};
    // Pairs compare by month rank first, and by day only when the ranks are equal: (0, 20) comes
    // before (1, 3).
    const auto key = [this](const json::Json& a) {
        return std::pair(get_month_index(text_of(a, "month")),
                         report_html::amount(report_html::member(a, "day")));
    };
    // Stable, so two records of the same month and day keep the order in which they were read.
    std::stable_sort(absences.begin(), absences.end(),
                     [&](const json::Json& a, const json::Json& b) { return key(a) < key(b); });

    // The names go on to a further line only where their line in the row
    // beside the photo is full (head_name); «کلاس:» keeps its class on its
    // line, after a no-break blank.
    const double body = table_width + 1;
    QString html =
        QStringLiteral("<div class=\"header-container\"><div class=\"student-photo\">") +
        student_photo_img(student_image) + QStringLiteral("</div>") +
        school_title(school, QStringLiteral("گزارش غیبت‌های دانش‌آموز")) +
        QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span>") +
        head_name(QStringLiteral("نام و نام خانوادگی: "),
                  or_dash(qtext(student.name)) + QLatin1Char(' ') + or_dash(qtext(student.last_name)), body,
                  info_row_pt) +
        QStringLiteral("</span></div><div class=\"info-item\"><span>") +
        head_name(QStringLiteral("نام پدر: "), or_dash(qtext(student.fathers_name)), body, info_row_pt) +
        QStringLiteral("</span></div><div class=\"info-item\"><span>کلاس:</span>&nbsp;<span>") +
        farsi_or_dash(qtext(student.classroom_name)) +
        QStringLiteral("</span></div></div><div class=\"info-row\"><div class=\"info-item\"> <span>تلفن: ") +
        mobile_markup(phone_text_or_dash(qtext(student.fathers_mobile_number))) +
        QStringLiteral("</span></div>") + academic_year_item(school) + QStringLiteral("</div></div>");

    // The empty head, repeated atop each sheet, draws only the rule above
    // the rows there; the headings stay on the first.
    const TableStart start = table_start(absences);
    html += start.table() + QStringLiteral(
                                "<thead><tr><td colspan=\"4\"></td></tr></thead>"
                                "<tr><th>ماه</th><th>روز</th><th>وضعیت</th><th>توضیحات</th></tr>");
    TableEnd end;
    std::size_t tall = 0;
    if (!absences.empty()) {
        end = footer_end(school, print_date);
        // The heading row over the last row, and its tallest cell.
        const std::vector<double> heights = start.heights(PrintedText::shipped(), cells_of(absences.back()));
        // Takes the heading row and the last row together. The sort must be done by now, or back()
        // would name a row that is not printed last.
        end.fit(start.height(PrintedText::shipped(), heights), sheet_height);
        // An index from 0 to 3 into the last row's cells, for instance 3 when a long note sets the
        // row's height.
        tall = TableStart::tallest(heights);
    }
    for (const auto& absence : absences) {
        const bool ok = justified(absence);
        QString cells[] = {escape_html(text_of(absence, "month")),
                           to_farsi_number(report_html::amount(report_html::member(absence, "day"))),
                           status_word(ok), PrintedCell(or_dash(text_of(absence, "note"))).html()};
        // Compares addresses, not values, so an equal record earlier in the list is not taken for
        // the last one. This works only because the loop binds by reference.
        if (&absence == &absences.back()) cells[tall] += end.last_line();
        html += QStringLiteral("<tr class=\"") + (ok ? QString() : QStringLiteral("red-row")) +
                QStringLiteral("\">");
        for (const QString& cell : cells) html += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    if (absences.empty())
        html +=
            QStringLiteral("<tr><td colspan='4' style='text-align:center;'>هیچ غیبتی ثبت نشده است</td></tr>");
    html += QStringLiteral("</table>");

    // The head is put together last because it takes end, which is fitted only once the last row
    // is known.
    return document_head(
               QStringLiteral(
                   "table th:nth-child(4), table td:nth-child(4) { width: 40%; } /* ستون توضیحات وسیع‌تر */\n"
                   "tr.red-row td { color: #dc3545; } /* رنگ قرمز برای ردیف‌های غیرموجه */\n"
                   "thead td { padding: 0; border-block-end-width: 0; }"),
               end) +
           html + end.footer(footer(school, print_date), rule_colour, paper_colour) +
           QStringLiteral("</body></html>");
}

}  // namespace tavirel
