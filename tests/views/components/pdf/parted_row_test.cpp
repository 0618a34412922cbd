#include "views/components/pdf/parted_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tavirel {
namespace {

QString words(int count, const QString& word) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << word;
    return out.join(QLatin1Char(' '));
}

// A name column beside a note column of 40%, as the absence reports have,
// one row of `name_words` and `note_words`, on sheets of 1000 px; the row
// has `first_room` under a report's header where that is not 0.
struct Case {
    const char* what;
    int name_words, note_words, last_below;
    double first_room = 0;
};

// Where a row is parted, the room its tall cell keeps under its text makes
// the second part, beside the tall cell, taller than a sheet, so that the
// engine breaks it rather than moving it on whole; and that room is no
// more than that needs: the second part passes a sheet by at most the line
// it may be set shorter by. A row a sheet holds is not parted, but where
// it has less room under a report's header and its short cells stand
// there.
TEST(PartedRow, ATallCellKeepsNoMoreRoomThanItsNeighboursAndALine) {
    constexpr double sheet = 1000, px = 16;
    const std::vector<Case> cases = {
        {"a note just over a sheet beside a name of many lines", 60, 200, 0},
        {"a note just over a sheet beside a name of one line", 1, 190, 0},
        {"a note of two sheets", 3, 400, 0},
        {"a note over a sheet only with the footer's room", 2, 175, 120},
        {"a note a sheet holds", 2, 100, 0},
        {"a note a sheet holds but not the room under the header", 2, 120, 0, 500},
        {"a note the room under the header holds", 2, 60, 0, 500},
        {"short cells the room under the header cannot hold", 60, 120, 0, 300},
    };
    PrintedText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PrintedText::Run> name{{words(c.name_words, QStringLiteral("محمدحسین")), px}},
            note{{words(c.note_words, QStringLiteral("پیگیری")), px}};
        TableStart start(700);
        start.add(TableStart::column(text, {{QStringLiteral("نام"), px, true}}, {name}));
        TableStart::Column notes = TableStart::column(text, {{QStringLiteral("یادداشت"), px, true}}, {note});
        notes.share = 0.4;
        start.add(std::move(notes));
        const TableStart::Cells cells = {name, note};
        const auto tall = PartedRow::tall_cells(
            text, start, 1, [&](std::size_t) { return cells; }, sheet, c.last_below,
            c.first_room > 0 ? std::optional(c.first_room) : std::nullopt);
        ASSERT_EQ(tall.size(), 1u);
        const int whole = start.height(text, cells) + c.last_below;
        const int short_part = start.height(text, TableStart::Cells{name, {}});
        const bool under_header = c.first_room > 0 && whole > c.first_room && short_part <= c.first_room;
        if (whole <= sheet && !under_header) {
            EXPECT_FALSE(tall[0]);
            continue;
        }
        ASSERT_TRUE(tall[0]);
        EXPECT_EQ(tall[0]->column, 1u);
        const double short_cells = start.heights(text, cells)[0], line = text.line_height(px);
        EXPECT_GE(tall[0]->below, 0);
        // The second part under the heading row: the row less its first.
        const double second = whole - short_cells + tall[0]->below;
        EXPECT_GT(second, sheet);
        if (tall[0]->below > 0) {
            EXPECT_LE(second, sheet + line + 1);
        }
    }
}

}  // namespace
}  // namespace tavirel
