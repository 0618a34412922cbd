/*
 * Turns one day's absences into an HTML page, which the base exporter's render asks for through a
 * callback. Each class goes through the same stages: its cells are made, fitted to the table's
 * width, planned as columns, measured for height and only then written out. Measuring and printing
 * use the same cells, so a cell must not change once class_table has measured it. One TableEnd
 * runs through the whole build: the last class adjusts it, then the head and the footer read it.
 */
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"

#include <array>
#include <optional>
#include <utility>

#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/parted_row.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/table_fit.h"
#include "views/components/pdf/word_breaks.h"
#include "views/students/attendance/exporter/absence_report_parts.h"

namespace tavirel {

using namespace absence_report;

// The base class is initialised before the members, so the default file name can still read month_
// and day_, which are moved from only afterwards.
DailyAbsencePdfExporter::DailyAbsencePdfExporter(std::vector<json::Json> absences_list_, QString month_,
                                                 QString day_, School school_, const QString& output_path_,
                                                 QObject* parent)
    : A4ReportExporter(std::move(school_),
                       output_path_.isEmpty()
                           ? downloads_file(QStringLiteral("گزارش_غیبت_روز_") + month_ + QLatin1Char('_') +
                                            day_ + QStringLiteral(".pdf"))
                           : output_path_,
                       parent),
      absences_list(std::move(absences_list_)),
      month(std::move(month_)),
      day(std::move(day_)) {}

// The callback reads this object's members, so the exporter has to live for as long as render may
// call it.
void DailyAbsencePdfExporter::start() {
    render([this] { return _build_html(); }, QStringLiteral("❌ PDF generation failed"));
}

QString DailyAbsencePdfExporter::_build_html() const {
    // Taken once, so that the footer measured now and the footer printed at the end carry the same
    // date even if midnight passes in between.
    const QString print_date = today();
    TableEnd end = branded_footer_end(school, print_date);
    const QString title = QStringLiteral("گزارش غیبت روزانه"),
                  info = QStringLiteral(" تاریخ: ") + to_farsi_number(day) + QLatin1Char(' ') + month;
    QString html = QStringLiteral("<div class=\"header-container\">") + school_title(school, title) +
                   QStringLiteral("<div class=\"info-row\"><div class=\"info-item\"><span>") +
                   escape_html(info) + QStringLiteral("</span></div>") + academic_year_item(school) +
                   QStringLiteral("</div></div>");

    // The order is tied to the cells of each row below and to the column numbers given further
    // down: 1 and 2 are the names, 5 is the note.
    static const QStringList headings = {
        QStringLiteral("ردیف"),    QStringLiteral("نام و نام خانوادگی"),
        QStringLiteral("نام پدر"), QStringLiteral("موبایل پدر"),
        QStringLiteral("وضعیت"),   QStringLiteral("یادداشت"),
    };
    const auto groups = group_by_class(absences_list);
    // Without records there is no last row to keep room for the footer, so the plan made above is
    // dropped.
    if (groups.empty()) end = TableEnd();
    for (const auto& group : groups) {
        // Row numbers come from rows.size() before the row is added, so they start at 1 again in
        // each class. Each half of a name gets its own dash: a record with only a last name X
        // prints "- X".
        std::vector<std::array<PrintedCell, 6>> rows;
        for (const json::Json* record : group.records)
            rows.push_back({PrintedCell(to_farsi_number(rows.size() + 1)),
                            planned_name_cell(or_dash(text_of(*record, "name")) + QLatin1Char(' ') +
                                              or_dash(text_of(*record, "last_name"))),
                            planned_name_cell(or_dash(text_of(*record, "fathers_name"))),
                            phone_cell(phone_text_or_dash(text_of(*record, "fathers_mobile_number"))),
                            PrintedCell(status_word(justified(*record))),
                            PrintedCell(or_dash(text_of(*record, "note")))});

        PrintedText& text = PrintedText::shipped();
        // The cells are handed over by reference to be narrowed where the table needs it, so this
        // comes before their runs are collected for the column plan.
        fit_table_cells(text, table_width, {}, headed_columns(text, headings, text_px), rows.size(),
                        [&](std::size_t r, std::size_t c) -> PrintedCell& { return rows[r][c]; });
        TableStart start(table_width);
        for (std::size_t c = 0; c < 6; ++c) {
            std::vector<std::vector<PrintedText::Run>> cells;
            for (const auto& row : rows) cells.push_back(row[c].runs(text_px));
            start.add(TableStart::column(text, PrintedCell(headings[c]).runs(text_px, true), cells));
        }
        // This pass and the next work from the planned columns and get the cells by reference as
        // well, so they stand after `start` is filled and before cells_of is first used for
        // measuring.
        keep_reading(
            text, start, {1, 2}, rows.size(),
            [&](std::size_t r, std::size_t c) -> PrintedCell& { return rows[r][c]; }, text_px);
        plan_joins(
            text, start, {5}, rows.size(),
            [&](std::size_t r, std::size_t c) -> PrintedCell& { return rows[r][c]; }, text_px);
        // Reads the rows when it is called, so class_table sees the cells as the passes above left
        // them.
        const auto cells_of = [&](std::size_t r) {
            TableStart::Cells cells;
            for (const PrintedCell& cell : rows[r]) cells.push_back(cell.runs(text_px));
            return cells;
        };
        // Groups are told apart by address, which works because the loop takes them by reference.
        // With a single class, it is both the first and the last, and gets the first sheet's room
        // as well as the footer's.
        const bool last_group = &group == &groups.back();
        const ClassTitle caption =
            class_title(group.name, QStringLiteral("تعداد غائب"), group.records.size());
        const ClassTable table = class_table(
            start, rows.size(), cells_of, last_group ? &end : nullptr,
            &group == &groups.front() ? std::optional(first_class_room(school, title, info, caption.text))
                                      : std::nullopt);
        const auto& parted = table.tall;
        // Can be written only after class_table, which works out the room the title has to keep.
        html += class_title_and_table(start, caption.html, table.title_room) + QStringLiteral("<thead><tr>");
        for (const QString& heading : headings)
            html += QStringLiteral("<th>") + PrintedCell(heading).html() + QStringLiteral("</th>");
        html += QStringLiteral("</tr></thead><tbody>");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // rows[r] was made from group.records[r], so the same index finds the record. The
            // class named here is coloured by the rule passed to document_head.
            const QString attributes =
                QStringLiteral(" class=\"") +
                (justified(*group.records[r]) ? QString() : QStringLiteral("red-row")) + QLatin1Char('"');
            // A row taller than a sheet allows is written in parts. It is told whether rows follow
            // it, and only the report's very last row keeps room for the footer's line.
            if (parted[r]) {
                std::vector<PartedRow::Cell> cells;
                for (const PrintedCell& cell : rows[r]) cells.push_back({QString(), cell.html()});
                const bool last = last_group && r + 1 == rows.size();
                html += PartedRow::html(attributes, cells, *parted[r], r + 1 < rows.size(),
                                        last ? end.last_line_room() : 0);
                continue;
            }
            html += QStringLiteral("<tr") + attributes + QLatin1Char('>');
            for (const PrintedCell& cell : rows[r])
                html += QStringLiteral("<td>") + cell.html() + QStringLiteral("</td>");
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</tbody></table>");
    }
    // The head is put together after the loop although it comes first in the page, because the
    // last class has by then fitted `end`, from which the last row's rule is made.
    return document_head(QStringLiteral("tr.red-row td { color: #dc3545; }"), end) + html +
           branded_footer(school, print_date, end);
}

}  // namespace tavirel
