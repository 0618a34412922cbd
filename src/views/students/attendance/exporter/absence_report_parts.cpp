/*
 * Supplies the absence reports with grouped records, cell texts, titles, measured heights and the
 * opening and closing HTML. A report takes the footer's TableEnd first, then has class_table
 * measure each class before its title and table are written. The document head has to be built
 * after that, because class_table adjusts the TableEnd for the last class and the head prints a
 * rule from it. Titles and footer are measured as plain text and printed as escaped HTML, so the
 * two forms must be changed together.
 */
#include "views/students/attendance/exporter/absence_report_parts.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/report_html.h"
#include "views/components/style/student_attendance_report_style.h"

namespace tavirel::absence_report {

// The groups point into `records`, which must outlive them and stay unchanged. Classes given as A,
// B, A come out as A with two records and B with one; a group is created only for a record, so
// none is empty.
std::vector<ClassGroup> group_by_class(const std::vector<json::Json>& records) {
    std::vector<ClassGroup> groups;
    for (const auto& record : records) {
        const auto& value = report_html::member(record, "classroom_name");
        const QString name = value.is_null() ? QStringLiteral("نامشخص") : report_html::text(value);
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const ClassGroup& g) { return g.name == name; });
        if (it == groups.end()) {
            groups.push_back({name, {}});
            // push_back may move the groups to new storage, so the iterator is taken afresh
            // instead of being reused.
            it = std::prev(groups.end());
        }
        it->records.push_back(&record);
    }
    return groups;
}

QString text_of(const json::Json& record, const char* key) {
    return report_html::text(report_html::member(record, key));
}

// Text is not interpreted: a stored string "1" counts as unjustified, the number 1 as justified.
bool justified(const json::Json& record) {
    const auto& value = report_html::member(record, "is_justified");
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return false;
}

QString or_dash(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

QString escaped_or_dash(const QString& text) { return escape_html(or_dash(text)); }

QString farsi_or_dash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : farsi_escaped(text);
}

QString phone_text_or_dash(const QString& field) {
    return blank_field(field) ? QStringLiteral("-") : to_farsi_number(field);
}

QString status_word(bool is_justified) {
    return is_justified ? QStringLiteral("موجه") : QStringLiteral("غیرموجه");
}

// Both calls need the same `room`: the title holds that much space below itself and the table is
// drawn up over it, so different values would leave a gap or an overlap.
QString class_title_and_table(const TableStart& start, const QString& title, int room) {
    return TableStart::kept_title(title, room) + start.table({}, TableStart::drawn_up(room));
}

ClassTitle class_title(const QString& name, const QString& counted, std::size_t count) {
    const QString number = to_farsi_number(count);
    return {QStringLiteral("🔹 کلاس ") + to_farsi_number(name) + QStringLiteral(" \u00A0 (") + counted +
                QStringLiteral(": ") + number + QLatin1Char(')'),
            QStringLiteral("<h3>🔹 کلاس ") + farsi_escaped(name) + QStringLiteral(" &nbsp; (") + counted +
                QStringLiteral(": ") + number + QStringLiteral(")</h3>")};
}

// `count` must be at least 1, since the first and the last row are read without a check.
ClassTable class_table(const TableStart& start, std::size_t count,
                       const std::function<TableStart::Cells(std::size_t)>& cells_of, TableEnd* end,
                       std::optional<double> first_room) {
    PrintedText& text = PrintedText::shipped();
    const double sheet = A4ReportExporter::sheet_height;
    const double first_sheet = first_room ? std::min(*first_room, sheet) : sheet;
    // The footer's room is settled before the rows are parted, because last_line_room is read from
    // `end` just below. A single row is also the first one, so it is fitted to what the first
    // sheet has left.
    if (end) end->fit(start.height(text, cells_of(count - 1)), count == 1 ? first_sheet : sheet);
    ClassTable table{PartedRow::tall_cells(text, start, count, cells_of, sheet,
                                           end ? end->last_line_room() : 0, first_room),
                     0};
    // The footer's band covers what a parted last row keeps below its text.
    if (end && table.tall.back()) end->cover(std::exchange(table.tall.back()->below, 0));
    // The title keeps room for the heading row and the first row, or the first row's opening part
    // if it is parted. When that row is also the report's last, the footer's room is added, so
    // that title, row and footer stay together.
    table.title_room =
        TableStart::title_room(PartedRow::first_height(text, start, cells_of(0), table.tall.front()) +
                                   (end && count == 1 ? end->room() : 0),
                               first_sheet);
    return table;
}

