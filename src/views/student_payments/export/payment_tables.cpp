#include "views/student_payments/export/payment_tables.h"

#include <utility>

#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"

namespace tavirel::payment_tables {

PrintedText& printed_text() {
    static PrintedText text;
    return text;
}

namespace {

// The heading row over the first of `rows`, or over the last.
TableStart start_of(const Row& headings, const std::vector<Row>& rows, bool bold_last, bool last) {
    PrintedText& text = printed_text();
    TableStart start(table_width, {.down = cell_padding, .across = 6, .rule = 1});
    for (qsizetype c = 0; c < headings.size(); ++c) {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (std::size_t r = 0; r < rows.size(); ++r)
            cells.push_back(PrintedCell(rows[r][c]).runs(text_px, bold_last && r + 1 == rows.size()));
        if (last && !cells.empty()) std::swap(cells.front(), cells.back());
        start.add(TableStart::column(text, PrintedCell(headings[c]).runs(text_px, true), cells));
    }
    return start;
}

}  // namespace

QString kept_table_start(const Row& headings, const std::vector<Row>& rows, bool bold_last,
                         const QString& attributes, int below, int above) {
    int room = start_of(headings, rows, bold_last, false).height(printed_text()) + below;
    if (room > A4ReportExporter::sheet_height) room = 0;
    QString kept = TableStart::kept_title(QString(), room);
    if (above > 0)
        kept =
            QStringLiteral("<div style=\"margin-top: %1px;\">").arg(above) + kept + QStringLiteral("</div>");
    QString html = kept + QStringLiteral("<table") + attributes + QStringLiteral(" style=\"") +
                   TableStart::drawn_up(room) + QStringLiteral("\"><thead><tr>");
    for (const QString& heading : headings)
        html += QStringLiteral("<th>") + PrintedCell(heading).html() + QStringLiteral("</th>");
    return html + QStringLiteral("</tr></thead><tbody>");
}

int heading_and_last_row(const Row& headings, const std::vector<Row>& rows, bool bold_last) {
    return start_of(headings, rows, bold_last, true).height(printed_text());
}

QString cells(const Row& row) {
    QString html;
    for (const QString& cell : row)
        html += QStringLiteral("<td>") + PrintedCell(cell).html() + QStringLiteral("</td>");
    return html;
}

}  // namespace tavirel::payment_tables
