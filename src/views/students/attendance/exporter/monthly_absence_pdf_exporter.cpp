#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "di/student_record_providers.h"
#include "viewmodels/attendance_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/parted_row.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/report_html.h"
#include "views/components/pdf/table_fit.h"
#include "views/components/pdf/word_breaks.h"
#include "views/students/attendance/exporter/absence_report_parts.h"

namespace tavirel {

using namespace absence_report;

namespace {

constexpr std::size_t columns = 7;

const std::array<PrintedCell, columns>& headings() {
    static const std::array<PrintedCell, columns> cells = {
        PrintedCell(QStringLiteral("ردیف")),
        PrintedCell(QStringLiteral("نام و نام خانوادگی")),
        PrintedCell(QStringLiteral("نام پدر")),
        PrintedCell(QStringLiteral("موبایل پدر")),
        PrintedCell(QStringLiteral("تعداد موجه")),
        // It may go on after «غیر», where its letters part anyway.
        PrintedCell().text(QStringLiteral("تعداد غیر")).chance().text(QStringLiteral("موجه")),
        PrintedCell(QStringLiteral("روزهای غیبت (با وضعیت و یادداشت)")),
    };
    return cells;
}

// A student's row: the first six cells' texts as printed, unescaped, and
// the days' cell.
struct Row {
    std::array<QString, 6> cells;
    PrintedCell days;
};

// The least the name cells get, 9pt.
constexpr double least_name_px = 12;
// What a column takes past its widest unbroken text: the padding on both
// sides and its share of the rules.
constexpr double cell_extra = 2 * 8 + 1;
// What the first six columns may take beside the days' 40%.
constexpr double room = 0.6 * table_width - 0.5;
constexpr std::size_t name_column = 1, father_column = 2, mobile_column = 3;

// How a table's name, father and mobile cells are set. The page engine
// gives each column at least its widest unbroken text, and the days their
// 40% only from what the first six columns leave. A name goes on to a
// further line only where every table's names do (name_cell), a number of
// a mobile field not at all, so a class with long parts would squeeze the
// days. A piece of a name breaks inside only when it is wider at 9pt than
// any line its column can have: the line it gets beside the days' 40%,
// the other name column as narrow as its heading and the mobiles as one
// plain number at 9pt; so what the other cells hold never breaks it. The
// type of the three is then the shared size where they fit, else the
// largest that fits, and no less than 9pt, below which the days give up
// what they must.
// The engine would share out what is left by the columns' whole lengths,
// next to nothing to the fathers' short names beside the full names: the
// fathers' cells get it first, as much as holds their words whole.
struct NameCells {
    double px = text_px;
    double fathers_width = 0;  // the least width of the fathers' cells, if any
    // A piece wider than this at 9pt breaks inside.
    double names_cap = std::numeric_limits<double>::infinity(), fathers_cap = names_cap;
};

// A name as every table sets it, and where a piece of it is wider at 9pt
// than its column can be, `cap`, with the chances that narrow it as the
// planned tables narrow their cells, its words kept whole (a Latin or Greek
// name, an address's pieces between its marks), as a Persian word is: the
// table's fit cuts them only where it fits at no cap so. The engine rounds
// a column up to a whole pixel: a piece is too wide where its width passes
// the cap's whole pixels.
PrintedCell printed_name(const QString& text, double cap) {
    const PrintedCell cell = planned_name_cell(text);
    return std::isinf(cap) ? cell
                           : cell.narrowed(std::floor(cap), PrintedText::shipped(), least_name_px, false,
                                           PrintedCell::Words::kept_whole);
}

NameCells name_cells(const std::vector<Row>& rows) {
    PrintedText& text = PrintedText::shipped();
    std::array<double, 6> widest{};
    for (std::size_t c = 0; c < widest.size(); ++c)
        widest[c] = text.widest_unbroken(headings()[c].runs(text_px, true));
    // The scaled cells' widest at the shared size: a text's widths scale
    // with its size.
    std::array<double, 6> scaled{};
    const auto widest_of = [&](std::size_t c, double cap) {
        double most = 0;
        for (const Row& row : rows)
            most = std::max(most, text.widest_unbroken(printed_name(row.cells[c], cap).runs(text_px)));
        return most;
    };
    double fathers_whole = 0;
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < widest.size(); ++c)
            if (c != name_column && c != father_column && c != mobile_column)
                widest[c] = std::max(widest[c], text.widest_unbroken({{row.cells[c], text_px}}));
        scaled[mobile_column] =
            std::max(scaled[mobile_column], widest_number(row.cells[mobile_column], text_px, text));
        fathers_whole = std::max(fathers_whole, text.widest_unbroken({{row.cells[father_column], text_px}}));
    }
    // The engine sets each column at least its widest text rounded up to a
    // whole pixel.
    const auto least = [&](std::size_t c, double px) {
        return std::ceil(std::max(widest[c], scaled[c] * px / text_px));
    };
    const auto total = [&](double px) {
        double sum = 0;
        for (std::size_t c = 0; c < widest.size(); ++c) sum += least(c, px) + cell_extra;
        return sum;
    };
    NameCells cells;
    // The widest line of each name column, while neither has its names and
    // the mobiles are a plain number each, whatever their fields hold.
    const double mobiles = scaled[mobile_column];
    scaled[mobile_column] = text.width(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷"), text_px);
    const double others = total(least_name_px);
    scaled[mobile_column] = mobiles;
    for (const std::size_t c : {name_column, father_column}) {
        const double cap = room - (others - least(c, least_name_px));
        const double whole = widest_of(c, std::numeric_limits<double>::infinity());
        if (std::ceil(whole * least_name_px / text_px) <= cap) {
            scaled[c] = whole;
            continue;
        }
        (c == name_column ? cells.names_cap : cells.fathers_cap) = cap;
        scaled[c] = widest_of(c, cap);
    }
    while (cells.px > least_name_px && total(cells.px) > room) cells.px -= 0.25;
    // The narrowest the fathers' lines can be.
    const double fathers_room = least(father_column, cells.px);
    const double whole = fathers_whole * cells.px / text_px;
    if (whole > fathers_room) {
        // With a pixel to spare: the engine may find a word a little wider.
        const double width =
            std::min(std::ceil(whole + 1), std::floor(fathers_room + room - total(cells.px)));
        if (width > fathers_room) cells.fathers_width = width;
    }
    return cells;
}

// What the title of a class's table keeps room for under it on its sheet:
// the cells as printed, the name, father and mobile cells at `px`, the
// fathers' at least `fathers_width`.
TableStart table_start(const std::vector<std::array<PrintedCell, columns>>& rows, double px,
                       double fathers_width) {
    PrintedText& text = PrintedText::shipped();
    TableStart start(table_width);
    for (std::size_t c = 0; c < columns; ++c) {
        const double size = c == name_column || c == father_column || c == mobile_column ? px : text_px;
        std::vector<std::vector<PrintedText::Run>> cells;
        for (const auto& row : rows) cells.push_back(row[c].runs(size));
        TableStart::Column column = TableStart::column(text, headings()[c].runs(text_px, true), cells);
        if (c == father_column) column.least = std::max(column.least, fathers_width);
        if (c == columns - 1) column.share = 0.4;
        start.add(std::move(column));
    }
    return start;
}

}  // namespace

