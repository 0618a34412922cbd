#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/table_start.h"

namespace tavirel {

// The page engine sets a table no narrower than the sum of its columns'
// widest unbroken stretches, and where that passes the sheet it shrinks
// the whole document to fit: every row planned at full size would print
// shorter than planned. So a table's cells take break chances before it is
// planned (PrintedCell::narrowed), the widest stretches first: each
// stretch wider than the largest cap at which the table fits, its words
// (of letters alone, an address's pieces) kept whole where a cap fits so,
// else cut too. Where the table fits as it is, or fits at no cap, no cell
// changes.
struct FitColumn {
    // What the column is at least, whatever its cells hold: its heading's
    // widest unbroken stretch, a least width it is given.
    double least = 0;
    // Its cells' type.
    double px = 16;
};

// A column headed `heading`, set bold at `heading_px` as the heading row
// sets it, whose cells are set at `px`, and at least `least` wide.
FitColumn headed_column(PrintedText& text, const PrintedCell& heading, double heading_px, double px,
                        double least = 0);
// Columns headed `headings`, their headings and cells set at `px`.
std::vector<FitColumn> headed_columns(PrintedText& text, const QStringList& headings, double px);

// The table `width` wide less its outer rule, of `rows` rows whose cell in
// column c of row r is `cell(r, c)`, bold in the rows `bold` says; its
// cells set in `box`. Returns the cap, if the cells took one.
std::optional<double> fit_table_cells(PrintedText& text, double width, const TableCellBox& box,
                                      const std::vector<FitColumn>& columns, std::size_t rows,
                                      const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                                      const std::function<bool(std::size_t)>& bold = {});

// The cells of `columns`, planned names (planned_name_cell), each read as
// its reader reads it wherever the column `start` plans holds the longer
// piece, their cells set at `px`, with only the chances their lines take
// (PrintedCell::with_lines_read). The widths stay as planned: a column
// widened for the pieces kept whole would take a note's room and cost
// sheets.
void keep_reading(PrintedText& text, TableStart& start, const std::vector<std::size_t>& columns,
                  std::size_t rows, const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                  double px);

// The cells of `columns`, whose lines the page sets (notes), set at `px`,
// each word the fit narrowed between two letters that join planned in the
// column `start` plans (PrintedCell::with_joins_planned), so that no such
// chance stands where its line goes on. The widths stay as planned: the
// fit's chances are what keeps the note's room.
void plan_joins(PrintedText& text, TableStart& start, const std::vector<std::size_t>& columns,
                std::size_t rows, const std::function<PrintedCell&(std::size_t, std::size_t)>& cell,
                double px);

}  // namespace tavirel
