#include "views/components/pdf/table_end.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tavirel {
namespace {

// How far the footer is drawn up over the last row.
int drawn_up(const TableEnd& end) {
    const auto m =
        QRegularExpression(QStringLiteral("margin: -(\\d+)px"))
            .match(end.footer(QStringLiteral("پایان"), QStringLiteral("#888"), QStringLiteral("#fff")));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A last row fitted again forgets what its parted cell kept under the
// footer's room before: the footer is drawn up over the room alone, as if
// the row had been fitted once, and the cells keep the room.
TEST(TableEnd, AFitForgetsWhatAnEarlierOneCovered) {
    PrintedText text;
    TableEnd end(text, 700, 40, 11, {{{{QStringLiteral("تاریخ چاپ گزارش"), 14}}}});
    ASSERT_GT(end.room(), 0);
    const int room = end.room();
    // Taller than a sheet with the footer: its last line keeps the room,
    // and a parted row's room under it.
    end.fit(2000, 1000);
    end.cover(120);
    EXPECT_EQ(end.last_line_room(), room + 120);
    EXPECT_EQ(drawn_up(end), room + 120 + 1);
    // Kept whole on a sheet.
    end.fit(100, 1000);
    EXPECT_EQ(end.room(), room);
    EXPECT_EQ(end.last_line_room(), 0);
    EXPECT_EQ(drawn_up(end), room + 1);
    // Broken again, with nothing covered.
    end.fit(2000, 1000);
    EXPECT_EQ(end.last_line_room(), room);
    EXPECT_EQ(drawn_up(end), room + 1);
}

}  // namespace
}  // namespace tavirel
