#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/table_start.h"

// How the payment papers set their tables, for planning their sheets.
namespace tavirel::payment_tables {

// A row's cells as printed, unescaped.
using Row = QStringList;

// The tables as the payment style sets them: 11px type, each cell padded
// 4px above and below and 6px at its sides, one rule between cells; as
// wide as A4 less the print margins, the body's margin (the browser's 8px)
// and padding at each side, and the outer rule.
constexpr double text_px = 11;
constexpr double cell_padding = 4;
constexpr double table_width = A4ReportExporter::sheet_width - 2 * (8 + 20) - 1;
constexpr TableCellBox cell_box{.down = cell_padding, .across = 6, .rule = 1};

// A table's heading row stands on a sheet only with its first row under
// it (its first part where it is parted: PartedRow): a block kept whole
// holds the room the two take, with `below` more under the row, and the
// table, whose opening tag this ends with, is drawn up over it. Two rows
// taller than a sheet go on over the next wherever they begin, so they
// keep no room: the engine would move even that block, and leave a sheet
// bare above it. The table is laid out at its columns' planned widths
// (TableStart), so that its rows are set as planned: a word its fit parts
// between two letters that join is planned in its column (plan_joins).
// The last of `rows` is bold where `bold_last`. `above` parts the table
// from what stands before it: a margin, which gives way where the table
// begins a sheet.
QString kept_table_start(const Row& headings, const std::vector<Row>& rows, bool bold_last,
                         const QString& attributes = {}, int below = 0, int above = 0);

// How tall the heading row and the last of `rows` are set at most, in
// whole pixels.
int heading_and_last_row(const Row& headings, const std::vector<Row>& rows, bool bold_last);

// The rows of such a table, each that a sheet cannot hold under the
// heading row parted (PartedRow).
QString table_rows(const Row& headings, const std::vector<Row>& rows, bool bold_last);

// A table whose rows are not planned over the sheets, from <table> to
// </table>: the headings and each row's cells, which take the break
// chances that keep the table inside its width (the page engine would
// print the whole page smaller to fit a wider one), at the widths its
// columns are planned (TableStart). The cells of the columns `names` are
// planned names (planned_name_cell), read as names once the widths are
// known (keep_reading); in the others, a word the fit parts between two
// letters that join is planned (plan_joins).
QString fitted_table(const Row& headings, std::vector<std::vector<PrintedCell>> rows,
                     const std::vector<std::size_t>& names = {});

// Each of `rows`' cells as kept_table_start planned them, the last row's
// first cell ended with `last_first_end`.
std::vector<QString> row_cells(const Row& headings, const std::vector<Row>& rows, bool bold_last,
                               const QString& last_first_end = {});

}  // namespace tavirel::payment_tables
