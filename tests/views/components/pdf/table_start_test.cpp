#include "views/components/pdf/table_start.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <numeric>

#include "support/printed_table.h"
#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/student_attendance_report_style.h"

namespace tavirel {
namespace {

QString words(int count, const QString& word) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << word;
    return out.join(QLatin1Char(' '));
}

// The sheet's table of the absence reports, and its cells' type.
constexpr double table_width = A4ReportExporter::sheet_width - 2 * 20 - 1, px = 16;

// A table of `rows`, its columns headed «ا», the one at `share` (if any)
// asking for 40% of the table.
struct SharedTable {
    const char* what;
    std::vector<QStringList> rows;
    int share = -1;

    TableStart start(PrintedText& text) const {
        TableStart start(table_width);
        for (qsizetype c = 0; c < rows.front().size(); ++c) {
            std::vector<std::vector<PrintedText::Run>> cells;
            for (const QStringList& row : rows) cells.push_back({{row[c], px}});
            TableStart::Column column = TableStart::column(text, {{QStringLiteral("ا"), px, true}}, cells);
            if (c == share) column.share = 0.4;
            start.add(std::move(column));
        }
        return start;
    }
    // The same left to the page to share out, in its automatic layout.
    QString html() const {
        const auto cell = [&](const char* tag, qsizetype c, const QString& text) {
            return QStringLiteral("<%1%2>%3</%1>")
                .arg(QLatin1String(tag), c == share ? QStringLiteral(" style=\"width: 40%\"") : QString(),
                     text);
        };
        QString html = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                       get_student_attendance_report_style() +
                       QStringLiteral("</style></head><body><table><thead><tr>");
        for (qsizetype c = 0; c < rows.front().size(); ++c) html += cell("th", c, QStringLiteral("ا"));
        html += QStringLiteral("</tr></thead><tbody>");
        for (const QStringList& row : rows) {
            html += QStringLiteral("<tr>");
            for (qsizetype c = 0; c < row.size(); ++c) html += cell("td", c, row[c]);
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</tbody></table></body></html>");
    }
};

// The plan shares a table out as the page's own automatic layout does, to
// the pixel: each column its narrowest, the rest by the columns' widest in
// turn, what that gives past the table taken back by what each has above
// its narrowest; past their widest, by their widest; a column of 40% its
// share, or what the others' narrowest leave it. Read back from the same
// tables printed without planned widths. Worked out in its own rounding,
// the plan set columns up to 2 px off the page's.
TEST(TableStart, SharesATableOutAsThePageDoes) {
    const QString note = QStringLiteral("کتاب"), short_word = QStringLiteral("مشهدی"),
                  word = QStringLiteral("دانش‌آموزان"),
                  name = QStringLiteral("شریعتمداری‌خراسانی");
    const std::vector<SharedTable> tables = {
        {"a long note beside one shorter column", {{words(150, note), words(10, word)}}},
        {"a note, a text and a word", {{words(60, note), words(20, word), words(2, short_word), name}}},
        {"texts of several lengths",
         {{words(14, note), words(3, word), words(4, short_word), words(7, short_word), short_word}}},
        {"two rows",
         {{words(400, note), short_word, word, name, words(3, short_word)},
          {note, words(30, short_word), word, short_word, words(2, word)}}},
        {"narrower than the table at their widest", {{words(3, note), words(2, word), short_word}}},
        {"a share beside short columns",
         {{short_word, words(4, word), words(2, short_word), words(10, note)}},
         3},
        {"a share beside long columns",
         {{short_word, words(40, word), words(26, short_word), name + " " + name, words(100, note)}},
         4},
        {"a share the others' narrowest squeeze",
         {{words(12, short_word), words(6, name), name, words(3, word), words(200, note)}},
         4},
    };
    PrintedText text;
    QTemporaryDir dir;
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    constexpr double margin = A4ReportExporter::margin_mm;
    const QPageLayout a4 = HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait,
                                                  QMarginsF(margin, margin, margin, margin));
    QList<PdfDocument> documents;
    for (std::size_t i = 0; i < tables.size(); ++i)
        documents.push_back({tables[i].html(), dir.filePath(QString("%1.pdf").arg(i)), a4});
    ASSERT_TRUE(pdf.start(documents));
    if (spy.isEmpty()) spy.wait(300000);
    ASSERT_EQ(spy.size(), 1);
    ASSERT_EQ(spy[0][0].toStringList().size(), static_cast<qsizetype>(tables.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].what);
        const auto printed = testing::pdf_printed_column_widths(dir.filePath(QString("%1.pdf").arg(i)));
        ASSERT_EQ(printed.size(), 1u);
        const TableStart start = tables[i].start(text);
        const std::vector<int>& planned = start.widths();
        ASSERT_EQ(printed[0].size(), planned.size());
        for (std::size_t c = 0; c < planned.size(); ++c) EXPECT_NEAR(printed[0][c], planned[c], 0.5) << c;
    }
}

