#include "views/components/pdf/table_fit.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {
namespace {

// A cell's text as its markup sets it, «|» at each break chance.
QString pieces(const PrintedCell& cell) {
    QString html = cell.html();
    html.replace(QStringLiteral("<wbr>"), QStringLiteral("|"));
    return html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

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

// The cells of a table, padded 4 px above and below and 6 px at the sides,
// under a heading row set bold; each column's cells and heading at its
// type size, some rows bold.
constexpr TableCellBox box{.down = 4, .across = 6, .rule = 1};
struct Table {
    QStringList headings;
    std::vector<double> px;  // by column
    std::vector<std::vector<PrintedCell>> rows;
    std::vector<bool> bold;  // by row

    std::vector<FitColumn> columns(PrintedText& text) const {
        std::vector<FitColumn> columns;
        for (qsizetype c = 0; c < headings.size(); ++c)
            columns.push_back(headed_column(text, PrintedCell(headings[c]), px[c], px[c]));
        return columns;
    }
    // Fits the cells to `width` less the outer rule; the cap they took.
    std::optional<double> fit(PrintedText& text, double width) {
        return fit_table_cells(
            text, width, box, columns(text), rows.size(),
            [&](std::size_t r, std::size_t c) -> PrintedCell& { return rows[r][c]; },
            [&](std::size_t r) { return bold[r]; });
    }
    // Each cell as narrowed() gives it at `cap`, its words kept whole or
    // cut as `words` says.
    Table narrowed(PrintedText& text, double cap, PrintedCell::Words words = PrintedCell::Words::cut) const {
        Table t = *this;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < px.size(); ++c)
                t.rows[r][c] = rows[r][c].narrowed(cap, text, px[c], bold[r], words);
        return t;
    }
    bool operator==(const Table& other) const {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < px.size(); ++c)
                if (rows[r][c].html() != other.rows[r][c].html()) return false;
        return true;
    }
};

// A table as the page is to print it: in the page's automatic table
// layout, 100% of a box `box` wide, in the font family `family`; and
// whether it should stay within the box. The box is as wide as the width a
// fit is given, the table's less its outer rule: the fit keeps that pixel
// to spare.
struct Printed {
    QString what, family;
    double box;
    Table table;
    bool within;
};

// Prints each table alone on a sheet wider than any, in one document at
// `path`: whether it was written. A table wider than its box stands out of
// it, and not out of its sheet, so the page does not shrink the document to
// fit it.
bool print_tables(const std::vector<Printed>& tables, const QString& path) {
    QString body;
    for (const Printed& p : tables) {
        QString html =
            QStringLiteral("<div class=\"box\" style=\"width: %1px; font-family: '%2';\"><table><tr>")
                .arg(p.box)
                .arg(p.family);
        for (qsizetype c = 0; c < p.table.headings.size(); ++c)
            html += QStringLiteral("<th style=\"font-size: %1px;\">").arg(p.table.px[c]) +
                    PrintedCell(p.table.headings[c]).html() + QStringLiteral("</th>");
        html += QStringLiteral("</tr>");
        for (std::size_t r = 0; r < p.table.rows.size(); ++r) {
            html += p.table.bold[r] ? QStringLiteral("<tr style=\"font-weight: bold;\">")
                                    : QStringLiteral("<tr>");
            for (std::size_t c = 0; c < p.table.px.size(); ++c)
                html += QStringLiteral("<td style=\"font-size: %1px;\">").arg(p.table.px[c]) +
                        p.table.rows[r][c].html() + QStringLiteral("</td>");
            html += QStringLiteral("</tr>");
        }
        body += html + QStringLiteral("</table></div>");
    }
    const QString page =
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
        QStringLiteral(
            "body { margin: 0; } .box { break-after: page; } table { width: 100%; border-collapse: separate; "
            "border-spacing: 0; } th, td { border: 0 solid #000; border-block-end-width: 1px; "
            "border-inline-end-width: 1px; padding: 4px 6px; text-align: center; } th:first-child, "
            "td:first-child { border-inline-start-width: 1px; } tr:first-child > * { border-block-start-width: "
            "1px; }</style></head><body>") +
        body + QStringLiteral("</body></html>");
    // 800 by 1120 CSS pixels, no margins.
    const QPageLayout layout(QPageSize(QSizeF(600, 840), QPageSize::Point), QPageLayout::Portrait,
                             QMarginsF());
    return testing::print_html(page, path, layout);
}

