#include "views/components/pdf/table_start.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

#include "support/pdf_pages.h"
#include "support/printed_table.h"
#include "support/test_data.h"
#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/table_fit.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/student_attendance_report_style.h"

namespace tavirel {
namespace {

// A page to print: its markup and its file.
struct Page {
    QString html, path;
};

// Prints `pages` side by side on the reports' A4 sheet, or that sheet
// turned: the files written.
QStringList printed(const std::vector<Page>& pages,
                    QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    constexpr double margin = A4ReportExporter::margin_mm;
    const QPageLayout a4 =
        HtmlToPdf::page_layout(QPageSize::A4, orientation, QMarginsF(margin, margin, margin, margin));
    QList<PdfDocument> documents;
    for (const Page& page : pages) documents.push_back({page.html, page.path, a4});
    if (!pdf.start(documents)) return {};
    if (spy.isEmpty()) spy.wait(300000);
    return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
}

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
// tables printed without planned widths. Worked out in a rounding of its
// own, the plan would set columns up to 2 px off the page's.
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
    std::vector<Page> pages;
    for (std::size_t i = 0; i < tables.size(); ++i)
        pages.push_back({tables[i].html(), dir.filePath(QString("%1.pdf").arg(i))});
    ASSERT_EQ(printed(pages).size(), static_cast<qsizetype>(tables.size()));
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

// The widths of the columns of a PDF's one table, however narrow, in CSS
// pixels from its first column, the rightmost, without the table's outer
// rule: read at 384 dpi along the pixel row under its top rule, the
// longest on the sheet.
std::vector<double> one_tables_widths(const QString& path) {
    constexpr int dpi = 384;
    const double css_px = 72.0 / dpi * 96 / 72;
    const QImage grey = testing::pdf_page_image(path, 1, dpi).convertToFormat(QImage::Format_Grayscale8);
    const auto inked = [&](int x, int y) { return grey.constScanLine(y)[x] < 200; };
    std::vector<int> dark(static_cast<std::size_t>(grey.height()));
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) dark[static_cast<std::size_t>(y)] += inked(x, y);
    const int most = *std::max_element(dark.begin(), dark.end());
    for (int y = 0; y + 4 < grey.height(); ++y) {
        if (dark[static_cast<std::size_t>(y)] < 0.95 * most ||
            dark[static_cast<std::size_t>(y) + 1] >= 0.95 * most)
            continue;
        std::vector<int> lefts;
        for (int x = 0; x < grey.width(); ++x)
            if (inked(x, y + 3) && (x == 0 || !inked(x - 1, y + 3))) lefts.push_back(x);
        std::vector<double> widths;
        for (std::size_t i = lefts.size() - 1; i > 0; --i)
            widths.push_back((lefts[i] - lefts[i - 1]) * css_px);
        return widths;
    }
    return {};
}

// A table of the program's cells under bold headings, `width` wide less its
// outer rule, the column at `share` (if any) asking for 40% of it.
struct CellTable {
    std::string what;
    QStringList headings;
    std::vector<std::vector<PrintedCell>> rows;
    int share = -1;
    double width = table_width;
    // The cells' type; the headings' is px.
    double size = px;

