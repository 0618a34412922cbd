#include "views/components/pdf/parted_row.h"

#include <algorithm>
#include <cmath>

namespace tavirel {

std::vector<std::optional<PartedRow::Tall>> PartedRow::tall_cells(
    PrintedText& text, const TableStart& start, std::size_t count,
    const std::function<TableStart::Cells(std::size_t)>& cells_of, double sheet, int last_below,
    std::optional<double> first_room) {
    std::vector<std::optional<Tall>> tall(count);
    for (std::size_t r = 0; r < count; ++r) {
        const TableStart::Cells cells = cells_of(r);
        const std::vector<double> heights = start.heights(text, cells);
        const int with_heading = start.height(text, heights) + (r + 1 == count ? last_below : 0);
        const bool under_room = r == 0 && first_room && *first_room < sheet;
        if (TableStart::kept_whole(with_heading, under_room ? *first_room : sheet)) continue;
        const std::size_t column = TableStart::tallest(heights);
        std::vector<double> short_cells = heights;
        short_cells[column] = 0;
        const double first = *std::max_element(short_cells.begin(), short_cells.end());
        // A row that a sheet holds is parted under the room only where its
        // short cells stand there: else it goes on whole, as parted it would.
        if (TableStart::kept_whole(with_heading, sheet) &&
            !TableStart::kept_whole(start.height(text, short_cells), *first_room))
            continue;
        // The second part under the heading row, and a line more than
        // measured: it is set at most that much shorter.
        double line = 0;
        for (const auto& run : cells[column]) line = std::max(line, text.line_height(run.px, run.bold));
        // The engine may set the tall cell shorter still, in fewer lines
        // than measured, and the heading row repeated over it as well: the
        // second part is to pass a sheet even so.
        const double second = with_heading - first -
                              (heights[column] - start.least_height(text, cells[column], column)) -
                              start.heading_spare(text);
        tall[r] =
            Tall{column, second > sheet + line ? 0 : static_cast<int>(std::ceil(sheet + line - second))};
    }
    return tall;
}

int PartedRow::first_height(PrintedText& text, const TableStart& start, TableStart::Cells first,
                            const std::optional<Tall>& tall) {
    if (tall && tall->column < first.size()) first[tall->column].clear();
    return start.height(text, first);
}

QString PartedRow::html(const QString& attributes, std::vector<Cell> cells, const Tall& tall, bool more,
                        int below) {
    if (tall.column < cells.size()) cells[tall.column].html += line_with_room(tall.below + below);
    // The first part's lower rule is the second's: its cells draw none (a
    // rule of no colour would part the rules at their ends from the
    // second's).
    QString out =
        QStringLiteral("<tr") + attributes + QStringLiteral(" style=\"background-color: transparent;\">");
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        if (c == tall.column) {
            out += QStringLiteral("<td rowspan=\"2\"") +
                   (cell.style.isEmpty() ? QString()
                                         : QStringLiteral(" style=\"") + cell.style + QLatin1Char('"')) +
                   QLatin1Char('>');
        } else {
            out += QStringLiteral("<td style=\"") + cell.style +
                   (cell.style.isEmpty() ? QString() : QStringLiteral(" ")) +
                   QStringLiteral("border-block-end-width: 0;\">");
        }
        out += cell.html + QStringLiteral("</td>");
    }
    // Unpadded, so that the tall cell alone sets how far the row goes on.
    out += QStringLiteral("</tr><tr style=\"background-color: transparent;\">");
    for (std::size_t c = 1; c < cells.size(); ++c) out += QStringLiteral("<td style=\"padding: 0;\"></td>");
    out += QStringLiteral("</tr>");
    if (more) out += QStringLiteral("<tr style=\"display: none;\"></tr>");
    return out;
}

QString PartedRow::line_with_room(int px) {
    if (px <= 0) return {};
    // Its text, a zero-width no-break space, gives it the cell's line.
    return QStringLiteral(
               "<span style=\"display: inline-block; width: 0; vertical-align: top; padding-bottom: "
               "%1px;\">\uFEFF</span>")
        .arg(px);
}

}  // namespace tavirel