namespace {

// What the shared sheet sets a report's header and a class's title in: the
// h3's 1.17em of the body's 12pt, bold, and the information row's 14pt.
constexpr double heading_px = 16 * 1.17;
// Points become CSS pixels at 4/3, so 14pt is about 18.67px; the h3 comes to 16 * 1.17 = 18.72px.
constexpr double info_px = 14 * 4.0 / 3;
// The body's margin above, which the first title's collapses into; a
// title's margin below; the header's padding, rule and margin below, into
// which the class title's margin above collapses.
constexpr double body_top = 30, title_below = 19, header_below = 15 + 2 + 25;

// How tall `text` is set in a title across the page, each line a pixel
// taller: one with an emoji of another font may be that much taller.
double title_height(const QString& title) {
    // Lines are broken at table_width + 1, the body's full width, as table_width leaves out one
    // pixel for the table's outer rule. A line that reports no size counts at the heading's size.
    PrintedText& text = PrintedText::shipped();
    double height = 0;
    for (const auto& line : text.lines({{title, heading_px, true}}, table_width + 1))
        height += text.line_height(line.px > 0 ? line.px : heading_px, true) + 1;
    return height;
}

}  // namespace

// The fixed spaces take 30 + 19 + 42 + 19 = 110px of the sheet before any text is counted. A long
// school or class name wraps and lowers the result further, which is why the real texts are
// measured here.
double first_class_room(const School& school, const QString& title, const QString& info,
                        const QString& class_title) {
    PrintedText& text = PrintedText::shipped();
    const QString school_line = QStringLiteral("📋 ") + qtext(school.type) + QLatin1Char(' ') +
                                qtext(school.name) + QStringLiteral("   | ") + title;
    const double info_height = static_cast<double>(text.lines({{info, info_px}}, table_width + 1).size()) *
                               text.line_height(info_px);
    return A4ReportExporter::sheet_height - body_top - title_height(school_line) - title_below - info_height -
           header_below - title_height(class_title) - title_below;
}

// The report's own rules come last so that they win over the shared sheet at equal specificity.
QString document_head(const QString& own_rules, const TableEnd& end) {
    return QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
           get_student_attendance_report_style() + QLatin1Char('\n') + end.last_row_rule(cell_padding) +
           own_rules + QStringLiteral("</style></head><body>");
}

QString school_title(const School& school, const QString& title) {
    return QStringLiteral("<h3>📋 ") + escape_html(school.type) + QLatin1Char(' ') + escape_html(school.name) +
           QStringLiteral("   | ") + title + QStringLiteral("</h3>");
}

QString academic_year_item(const School& school) {
    return QStringLiteral("<div class=\"print-time\"><span class=\"icon\"></span> ") +
           labelled_school_year(school) + QStringLiteral("</div>");
}

namespace {

// The footer's type, 11pt, its margin above, and its upper rule and
// padding.
constexpr double footer_px = 14 + 2.0 / 3;
constexpr double footer_margin = 40;
constexpr double footer_edge = 1 + 10;

// The footer's two lines as measured and as printed: the print date, then
// the program's name, bold, between the rest of the brand and the school.
struct BrandedFooter {
    QString date, before, name, after;
};

// The parts stay unescaped because they are measured too; branded_footer escapes each one as it
// prints it.
BrandedFooter branded_footer_text(const School& school, const QString& print_date) {
    return {QStringLiteral("🕒 تاریخ چاپ گزارش: ") + to_farsi_number(print_date),
            QStringLiteral("سامانه هوشمند "), QStringLiteral("تاویرل"),
            QStringLiteral(" |   ") + qtext(school.type) + QLatin1Char(' ') + qtext(school.name)};
}

}  // namespace

// Needs the same school and print date as the later branded_footer call, or the room kept would
// not match the footer printed.
TableEnd branded_footer_end(const School& school, const QString& print_date) {
    const BrandedFooter f = branded_footer_text(school, print_date);
    return TableEnd(PrintedText::shipped(), table_width + 1, footer_margin, footer_edge,
                    {{{{f.date, footer_px}}},
                     {{{f.before, footer_px}, {f.name, footer_px, true}, {f.after, footer_px}}}});
}

QString branded_footer(const School& school, const QString& print_date, const TableEnd& end) {
    const BrandedFooter f = branded_footer_text(school, print_date);
    // Ends the document, so nothing may be appended after it.
    return end.footer(QStringLiteral("<div class=\"footer\">") + escape_html(f.date) +
                          QStringLiteral(" <br>") + escape_html(f.before) +
                          QStringLiteral("<b style=\"color: #ff9800;\">") + escape_html(f.name) +
                          QStringLiteral("</b>") + escape_html(f.after) + QStringLiteral("</div>"),
                      rule_colour, paper_colour) +
           QStringLiteral("</body></html>");
}

}  // namespace tavirel::absence_report