    // Column `c` as TableStart measures it.
    TableStart::Column column(qsizetype c, PrintedText& text) const {
        std::vector<std::vector<PrintedText::Run>> cells;
        for (const auto& row : rows) cells.push_back(row[static_cast<std::size_t>(c)].runs(size));
        return TableStart::column(text, PrintedCell(headings[c]).runs(px, true), cells);
    }
    TableStart start(PrintedText& text) const {
        TableStart start(width);
        for (qsizetype c = 0; c < headings.size(); ++c) {
            TableStart::Column column = this->column(c, text);
            if (c == share) column.share = 0.4;
            start.add(std::move(column));
        }
        return start;
    }
    // Printed as planned, in the page's automatic layout or in that layout
    // 1 px wide, which sets each column at its narrowest as the page counts
    // it.
    enum Layout { planned, automatic, narrowest };
    QString html(Layout layout, PrintedText& text) const {
        const auto cell = [&](const char* tag, qsizetype c, const QString& markup) {
            QString style = c == share && layout != planned ? QStringLiteral("width: 40%;") : QString();
            if (size != px && QLatin1String(tag) == QLatin1String("td"))
                style += QStringLiteral("font-size: %1px;").arg(size);
            return QStringLiteral("<%1%2>%3</%1>")
                .arg(QLatin1String(tag),
                     style.isEmpty() ? QString() : QStringLiteral(" style=\"") + style + QLatin1Char('"'),
                     markup);
        };
        QString html = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                       get_student_attendance_report_style() + QStringLiteral("</style></head><body>");
        const QString style = QStringLiteral("width: %1px;").arg(layout == narrowest ? 1 : width + 1);
        html += layout == planned ? start(text).table({}, style)
                                  : QStringLiteral("<table style=\"") + style + QStringLiteral("\">");
        html += QStringLiteral("<thead><tr>");
        for (qsizetype c = 0; c < headings.size(); ++c)
            html += cell("th", c, PrintedCell(headings[c]).html());
        html += QStringLiteral("</tr></thead><tbody>");
        for (const auto& row : rows) {
            html += QStringLiteral("<tr>");
            for (std::size_t c = 0; c < row.size(); ++c)
                html += cell("td", static_cast<qsizetype>(c), row[c].html());
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</tbody></table></body></html>");
    }
};

// `count` tables drawn by `random`: 2 to 1 + `more_columns` columns under
// headings drawn from `headings`, 1 to 4 rows of cells drawn from `kinds`;
// every other one narrower, and where `shares`, every third one sharing its
// last column out as a note's.
std::vector<CellTable> tables_drawn(const std::string& what, int count, std::mt19937& random,
                                    std::size_t more_columns, const QStringList& headings,
                                    const std::vector<std::function<PrintedCell()>>& kinds, bool shares) {
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::vector<CellTable> tables;
    for (int t = 0; t < count; ++t) {
        CellTable table{what + " " + std::to_string(t), {}, {}};
        const std::size_t columns = 2 + below(more_columns), rows = 1 + below(4);
        for (std::size_t c = 0; c < columns; ++c)
            table.headings
                << headings[static_cast<qsizetype>(below(static_cast<std::size_t>(headings.size())))];
        for (std::size_t r = 0; r < rows; ++r) {
            std::vector<PrintedCell> row;
            for (std::size_t c = 0; c < columns; ++c) row.push_back(kinds[below(kinds.size())]());
            table.rows.push_back(row);
        }
        if (shares && t % 3 == 0) table.share = static_cast<int>(columns) - 1;
        if (t % 2) table.width = A4ReportExporter::sheet_width - 2 * (8 + 20) - 1;
        tables.push_back(std::move(table));
    }
    return tables;
}

// Tables drawn at random of the cells schools type: names with their
// non-joiners and without, fathers' mobile fields, digit runs, Latin words
// and notes; with and without a column of 40%, at the day's and a payment
// paper's width.
std::vector<CellTable> drawn_tables(int count) {
    const std::vector<std::function<PrintedCell()>> kinds = {
        [] { return name_cell(QStringLiteral("امیرحسینعلیاکبر رضایی")); },
        [] { return name_cell(QStringLiteral("محمدجواد شریعتمداری‌خراسانی")); },
        [] {
            return name_cell(
                QStringLiteral("فاطمه‌زهرا میرعبدالوهابنژاداصفهانی"));
        },
        [] { return name_cell(QStringLiteral("سیدمحمدجوادامیرحسینعلی")); },
        [] { return name_cell(QStringLiteral("یاسین حسینی")); },
        [] { return phone_cell(QStringLiteral("09121234567 - 09357654321")); },
        [] { return phone_cell(QStringLiteral("0912 123 4567 - 0935 765 4321")); },
        [] { return phone_cell(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷ / ۰۹۱۹۱۱۱۲۲۳۳")); },
        [] { return phone_cell(QStringLiteral("+98 912 123 4567")); },
        [] { return PrintedCell(QStringLiteral("کد رهگیری ۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰۱۲")); },
        [] { return PrintedCell(QStringLiteral("Seyed Mohammad Mirzaei")); },
        [] { return PrintedCell(QStringLiteral("madreseh-shahid.example.ir/absence/1403")); },
        [] {
            return PrintedCell(QStringLiteral("تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل"));
        },
        [] {
            QStringList note;
            for (int i = 0; i < 40; ++i) note << QStringLiteral("پیگیری علت غیبت با ولی");
            return PrintedCell(note.join(QLatin1Char(' ')));
        },
    };
    const QStringList headings = {QStringLiteral("ردیف"),       QStringLiteral("نام و نام خانوادگی"),
                                  QStringLiteral("موبایل پدر"), QStringLiteral("یادداشت"),
                                  QStringLiteral("مبلغ"),       QStringLiteral("توضیحات")};
    std::mt19937 random(1405);
    return tables_drawn("drawn table", count, random, 4, headings, kinds, true);
}

// A text typed beside numbers, as drawn by `random`: Persian and Latin
// words, numbers in Latin, Persian and Arabic-Indic digits, a Latin word
// run into a number, a number run into a Persian word, and between them
// marks («-», «/»,
// «،»), plain blanks, no-break blanks or nothing. Where the reading level
// changes inside a stretch the page does not break, it counts its
// narrowest parted one letter past the change.
QString mixed_text(std::mt19937& random) {
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const QStringList persian = {QStringLiteral("تلفن"), QStringLiteral("کد"), QStringLiteral("شماره"),
                                 QStringLiteral("آقای"), QStringLiteral("همراه")};
    const QStringList latin = {QStringLiteral("Tel"), QStringLiteral("IR"), QStringLiteral("Ali"),
                               QStringLiteral("Mr."), QStringLiteral("Fitz-Gerald")};
    const QString forms[] = {QStringLiteral("0123456789"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"),
                             QStringLiteral("٠١٢٣٤٥٦٧٨٩")};
    const auto number = [&] {
        const QString& digits = forms[below(3)];
        QString out;
        for (std::size_t i = 0, n = 3 + below(9); i < n; ++i)
            out += digits[static_cast<qsizetype>(below(10))];
        return out;
    };
    const auto token = [&]() -> QString {
        switch (below(5)) {
            case 0:
                return persian[static_cast<qsizetype>(below(5))];
            case 1:
                return latin[static_cast<qsizetype>(below(5))];
            case 2:
                return latin[static_cast<qsizetype>(below(5))] + number();
            case 3:
                return number() + persian[static_cast<qsizetype>(below(5))];
            default:
                return number();
        }
    };
    const QString blanks[] = {QStringLiteral(" "), QString(QChar(QChar::Nbsp)), QString()};
    const QString marks[] = {QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("،")};
    QString out = token();
    for (std::size_t i = 0, n = 1 + below(3); i < n; ++i) {
        const QString& blank = blanks[below(2)];
        out += below(2) ? blank + marks[below(3)] + blanks[below(2)] : blank;
        out += token();
    }
    return out;
}

// Tables drawn at random of texts typed beside numbers (mixed_text), mobile
// fields of two or three numbers joined by marks with plain or no-break
// blanks, and long compound names, with their non-joiners and without.
std::vector<CellTable> mixed_tables(int count) {
    std::mt19937 random(1406);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const QStringList mobiles = {QStringLiteral("09121234567"), QStringLiteral("۰۹۳۵۷۶۵۴۳۲۱"),
                                 QStringLiteral("٠٩١٩١١١٢٢٣٣"), QStringLiteral("0912 123 4567")};
    const auto& names = testing::long_compound_names();
    const std::vector<std::function<PrintedCell()>> kinds = {
        [&] { return PrintedCell(mixed_text(random)); },
        [&] { return PrintedCell(mixed_text(random)); },
        [&] {
            const QString blank = below(2) ? QStringLiteral(" ") : QString(QChar(QChar::Nbsp));
            const QString mark = QStringList{"-", "/", "،"}[static_cast<qsizetype>(below(3))];
            QString field = mobiles[static_cast<qsizetype>(below(4))];
            for (std::size_t i = 0, n = 1 + below(2); i < n; ++i)
                field += blank + mark + QStringLiteral(" ") + mobiles[static_cast<qsizetype>(below(4))];
            return phone_cell(field);
        },
        [&] {
            QString name = QString::fromStdString(names[below(names.size())]);
            if (below(2)) name.remove(QChar(0x200C));
            return name_cell(name);
        },
    };
    const QStringList headings = {QStringLiteral("ردیف"), QStringLiteral("نام و نام خانوادگی"),
                                  QStringLiteral("موبایل پدر"), QStringLiteral("یادداشت")};
    return tables_drawn("mixed table", count, random, 3, headings, kinds, false);
}

// Each column's narrowest is the one the page counts, within half a pixel
// and never below it, read back from the same cells printed in the page's
// automatic layout 1 px wide; and so the plan shares each table out as that
// layout does, within a pixel. Counted with the blank and the mark, which
// the page counts apart, a number of a mobile field with a «-» or «/»
// between its numbers would come out 2 to 5 px wider; counted as far as its
// last letter's tail, which the page never counts, a bold heading a pixel
// wider («ردیف» 50 against 49). A word the page would cut at its narrowest
// still gets the room that keeps it whole, and prints whole.
TEST(TableStart, EachColumnsNarrowestIsThePages) {
    const QStringList daily = {QStringLiteral("ردیف"),    QStringLiteral("نام و نام خانوادگی"),
                               QStringLiteral("نام پدر"), QStringLiteral("موبایل پدر"),
                               QStringLiteral("وضعیت"),   QStringLiteral("یادداشت")};
    const auto row = [](const QString& number, const QString& name, const QString& father,
                        const QString& mobile, const QString& status, const QString& note) {
        return std::vector<PrintedCell>{PrintedCell(number), name_cell(name),     name_cell(father),
                                        phone_cell(mobile),  PrintedCell(status), PrintedCell(note)};
    };
    std::vector<CellTable> tables = {
        {"a day's class",
         daily,
         {row("۱", "امیرکیان جهانگیری", "جلال", "09121234567 - 09357654321", "موجه", "بیماری"),
          row("۲", "محمدجواد شریعتمداری‌خراسانی", "سیدمحمدعلی",
              "0912 123 4567 - 0935 765 4321", "غیر موجه",
              "تماس با ولی و پیگیری علت غیبت، نامه پزشک و استراحت در منزل")}},
        {"mobile fields with their marks",
         {QStringLiteral("ردیف"), QStringLiteral("موبایل پدر"), QStringLiteral("یادداشت")},
         {{PrintedCell(QStringLiteral("۱")), phone_cell(QStringLiteral("09121234567 / 09191112233")),
           PrintedCell(QStringLiteral("سفر"))},
          {PrintedCell(QStringLiteral("۲")), phone_cell(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷ - ۰۹۳۵۷۶۵۴۳۲۱")),
           PrintedCell(QStringLiteral("بیماری"))}}},
        {"bold headings over short cells",
         {QStringLiteral("ردیف"), QStringLiteral("مبلغ"), QStringLiteral("یادداشت")},
         {{PrintedCell(QStringLiteral("۱")), PrintedCell().amount(QStringLiteral("۱۲٬۵۰۰")),
           PrintedCell(QStringLiteral("-"))}}},
        {"names, a code, a Latin name and an address",
         {QStringLiteral("نام"), QStringLiteral("کد"), QStringLiteral("نام لاتین"), QStringLiteral("نشانی")},
         {{name_cell(QStringLiteral("سیدمحمدجوادامیرحسینعلی")),
           PrintedCell(QStringLiteral("کد رهگیری ۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰۱۲")),
           PrintedCell(QStringLiteral("Seyed Mohammad-Javad Mirzaei")),
           PrintedCell(QStringLiteral("madreseh-shahid.example.ir/absence/1403"))}}},
        {"a note of 40%",
         daily,
         {row(
             "۱", "فاطمه‌زهرا میرعبدالوهابنژاداصفهانی", "حسن",
             "09121234567", "موجه",
             "پس از پیگیری معاون آموزشی مشخص شد که خانواده برای مراسم یکی از بستگان به شهرستان سفر کرده بودند")},
         5},
    };
    const std::vector<CellTable> drawn = drawn_tables(24);
    tables.insert(tables.end(), drawn.begin(), drawn.end());
    // Beside a long note the name's column ends at its narrowest, where the
    // page's own layout cuts the name: the plan keeps it whole.
    const QString kept = QStringLiteral("امیرحسینعلیاکبر");
    QStringList note;
    for (int i = 0; i < 40; ++i) note << QStringLiteral("پیگیری علت غیبت با ولی");
    const CellTable squeezed{"a name's column at its narrowest beside a long note",
                             {QStringLiteral("نام"), QStringLiteral("یادداشت")},
                             {{name_cell(kept), PrintedCell(note.join(QLatin1Char(' ')))}}};
    PrintedText text;
    const std::vector<PrintedText::Run> name = name_cell(kept).runs(px);
    ASSERT_GT(TableStart::column_width(text.widest_unbroken(name), {}),
              TableStart::column_width(text.narrowest(name), {}));
    QTemporaryDir dir;
    const auto path = [&](std::size_t i, CellTable::Layout layout) {
        return dir.filePath(QString("%1_%2.pdf").arg(i).arg(static_cast<int>(layout)));
    };
    std::vector<Page> pages;
    for (std::size_t i = 0; i < tables.size(); ++i)
        for (const auto layout : {CellTable::automatic, CellTable::narrowest})
            pages.push_back({tables[i].html(layout, text), path(i, layout)});
    const std::size_t last = tables.size();
    for (const auto layout : {CellTable::planned, CellTable::automatic})
        pages.push_back({squeezed.html(layout, text), path(last, layout)});
    ASSERT_EQ(printed(pages).size(), static_cast<qsizetype>(pages.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].what);
        const TableStart start = tables[i].start(text);
        const std::vector<int>& planned = start.widths();
        const std::vector<double> page = one_tables_widths(path(i, CellTable::narrowest)),
                                  shared = one_tables_widths(path(i, CellTable::automatic));
        ASSERT_EQ(page.size(), planned.size());
        ASSERT_EQ(shared.size(), planned.size());
        // Where the page's layout leaves a column too narrow to keep its
        // words whole, the column gets its room and the others give it.
        std::vector<bool> roomed(planned.size());
        double given = 0;
        for (std::size_t c = 0; c < planned.size(); ++c) {
            const TableStart::Column column = tables[i].column(static_cast<qsizetype>(c), text);
            std::string held;
            for (const auto& r : tables[i].rows)
                held +=
                    " «" +
                    QString(r[c].html()).replace(QChar(QChar::Nbsp), QStringLiteral("&nbsp;")).toStdString() +
                    "»";
            EXPECT_NEAR(TableStart::column_width(column.least, {}), page[c], 0.5)
                << "narrowest of column " << c << ", of" << held;
            const double room = TableStart::column_width(column.room, {});
            roomed[c] = room > shared[c] + 0.5;
            if (!roomed[c]) continue;
            EXPECT_EQ(planned[c], room) << "column " << c;
            given += room - shared[c];
        }
        for (std::size_t c = 0; c < planned.size(); ++c)
            if (!roomed[c]) {
                EXPECT_LE(planned[c], shared[c] + 1) << "column " << c;
                EXPECT_GE(planned[c], shared[c] - 1 - given) << "column " << c;
            }
    }
    // The squeezed table: its name column its room, the word whole where
    // the page's own layout cuts it.
    SCOPED_TRACE(squeezed.what);
    const TableStart start = squeezed.start(text);
    const std::vector<double> shared = one_tables_widths(path(last, CellTable::automatic));
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_NEAR(shared.front(), TableStart::column_width(text.narrowest(name), {}), 0.5);
    EXPECT_EQ(start.widths().front(), TableStart::column_width(text.widest_unbroken(name), {}));
    const auto words = [](const QString& pdf) {
        QStringList out;
        for (const auto& w : testing::pdf_words(pdf)) {
            QString word = w.text;
            std::reverse(word.begin(), word.end());
            out << word;
        }
        return out;
    };
    EXPECT_TRUE(words(path(last, CellTable::planned)).contains(kept));
    EXPECT_FALSE(words(path(last, CellTable::automatic)).contains(kept));
}

// Each column's narrowest as the plan counts it is the page's within half a
// pixel, read back from `tables` printed in the page's automatic layout
// 1 px wide. On a sheet turned: a table wider at its narrowest than the
// sheet is shrunk with its page, every column a pixel or more under.
void expect_narrowest_is_the_pages(const std::vector<CellTable>& tables) {
    PrintedText text;
    QTemporaryDir dir;
    std::vector<Page> pages;
    for (std::size_t i = 0; i < tables.size(); ++i)
        pages.push_back({tables[i].html(CellTable::narrowest, text), dir.filePath(QString("%1.pdf").arg(i))});
    ASSERT_EQ(printed(pages, QPageLayout::Landscape).size(), static_cast<qsizetype>(tables.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].what);
        const std::vector<double> page = one_tables_widths(dir.filePath(QString("%1.pdf").arg(i)));
        ASSERT_EQ(page.size(), static_cast<std::size_t>(tables[i].headings.size()));
        for (std::size_t c = 0; c < page.size(); ++c) {
            std::string held;
            for (const auto& r : tables[i].rows) {
                held +=
                    " «" +
                    QString(r[c].html()).replace(QChar(QChar::Nbsp), QStringLiteral("&nbsp;")).toStdString() +
                    "»";
            }
            const TableStart::Column column = tables[i].column(static_cast<qsizetype>(c), text);
            EXPECT_NEAR(TableStart::column_width(column.least, {}), page[c], 0.5)
                << "narrowest of column " << c << ", of" << held;
        }
    }
}

// The same of tables of texts typed beside numbers, mobile fields and long
// names (mixed_tables): each column's narrowest is the page's within half a
// pixel, whatever blanks, marks and digits its cells hold. A plan that saw
// the reading level change beside a no-break blank, and not where numbers
// after Latin letters read as Latin, would part the line there: «Tel -
// 09121234567» typed with no-break blanks would count 108 px where the page
// counts 141, «Mr.٧٣٢١٤٤٥ ،» 75 where it counts 85. Also of such texts held
// by a no-break blank to a number before or after them. Where the number
// meets a Latin run set apart in an isolate, the page counts the two whole;
// parted where the reading level changes, with a line begun before an
// inline block that opens the isolate,
// «۰۵۶۳۵۶۳۳۷&nbsp;Mr.&nbsp;/&nbsp;Fitz-Gerald» would count 88 px where the
// page counts 126, «۰۴۴۴۲۱۱۸۱&nbsp;Fitz-Gerald۵۲۱۹۷ ، Ali٦٠٩٥٥٩٤٢٢٣» 106
// where it counts 157; but after «،&nbsp;», or where a line was parted
// before, the page begins one before the block
// («8348112آقای&nbsp;Fitz-Gerald7305870…» 137 for 110). A number run into a
// Persian word the page counts with the word's first letter set in the
// number's run, its digits kerned there: counted otherwise,
// «۶۳۸۲۵۲۹۱۱۰۶تلفن» would come to 97.9 where the page counts it past 99,
// and «۹۳۸۸۹۴۷۱تلفن» 83.5 where the page counts it under 81. A Latin run
// with a mark inside or after it the page reads as one run and kerns across
// the mark: with «r.» counted apart, «Mr.» would come to 24.3 px where the
// page counts 22.4, «Ali0536&nbsp;Mr. /&nbsp;87979همراه» 82.4 where 80.5.
TEST(TableStart, EachColumnsNarrowestIsThePagesWhateverItsBlanksMarksAndDigits) {
    std::vector<CellTable> tables = mixed_tables(128);
    CellTable kerned{"Latin runs kerned across their marks", {}, {{}}};
    for (const QString& cell :
         {QStringLiteral("Mr."), QStringLiteral("Mr.ت"), QStringLiteral("Mr, کد"), QStringLiteral("Mr. 8ه"),
          QStringLiteral("Ali0536\u00A0Mr. /\u00A087979همراه 8702کد")}) {
        kerned.headings << QStringLiteral("ا");
        kerned.rows.front().push_back(PrintedCell(cell));
    }
    tables.push_back(std::move(kerned));
    // A box whose digits read left to right in an isolate of their own,
    // before a word: the page sets the digits apart and keeps them whole
    // with the word; parted one letter past the change of direction
    // («…۴۳۳ک» / «د»), they would count 77.1 px where the page counts 76.2.
    CellTable boxed{"digits in an isolate in a box", {}, {{}}};
    for (const auto& [word, after] : std::initializer_list<std::pair<const char16_t*, const char16_t*>>{
             {u"۵۸۹۶\u200B۴۱۹۸۴۳۳کد", u"\u00A0۳۱۸۷۹۲۵۸"},
             {u"۱۲۳۴\u200B۵۶۷۸۹۰۱تلفن", u""},
             {u"٠٩١٢\u200B١٢٣٤٥٦٧همراه", u"\u00A0٣٣"},
             {u"0912\u200B1234567کد", u" ۱۲"},
             {u"۹۸۷\u200B۶۵۴۳۲۱شماره", u"\u00A0۴۵۶"}}) {
        boxed.headings << QStringLiteral("ا");
        PrintedCell cell;
        cell.word(QString::fromUtf16(word));
        if (*after) cell.text(QString::fromUtf16(after));
        boxed.rows.front().push_back(cell);
    }
    tables.push_back(std::move(boxed));
    std::mt19937 random(1410);
    const QString forms[] = {QStringLiteral("0123456789"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"),
                             QStringLiteral("٠١٢٣٤٥٦٧٨٩")};
    for (int t = 0; t < 24; ++t) {
        CellTable table{"texts held to a number " + std::to_string(t), {}, {{}}};
        for (int c = 0; c < 4; ++c) {
            const QString& digits = forms[random() % 3];
            QString number;
            for (std::size_t i = 0, n = 3 + random() % 9; i < n; ++i) number += digits[random() % 10];
            const QString text = mixed_text(random);
            table.headings << QStringLiteral("ا");
            table.rows.front().push_back(PrintedCell(random() % 2 ? number + QChar(QChar::Nbsp) + text
                                                                  : text + QChar(QChar::Nbsp) + number));
        }
        tables.push_back(std::move(table));
    }
    expect_narrowest_is_the_pages(tables);
}

// The same of Latin names drawn from plain and accented letters, alone,
// hyphenated, two to a cell and after a Persian word. The page sets a
// letter the font lacks from the letters it is made of, where the font has
// them: «é» as «e» and its accent, as narrow as «e». Taken from another
// font, it would count «Exupéry» a pixel wider than the page, «Núñez» and
// «Hélène» nearly three.
TEST(TableStart, EachColumnsNarrowestIsThePagesWhateverLettersItsFontLacks) {
    std::mt19937 random(1408);
    const auto below = [&](std::size_t n) { return static_cast<qsizetype>(random() % n); };
    const QString plain = QStringLiteral("abcdeghilmnorstuy"),
                  accented = QStringLiteral("éèêëáàâäãíìîïóòôöõúùûüñçřšžåøýÉÀÖÑŠ");
    const auto name = [&] {
        QString out(plain[below(static_cast<std::size_t>(plain.size()))].toUpper());
        for (qsizetype i = 0, n = 2 + below(8); i < n; ++i)
            out += below(3) ? plain[below(static_cast<std::size_t>(plain.size()))]
                            : accented[below(static_cast<std::size_t>(accented.size()))];
        return out;
    };
    const std::vector<std::function<QString()>> kinds = {
        name,
        [&] { return name() + QLatin1Char('-') + name(); },
        [&] { return name() + QLatin1Char(' ') + name(); },
        [&] { return QStringLiteral("آقای ") + name(); },
    };
    std::vector<CellTable> tables;
    for (int t = 0; t < 12; ++t) {
        CellTable table{"accented names " + std::to_string(t), {}, {}};
        const std::size_t columns = 2 + static_cast<std::size_t>(below(3)),
                          rows = 1 + static_cast<std::size_t>(below(3));
        for (std::size_t c = 0; c < columns; ++c) table.headings << QStringLiteral("ا");
        for (std::size_t r = 0; r < rows; ++r) {
            std::vector<PrintedCell> row;
            for (std::size_t c = 0; c < columns; ++c)
                row.push_back(PrintedCell(kinds[static_cast<std::size_t>(below(kinds.size()))]()));
            table.rows.push_back(row);
        }
        tables.push_back(std::move(table));
    }
    tables.push_back({"the names that showed it",
                      {QStringLiteral("ا"), QStringLiteral("ا"), QStringLiteral("ا")},
                      {{PrintedCell(QStringLiteral("Anne-Sophie Saint-Exupéry")),
                        PrintedCell(QStringLiteral("Núñez")), PrintedCell(QStringLiteral("Hélène"))}}});
    expect_narrowest_is_the_pages(tables);
}

// The same of words with no chance inside, Latin, Persian and in digits,
// drawn at random and kept where their width ends within 0.03 px of a
// whole pixel, where a measure a hundredth of a pixel off counts its
// column a pixel off. Laid out at 100 px, each advance cut to 1/64 of a
// pixel there, a measure would count «ثغنذنبمظزقهزچمج» 110.993 where the
// page counts it past 111.
TEST(TableStart, EachColumnsNarrowestIsThePagesWhereAWordEndsBesideAPixel) {
    std::mt19937 random(1409);
    const auto below = [&](std::size_t n) { return static_cast<qsizetype>(random() % n); };
    const QString scripts[] = {
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
        QStringLiteral("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩")};
    PrintedText text;
    std::vector<PrintedCell> edged;
    for (int i = 0; i < 3000 && edged.size() < 60; ++i) {
        const QString& letters = scripts[i % 3];
        QString word;
        for (qsizetype k = 0, n = 3 + below(14); k < n; ++k)
            word += letters[below(static_cast<std::size_t>(letters.size()))];
        const double width = text.narrowest(PrintedCell(word).runs(px));
        if (std::abs(width - std::round(width)) < 0.03) edged.push_back(PrintedCell(word));
    }
    ASSERT_EQ(edged.size(), 60u);
    std::vector<CellTable> tables;
    for (std::size_t t = 0; t < edged.size() / 5; ++t) {
        CellTable table{"words that end beside a pixel " + std::to_string(t), {}, {{}}};
        for (std::size_t c = 0; c < 5; ++c) {
            table.headings << QStringLiteral("ا");
            table.rows.front().push_back(edged[5 * t + c]);
        }
        tables.push_back(std::move(table));
    }
    expect_narrowest_is_the_pages(tables);
}

// The same of names and words run into numbers and narrowed to a cap, as
// a column too narrow for its notes parts them: the chance between a name
// and the digits, which read apart in an isolate, is one the page takes.
// The page takes no zero-width space right before the isolate: with one
// there, «محمدرضا۱۲۳۴» narrowed to 60 px would stay one line, 109 px where
// the plan counts 74, and run over its column.
TEST(TableStart, EachColumnsNarrowestIsThePagesWhereANarrowedWordRunsIntoANumber) {
    std::mt19937 random(1411);
    const auto below = [&](std::size_t n) { return static_cast<qsizetype>(random() % n); };
    const auto drawn = [&](const QString& from, qsizetype least, qsizetype most) {
        QString out;
        for (qsizetype k = 0, n = least + below(static_cast<std::size_t>(most - least + 1)); k < n; ++k)
            out += from[below(static_cast<std::size_t>(from.size()))];
        return out;
    };
    const QString persian = QStringLiteral("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"),
                  latin = QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                  digits[] = {QStringLiteral("0123456789"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"),
                              QStringLiteral("٠١٢٣٤٥٦٧٨٩")};
    const QString names[] = {QStringLiteral("علی"),   QStringLiteral("محمدرضا"), QStringLiteral("حسین"),
                             QStringLiteral("فاطمه"), QStringLiteral("زهرا"),    QStringLiteral("امیرحسین"),
                             QStringLiteral("مریم"),  QStringLiteral("رضایی"),   QStringLiteral("کریمی")};
    PrintedText text;
    std::vector<CellTable> tables;
    for (int t = 0; t < 12; ++t) {
        CellTable table{"words run into numbers, narrowed " + std::to_string(t), {}, {{}}};
        for (int c = 0; c < 5; ++c) {
            const QString number = drawn(digits[below(3)], 3, 12),
                          letters = below(3) ? names[below(std::size(names))] : drawn(persian, 2, 8);
            QString word;
            switch (below(4)) {
                case 0:
                    word = letters + number;
                    break;
                case 1:
                    word = number + letters;
                    break;
                case 2:
                    word = letters + number + drawn(persian, 2, 6);
                    break;
                default:
                    word = drawn(latin, 2, 6) + number;
                    break;
            }
            if (below(2)) word = drawn(persian, 2, 5) + QLatin1Char(' ') + word;
            table.headings << QStringLiteral("ا");
            table.rows.front().push_back(
                PrintedCell(word).narrowed(static_cast<double>(20 + below(50)), text, px));
        }
        tables.push_back(std::move(table));
    }
    expect_narrowest_is_the_pages(tables);
}

// Whatever the table's width, to a fraction of a pixel, and however its
// columns share it, the planned columns are whole pixels that add up to
// the table as the page lays it out (its width cut to a pixel, less the
// outer rule), none below its narrowest.
// The day's tables as the daily plans them: each table's cells narrowed to
// fit it (fit_table_cells), then shared out (TableStart). Whether each was
// narrowed.
std::vector<bool> fit_as_the_daily(std::vector<CellTable>& tables, PrintedText& text) {
    std::vector<bool> narrowed;
    for (CellTable& table : tables)
        narrowed.push_back(
            fit_table_cells(text, table.width, {}, headed_columns(text, table.headings, px),
                            table.rows.size(),
                            [&](std::size_t r, std::size_t c) -> PrintedCell& { return table.rows[r][c]; })
                .has_value());
    return narrowed;
}

// Tables drawn at random of mobile fields of two or three numbers (whole or
// in groups, in the three digit forms, with «-», «/» or «،» between them or
// blanks only), names and notes, each column of one kind, the mobiles'
// marked by `phones`.
std::vector<CellTable> phone_tables(int count, std::vector<std::vector<bool>>& phones) {
    std::mt19937 random(1407);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const QString forms[] = {QStringLiteral("0123456789"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"),
                             QStringLiteral("٠١٢٣٤٥٦٧٨٩")};
    const auto number = [&] {
        const QString& digits = forms[below(3)];
        QString out = QString(digits[0]) + digits[9];
        for (int i = 0; i < 9; ++i) out += digits[static_cast<qsizetype>(below(10))];
        if (below(4) == 0) out.insert(7, QLatin1Char(' ')).insert(4, QLatin1Char(' '));
        return out;
    };
    const QStringList marks = {QStringLiteral(" - "), QStringLiteral(" / "), QStringLiteral("، "),
                               QStringLiteral("،"), QStringLiteral(" ")};
    const auto field = [&] {
        const QString& mark = marks[static_cast<qsizetype>(below(5))];
        QString out = number();
        for (std::size_t i = 0, n = 1 + below(2); i < n; ++i) out += mark + number();
        return phone_cell(out);
    };
    const QStringList first = {QStringLiteral("سیدمحمدحسین"), QStringLiteral("فاطمه‌زهرا"),
                               QStringLiteral("علی"), QStringLiteral("ابوالفضل")};
    const auto& last = testing::long_compound_names();
    const QStringList sentences = {
        QStringLiteral(
            "مادر دانش‌آموز تلفنی اطلاع داد که به علت برف سنگین و بسته بودن جاده،"),
        QStringLiteral("رسیدن به مدرسه ممکن نبوده است؛"),
        QStringLiteral("گواهی پزشکی شماره ۲۳۴۵۶ از درمانگاه ضمیمه پرونده گردید؛"),
        QStringLiteral(
            "پدر دانش‌آموز (آقای محمدی) با ارائه نامه کتبی توضیح داد"),
        QStringLiteral("بیماری")};
    const std::vector<std::function<PrintedCell()>> kinds = {
        field,
        [&] {
            return name_cell(first[static_cast<qsizetype>(below(4))] + QLatin1Char(' ') +
                             QString::fromStdString(last[below(last.size())]));
        },
        [&] {
            QStringList note;
            for (std::size_t i = 0, n = 1 + below(12); i < n; ++i)
                note << sentences[static_cast<qsizetype>(below(5))];
            return PrintedCell(note.join(QLatin1Char(' ')));
        },
    };
    const QStringList headings = {QStringLiteral("ردیف"), QStringLiteral("نام و نام خانوادگی"),
                                  QStringLiteral("موبایل پدر"), QStringLiteral("یادداشت")};
    std::vector<CellTable> tables;
    for (int t = 0; t < count; ++t) {
        CellTable table{"phone table " + std::to_string(t), {}, {}};
        const std::size_t columns = 3 + below(5), rows = 1 + below(4);
        std::vector<std::size_t> kind;
        for (std::size_t c = 0; c < columns; ++c) {
            kind.push_back(c == 0 ? 0 : below(kinds.size()));
            table.headings << headings[static_cast<qsizetype>(below(4))];
        }
        std::shuffle(kind.begin(), kind.end(), random);
        for (std::size_t r = 0; r < rows; ++r) {
            std::vector<PrintedCell> row;
            for (std::size_t c = 0; c < columns; ++c) row.push_back(kinds[kind[c]]());
            table.rows.push_back(row);
        }
        if (t % 3 == 0) table.share = static_cast<int>(below(columns));
        if (t % 2) table.width = A4ReportExporter::sheet_width - 2 * (8 + 20) - 1;
        std::vector<bool> phone;
        for (const std::size_t k : kind) phone.push_back(k == 0);
        phones.push_back(phone);
        tables.push_back(std::move(table));
    }
    return tables;
}

// The tables of a case file (tests/data/tables), and which of their
// columns hold mobile fields.
std::vector<CellTable> case_tables(const std::string& file, std::vector<std::vector<bool>>& phones) {
    QFile f(QString::fromStdString(testing::test_data_path("tables/" + file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    std::vector<CellTable> tables;
    for (const auto& value : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject t = value.toObject();
        CellTable table{file + " " + std::to_string(t["id"].toInt()), {}, {}, t["share"].toInt()};
        if (t["wrap"].toInt() != 0) table.width = A4ReportExporter::sheet_width - 2 * (8 + 20) - 1;
        for (const auto& h : t["head"].toArray()) table.headings << h.toString();
        std::vector<bool> phone;
        for (const auto& k : t["kinds"].toArray()) phone.push_back(k.toString() == "phone");
        for (const auto& r : t["rows"].toArray()) {
            std::vector<PrintedCell> row;
            for (const auto& c : r.toArray()) {
                const QString builder = c.toArray()[0].toString(), cell = c.toArray()[1].toString();
                row.push_back(builder == "p"   ? phone_cell(cell)
                              : builder == "n" ? name_cell(cell)
                                               : PrintedCell(cell));
            }
            table.rows.push_back(row);
        }
        phones.push_back(phone);
        tables.push_back(std::move(table));
    }
    return tables;
}

// A text's letters as a reader sees them, sorted: without blanks, chances,
// joiners and direction marks. pdftotext gives a line's pieces in an order
// of its own, a Persian word's letters reversed and its digits not.
QString sorted_letters(const QString& text) {
    static const QRegularExpression unseen(
        QStringLiteral("[\\s\u00ad\u200b-\u200f\u202a-\u202e\u2060\u2066-\u2069]"));
    QString out = text.normalized(QString::NormalizationForm_KC).remove(unseen);
    std::sort(out.begin(), out.end());
    return out;
}

// Whether a column's printed `lines` cut a word of `cells`, its heading's
// and cells' runs in order: a line that ends inside a stretch between its
// blanks and break chances.
bool cuts_a_word(const std::vector<std::vector<PrintedText::Run>>& cells,
                 const std::vector<std::vector<testing::PdfWord>>& lines) {
    static const QRegularExpression parting(QStringLiteral("[ \u200b]+"));
    QStringList pieces;
    for (const auto& runs : cells) {
        QString typed;
        for (const auto& run : runs) typed += run.text;
        for (const QString& piece : typed.split(parting, Qt::SkipEmptyParts))
            pieces << QString(piece).remove(QChar(QChar::Nbsp));
    }
    qsizetype next = 0;
    for (const auto& line : lines) {
        QString printed;
        for (const auto& w : line) printed += w.text;
        const QString want = sorted_letters(printed);
        QString held;
        while (next < pieces.size() && sorted_letters(held).size() < want.size()) held += pieces[next++];
        if (sorted_letters(held) != want) return true;
    }
    return false;
}

// A column of mobile fields takes the room the page's own layout of the
// same cells gives it, within a pixel: the page never cuts a field's
// number, nor parts the mark held to it, and where its column is narrower
// than the two it runs the mark on past the line's end, setting the same
// lines. Counted the room of a number and its mark, 4 to 5 px past its
// narrowest, each such column would be planned that much wider than the
// page's (117, 113 and 113 px for the page's 113, 107 and 108 in the case
// file), and a note beside it would lose the pixels and take a line more.
// The other columns too are the page's within a pixel, but where the page's
// layout leaves one too narrow to keep a word whole: it gets its room,
// given by the others, and the page's layout is read back cutting a word
// of it (a name's column beside a long note); so does a column of mobile
// fields the fit narrowed, whose boxes hold its marks. A name set in boxes
// the page never cuts: the room a cut of them would need is no room the
// page needs, and moves no column more than a pixel (given whole, in the
// second case file, it would leave the note of 113 at 121 px for 123, and
// the last column of 171 at 102 for 100). Planned as the daily plans them,
// read back from the same cells printed in the page's automatic layout.
TEST(TableStart, AColumnOfMobileFieldsTakesOnlyTheRoomThePageGivesIt) {
    std::vector<std::vector<bool>> phones;
    std::vector<CellTable> tables = case_tables("tables-phone-room.json", phones);
    const std::vector<CellTable> two_pixels = case_tables("tables-two-pixels.json", phones);
    tables.insert(tables.end(), two_pixels.begin(), two_pixels.end());
    const std::size_t cases = tables.size();
    ASSERT_EQ(cases, 5u);
    const std::vector<CellTable> drawn = phone_tables(120, phones);
    tables.insert(tables.end(), drawn.begin(), drawn.end());
    // A name the page's layout cuts beside a long note, where it ends the
    // name's column at its narrowest.
    QStringList note;
    for (int i = 0; i < 40; ++i) note << QStringLiteral("پیگیری علت غیبت با ولی");
    tables.push_back(
        {"a name's column at its narrowest beside a long note",
         {QStringLiteral("نام"), QStringLiteral("یادداشت")},
         {{name_cell(QStringLiteral("امیرحسینعلیاکبر")), PrintedCell(note.join(QLatin1Char(' ')))}}});
    phones.push_back({false, false});
    PrintedText text;
    const std::vector<bool> narrowed = fit_as_the_daily(tables, text);
    QTemporaryDir dir;
    std::vector<Page> pages;
    for (std::size_t i = 0; i < tables.size(); ++i)
        pages.push_back({tables[i].html(CellTable::automatic, text), dir.filePath(QString("%1.pdf").arg(i))});
    ASSERT_EQ(printed(pages).size(), static_cast<qsizetype>(pages.size()));
    int off = 0, apart = 0, phone_columns = 0, verified = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].what + (narrowed[i] ? ", narrowed" : ""));
        const TableStart start = tables[i].start(text);
        const std::vector<int>& planned = start.widths();
        // Read to a quarter of a pixel: the page's whole pixels.
        std::vector<double> shared = one_tables_widths(pages[i].path);
        for (double& w : shared) w = std::round(w);
        ASSERT_EQ(shared.size(), planned.size());
        std::vector<bool> roomed(planned.size());
        double given = 0;
        for (std::size_t c = 0; c < planned.size(); ++c) {
            const TableStart::Column column = tables[i].column(static_cast<qsizetype>(c), text);
            const double room = TableStart::column_width(column.room, {});
            roomed[c] = (!phones[i][c] || narrowed[i]) && room > shared[c] + 0.5;
            if (roomed[c]) given += room - shared[c];
        }
        // A column given its room, but for mobile fields the fit narrowed,
        // is one whose word the page's layout cuts.
        std::vector<std::size_t> cut;
        for (std::size_t c = 0; c < planned.size(); ++c)
            if (roomed[c] && !phones[i][c]) cut.push_back(c);
        if (!cut.empty()) {
            const testing::PrintedTable printed =
                testing::printed_table(pages[i].path, 1, testing::pdf_words(pages[i].path));
            ASSERT_EQ(printed.cells.size(), planned.size());
            for (const std::size_t c : cut) {
                std::vector<std::vector<PrintedText::Run>> cells{
                    PrintedCell(tables[i].headings[static_cast<qsizetype>(c)]).runs(px, true)};
                for (const auto& row : tables[i].rows) cells.push_back(row[c].runs(tables[i].size));
                EXPECT_TRUE(
                    cuts_a_word(cells, testing::in_lines(printed.cells[planned.size() - 1 - c], true)))
                    << "column " << c << " given its room, which the page's layout keeps its words whole in";
                ++verified;
            }
        }
        bool any = false;
        for (std::size_t c = 0; c < planned.size(); ++c) {
            phone_columns += phones[i][c];
            if (roomed[c]) continue;
            EXPECT_LE(planned[c], shared[c] + 1) << "column " << c << (phones[i][c] ? ", of mobiles" : "");
            EXPECT_GE(planned[c], shared[c] - 1 - given) << "column " << c;
            any = any || planned[c] > shared[c] + 1 || planned[c] < shared[c] - 1 - given;
        }
        off += any;
        bool moved = false;
        for (std::size_t c = 0; c < planned.size(); ++c)
            moved = moved || std::abs(planned[c] - shared[c]) > 1;
        apart += moved;
        if (i < cases) {
            std::cout << tables[i].what << ": planned";
            for (std::size_t c = 0; c < planned.size(); ++c) std::cout << ' ' << planned[c];
            std::cout << ", the page's";
            for (const double w : shared) std::cout << ' ' << w;
            std::cout << std::endl;
        }
    }
    std::cout << apart << " of " << tables.size()
              << " tables with a column more than a pixel off the page's, " << off
              << " where the page keeps its words whole; " << phone_columns << " columns of mobiles, "
              << std::count(narrowed.begin(), narrowed.end(), true) << " tables narrowed, " << verified
              << " columns given their room for a word" << std::endl;
    EXPECT_GT(verified, 0);
}

TEST(TableStart, ThePlannedColumnsFillTheTable) {
    struct Case {
        const char* what;
        double width;
        TableCellBox box;
        std::vector<TableStart::Column> columns;
    };
    const auto column = [](double least, double most, std::optional<double> share = {}, double cut = 0) {
        return TableStart::Column{{}, {}, least, most, share, 0, cut};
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
        {"boxes at their narrowest that a cut would take 2 px more",
         661.11,
         {},
         {column(104.8, 274.1), column(92.4, 244.5), column(28.9, 28.9), column(18.5, 18.5),
          column(122.1, 309.5), column(52.6, 52.6), column(83, 259.9, {}, 84.1)}},
        {"two columns of boxes at their narrowest beside a share",
         677.11,
         {},
         {column(95.2, 295.9), column(51.9, 324.1), column(52.6, 63.5), column(78.8, 390.1, {}, 79.4),
          column(93.2, 279.5), column(77.6, 289.6, {}, 78.2), column(59.9, 766.2, 0.4)}},
        {"boxes in the first column, at their narrowest",
         400.7,
         {},
         {column(120.6, 300.2, {}, 123.9), column(100.5, 9000.1)}},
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
        // A column of boxes at its narrowest takes what a cut of them would
        // need, moving no column more than a pixel from the table shared
        // without it.
        TableStart uncut(c.width, c.box);
        bool boxes = false;
        for (TableStart::Column col : c.columns) {
            boxes = boxes || col.cut > 0;
            col.cut = 0;
            uncut.add(col);
        }
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], uncut.widths()[i], 1) << i;
        if (boxes) {
            EXPECT_NE(widths, uncut.widths());
        }
    }
}

// A cell whose text fills its column's inside exactly, the column as wide
// as that text, is counted one line, alone in its table and beside
// others: counted a pixel short of its inside, it would be counted two, and
// the row planned a line taller than printed.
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

// A table of one row and the texts typed into its cells.
struct TypedTable {
    CellTable table;
    QStringList typed;
};

// Prints each table as the daily plans it (its cells fitted to its width,
// then TableStart) and reads its row back: each line of a cell holds whole
// words of the typed text, one after another.
void expect_each_word_prints_whole(std::vector<TypedTable> tables) {
    PrintedText text;
    QTemporaryDir dir;
    std::vector<Page> pages;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        CellTable& t = tables[i].table;
        std::vector<FitColumn> columns;
        for (const QString& heading : t.headings)
            columns.push_back(headed_column(text, PrintedCell(heading), px, t.size));
        fit_table_cells(text, t.width, {}, columns, t.rows.size(),
                        [&](std::size_t r, std::size_t c) -> PrintedCell& { return t.rows[r][c]; });
        pages.push_back({t.html(CellTable::planned, text), dir.filePath(QString("%1.pdf").arg(i))});
    }
    ASSERT_EQ(printed(pages).size(), static_cast<qsizetype>(pages.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const TypedTable& t = tables[i];
        SCOPED_TRACE(t.table.what);
        const QString path = dir.filePath(QString("%1.pdf").arg(i));
        const testing::PrintedTable table = testing::printed_table(path, 1, testing::pdf_words(path));
        ASSERT_EQ(table.cells.size(), static_cast<std::size_t>(t.typed.size()));
        for (std::size_t k = 0; k < table.cells.size(); ++k) {
            // The page runs right to left: the first column is the last.
            const QString& typed = t.typed[t.typed.size() - 1 - static_cast<qsizetype>(k)];
            auto lines = testing::in_lines(table.cells[k], true);
            if (!lines.empty() && lines.front().size() == 1 &&
                lines.front().front().text == QStringLiteral("ا"))
                lines.erase(lines.begin());  // the heading
            const QStringList words = typed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            qsizetype next = 0;
            QStringList read;
            for (const auto& line : lines) {
                QString printed;
                for (const auto& w : line) printed += w.text;
                read << printed;
                const QString want = sorted_letters(printed);
                QString held;
                while (next < words.size() && sorted_letters(held).size() < want.size())
                    held += words[next++];
                if (sorted_letters(held) != want) {
                    next = -1;
                    break;
                }
            }
            EXPECT_EQ(next, words.size()) << "«" << typed.toStdString() << "» printed «"
                                          << read.join(QStringLiteral("» / «")).toStdString() << "»";
        }
    }
}

// Names run into a number with no chance between them, in the three digit
// forms, at 12 and 16 px, in tables planned as the daily plans them beside
// a note that takes what the other columns leave: each prints whole. The
// page keeps such a name whole only where a line holds it set parted one
// letter past the change of direction, the digits kerned without the first
// of them: planned as wide as set whole, «سارا۷۸۳۶۲۲» would print
// «سارا۷۸۳۶۲» / «۲», «زهرا۸۳۰» «زهرا۸۳» / «۰».
TEST(TableStart, ANameRunIntoANumberPrintsWhole) {
    std::mt19937 random(1412);
    const auto below = [&](std::size_t n) { return static_cast<qsizetype>(random() % n); };
    const QString forms[] = {QStringLiteral("0123456789"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"),
                             QStringLiteral("٠١٢٣٤٥٦٧٨٩")};
    const QStringList names = {QStringLiteral("یاسین"), QStringLiteral("سارا"),  QStringLiteral("زهرا"),
                               QStringLiteral("مریم"),  QStringLiteral("کریمی"), QStringLiteral("محمدرضا"),
                               QStringLiteral("علی"),   QStringLiteral("فاطمه"), QStringLiteral("امیرحسین")};
    QStringList note;
    for (int i = 0; i < 30; ++i) note << QStringLiteral("پیگیری علت غیبت با ولی");
    std::vector<TypedTable> tables;
    for (int t = 0; t < 40; ++t) {
        TypedTable table{{"names run into numbers " + std::to_string(t), {}, {{}}}, {}};
        table.table.size = t % 2 ? 12 : 16;
        if (t % 4 > 1) table.table.width = A4ReportExporter::sheet_width - 2 * (8 + 20) - 1;
        const auto add = [&](const QString& typed, PrintedCell cell) {
            table.table.headings << QStringLiteral("ا");
            table.table.rows.front().push_back(std::move(cell));
            table.typed << typed;
        };
        add(QStringLiteral("۱"), PrintedCell(QStringLiteral("۱")));
        for (qsizetype c = 0, n = 1 + below(3); c < n; ++c) {
            const QString& digits = forms[below(3)];
            QString name = names[below(static_cast<std::size_t>(names.size()))];
            for (qsizetype k = 0, m = 3 + below(8); k < m; ++k) name += digits[below(10)];
            if (below(3) == 0)
                name = names[below(static_cast<std::size_t>(names.size()))] + QLatin1Char(' ') + name;
            add(name, planned_name_cell(name));
        }
        add(note.join(QLatin1Char(' ')), PrintedCell(note.join(QLatin1Char(' '))));
        tables.push_back(std::move(table));
    }
    tables.push_back({{"the names that showed it", {}, {{}}}, {}});
    for (const QString& name : {QStringLiteral("یاسین۴۹۱۰۳۵۹"), QStringLiteral("سارا۷۸۳۶۲۲"),
                                QStringLiteral("زهرا۸۳۰"), QString()}) {
        const QString typed = name.isEmpty() ? note.join(QLatin1Char(' ')) : name;
        tables.back().table.headings << QStringLiteral("ا");
        tables.back().table.rows.front().push_back(name.isEmpty() ? PrintedCell(typed)
                                                                  : planned_name_cell(typed));
        tables.back().typed << typed;
    }
    expect_each_word_prints_whole(tables);
}

// Names in letters the paper's font lacks, which the page sets from another
// font: Greek, Cyrillic, Armenian and Latin letters outside the font, one
// or two words a cell, at 12 and 16 px, planned and printed as above: each
// word prints whole.
TEST(TableStart, ANameInLettersTheFontLacksPrintsWhole) {
    std::mt19937 random(1413);
    const auto below = [&](std::size_t n) { return static_cast<qsizetype>(random() % n); };
    const QString alphabets[] = {
        QStringLiteral("αβγδεζηθικλμνξοπρστυφχψωάέήίόύώ"), QStringLiteral("абвгдежзийклмнопрстуфхцчшщыэюя"),
        QStringLiteral("աբգդեզէըթժիլխծկհձղճմյնշոչպջռսվտրցւփքօֆ"), QStringLiteral("aeiounrstłøßđþðæœşğıőűŋ")};
    QStringList note;
    for (int i = 0; i < 30; ++i) note << QStringLiteral("پیگیری علت غیبت با ولی");
    std::vector<TypedTable> tables;
    for (int t = 0; t < 24; ++t) {
        TypedTable table{{"names in letters the font lacks " + std::to_string(t), {}, {{}}}, {}};
        table.table.size = t % 2 ? 12 : 16;
        const QString& letters = alphabets[(t / 2) % 4];
        const auto word = [&] {
            QString out;
            for (qsizetype k = 0, n = 4 + below(9); k < n; ++k)
                out += letters[below(static_cast<std::size_t>(letters.size()))];
            out[0] = out[0].toUpper();
            return out;
        };
        for (qsizetype c = 0, n = 1 + below(3); c < n; ++c) {
            const QString name = below(2) ? word() + QLatin1Char(' ') + word() : word();
            table.table.headings << QStringLiteral("ا");
            table.table.rows.front().push_back(planned_name_cell(name));
            table.typed << name;
        }
        table.table.headings << QStringLiteral("ا");
        table.table.rows.front().push_back(PrintedCell(note.join(QLatin1Char(' '))));
        table.typed << note.join(QLatin1Char(' '));
        tables.push_back(std::move(table));
    }
    TypedTable shown{{"the names that showed it", {}, {{}}}, {}};
    shown.table.size = 12;
    for (const QString& name :
         {QStringLiteral("Γιώργος Παπαδόπουλος"), QStringLiteral("Александр Соколовский"),
          QStringLiteral("Հովհաննես Մկրտչյան"), QStringLiteral("Łukasz Øberg")}) {
        shown.table.headings << QStringLiteral("ا");
        shown.table.rows.front().push_back(planned_name_cell(name));
        shown.typed << name;
    }
    tables.push_back(std::move(shown));
    expect_each_word_prints_whole(tables);
}

}  // namespace
}  // namespace tavirel