// Whatever the table's width, to a fraction of a pixel, and however its
// columns share it, the planned columns are whole pixels that add up to
// the table as the page lays it out (its width cut to a pixel, less the
// outer rule), none below its narrowest.
TEST(TableStart, ThePlannedColumnsFillTheTable) {
    struct Case {
        const char* what;
        double width;
        TableCellBox box;
        std::vector<TableStart::Column> columns;
    };
    const auto column = [](double least, double most, std::optional<double> share = {}) {
        return TableStart::Column{{}, {}, least, most, share};
    };
    const std::vector<Case> cases = {
        {"between their narrowest and widest",
         677.11,
         {},
         {column(30.2, 900.7), column(60.5, 400.1), column(20.9, 20.9)}},
        {"a width of half a pixel",
         500.5,
         {},
         {column(30.2, 300.7), column(60.5, 400.1), column(10.4, 80.6)}},
        {"a width just short of a pixel",
         500.99,
         {},
         {column(44.6, 120.3), column(12.5, 2000.5), column(33.3, 33.3)}},
        {"past their widest", 640.6, {}, {column(10.2, 50.4), column(20.5, 70.5), column(5.5, 30.5)}},
        {"with a share", 677.11, {}, {column(30.2, 300.7), column(60.5, 100.1), column(20, 5000, 0.4)}},
        {"a share squeezed", 400.7, {}, {column(120.2, 300.7), column(100.5, 300.1), column(20, 5000, 0.4)}},
        {"cells of another box",
         677.11,
         {.down = 8, .across = 6, .rule = 1},
         {column(50.1, 250.7), column(70.5, 90.5), column(90.2, 3000.9), column(15.5, 15.5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableStart start(c.width, c.box);
        for (const TableStart::Column& col : c.columns) start.add(col);
        const std::vector<int>& widths = start.widths();
        ASSERT_EQ(widths.size(), c.columns.size());
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0),
                  static_cast<int>(std::floor(c.width + c.box.rule) - c.box.rule));
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_GE(widths[i], TableStart::column_width(c.columns[i].least, c.box)) << i;
    }
}

// A cell whose text fills its column's inside exactly, the column as wide
// as that text, is counted one line, alone in its table and beside
// others: counted a pixel short of its inside, it was counted two, and the
// row planned a line taller than printed.
TEST(TableStart, ACellFilledToItsInsideIsOneLine) {
    PrintedText text;
    const std::vector<PrintedText::Run> full{{QStringLiteral("تماس با ولی"), px}},
        other{{QStringLiteral("غیبت موجه"), px}}, heading{{QStringLiteral("ا"), px, true}};
    const double width = text.width(full), beside = text.width(other);
    // The text stands short of its rounded width by more than the half
    // pixel a line is taken as full before.
    ASSERT_LT(width - std::floor(width), 0.5);
    ASSERT_LT(beside - std::floor(beside), 0.5);
    const TableCellBox box;
    const double line = text.line_height(px) + 2 * box.down + box.rule;
    struct Case {
        const char* what;
        std::vector<std::vector<PrintedText::Run>> columns;
        double table;
    };
    const Case cases[] = {
        {"alone", {full}, TableStart::column_width(width, box)},
        {"beside another also full",
         {full, other},
         TableStart::column_width(width, box) + TableStart::column_width(beside, box)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableStart start(c.table, box);
        for (const auto& runs : c.columns) start.add(TableStart::column(text, heading, {runs}));
        EXPECT_EQ(start.widths().front(), TableStart::column_width(width, box));
        for (const double height : start.heights(text, c.columns)) EXPECT_EQ(height, line);
    }
}

}  // namespace
}  // namespace tavirel