// How wide the page set each of the `count` tables printed in `path`, in
// CSS pixels from the outer edge of one outer rule to the other's: a
// table's widest rule, as no text of its cells is as wide.
std::vector<double> printed_widths(const QString& path, std::size_t count) {
    constexpr int dpi = 384;
    std::vector<double> widths;
    for (std::size_t i = 0; i < count; ++i) {
        const QImage grey = testing::pdf_page_image(path, static_cast<int>(i) + 1, dpi)
                                .convertToFormat(QImage::Format_Grayscale8);
        const auto widest = testing::pdf_widest_run(testing::pdf_ink_runs(grey, true, 200, dpi / 16));
        widths.push_back(widest ? (widest->to - widest->from + 1) * 96.0 / dpi : 0);
    }
    return widths;
}

// Each table printed in `path` stands within its box, or out of it, as it
// says.
void expect_within(const std::vector<Printed>& tables, const QString& path) {
    const std::vector<double> widths = printed_widths(path, tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Printed& p = tables[i];
        SCOPED_TRACE(p.what.toStdString());
        // A quarter of a pixel for the edges of the rules as drawn.
        if (p.within)
            EXPECT_LE(widths[i], p.box + 0.25) << "box " << p.box;
        else
            EXPECT_GT(widths[i], p.box + 0.25) << "box " << p.box;
    }
}

// The same of the tables printed in a document of their own.
void expect_printed(const std::vector<Printed>& tables) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fitted.pdf"));
    ASSERT_TRUE(print_tables(tables, path));
    testing::keep_pdf(path, QStringLiteral("fitted_tables"));
    expect_within(tables, path);
}

// The table fitted over a sweep of widths, `from` to `to` in steps of 2 px,
// in `text` as the page sets the font `family`. Where a cap is given, each
// cell is as narrowed() gives it at the cap (a cell the cap holds keeps no
// new chance), its words kept whole: each table swept fits with them whole
// wherever it fits at all, the narrowest width a cap is given at too. Else
// each cell is as it was. What the page is to show of it: where no cap
// fits (below the widths a cap is given at), the table narrowed at the
// least cap, its words cut too, is still wider than its width; at the
// first width past them it fits as it is; at a handful of widths a cap is
// given at, the narrowest first, it fits narrowed at the cap and not
// narrowed at a pixel more.
std::vector<Printed> swept(PrintedText& text, const QString& family, const Table& table, double from,
                           double to, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    std::vector<std::pair<double, double>> fitted;  // width, cap
    std::optional<double> none_fits, fits_as_is;
    for (double width = from; width <= to; width += 2) {
        SCOPED_TRACE(width);
        Table cells = table;
        const auto cap = cells.fit(text, width);
        if (cap)
            fitted.emplace_back(width, *cap);
        else if (fitted.empty())
            none_fits = width;
        else if (!fits_as_is)
            fits_as_is = width;
        const Table expected = cap ? table.narrowed(text, *cap, PrintedCell::Words::kept_whole) : table;
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.px.size(); ++c)
                EXPECT_EQ(cells.rows[r][c].html().toStdString(), expected.rows[r][c].html().toStdString())
                    << r << ", " << c;
    }
    // The sweep passes from widths no cap fits to widths the table fits as
    // it is.
    EXPECT_TRUE(none_fits && fits_as_is && !fitted.empty());
    if (!none_fits || !fits_as_is || fitted.empty()) return {};
    std::vector<Printed> printed = {
        {what + QStringLiteral(": no cap fits"), family, *none_fits, table.narrowed(text, 8), false},
        {what + QStringLiteral(": fits as it is"), family, *fits_as_is, table, true}};
    for (std::size_t i = 0; i < fitted.size(); i += std::max<std::size_t>(1, fitted.size() / 4)) {
        const auto [width, cap] = fitted[i];
        const QString at = QStringLiteral(": %1 px at a cap of %2").arg(width).arg(cap);
        printed.push_back(
            {what + at, family, width, table.narrowed(text, cap, PrintedCell::Words::kept_whole), true});
        printed.push_back({what + at + QStringLiteral(" + 1"), family, width,
                           table.narrowed(text, cap + 1, PrintedCell::Words::kept_whole), false});
    }
    return printed;
}

