#pragma once

#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "views/components/pdf/printed_text.h"

namespace tavirel {

// How a table's cells are set: padded `down` above and below their text
// and `across` at their sides, each drawing a rule `rule` wide at its end
// and one below it. Given by name: {.down = 4, .across = 6}.
struct TableCellBox {
    double down = 8, across = 8, rule = 1;
    // What the padding and the rule leave of a column `width` wide: how
    // wide its cells' lines are set.
    double inside(double width) const { return width - 2 * across - rule; }
};

// Keeps a table's title on its sheet only with the table's heading row and
// its first row under it. The page engine moves a row that a sheet cannot
// hold on to the next sheet but leaves what stands above it there, so a
// title would end a sheet alone or with the heading row. The title goes in
// a block the engine keeps whole, with room under it for the two rows, and
// the table is drawn up over that room.
class TableStart {
public:
    // One column: its heading's and its first row's cells as set, and over
    // all its cells, the heading's too, the widest unbroken stretch as the
    // page counts it (with any least width its cells are given) and the
    // widest line.
    struct Column {
        std::vector<PrintedText::Run> heading, first;
        double least = 0, most = 0;
        // The share of the table its cells ask for, if any.
        std::optional<double> share;
        // The room its cells need to keep their unbroken stretches whole,
        // where more than `least`.
        double room = 0;
        // The room were their boxes' stretches cut as plain text is
        // (PrintedText::Extent::cut), where more than `room`.
        double cut = 0;
    };

    // A table `width` wide less its outer rule.
    explicit TableStart(double width, TableCellBox cell = {});

    void add(Column column);
    // How its cells are padded and ruled.
    const TableCellBox& cell() const { return cell_; }

    // A column of `heading` over `cells`, the first row's first, its
    // widest unbroken stretch and widest line taken from all of them.
    static Column column(PrintedText& text, std::vector<PrintedText::Run> heading,
                         const std::vector<std::vector<PrintedText::Run>>& cells);

    // How tall the heading row and the first row are set at most, in whole
    // pixels: each column as wide as widths() makes it.
    int height(PrintedText& text) const;

    // A row's cells as set, one a column; a cell of no runs is left out.
    using Cells = std::vector<std::vector<PrintedText::Run>>;
    // The same for the heading row and `row`, a row of the table's columns.
    int height(PrintedText& text, const Cells& row) const;
    // How tall each of `row`'s cells is set at most, its padding and lower
    // rule in.
    std::vector<double> heights(PrintedText& text, const Cells& row) const;
    // How tall a cell of `runs` in `column` may be set at least: a line
    // that it is measured a little too long for, the engine may still hold.
    // Set a pixel wider, a note counted 43 lines can print in 41.
    double least_height(PrintedText& text, const std::vector<PrintedText::Run>& runs,
                        std::size_t column) const;
    // The heading row and a row whose cells are `heights` tall, as
    // height(text, row) sets them.
    int height(PrintedText& text, const std::vector<double>& heights) const;
    // How much shorter than those heights count it the heading row may be
    // set: a heading that it measures a little too long for its line, the
    // engine may still hold on one (least_height).
    double heading_spare(PrintedText& text) const;
    // The column of the tallest of a row's cells, `heights` tall.
    static std::size_t tallest(const std::vector<double>& heights);

    // Whether the engine keeps a row, or a block kept whole, `height` tall
    // on a sheet `sheet` tall: one taller it breaks wherever it begins.
    static bool kept_whole(double height, double sheet) { return height <= sheet; }

    // How wide a column of `cell` is that holds `content` (its widest
    // unbroken stretch, or its widest line): the engine rounds the text's
    // width up to a whole pixel and adds the padding and the rule.
    static double column_width(double content, const TableCellBox& cell) {
        return std::ceil(content) + 2 * cell.across + cell.rule;
    }

    // The room a title keeps under it for `room` of its table's start: none
    // where that is taller than a sheet `sheet` tall, which goes on over
    // the next wherever it begins: the engine would move even the block
    // kept whole, and leave a sheet bare above it.
    static int title_room(int room, double sheet) { return kept_whole(room, sheet) ? room : 0; }

    // The title with `room` under it, kept whole on a sheet, and the style
    // of the table that follows it.
    static QString kept_title(const QString& title, int room);
    static QString drawn_up(int room);

    // Each column's width, its padding and the rule at its end in, in whole
    // pixels that fill the table: a share what the other columns' narrowest
    // leave it where that is less, and the rest of the table shared out as
    // the engine's automatic table layout shares it, between the columns'
    // narrowest and widest (and past their widest), none below its
    // narrowest; then a column that ends below its room given its room,
    // and one below its cut room given what of it keeps every column within
    // a pixel of that share.
    const std::vector<int>& widths() const;
    // What column `column`'s padding and rules leave of its width: how wide
    // its cells' lines are set.
    double inside(std::size_t column) const { return insides().at(column); }
    // The first row's cell in `column` set anew: the widths, shared out by
    // each column's narrowest and widest, stay.
    void first_cell(std::size_t column, std::vector<PrintedText::Run> runs) {
        columns_.at(column).first = std::move(runs);
    }
    // The table's opening tag, of `attributes` (a class, no style) and
    // `style`, and its columns: a fixed layout at widths(), which the engine
    // keeps whatever the cells hold (none is narrower than its cells' widest
    // unbroken text), so that each cell's lines are set in the width
    // heights() measures them in. Left to share the table out itself, the
    // engine can give a note's column 3 px more than its lines are counted
    // in.
    QString table(const QString& attributes = {}, const QString& style = {}) const;

private:
    // Each column's width inside its padding and rules, as heights() sets
    // its lines.
    std::vector<double> insides() const;
    // How tall a cell of `runs` is set `inside` wide, its padding and lower
    // rule in.
    double cell_height(PrintedText& text, const std::vector<PrintedText::Run>& runs, double inside) const;
    // How tall the heading row is set at most.
    double heading(PrintedText& text) const;

    double width_;
    TableCellBox cell_;
    std::vector<Column> columns_;
    // Worked out once the columns are all added, when first asked for.
    mutable std::vector<int> widths_;
    mutable std::optional<double> heading_;
};

}  // namespace tavirel