MonthlyAbsencePdfExporter::MonthlyAbsencePdfExporter(std::vector<json::Json> absences_list_, QString month_,
                                                     School school_, const QString& output_path_,
                                                     QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty() ? downloads_file(QStringLiteral("گزارش_غیبت_ماه_") + month_ +
                                                               QStringLiteral(".pdf"))
                                              : output_path_,
                       parent),
      absences_list(std::move(absences_list_)),
      month(std::move(month_)),
      attendance_vm(get_attendance_viewmodel()) {}

MonthlyAbsencePdfExporter::~MonthlyAbsencePdfExporter() = default;

void MonthlyAbsencePdfExporter::start() {
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

QString MonthlyAbsencePdfExporter::_build_html() const {
    const QString print_date = today();
    TableEnd end = branded_footer_end(school, print_date);
    const QString title = QStringLiteral("گزارش غیبت ماهانه"), info = QStringLiteral("ماه: ") + month;
    QString html = QStringLiteral("<div class=\"header-container\">") + school_title(school, title) +
                   QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span>") +
                   escape_html(info) + QStringLiteral(" </span></div>") + academic_year_item(school) +
                   QStringLiteral("</div></div>");

    const std::string month_name = month.toStdString();
    const auto groups = group_by_class(absences_list);
    if (groups.empty()) end = TableEnd();
    for (const auto& group : groups) {
        std::vector<Row> rows;
        for (const json::Json* record : group.records) {
            const auto& id = report_html::member(*record, "student_id");
            std::vector<json::Json> days;
            if (id.is_number_integer())
                for (auto& absence : attendance_vm->get_all_absences_for_student(id.get<int>()))
                    if (text_of(absence, "month").toStdString() == month_name)
                        days.push_back(std::move(absence));
            std::stable_sort(days.begin(), days.end(), [](const json::Json& a, const json::Json& b) {
                return report_html::amount(report_html::member(a, "day")) <
                       report_html::amount(report_html::member(b, "day"));
            });
            const auto justified_count = std::count_if(days.begin(), days.end(), justified);
            PrintedCell entries;
            for (const auto& absence : days) {
                const bool ok = justified(absence);
                if (&absence != &days.front()) entries.text(QStringLiteral("، "));
                entries.text(QStringLiteral("روز ") +
                                 to_farsi_number(report_html::amount(report_html::member(absence, "day"))) +
                                 QStringLiteral(" (") + status_word(ok) + QStringLiteral(" - ") +
                                 or_dash(text_of(absence, "note")) + QLatin1Char(')'),
                             ok ? QStringLiteral("#28a745") : QStringLiteral("#dc3545"));
            }
            const QString mobile = text_of(*record, "fathers_mobile_number");
            rows.push_back({{to_farsi_number(rows.size() + 1),
                             or_dash(text_of(*record, "name")) + QLatin1Char(' ') +
                                 or_dash(text_of(*record, "last_name")),
                             or_dash(text_of(*record, "fathers_name")), phone_text_or_dash(mobile),
                             to_farsi_number(justified_count),
                             to_farsi_number(static_cast<std::ptrdiff_t>(days.size()) - justified_count)},
                            days.empty() ? PrintedCell(QStringLiteral("-")) : entries});
        }

        const NameCells set = name_cells(rows);
        QStringList name_style;
        if (set.px < text_px) name_style << QStringLiteral("font-size: %1px;").arg(set.px);
        QStringList father_style = name_style;
        if (set.fathers_width > 0) father_style << QStringLiteral("min-width: %1px;").arg(set.fathers_width);
        const QString name_cell = name_style.join(QLatin1Char(' ')),
                      father_cell = father_style.join(QLatin1Char(' '));
        const auto style_of = [&](std::size_t c) {
            return c == name_column || c == mobile_column ? name_cell
                   : c == father_column                   ? father_cell
                                                          : QString();
        };
        std::vector<std::array<PrintedCell, columns>> printed;
        for (const Row& row : rows)
            printed.push_back({PrintedCell(row.cells[0]), printed_name(row.cells[1], set.names_cap),
                               printed_name(row.cells[2], set.fathers_cap), phone_cell(row.cells[3]),
                               PrintedCell(row.cells[4]), PrintedCell(row.cells[5]), row.days});
        std::vector<FitColumn> fit;
        for (std::size_t c = 0; c < columns; ++c) {
            const bool scaled = c == name_column || c == father_column || c == mobile_column;
            fit.push_back(headed_column(PrintedText::shipped(), headings()[c], text_px,
                                        scaled ? set.px : text_px,
                                        c == father_column ? set.fathers_width : 0.0));
        }
        fit_table_cells(PrintedText::shipped(), table_width, {}, fit, printed.size(),
                        [&](std::size_t r, std::size_t c) -> PrintedCell& { return printed[r][c]; });
        TableStart start = table_start(printed, set.px, set.fathers_width);
        keep_reading(
            PrintedText::shipped(), start, {name_column, father_column}, printed.size(),
            [&](std::size_t r, std::size_t c) -> PrintedCell& { return printed[r][c]; }, set.px);
        plan_joins(
            PrintedText::shipped(), start, {columns - 1}, printed.size(),
            [&](std::size_t r, std::size_t c) -> PrintedCell& { return printed[r][c]; }, text_px);
        const auto cells_of = [&](std::size_t r) {
            TableStart::Cells cells;
            for (std::size_t c = 0; c < columns; ++c)
                cells.push_back(printed[r][c].runs(
                    c == name_column || c == father_column || c == mobile_column ? set.px : text_px));
            return cells;
        };
        const bool last_group = &group == &groups.back();
        const ClassTitle caption =
            class_title(group.name, QStringLiteral("تعداد غائبین"), group.records.size());
        const ClassTable table = class_table(
            start, printed.size(), cells_of, last_group ? &end : nullptr,
            &group == &groups.front() ? std::optional(first_class_room(school, title, info, caption.text))
                                      : std::nullopt);
        const auto& parted = table.tall;
        html += class_title_and_table(start, caption.html, table.title_room) + QStringLiteral("<thead><tr>");
        for (const PrintedCell& heading : headings())
            html += QStringLiteral("<th>") + heading.html() + QStringLiteral("</th>");
        html += QStringLiteral("</tr></thead><tbody>");
        for (std::size_t r = 0; r < printed.size(); ++r) {
            if (parted[r]) {
                std::vector<PartedRow::Cell> cells;
                for (std::size_t c = 0; c < columns; ++c)
                    cells.push_back({style_of(c), printed[r][c].html()});
                const bool last = last_group && r + 1 == printed.size();
                html += PartedRow::html(QString(), cells, *parted[r], r + 1 < printed.size(),
                                        last ? end.last_line_room() : 0);
                continue;
            }
            html += QStringLiteral("<tr>");
            for (std::size_t c = 0; c < columns; ++c) {
                const QString style = style_of(c);
                html += (style.isEmpty() ? QStringLiteral("<td>")
                                         : QStringLiteral("<td style=\"") + style + QStringLiteral("\">")) +
                        printed[r][c].html() + QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</tbody></table>");
    }
    return document_head(QStringLiteral("td:nth-child(7) { width: 40%; }"), end) + html +
           branded_footer(school, print_date, end);
}

}  // namespace tavirel
