#include "views/student_payments/export/payment_tables.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tavirel {
namespace {

using payment_tables::Row;

// The room the block before a table keeps for its heading row and first row
// (the height of its empty div).
int kept_room(const QString& html) {
    const auto m = QRegularExpression(QStringLiteral("<div style=\"height: (\\d+)px;\"></div>")).match(html);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A table's heading row is kept on its sheet with its first row: the
// block before it keeps their room, and the table is drawn up over it.
// Where the two are taller than a sheet (a first payment's note of a sheet
// and more) they go on over the next wherever they begin: the block keeps
// no room, which the engine would move on and leave the sheet bare above
// it. The statement's and the fee item report's tables begin so.
TEST(PaymentTables, AFirstRowNoSheetHoldsKeepsItsTitleNoRoom) {
    const Row headings = {QStringLiteral("عنوان آیتم"), QStringLiteral("یادداشت")};
    QStringList words;
    for (int i = 0; i < 1500; ++i) words << QStringLiteral("قسط");
    const QString long_note = words.join(QLatin1Char(' '));
    struct Case {
        const char* what;
        QString title, note;
        int below;
        bool kept;
    };
    const Case cases[] = {
        {"a short first row", QStringLiteral("شهریه"), QStringLiteral("قسط"), 0, true},
        // Parted: its title cell is kept, the note goes on.
        {"a first row whose note passes a sheet", QStringLiteral("شهریه"), long_note, 0, true},
        {"a first row whose short cell passes a sheet", long_note, long_note + long_note, 0, false},
        {"a short first row with more room under it than a sheet", QStringLiteral("شهریه"),
         QStringLiteral("قسط"), static_cast<int>(A4ReportExporter::sheet_height), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString html = payment_tables::kept_table_start(
            headings, std::vector<Row>{Row{c.title, c.note}}, false, {}, c.below);
        const int room = kept_room(html);
        if (c.kept) {
            EXPECT_GT(room, 0);
            EXPECT_LT(room, 200);
        } else {
            EXPECT_EQ(room, 0);
        }
        EXPECT_TRUE(html.contains(QStringLiteral("margin-top: -%1px;").arg(room)));
    }
}

}  // namespace
}  // namespace tavirel
