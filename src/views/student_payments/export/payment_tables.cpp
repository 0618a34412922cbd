#include "views/student_payments/export/payment_tables.h"

#include <algorithm>
#include <utility>

#include "views/components/pdf/parted_row.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_fit.h"
#include "views/components/pdf/table_start.h"

namespace tavirel::payment_tables {

namespace {

// The rows' cells as printed: with the chances that keep the table inside
// its width. Whether they took any.
bool fit(const Row& headings, std::vector<std::vector<PrintedCell>>& printed, bool bold_last) {
    PrintedText& text = PrintedText::shipped();
    return fit_table_cells(
               text, table_width, cell_box, headed_columns(text, headings, text_px), printed.size(),
               [&](std::size_t r, std::size_t c) -> PrintedCell& { return printed[r][c]; },
               [&](std::size_t r) { return bold_last && r + 1 == printed.size(); })
        .has_value();
}

// A cell of a number alone, an amount or a count, with its grouping marks
// and sign: one number, which takes no chance.
PrintedCell cell_of(const QString& text) {
    const bool number =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) &&
        std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.isDigit() || c == QLatin1Char(',') || c == QChar(0x066C) || c == QLatin1Char('-');
        });
    return number ? PrintedCell().amount(text) : PrintedCell(text);
}

// A row of plain cells, after `html`.
void put_row(QString& html, const std::vector<PrintedCell>& row) {
    html += QStringLiteral("<tr>");
    for (const PrintedCell& cell : row) {
        html += QStringLiteral("<td>");
        html += cell.html();
        html += QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>");
}

// Row r of `printed` as set.
TableStart::Cells cells_of(const std::vector<std::vector<PrintedCell>>& printed, bool bold_last,
                           std::size_t r) {
    TableStart::Cells cells;
    for (const PrintedCell& cell : printed[r])
        cells.push_back(cell.runs(text_px, bold_last && r + 1 == printed.size()));
    return cells;
}

// The heading row over the first of `printed`.
TableStart start_of(const Row& headings, const std::vector<std::vector<PrintedCell>>& printed,
                    bool bold_last) {
    PrintedText& text = PrintedText::shipped();
    TableStart start(table_width, cell_box);
    TableStart::Cells cells;
    cells.reserve(printed.size());
    for (qsizetype c = 0; c < headings.size(); ++c) {
        cells.clear();
        for (std::size_t r = 0; r < printed.size(); ++r)
            cells.push_back(
                printed[r][static_cast<std::size_t>(c)].runs(text_px, bold_last && r + 1 == printed.size()));
        start.add(TableStart::column(text, PrintedCell(headings[c]).runs(text_px, true), cells));
    }
    return start;
}

// Each word the fit parted between two letters that join, in every column
// but the names' (planned on their own), planned in the column `start`
// plans (plan_joins): a chance its line does not take would draw the two
// apart. The widths stay as the fit left them. Only the fit gives a cell
// such a chance: a table it left as it was is not gone over.
void plan_joins_but(std::vector<std::vector<PrintedCell>>& printed, TableStart& start, std::size_t columns,
                    const std::vector<std::size_t>& names, std::size_t rows) {
    std::vector<std::size_t> texts;
    for (std::size_t c = 0; c < columns; ++c)
        if (std::find(names.begin(), names.end(), c) == names.end()) texts.push_back(c);
    plan_joins(
        PrintedText::shipped(), start, texts, rows,
        [&](std::size_t r, std::size_t c) -> PrintedCell& { return printed[r][c]; }, text_px);
}

// A table's rows' cells as printed, and the heading row over them.
struct Printed {
    std::vector<std::vector<PrintedCell>> cells;
    TableStart start;
};

Printed printed_cells(const Row& headings, const std::vector<Row>& rows, bool bold_last) {
    std::vector<std::vector<PrintedCell>> printed;
    for (const Row& row : rows) {
        printed.emplace_back();
        for (const QString& cell : row) printed.back().push_back(cell_of(cell));
    }
    const bool narrowed = fit(headings, printed, bold_last);
    TableStart start = start_of(headings, printed, bold_last);
    // The bold last row is the totals', a label and amounts: it is left as
    // fitted.
    if (narrowed)
        plan_joins_but(printed, start, static_cast<std::size_t>(headings.size()), {},
                       printed.size() - (bold_last && !printed.empty() ? 1 : 0));
    return {std::move(printed), std::move(start)};
}

}  // namespace

