#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tavirel {

// How the page shares out a table it lays out itself (table-layout: auto)
// whose cells may set their own widths, read back from printed tables:
// each column asks for its cells' widest unbroken stretch and its widest
// line, a cell that sets its width asking for that width instead of its
// line. A planned paper works the widths out so, writes them fixed and
// sets its names' lines in them.
class AutoTable {
public:
    explicit AutoTable(std::size_t columns) : columns_(columns) {}

    // A cell of `column`: its widest unbroken stretch (`least`) and widest
    // line (`most`), and the width its style sets, each with its padding
    // and rule. A column holds the width its widest-asking cell sets, if
    // that cell sets one.
    void cell(std::size_t column, double least, double most, std::optional<double> set = {});
    // A cell across columns [from, to): where its columns together ask for
    // less, they are widened to hold it (spread()). Across one column it is
    // that column's cell.
    void span(std::size_t from, std::size_t to, double least, double most);

    // The columns' widths, their padding and rules in, in whole pixels,
    // between the centres of their rules, `table` wide together, or as
    // wide as the columns' widest unbroken stretches where they need more
    // (the table then runs past its room).
    std::vector<int> widths(double table) const;

private:
    struct Column {
        double least = 0, most = 0;
        bool set = false;
        double width = 0;  // the width set, where set
    };
    struct Span {
        std::size_t from, to;
        double least, most;
    };
    // The columns' widths `target` wide together.
    static std::vector<double> shared(double target, const std::vector<Column>& columns);
    // A spanning cell's `target` shared among the columns it spans.
    static std::vector<double> spread(double target, const std::vector<Column>& columns);

    std::vector<Column> columns_;
    std::vector<Span> spans_;
};

}  // namespace tavirel
