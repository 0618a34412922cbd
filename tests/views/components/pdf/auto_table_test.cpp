#include "views/components/pdf/auto_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavirel {
namespace {

// Class lists of long names as the page laid them out itself, read back
// from the printed sheets at 384 dpi: what their columns' cells ask for
// (their widest unbroken stretch and widest line, and the width they set,
// padding and rules in), their heading's spanning cells, and the widths
// between the rules. The table is 674 px between its outer rules.
TEST(AutoTable, SharesATableAsThePageDoes) {
    struct Cell {
        double least, most;
        bool set;
    };
    struct Across {
        std::size_t from, to;
        double least;
    };
    struct Case {
        std::string what;
        std::vector<Cell> cells;
        std::vector<Across> spans;
        std::vector<int> widths;
    };
    const std::vector<Case> cases = {
        {"past the columns' widest, the column of no set width takes the rest",
         {{29, 40, true}, {165, 165, true}, {79, 85, true}, {182, 182, false}},
         {{0, 3, 168}, {0, 4, 50}},
         {40, 165, 85, 384}},
        {"a column whose cell asks for more than its set width without setting one has none",
         {{31, 40, true}, {178, 178, true}, {85, 85, true}, {203, 203, false}},
         {{0, 3, 182}, {0, 4, 54}},
         {40, 178, 85, 371}},
        {"with every column of a set width, each takes its share of the rest in turn, cut to a pixel",
         {{29, 40, true},
          {165, 165, true},
          {79, 85, true},
          {165, 165, true},
          {39, 85, true},
          {84, 105, true}},
         {{3, 6, 184}, {0, 3, 168}, {0, 6, 50}},
         {41, 172, 89, 172, 89, 111}},
        {"a spanning cell widens the columns of no set width it spans, and they share the rest",
         {{33, 40, true}, {191, 191, true}, {91, 91, true}, {28, 28, false}, {78, 78, false}},
         {{3, 5, 215}, {0, 3, 195}, {0, 5, 57}},
         {40, 191, 91, 91, 261}},
        {"between their narrowest and their set widths, the set columns grow by one part of the way",
         {{39, 40, true}, {231, 231, true}, {110, 110, true}, {231, 231, true}, {53, 85, true}},
         {{3, 5, 265}, {0, 3, 236}, {0, 5, 69}},
         {39, 231, 110, 231, 63}},
        {"narrower than its columns' narrowest, the table runs past its room",
         {{29, 40, true},
          {165, 165, true},
          {79, 85, true},
          {165, 165, true},
          {39, 85, true},
          {57, 85, true},
          {84, 105, true},
          {88, 105, true}},
         {{3, 8, 184}, {0, 3, 168}, {0, 8, 50}},
         {29, 165, 79, 165, 39, 57, 84, 88}},
        {"a spanning cell wider than its columns gives a column of a set width that width",
         {{41, 41, true},
          {244, 244, true},
          {116, 116, true},
          {120, 120, true},
          {34, 34, false},
          {44, 155, true}},
         {{3, 6, 285}, {0, 3, 250}, {0, 6, 72}},
         {41, 244, 116, 120, 34, 155}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoTable table(c.cells.size());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const Cell& cell = c.cells[i];
            table.cell(i, cell.least, cell.most, cell.set ? std::optional<double>(cell.most) : std::nullopt);
        }
        // The heading's cells span their columns on one line each.
        for (const Across& s : c.spans) table.span(s.from, s.to, s.least, s.least);
        EXPECT_EQ(table.widths(674), c.widths);
    }
}

}  // namespace
}  // namespace tavirel
