#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "views/components/pdf/table_start.h"

namespace tavirel {

// A table row that a sheet cannot hold, which the page engine breaks. Once
// it knows the row's height the engine sets each cell shorter than the row
// again, and then forgets the heading it repeats atop the next sheet: the
// lines of such a cell that cross the foot of a sheet go on at the very
// top of the next one, over the heading, and a row that begins a sheet is
// set over it whole. Only the row's tallest cell keeps its first setting,
// which goes on below the heading.
//
// So the row is printed as two. The first holds every cell but the
// tallest, which spans both: a row short enough to be kept whole on a
// sheet, moved on under the heading where it does not fit, so that none of
// its cells is broken. The second, of empty cells, goes on beside the tall
// cell over the sheets. The engine keeps any row whole that a sheet holds
// under the heading, and would move even the second part on to the next
// sheet, leaving the columns beside the tall cell bare under the first:
// where it would be no taller, the tall cell keeps room under its text to
// make it so. Neither part is shaded: a row's shading is painted over the
// heading repeated on the sheets it goes on over.
class PartedRow {
public:
    // One cell: the style of its <td> (may be empty) and its markup.
    struct Cell {
        QString style, html;
    };
    // Where a row is parted: its tall cell's column, and the room that cell
    // keeps under its text.
    struct Tall {
        std::size_t column = 0;
        int below = 0;
    };

    // Of a table's `count` rows, row r's cells as `cells_of(r)` sets them,
    // where each is parted on sheets `sheet` tall: each that under the
    // heading row, as `start` sets the two, is taller than a sheet, the
    // last with `last_below` more under it (a footer's room on its last
    // line: TableEnd). The engine keeps any other row whole, moved on under
    // the heading where it does not fit.
    // The first row has `first_room` under its title where that is less
    // than a sheet (the first table of a report, under its header): one
    // that it cannot hold is parted as well, its short cells kept there.
    static std::vector<std::optional<Tall>> tall_cells(
        PrintedText& text, const TableStart& start, std::size_t count,
        const std::function<TableStart::Cells(std::size_t)>& cells_of, double sheet, int last_below = 0,
        std::optional<double> first_room = {});
    // How tall the heading row and the first row, `first`, are set at most:
    // where it is parted, its first part, which a title is kept with.
    static int first_height(PrintedText& text, const TableStart& start, TableStart::Cells first,
                            const std::optional<Tall>& tall);
    // The row: `attributes` of its <tr> (a class, no style) and its cells,
    // parted at `tall`, whose cell keeps `below` more under its text. Where
    // `more` rows follow it in its table, a row that is not shown keeps
    // their shading's count.
    static QString html(const QString& attributes, std::vector<Cell> cells, const Tall& tall, bool more,
                        int below = 0);
    // What ends a cell whose last line keeps `px` under its text: a box of
    // no width, as tall as the line with that room below it, which goes on
    // with the line wherever it goes. Empty for no room.
    static QString line_with_room(int px);
};

}  // namespace tavirel
