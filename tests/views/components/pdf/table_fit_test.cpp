#include "views/components/pdf/table_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavirel {
namespace {

// A table's cells take chances only where its narrowest would pass its
// width, and only in the stretches that pass the cap it fits at, a Latin
// address too; where no cap fits it (words with no place to break), none
// changes.
TEST(TableFit, OnlyATableThatWouldPassItsWidthTakesChances) {
    PrintedText text;
    const QString name = QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد"),
                  plain = QStringLiteral("علی");
    const QString address = QStringLiteral("www.madresehsaadimashhad.ir");
    // Joined letters all through: no place to part.
    const QString joined = QString(24, QChar(0x0634));
    struct Case {
        const char* what;
        double width;
        std::vector<QString> cells;  // one row
        bool fitted;
        std::vector<bool> changed;
    };
    const Case cases[] = {
        {"a table that fits", 600, {name, plain, address}, false, {false, false, false}},
        {"a name too wide beside the rest", 200, {name, plain, plain}, true, {true, false, false}},
        // Its marks' chances are its own: the fit parts it between its
        // letters.
        {"an address beside a name", 250, {name, plain, address}, true, {true, false, true}},
        {"words with no place to break beside a name",
         500,
         {joined, joined, name},
         false,
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PrintedCell> row;
        for (const QString& cell : c.cells) row.emplace_back(cell);
        const std::vector<FitColumn> columns(row.size(), FitColumn{0, 16});
        const auto cap =
            fit_table_cells(text, c.width, {}, columns, 1,
                            [&](std::size_t, std::size_t col) -> PrintedCell& { return row[col]; });
        EXPECT_EQ(cap.has_value(), c.fitted);
        double narrowest = 1;
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i].html() != PrintedCell(c.cells[i]).html(), c.changed[i]) << i;
            narrowest += std::ceil(text.widest_unbroken(row[i].runs(16))) + 17;
        }
        if (c.fitted) {
            EXPECT_LE(narrowest, c.width);
        }
    }
}

// The cap a table fits at is the largest, to the pixel, at which the
// engine's narrowest table is within its width: each column as wide as its
// widest cell narrowed at the cap (or its least width), rounded up to a
// whole pixel, with its padding and rule, and a pixel to spare; a bold row
// measured bold (in the shipped font and in a machine's font whose bold is
// wider). The cells wider than the cap are those narrowed, each as
// narrowed() gives it. Over a sweep of widths, with the totals row bold
// and plain: where no cap fits, none is given and no cell changes.
TEST(TableFit, TheCapIsTheLargestAtWhichTheTableFits) {
    PrintedText shipped, machines({QStringLiteral("DejaVu Sans")});
    const TableCellBox box{.down = 4, .across = 6, .rule = 1};
    const std::vector<std::vector<PrintedCell>> table = {
        {PrintedCell(QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد")),
         PrintedCell(
             QStringLiteral("https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf")),
         PrintedCell(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷"))},
        {PrintedCell(QStringLiteral("علی")), PrintedCell(QStringLiteral("سفر")),
         PrintedCell().amount(QStringLiteral("۹۹۹۹۹۹۹۹۹۹"))},
        // Its word that no chance parts (its letters all join) the widest
        // of its column where the cap is low.
        {PrintedCell(QStringLiteral("جمع‌کل‌پرداخت‌های‌سال‌تحصیلی")),
         PrintedCell(QStringLiteral("بیستمینجشنسنتی")), PrintedCell(QStringLiteral("۱۲۰۰۰۰۰"))},
    };
    const std::vector<FitColumn> columns = {{30, 11}, {20, 11}, {40, 11}};
    for (PrintedText* text : {&shipped, &machines})
        for (const bool bold_totals : {true, false}) {
            SCOPED_TRACE(bold_totals);
            const auto bold = [&](std::size_t r) { return bold_totals && r == 2; };
            const auto narrowest = [&](double cap) {
                double sum = 1;
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    double least = columns[c].least;
                    for (std::size_t r = 0; r < table.size(); ++r) {
                        const PrintedCell& cell = table[r][c];
                        double w = text->widest_unbroken(cell.runs(11, bold(r)));
                        if (w > cap)
                            w = text->widest_unbroken(
                                cell.narrowed(cap, *text, 11, bold(r)).runs(11, bold(r)));
                        least = std::max(least, w);
                    }
                    sum += std::ceil(least) + 2 * box.across + box.rule;
                }
                return sum;
            };
            int fitted = 0;
            for (double width = 120; width <= 560; width += 2) {
                SCOPED_TRACE(width);
                auto cells = table;
                const auto cap = fit_table_cells(
                    *text, width, box, columns, cells.size(),
                    [&](std::size_t r, std::size_t c) -> PrintedCell& { return cells[r][c]; }, bold);
                if (cap) {
                    ++fitted;
                    EXPECT_LE(narrowest(*cap), width);
                    EXPECT_GT(narrowest(*cap + 1), width);
                } else {
                    EXPECT_TRUE(narrowest(1e6) <= width || narrowest(8) > width);
                }
                for (std::size_t r = 0; r < table.size(); ++r)
                    for (std::size_t c = 0; c < columns.size(); ++c) {
                        const PrintedCell& was = table[r][c];
                        const bool wide = cap && text->widest_unbroken(was.runs(11, bold(r))) > *cap;
                        EXPECT_EQ(cells[r][c].html().toStdString(),
                                  (wide ? was.narrowed(*cap, *text, 11, bold(r)) : was).html().toStdString())
                            << r << ", " << c;
                    }
            }
            EXPECT_GT(fitted, 50);
        }
}

}  // namespace
}  // namespace tavirel