QString kept_table_start(const Row& headings, const std::vector<Row>& rows, bool bold_last,
                         const QString& attributes, int below, int above) {
    PrintedText& text = PrintedText::shipped();
    const Printed table = printed_cells(headings, rows, bold_last);
    const auto& printed = table.cells;
    const TableStart& start = table.start;
    const auto row = [&](std::size_t r) { return cells_of(printed, bold_last, r); };
    const int room = TableStart::title_room(
        below +
            (rows.empty()
                 ? start.height(text)
                 : PartedRow::first_height(
                       text, start, row(0),
                       PartedRow::tall_cells(text, start, 1, row, A4ReportExporter::sheet_height).front())),
        A4ReportExporter::sheet_height);
    QString kept = TableStart::kept_title(QString(), room);
    if (above > 0)
        kept =
            QStringLiteral("<div style=\"margin-top: %1px;\">").arg(above) + kept + QStringLiteral("</div>");
    QString html = kept + start.table(attributes, TableStart::drawn_up(room)) + QStringLiteral("<thead><tr>");
    for (const QString& heading : headings)
        html += QStringLiteral("<th>") + PrintedCell(heading).html() + QStringLiteral("</th>");
    return html + QStringLiteral("</tr></thead><tbody>");
}

int heading_and_last_row(const Row& headings, const std::vector<Row>& rows, bool bold_last) {
    const Printed table = printed_cells(headings, rows, bold_last);
    const auto& printed = table.cells;
    const TableStart& start = table.start;
    if (rows.empty()) return start.height(PrintedText::shipped());
    return start.height(PrintedText::shipped(), cells_of(printed, bold_last, rows.size() - 1));
}

QString table_rows(const Row& headings, const std::vector<Row>& rows, bool bold_last) {
    PrintedText& text = PrintedText::shipped();
    const Printed table = printed_cells(headings, rows, bold_last);
    const auto& printed = table.cells;
    const TableStart& start = table.start;
    const auto tall = PartedRow::tall_cells(
        text, start, rows.size(), [&](std::size_t r) { return cells_of(printed, bold_last, r); },
        A4ReportExporter::sheet_height);
    QString html;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!tall[r]) {
            put_row(html, printed[r]);
            continue;
        }
        std::vector<PartedRow::Cell> parted;
        for (const PrintedCell& cell : printed[r]) parted.push_back({QString(), cell.html()});
        html += PartedRow::html(QString(), parted, *tall[r], r + 1 < rows.size());
    }
    return html;
}

QString fitted_table(const Row& headings, std::vector<std::vector<PrintedCell>> rows,
                     const std::vector<std::size_t>& names) {
    const bool narrowed = fit(headings, rows, false);
    TableStart start = start_of(headings, rows, false);
    keep_reading(
        PrintedText::shipped(), start, names, rows.size(),
        [&](std::size_t r, std::size_t c) -> PrintedCell& { return rows[r][c]; }, text_px);
    if (narrowed) plan_joins_but(rows, start, static_cast<std::size_t>(headings.size()), names, rows.size());
    QString html = start.table() + QStringLiteral("<thead><tr>");
    for (const QString& heading : headings)
        html += QStringLiteral("<th>") + PrintedCell(heading).html() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>");
    for (const auto& row : rows) put_row(html, row);
    return html + QStringLiteral("</tbody></table>");
}

std::vector<QString> row_cells(const Row& headings, const std::vector<Row>& rows, bool bold_last,
                               const QString& last_first_end) {
    std::vector<QString> out;
    const auto printed = printed_cells(headings, rows, bold_last).cells;
    for (std::size_t r = 0; r < printed.size(); ++r) {
        QString html;
        for (const PrintedCell& cell : printed[r])
            html += QStringLiteral("<td>") + cell.html() +
                    (html.isEmpty() && r + 1 == printed.size() ? last_first_end : QString()) +
                    QStringLiteral("</td>");
        out.push_back(html);
    }
    return out;
}

}  // namespace tavirel::payment_tables
