#include "views/components/pdf/auto_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavirel {
namespace {

// Class lists of long names as the page laid them out itself, read back
// from the printed sheets at 384 dpi: what their columns' cells ask for
// (their widest unbroken stretch, on one line, and the width they set,
// padding and rules in), their heading's spanning cells, and the widths
// between the rules. The table is 674 px between its outer rules.
TEST(AutoTable, SharesATableAsThePageDoes) {
    // A column's cells: the first with the column's set width, if any, as
    // its body's cells have it; a second without one, as a heading cell.
    struct Column {
        double least;
        std::optional<double> set;
        std::optional<double> free_cell = {};
    };
    struct Across {
        std::size_t from, to;
        double least;
    };
    struct Case {
        std::string what;
        std::vector<Column> columns;
        std::vector<Across> spans;
        std::vector<int> widths;
    };
    const std::vector<Case> cases = {
        {"past the columns' widest, the column of no set width takes the rest",
         {{29, 40}, {165, 95}, {79, 85}, {182, {}}},
         {{0, 3, 168}, {0, 4, 50}},
         {40, 165, 85, 384}},
        {"a column whose cell of no set width asks for more than its set width has none",
         {{31, 40}, {178, 95}, {85, 85}, {178, 85, 203}},
         {{0, 3, 182}, {0, 4, 54}},
         {40, 178, 85, 371}},
        {"with every column of a set width, each takes its share of the rest in turn, cut to a pixel",
         {{29, 40}, {165, 95}, {79, 85}, {165, 85}, {39, 85}, {84, 105}},
         {{3, 6, 184}, {0, 3, 168}, {0, 6, 50}},
         {41, 172, 89, 172, 89, 111}},
        {"between their narrowest and their set widths, the set columns grow by one part of the way",
         {{39, 40}, {231, 95}, {110, 85}, {231, 85}, {53, 85}},
         {{3, 5, 265}, {0, 3, 236}, {0, 5, 69}},
         {39, 231, 110, 231, 63}},
        {"narrower than its columns' narrowest, the table runs past its room",
         {{29, 40}, {165, 95}, {79, 85}, {165, 85}, {39, 85}, {57, 85}, {84, 105}, {88, 105}},
         {{3, 8, 184}, {0, 3, 168}, {0, 8, 50}},
         {29, 165, 79, 165, 39, 57, 84, 88}},
        {"a spanning cell widens the columns of no set width it spans, and they share the rest",
         {{33, 40}, {191, 95}, {91, 85}, {28, {}}, {78, {}}},
         {{3, 5, 215}, {0, 3, 195}, {0, 5, 57}},
         {40, 191, 91, 91, 261}},
        {"beside a column of no set width, the spanned columns of set widths stand at those widths",
         {{41, 40}, {244, 95}, {116, 85}, {120, 105}, {34, {}}, {44, 155}},
         {{3, 6, 285}, {0, 3, 250}, {0, 6, 72}},
         {41, 244, 116, 120, 34, 155}},
        {"... and the column of no set width takes what they leave of the spanning cell",
         {{41, 40}, {244, 95}, {116, 85}, {131, 125}, {34, {}}},
         {{3, 5, 281}, {0, 3, 250}, {0, 5, 72}},
         {41, 244, 116, 131, 150}},
        {"a spanning cell wider than the set widths under it gives them the rest by those widths",
         {{41, 40}, {244, 95}, {116, 85}, {83, 85}, {194, 155}},
         {{3, 5, 278}, {0, 3, 250}, {0, 5, 72}},
         {41, 244, 116, 98, 194}},
        {"set widths that hold a spanning cell with room to spare grow towards it by one part of the way",
         {{37, 40}, {218, 95}, {103, 85}, {173, 155}, {40, 155}},
         {{3, 5, 251}, {0, 3, 223}, {0, 5, 65}},
         {39, 218, 103, 173, 141}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoTable table(c.columns.size());
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const Column& column = c.columns[i];
            table.cell(i, column.least, column.least, column.set);
            if (column.free_cell) table.cell(i, *column.free_cell, *column.free_cell);
        }
        // The heading's cells span their columns on one line each.
        for (const Across& s : c.spans) table.span(s.from, s.to, s.least, s.least);
        EXPECT_EQ(table.widths(674), c.widths);
    }
}

}  // namespace
}  // namespace tavirel