// Cells of a name, an address, numbers typed together, an amount, and a
// word of joined letters.
Table mixed_table() {
    return {{QStringLiteral("نام"), QStringLiteral("نشانی"), QStringLiteral("شماره")},
            {11, 11, 11},
            {
                {PrintedCell(QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد")),
                 PrintedCell(QStringLiteral(
                     "https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf")),
                 PrintedCell(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷"))},
                {PrintedCell(QStringLiteral("علی")), PrintedCell(QStringLiteral("سفر")),
                 PrintedCell().amount(QStringLiteral("۹۹۹۹۹۹۹۹۹۹"))},
                // Its word that no chance parts (its letters all join) the
                // widest of its column where the cap is low.
                {PrintedCell(QStringLiteral("جمع‌کل‌پرداخت‌های‌سال‌تحصیلی")),
                 PrintedCell(QStringLiteral("بیستمینجشنسنتی")), PrintedCell(QStringLiteral("۱۲۰۰۰۰۰"))},
            },
            {false, false, false}};
}

// The cap a table fits at is the largest, to the pixel, at which the page
// keeps the table within its width: printed in the page's own automatic
// layout, the table narrowed at the cap stays in a box of its width (less
// the pixel the fit spares), and narrowed at a pixel more it stands out; a
// bold row measured bold (in the shipped font and in a machine's font whose
// bold is wider). Over a sweep of widths, with the totals row bold and plain
// (swept()).
TEST(TableFit, TheCapIsTheLargestAtWhichThePrintedTableFits) {
    PrintedText shipped, machines({QStringLiteral("DejaVu Sans")});
    std::vector<Printed> printed;
    for (const auto& [text, family] : {std::pair{&shipped, QStringLiteral("IRANSans")},
                                       std::pair{&machines, QStringLiteral("DejaVu Sans")}})
        for (const bool bold_totals : {true, false}) {
            Table table = mixed_table();
            table.bold.back() = bold_totals;
            const auto some = swept(*text, family, table, 120, 560,
                                    family + (bold_totals ? QStringLiteral(", bold totals") : QString()));
            printed.insert(printed.end(), some.begin(), some.end());
        }
    expect_printed(printed);
}

// The same text narrowed in a bold row and in a plain one, or in columns of
// two type sizes, is as wide as each sets it: a table whose widest stretch
// is such a text fits as the page sets each (swept()), whichever comes
// first. The bold rows in a machine's font, whose bold is wider.
TEST(TableFit, TheSameTextIsMeasuredAsEachRowAndColumnSetsIt) {
    PrintedText shipped, machines({QStringLiteral("DejaVu Sans")});
    const PrintedCell name(QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد")),
        other(QStringLiteral("علی"));
    const QStringList headings = {QStringLiteral("نام"), QStringLiteral("ردیف")};
    struct Case {
        QString what;
        PrintedText* text;
        QString family;
        Table table;
    };
    const Case cases[] = {
        {QStringLiteral("a bold row after a plain one"),
         &machines,
         QStringLiteral("DejaVu Sans"),
         {headings, {11, 11}, {{name, other}, {name, other}}, {false, true}}},
        {QStringLiteral("a plain row after a bold one"),
         &machines,
         QStringLiteral("DejaVu Sans"),
         {headings, {11, 11}, {{name, other}, {name, other}}, {true, false}}},
        {QStringLiteral("a small column before a large one"),
         &shipped,
         QStringLiteral("IRANSans"),
         {headings, {11, 15}, {{name, name}}, {false}}},
        {QStringLiteral("a large column before a small one"),
         &shipped,
         QStringLiteral("IRANSans"),
         {headings, {15, 11}, {{name, name}}, {false}}},
    };
    std::vector<Printed> printed;
    for (const Case& c : cases) {
        const auto some = swept(*c.text, c.family, c.table, 60, 500, c.what);
        printed.insert(printed.end(), some.begin(), some.end());
    }
    expect_printed(printed);
}

// Where only the least cap (8 px) keeps a table within its width, the fit
// takes it: a column of words of narrow Latin letters, under no heading,
// whose pieces of three letters pass 8 px and of two are well within it.
// The narrowest width a cap is given at, found to the pixel, takes the
// least cap; kept whole, the words fit at no cap that narrow, so they are
// cut in pieces of two letters. The page keeps the table so narrowed
// within that width but not a pixel narrower, nor narrowed at a pixel more
// within that width.
TEST(TableFit, TheLeastCapIsTakenWhereOnlyItFits) {
    PrintedText text;
    const Table table{{QString()},
                      {11},
                      {{PrintedCell(QStringLiteral("lillil"))}, {PrintedCell(QStringLiteral("illili"))}},
                      {false, false}};
    double width = 10;
    std::optional<double> cap;
    Table fitted = table;
    while (width < 100 && !(cap = (fitted = table).fit(text, width))) ++width;
    ASSERT_TRUE(cap);
    EXPECT_EQ(*cap, 8);
    EXPECT_EQ(pieces(fitted.rows[0][0]).toStdString(), "li|ll|il");
    EXPECT_EQ(pieces(fitted.rows[1][0]).toStdString(), "il|li|li");
    expect_printed(
        {{QStringLiteral("the least cap"), QStringLiteral("IRANSans"), width, fitted, true},
         {QStringLiteral("a pixel narrower"), QStringLiteral("IRANSans"), width - 1, fitted, false},
         {QStringLiteral("a pixel more than the least cap"), QStringLiteral("IRANSans"), width,
          table.narrowed(text, 9), false}});
}

// Where a cap keeps them whole, the fit takes the largest such cap and
// keeps a table's words whole whatever their script, as a Persian word is:
// an address goes on only after its marks («www.» / «madresehsaadimashhad.»
// / «ir»), a Latin, Greek or Cyrillic word of letters not at all, and a
// first name beside one stays whole too (at a lower cap «غلامحسین» parts
// where its letters do); the compound name beside them takes the chances.
// Where no cap keeps them whole, the largest cap that fits cuts the
// address between its letters. Printed at its width, each table stays
// within it, and each word kept whole reads whole on one line of its page.
TEST(TableFit, WordsAreKeptWholeWhereACapFitsSo) {
    PrintedText text;
    const QString compound = QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد"),
                  address = QStringLiteral("www.madresehsaadimashhad.ir");
    // The compound narrowed to about its narrowest: where its letters part
    // too.
    const QString parted =
        QStringLiteral("شریعتمد|اری‌|خراسانی‌|مشهدی‌|نژاد");
    const QString name = QStringLiteral("نام"), last_name = QStringLiteral("نام خانوادگی");
    struct Case {
        QString what;
        double width;
        QStringList headings, cells;
        QStringList expected;  // each cell's text, «|» at each chance
        QStringList whole;     // what reads whole on a line of the page
    };
    const Case cases[] = {
        {QStringLiteral("an address"),
         195,
         {last_name, QStringLiteral("نشانی")},
         {compound, address},
         {parted, QStringLiteral("www.|madresehsaadimashhad.|ir")},
         {QStringLiteral("madresehsaadimashhad.")}},
        {QStringLiteral("a Latin word"),
         197,
         {last_name, name},
         {compound, QStringLiteral("Abdolrahimmohammadali")},
         {parted, QStringLiteral("Abdolrahimmohammadali")},
         {QStringLiteral("Abdolrahimmohammadali")}},
        {QStringLiteral("a Greek word"),
         153,
         {last_name, name},
         {compound, QStringLiteral("Παπαδόπουλος")},
         {parted, QStringLiteral("Παπαδόπουλος")},
         {QStringLiteral("Παπαδόπουλος")}},
        {QStringLiteral("a Cyrillic word"),
         201,
         {last_name, name},
         {compound, QStringLiteral("Константинопольский")},
         {parted, QStringLiteral("Константинопольский")},
         {QStringLiteral("Константинопольский")}},
        {QStringLiteral("a first name beside a Greek word"),
         213,
         {last_name, name, name},
         {compound, QStringLiteral("غلامحسین"), QStringLiteral("Παπαδόπουλος")},
         {parted, QStringLiteral("غلامحسین"), QStringLiteral("Παπαδόπουλος")},
         {QStringLiteral("غلامحسین"), QStringLiteral("Παπαδόπουλος")}},
        {QStringLiteral("an address no cap keeps whole"),
         170,
         {last_name, QStringLiteral("نشانی")},
         {compound, address},
         {QStringLiteral("شریعتمداری‌|خراسانی‌|مشهدی‌نژاد"),
          QStringLiteral("www.|madresehsa|adimashhad.|ir")},
         {}},
    };
    std::vector<Printed> printed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        Table table{c.headings, std::vector<double>(c.cells.size(), 11), {{}}, {false}};
        for (const QString& cell : c.cells) table.rows[0].emplace_back(cell);
        EXPECT_TRUE(table.fit(text, c.width));
        for (qsizetype i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(pieces(table.rows[0][i]).toStdString(), c.expected[i].toStdString()) << i;
        printed.push_back({c.what, QStringLiteral("IRANSans"), c.width, table, true});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.pdf"));
    ASSERT_TRUE(print_tables(printed, path));
    testing::keep_pdf(path, QStringLiteral("fitted_words_whole"));
    expect_within(printed, path);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what.toStdString());
        const QString page = testing::pdf_plain_text(path, static_cast<int>(i) + 1);
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (const QString& whole : cases[i].whole) {
            // pdftotext reads a lam-alef as alef-lam.
            const QString word = QString(whole).replace(QStringLiteral("لا"), QStringLiteral("ال"));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const QString& line) { return line.contains(word); }))
                << word.toStdString() << " in\n"
                << page.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavirel
