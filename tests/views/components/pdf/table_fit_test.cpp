#include "views/components/pdf/table_fit.h"

#include <gtest/gtest.h>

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
        {"an address beside a name", 400, {name, plain, address}, true, {true, false, true}},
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

}  // namespace
}  // namespace tavirel
