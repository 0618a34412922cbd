#include "views/components/pdf/printed_text.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <tuple>

#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/table_start.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {
namespace {

const QString name = QStringLiteral("میرعبدالوهاب\u200cنژاد طباطبایی");

// Blanks count as the page sets them: runs of them as one, none at the
// ends, also where two stretches meet.
TEST(PrintedText, BlanksCountAsThePageCollapsesThem) {
    PrintedText text;
    const double once = text.width(QStringLiteral("معلم: آقای رضایی | کلاس"), 16, true);
    ASSERT_GT(once, 0);
    EXPECT_DOUBLE_EQ(text.width(QStringLiteral("  معلم:   آقای \n رضایی | کلاس "), 16, true), once);
    EXPECT_DOUBLE_EQ(text.width({{QStringLiteral("معلم: "), 16, true},
                                 {QStringLiteral(" آقای رضایی "), 16, true},
                                 {QStringLiteral(" | کلاس"), 16, true}}),
                     once);
    EXPECT_EQ(text.width(QStringLiteral("   "), 16), 0);
    EXPECT_TRUE(text.lines({{QStringLiteral(" \n "), 16}}, 100).empty());
}

// Blanks at a cell's ends measure as none, also where a stretch of its
// own begins at them (a blank typed after a number, a code the page
// breaks its own way); a cell of blanks alone sets nothing.
TEST(PrintedText, BlanksAtACellsEndsMeasureAsNone) {
    using Runs = std::vector<PrintedText::Run>;
    const PrintedText::Run number{QStringLiteral("0912-123-4567"), 12, false, true};
    const QString code = QStringLiteral("scan_2024-10-05");
    struct Case {
        const char* what;
        Runs runs, trimmed;
    };
    const Case cases[] = {
        {"a blank ending a stretch", {{name + " ", 16}}, {{name, 16}}},
        {"a stretch of a blank", {{name, 16}, {" ", 12}}, {{name, 16}}},
        {"blanks of two stretches", {{name, 16, true}, {" \n", 12}, {"\t", 16, true}}, {{name, 16, true}}},
        {"a blank after a number", {number, {" ", 12}}, {number}},
        {"a blank after a code", {{code, 16}, {" ", 16}}, {{code, 16}}},
        {"blanks before", {{" ", 12}, {" " + name, 16}}, {{name, 16}}},
        {"blanks round a number", {{" \t", 12}, number, {" ", 12, true}}, {number}},
    };
    PrintedText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(text.width(c.runs), text.width(c.trimmed));
        EXPECT_DOUBLE_EQ(text.widest_unbroken(c.runs), text.widest_unbroken(c.trimmed));
        for (const double width : {1.0, 60.0, 1000.0})
            for (const bool widens : {false, true}) {
                const auto lines = text.lines(c.runs, width, 0, widens);
                const auto trimmed = text.lines(c.trimmed, width, 0, widens);
                ASSERT_EQ(lines.size(), trimmed.size()) << width;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    EXPECT_DOUBLE_EQ(lines[i].width, trimmed[i].width) << width << ", line " << i;
                    EXPECT_EQ(lines[i].px, trimmed[i].px) << width << ", line " << i;
                }
            }
    }
    const Runs blanks = {{" ", 16}, {QStringLiteral(" \n "), 12, true}, {" ", 12, false, true}};
    EXPECT_EQ(text.width(blanks), 0);
    EXPECT_EQ(text.widest_unbroken(blanks), 0);
    EXPECT_TRUE(text.lines(blanks, 100).empty());
}

TEST(PrintedText, WidthsFollowTheSize) {
    PrintedText text;
    EXPECT_NEAR(text.width(name, 24), 2 * text.width(name, 12), 0.01);
}

// A zero-width space is a break chance, as <wbr> is on the page; a run of
// joined letters is never broken, however narrow the lines.
TEST(PrintedText, LinesBreakOnlyAtBlanksAndBreakChances) {
    PrintedText text;
    const QString whole = QStringLiteral("میرعبدالوهاب");
    const QString with_chance = QStringLiteral("میرعبدا\u200Bلوهاب");
    EXPECT_DOUBLE_EQ(text.widest_unbroken({{whole, 16}}), text.width(whole, 16));
    EXPECT_LT(text.widest_unbroken({{with_chance, 16}}), text.width(whole, 16));
    EXPECT_NEAR(text.width(with_chance, 16), text.width(whole, 16), 0.01);

    EXPECT_EQ(text.lines({{name, 16}}, 1000).size(), 1u);
    EXPECT_EQ(text.lines({{name, 16}}, text.width(name, 16) * 0.8).size(), 2u);
    // Narrower than its widest word: one line per word, or as wide as the
    // word where the lines widen as a cell does.
    const auto narrow = text.lines({{name, 16}}, 10, 0, true);
    ASSERT_EQ(narrow.size(), 2u);
    for (const auto& line : narrow) EXPECT_LE(line.width, text.widest_unbroken({{name, 16}}) + 0.01);
}

// What is kept of one text is never given for another that differs in
// one thing (a size, the weight, a run's kind, a letter, the lines' width,
// indent or widening), whichever was asked first: one measure asked of
// each in turn, and again backwards, gives what a fresh measure gives. A
// text's extent, measured first, is what its own measures give.
TEST(PrintedText, AKeptMeasureIsThatOfTheTextAsked) {
    using Run = PrintedText::Run;
    const QString word = QStringLiteral("قربانی\u200c\u200bمقدم");
    const QString note = QStringLiteral("abc-def 12345 ") + word;
    const std::vector<std::vector<Run>> texts = {
        {{note, 11}},
        {{note, 16}},
        {{note, 11, true}},
        {{note, 11, false, true}},
        {{note, 11, false, true, true}},
        {{note, 11, false, true, false, true}},
        {{note, 11, false, false, false, true}},
        {{note + QStringLiteral("ی"), 11}},
        {{QStringLiteral("abc-def "), 11}, {word, 11, false, true, true}},
        {{QStringLiteral("abc-def "), 11}, {word, 16, false, true, true}},
        // Texts that nothing parts: their narrowest is their one line.
        {{QStringLiteral("۲٬۵۰۰٬۰۰۰"), 11}},
        {{QStringLiteral("عبدالحسین"), 16}},
        {{QStringLiteral("(Dr."), 11}, {QStringLiteral("Okonkwo"), 11, true}},
        // Words a cut sets wider than they are set whole, or that are parted
        // where their reading changes, in either weight and beside a
        // smaller text: each set alone as its own.
        {{QStringLiteral("امیرحسینعلیاکبر"), 16}},
        {{QStringLiteral("امیرحسینعلیاکبر"), 16, true}},
        {{QStringLiteral("کد "), 11}, {QStringLiteral("امیرحسینعلیاکبر"), 16}},
        {{QStringLiteral("سارا۷۸۳۶۲۲"), 11}},
        {{QStringLiteral("سارا۷۸۳۶۲۲"), 11, true}},
        {{QStringLiteral("کد "), 16}, {QStringLiteral("سارا۷۸۳۶۲۲"), 11}},
    };
    struct Asked {
        double width, advance, narrowest, room;
        PrintedText::Extent extent;
        std::vector<std::vector<PrintedText::Line>> lines;
    };
    const std::tuple<double, double, bool> widths[] = {
        {10, 0, false}, {10, 0, true}, {90, 60, false}, {90, 0, false}};
    // Each measure asked of `measure()`, which for the fresh ones is a new
    // PrintedText each time.
    const auto ask = [&](const std::function<PrintedText&()>& measure, const std::vector<Run>& runs) {
        Asked out{measure().width(runs),           measure().advance(runs), measure().narrowest(runs),
                  measure().widest_unbroken(runs), measure().extent(runs),  {}};
        for (const auto& [width, indent, widens] : widths)
            out.lines.push_back(measure().lines(runs, width, indent, widens));
        return out;
    };
    const auto expect_same = [](const Asked& a, const Asked& b) {
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.narrowest, b.narrowest);
        EXPECT_EQ(a.room, b.room);
        EXPECT_EQ(a.extent.least, b.extent.least);
        EXPECT_EQ(a.extent.room, b.extent.room);
        EXPECT_EQ(a.extent.advance, b.extent.advance);
        ASSERT_EQ(a.lines.size(), b.lines.size());
        for (std::size_t i = 0; i < a.lines.size(); ++i) {
            ASSERT_EQ(a.lines[i].size(), b.lines[i].size()) << "lines " << i;
            for (std::size_t k = 0; k < a.lines[i].size(); ++k) {
                EXPECT_EQ(a.lines[i][k].width, b.lines[i][k].width);
                EXPECT_EQ(a.lines[i][k].px, b.lines[i][k].px);
            }
        }
    };
    // In the shipped face, whose bold is drawn from its regular, and in a
    // face with a bold of its own.
    for (const QStringList& families : {QStringList(), QStringList{QStringLiteral("DejaVu Sans")}}) {
        SCOPED_TRACE(families.join(u',').toStdString());
        const auto make = [&](std::optional<PrintedText>& text) -> PrintedText& {
            return families.isEmpty() ? text.emplace() : text.emplace(families);
        };
        std::vector<Asked> fresh;
        std::optional<PrintedText> own;
        for (const auto& runs : texts) {
            fresh.push_back(ask([&]() -> PrintedText& { return make(own); }, runs));
            EXPECT_EQ(fresh.back().extent.least, fresh.back().narrowest);
            EXPECT_EQ(fresh.back().extent.room, fresh.back().room);
            EXPECT_EQ(fresh.back().extent.advance, fresh.back().advance);
        }
        std::optional<PrintedText> kept;
        make(kept);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            expect_same(ask([&]() -> PrintedText& { return *kept; }, texts[i]), fresh[i]);
        }
        std::optional<PrintedText> backwards;
        make(backwards);
        for (std::size_t i = texts.size(); i-- > 0;) {
            SCOPED_TRACE(i);
            expect_same(ask([&]() -> PrintedText& { return *backwards; }, texts[i]), fresh[i]);
        }
    }
}

// Each line's height follows the largest letters on it; a line of the
// smaller stretch alone is as high as that stretch.
TEST(PrintedText, EachLineKnowsItsLargestLetters) {
    PrintedText text;
    const auto lines =
        text.lines({{QStringLiteral("سارا کریمی"), 16}, {QStringLiteral(" فرزند حسن"), 12}}, 60);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().px, 16);
    EXPECT_EQ(lines.back().px, 12);
    EXPECT_GT(text.line_height(16), text.line_height(12));
}

// The first line `indent` shorter: a text just fitting one line takes two.
TEST(PrintedText, AnIndentShortensTheFirstLine) {
    PrintedText text;
    const double width = text.width(name, 14) + 1;
    EXPECT_EQ(text.line_count(name, 14, width), 1);
    EXPECT_EQ(text.line_count(name, 14, width, false, 40), 2);
}

// A whole run, as an inline block is set: on to the next line whole where
// a line holds it, where a plain run fills the line up to a chance; on
// lines of its own, broken at its chances, where none does.
TEST(PrintedText, AWholeRunGoesOnWholeWhereALineHoldsIt) {
    PrintedText text;
    const QString word = QStringLiteral("قربانی\u200c\u200bمقدم");
    const auto runs = [&](bool whole) {
        return std::vector<PrintedText::Run>{
            {QStringLiteral("علی "), 12}, {word, 12, false, whole}, {QStringLiteral(" رضا"), 12}};
    };
    const double holds_the_word = text.width(word, 12) + 2;
    EXPECT_EQ(text.lines(runs(false), holds_the_word).size(), 2u);
    EXPECT_EQ(text.lines(runs(true), holds_the_word).size(), 3u);
    const double holds_a_part = text.width(QStringLiteral("قربانی\u200c"), 12) + 2;
    EXPECT_EQ(text.lines(runs(true), holds_a_part).size(), 4u);
}

// Its blanks do not break, and it is at least as wide as it is set, also
// where it begins with a sign.
TEST(PrintedText, AWholeRunsBlanksDoNotBreak) {
    PrintedText text;
    const PrintedText::Run number{QStringLiteral("+۹۸ ۹۱۲ ۰۴۰ ۹۰۰۱"), 12, false, true};
    EXPECT_DOUBLE_EQ(text.width({number}), text.width(number.text, 12));
    EXPECT_DOUBLE_EQ(text.widest_unbroken({number}), text.width(number.text, 12));
    EXPECT_EQ(text.lines({number}, 30, 0, true).size(), 1u);
    EXPECT_EQ(text.lines({{number.text, 12}}, 30, 0, true).size(), 4u);
}

// On lines of its own an inline block breaks where the page breaks its text
// as well as at its chances (a Latin word after its hyphen or '?', a slash
// after Persian letters), a stretch that does not wrap only at its chances,
// not after its hyphen; on a line that holds it, neither breaks anywhere.
// As read back from printed pages, in cells as narrow as they can be.
TEST(PrintedText, AWholeRunBreaksInsideAsItsBoxDoes) {
    struct Case {
        QString text;
        bool wraps;
        QStringList stretches;
    };
    const QString chance = QStringLiteral("\u200B");
    const Case cases[] = {
        {"madreseh-shahid", true, {"madreseh-", "shahid"}},
        {"ab?cd", true, {"ab?", "cd"}},
        {"12-ab", true, {"12-", "ab"}},
        {QStringLiteral("نامه/پزشک"), true, {QStringLiteral("نامه/"), QStringLiteral("پزشک")}},
        {"e.ir/gavahi/1405/" + chance + "08/12/4200077-pezeshki.pdf",
         true,
         {"e.ir/gavahi/1405/", "08/12/4200077-", "pezeshki.pdf"}},
        {"madreseh-shahid", false, {"madreseh-shahid"}},
        {"0912-123-4567", false, {"0912-123-4567"}},
        {"0912" + chance + "1234567", false, {"0912", "1234567"}},
    };
    PrintedText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const PrintedText::Run run{c.text, 16, false, true, c.wraps};
        const auto lines = text.lines({run}, 1, 0, true);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.stretches.size()));
        double widest = 0;
        for (qsizetype i = 0; i < c.stretches.size(); ++i) {
            const double stretch = text.width(c.stretches[i], 16);
            EXPECT_NEAR(lines[static_cast<std::size_t>(i)].width, stretch, 0.25) << i;
            widest = std::max(widest, stretch);
        }
        EXPECT_NEAR(text.widest_unbroken({run}), widest, 0.25);
        // After a word, on a line that holds it but not the two: whole on
        // the next line.
        const double holds = text.width(QString(c.text).remove(QChar(0x200B)), 16) + 2;
        const auto beside = text.lines({{QStringLiteral("علی "), 16}, run}, holds);
        ASSERT_EQ(beside.size(), 2u);
        EXPECT_NEAR(beside.back().width, holds - 2, 0.25);
    }
}

// Lines break only where the page breaks them, as read back from printed
// pages: an address, a file name or a code with dots and slashes goes on
// after a hyphen or a '?', never at a slash, dot, colon or underscore; a
// separator keeps the digit after it; a hyphen beginning a word keeps its
// letter. Each case in the narrowest lines, one per stretch the page keeps
// whole, each kept whole in its own width; but where the reading changes
// direction inside a stretch, in the width of its pieces parted one letter
// past the change and set side by side, the page's own: «ساعت:۱۰» goes on
// to a second line in a column 56 px wide, which its width whole rounds up
// to.
TEST(PrintedText, LinesBreakWhereThePageBreaksThem) {
    struct Case {
        QString text;
        QStringList stretches;
        QStringList parted = {};
    };
    const Case cases[] = {
        {"https://www.madreseh-shahid.ir/absence/notes/1403/mehr/note-12.pdf",
         {"https://www.madreseh-", "shahid.ir/absence/notes/1403/mehr/note-", "12.pdf"}},
        {"https://t.me/madreseh_shahid?start=absence-1403",
         {"https://t.me/madreseh_shahid?", "start=absence-", "1403"}},
        {"scan_2024-10-05_final.pdf", {"scan_2024-", "10-", "05_final.pdf"}},
        {"AB.12/CD.34/EF-56", {"AB.12/CD.34/EF-", "56"}},
        {"C:\\scans\\note.pdf", {"C:\\scans\\note.pdf"}},
        {"~user|a[a]b{c}d", {"~user|a[a]b{c}d"}},
        {"ساعت:۱۰ و ص.۱۲", {"ساعت:۱۰", "و", "ص.۱۲"}, {"ساعت:۱", "۰"}},
        {"بند -الف", {"بند", "-الف"}},
        {"نامه/پزشک", {"نامه/", "پزشک"}},
    };
    PrintedText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto lines = text.lines({{c.text, 16}}, 1);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.stretches.size()));
        if (lines.size() != static_cast<std::size_t>(c.stretches.size())) continue;
        double widest = 0;
        for (qsizetype i = 0; i < c.stretches.size(); ++i) {
            const double stretch = text.width(c.stretches[i], 16);
            EXPECT_NEAR(lines[static_cast<std::size_t>(i)].width, stretch, 0.25)
                << c.stretches[i].toStdString();
            widest = std::max(widest, stretch);
        }
        double parted = 0;
        for (const QString& piece : c.parted) parted += text.width(piece, 16);
        EXPECT_NEAR(text.widest_unbroken({{c.text, 16}}), std::max(widest, parted), 0.25);
        EXPECT_NEAR(text.lines({{c.text, 16}}, 10000).front().width, text.width(c.text, 16), 0.01);
    }
    // What keeps a stretch whole takes no room: an address is as wide as
    // its parts between slashes set apart.
    const QStringList parts = {"shahid.ir/", "absence/", "notes/", "1403/", "mehr/", "note.pdf"};
    double apart = 0;
    for (const QString& part : parts) apart += text.width(part, 16);
    EXPECT_NEAR(text.width(parts.join(QString()), 16), apart, 0.25);
}

// `body` printed in the program's pipeline, in the shipped font, each
// table's cells padded and ruled as a paper's; the words read back.
std::vector<testing::PdfWord> printed_words(const QString& body, const QString& name) {
    const QString page = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                         embedded_font_face() +
                         QStringLiteral(
                             "body { font-family: 'IRANSans'; font-size: 10px; } table { border-collapse: "
                             "collapse; } td { padding: 8px; border: 1px solid #000; } p { margin: 2px; "
                             "}</style></head><body>") +
                         body + QStringLiteral("</body></html>");
    QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    EXPECT_TRUE(testing::print_html(page, path));
    testing::keep_pdf(path, name);
    return testing::pdf_words(path);
}

// The words printed under each of `count` marks «k0k», «k1k», ... down to
// the next one, but for `beside`.
std::vector<std::vector<testing::PdfWord>> printed_under_marks(const std::vector<testing::PdfWord>& printed,
                                                               std::size_t count,
                                                               const QString& beside = {}) {
    const auto marked = [&](std::size_t i) {
        const QString mark = QStringLiteral("k%1k").arg(i);
        return std::find_if(printed.begin(), printed.end(), [&](const auto& w) { return w.text == mark; });
    };
    std::vector<std::vector<testing::PdfWord>> under(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = marked(i), next = marked(i + 1);
        if (at == printed.end()) continue;
        for (const auto& w : printed)
            if (w.page == at->page && w.box.top() > at->box.bottom() &&
                (beside.isEmpty() || w.text != beside) &&
                (next == printed.end() || next->page != at->page || w.box.top() < next->box.top()))
                under[i].push_back(w);
    }
    return under;
}

// The same, each word read from its right.
std::vector<QStringList> words_under_marks(const std::vector<testing::PdfWord>& printed, std::size_t count,
                                           const QString& beside = {}) {
    std::vector<QStringList> read;
    for (const auto& words : printed_under_marks(printed, count, beside)) {
        read.emplace_back();
        for (const auto& w : words) {
            QString word = w.text;
            std::reverse(word.begin(), word.end());
            read.back() << word;
        }
    }
    return read;
}

// Each of `blocks` (markup) printed under a mark of its own: the number of
// lines each is read back on.
std::vector<std::size_t> lines_of_blocks(const QStringList& blocks, const QString& name) {
    QString body;
    for (qsizetype i = 0; i < blocks.size(); ++i) body += QStringLiteral("<p>k%1k</p>").arg(i) + blocks[i];
    const auto printed = printed_words(body + QStringLiteral("<p>k%1k</p>").arg(blocks.size()), name);
    std::vector<std::size_t> lines;
    for (const auto& words : printed_under_marks(printed, static_cast<std::size_t>(blocks.size())))
        lines.push_back(testing::in_lines(words, true).size());
    return lines;
}

// Each of `cells` in a one-cell table `widths[i]` wide, under a Latin word
// that tells it; the words it prints, each read from its right. Where
// `fixed`, the table is as wide as its column, which the page then keeps
// whatever its cell holds; else the column widens to the cell's narrowest.
std::vector<QStringList> printed_cells(const std::vector<QString>& cells, const std::vector<double>& widths,
                                       const QString& name, bool fixed = false) {
    const auto mark = [](std::size_t i) { return QStringLiteral("k%1k").arg(i); };
    QString tables;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        TableStart start(widths[i]);
        start.add(TableStart::Column{});
        tables += QStringLiteral("<div style=\"break-inside: avoid\"><p>%1</p>").arg(mark(i)) +
                  start.table({}, fixed ? QStringLiteral("width: %1px;").arg(widths[i] + 1) : QString()) +
                  QStringLiteral("<tr><td>") + cells[i] + QStringLiteral("</td></tr></table></div>");
    }
    return words_under_marks(printed_words(tables, name), cells.size());
}

// Each of `cells` in the middle of a three-column table TableStart plans,
// its column `insides[i]` wide inside its padding and rules, beside cells
// of «q»; the words it prints, each read from its right.
std::vector<QStringList> printed_in_planned_columns(const std::vector<QString>& cells,
                                                    const std::vector<int>& insides, const QString& name) {
    constexpr double width = 700;
    const auto mark = [](std::size_t i) { return QStringLiteral("k%1k").arg(i); };
    QString tables;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        TableStart start(width);
        start.add({{}, {}, 10, 10});
        start.add({{}, {}, static_cast<double>(insides[i]), static_cast<double>(insides[i])});
        start.add({{}, {}, 20, 100000});
        EXPECT_EQ(start.inside(1), insides[i]);
        tables += QStringLiteral("<div style=\"break-inside: avoid\"><p>%1</p>").arg(mark(i)) +
                  start.table({}, QStringLiteral("width: %1px;").arg(width + 1)) +
                  QStringLiteral("<tr><td>q</td><td>") + cells[i] +
                  QStringLiteral("</td><td>q</td></tr></table></div>");
    }
    return words_under_marks(printed_words(tables, name), cells.size(), QStringLiteral("q"));
}

// Plain text goes on after a hyphen, a dash, «?» or «؛» where the page
// parts it, as read back from cells as narrow as they can be: before a
// letter or a bracket, and before a digit too, but after a hyphen only
// between ASCII letters or digits and ASCII digits, where the hyphen is no
// minus sign. A word's boxes part where these places are, so that a box
// never takes on whole what the plain text parts («certificate-» /
// «1405.pdf»).
TEST(PrintedText, PlainTextGoesOnAfterAMarkWhereThePagePartsIt) {
    struct Case {
        QString text;
        std::vector<qsizetype> breaks;
    };
    const Case cases[] = {
        {QStringLiteral("abcd-efgh"), {5}}, {QStringLiteral("certificate-1405"), {12}},
        {QStringLiteral("1405-1406"), {5}}, {QStringLiteral("ab-(12)"), {3}},
        {QStringLiteral("abcd?1234"), {5}}, {QStringLiteral("abcd\u2013۱۲۳۴"), {5}},
        {QStringLiteral("علی؛۱۲۳۴"), {4}},  {QStringLiteral("علی-حسن"), {4}},
        {QStringLiteral("علی-1234"), {}},   {QStringLiteral("abcd-۱۲۳۴"), {}},
        {QStringLiteral("۱۴۰۵-۱۴۰۶"), {}},  {QStringLiteral("ab.-12"), {}},
    };
    // Each text in a block a pixel wide.
    QStringList blocks;
    for (const auto& c : cases)
        blocks << QStringLiteral("<div style=\"width: 1px\">%1</div>").arg(c.text.toHtmlEscaped());
    const std::vector<std::size_t> lines = lines_of_blocks(blocks, QStringLiteral("plain_text_breaks"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text.toStdString());
        EXPECT_EQ(plain_text_breaks(cases[i].text), cases[i].breaks);
        EXPECT_EQ(lines[i], cases[i].breaks.size() + 1);
    }
}

// Beside an inline block the page goes on to a further line whatever
// stands there, where its text alone would not part (after a hyphen
// before digits, between two letters, beside a no-break blank): each
// piece set in a block as wide as the widest piece, read back, on a line
// of its own, as the measure sets them.
TEST(PrintedText, APieceBesideAnInlineBlockGoesOnAsThePageSetsIt) {
    struct Case {
        QString before, block, after;
    };
    const QString chance = QStringLiteral("\u200B");
    const Case cases[] = {
        {QStringLiteral("certificate-"), QStringLiteral("1405.") + chance + QStringLiteral("pdf"), {}},
        {QStringLiteral("12-"), QStringLiteral("34") + chance + QStringLiteral("56"), {}},
        {QStringLiteral("abc"), QStringLiteral("12") + chance + QStringLiteral("34"), {}},
        {QStringLiteral("گواهی"), QStringLiteral("ab") + chance + QStringLiteral("cd"), {}},
        {{}, QStringLiteral("ab") + chance + QStringLiteral("cd"), QStringLiteral("(x)")},
        {QStringLiteral("ab-"), QStringLiteral("12") + chance + QStringLiteral("34"), QStringLiteral("-ef")},
        {QStringLiteral("abc\u00A0"), QStringLiteral("de") + chance + QStringLiteral("fg"), {}},
    };
    constexpr double px = 10;
    PrintedText text;
    QStringList blocks;
    std::vector<double> widths;
    for (const Case& c : cases) {
        widths.push_back(std::max({text.width(c.before, px), text.width(QString(c.block).remove(chance), px),
                                   text.width(c.after, px)}) +
                         3);
        blocks << QStringLiteral(
                      "<div style=\"width: %1px\">%2<span style=\"display: inline-block; "
                      "overflow-wrap: normal\">%3</span>%4</div>")
                      .arg(widths.back())
                      .arg(c.before.toHtmlEscaped(),
                           c.block.toHtmlEscaped().replace(chance, QStringLiteral("<wbr>")),
                           c.after.toHtmlEscaped());
    }
    const std::vector<std::size_t> lines = lines_of_blocks(blocks, QStringLiteral("beside_a_block"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE((c.before + c.block + c.after).toStdString());
        const std::size_t pieces = 1 + !c.before.isEmpty() + !c.after.isEmpty();
        EXPECT_EQ(lines[i], pieces);
        std::vector<PrintedText::Run> runs;
        if (!c.before.isEmpty()) runs.push_back({c.before, px});
        runs.push_back({c.block, px, false, true, true});
        if (!c.after.isEmpty()) runs.push_back({c.after, px});
        EXPECT_EQ(text.lines(runs, widths[i]).size(), pieces);
    }
}

// A word kept whole is planned the room the page keeps it whole in, and
// no more than a pixel past what it needs. Cut at a letter, a joined
// letter takes its end form, which can be wider than it and the letters
// after it: the page cuts «امیرحسینعلیاکبر», set 100.1 px wide, between two
// joined letters in up to 103 px («…علیاک» over «بر»), as «امیرحسینعلیاکب»
// is 103 px. Each word printed in a one-cell table of the width the plan
// gives a column of it, in plain type and in bold, at two sizes, and read
// back: on one line, whole; and in a table held 2 px narrower (its
// collapsed rules leave its cell a pixel more inside than the plan's), cut.
// Short words the page keeps whole in less than their room, which is then
// to spare: those are not held narrower.
TEST(PrintedText, AWordKeptWholeFitsTheColumnPlannedForIt) {
    const std::vector<std::pair<QString, bool>> words = {
        // wider cut than whole
        {QStringLiteral("امیرحسینعلیاکبر"), true},
        {QStringLiteral("جوادامیرحسینعلیاکبر"), true},
        {QStringLiteral("سیدمحمدجوادامیرحسینعلیاکبر"), true},
        {QStringLiteral("سیدمحمدجوادامیرحسینعلیرضا"), true},
        {QStringLiteral("حسینعلیرضا"), true},
        {QStringLiteral("نعلیاکبر"), false},
        {QStringLiteral("علیاکبر"), false},
        {QStringLiteral("علیرضا"), false},
        {QStringLiteral("محمدپارسا"), false},
        // as wide as set
        {QStringLiteral("سیدمحمدجوادامیرحسینعلی"), true},
        {QStringLiteral("عبدالحسینپورمحمدیشریعتمدار"), true},
        {QStringLiteral("شریعتمداری"), true},
        {QStringLiteral("مشهدینژاد"), true},
        {QStringLiteral("عبدالمجید"), true},
        {QStringLiteral("سیدیاسین"), true},
        {QStringLiteral("محمدحسین"), true},
    };
    struct Case {
        QString word;
        double px;
        bool bold, tight;
    };
    std::vector<Case> cases;
    for (const auto& [word, tight] : words)
        for (const double px : {12.0, 16.0})
            for (const bool bold : {false, true}) cases.push_back({word, px, bold, tight});
    PrintedText text;
    std::vector<QString> cells, tight_cells;
    std::vector<double> widths, narrower;
    for (const Case& c : cases) {
        cells.push_back(QStringLiteral("<span style=\"font-size: %1px; font-weight: %2\">%3</span>")
                            .arg(c.px)
                            .arg(c.bold ? QStringLiteral("bold") : QStringLiteral("normal"))
                            .arg(c.word));
        widths.push_back(TableStart::column_width(text.widest_unbroken({{c.word, c.px, c.bold}}), {}));
        if (!c.tight) continue;
        tight_cells.push_back(cells.back());
        narrower.push_back(widths.back() - 2);
    }
    const auto read = printed_cells(cells, widths, QStringLiteral("words_kept_whole"));
    const auto cut = printed_cells(tight_cells, narrower, QStringLiteral("words_kept_whole_narrower"), true);
    for (std::size_t i = 0, k = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.word.toStdString() + " " + std::to_string(c.px) + (c.bold ? " bold" : ""));
        EXPECT_EQ(read[i].join(QStringLiteral(" / ")).toStdString(), c.word.toStdString());
        if (c.tight) {
            EXPECT_GT(cut[k++].size(), 1) << "whole 2 px narrower";
        }
    }
}

// The same of names typed together, drawn from their parts with their
// non-joiners and without, each as an inline block without a chance (a
// planned name once its reading is kept) and as plain text, in a column
// of the inside the plan gives it, in a table TableStart plans: each on
// one line, whole. A box is as wide as its text is set, and the cell's
// overflow-wrap cuts a word whose cut line is wider than that in any
// column: «لنگرودیپورن» / «یا», «ابوالفضل‌» / «فر», «ثمینکلان» /
// «تر».
TEST(PrintedText, AWordKeptWholeFitsTheColumnPlannedForItAlsoInABox) {
    const QStringList parts = {"لنگرودی", "پور",       "نیا",       "ابوالفضل",  "فر",      "امیر",
                               "حسین",    "علی",       "اکبر",      "شریعتمدار", "خراسانی", "نژاد",
                               "زاده",    "عبدالوهاب", "کلانتر",    "قراگزلو",   "ضیا",     "نیلوفر",
                               "ثمین",    "یزدان",     "بخش",       "مقدم",      "فرخ",     "تر",
                               "لو",      "یا",        "کرمانشاهی", "موسوی"};
    std::mt19937 random(126);
    const auto below = [&](std::size_t n) { return static_cast<qsizetype>(random() % n); };
    QStringList words = {QStringLiteral("لنگرودیپورنیا"), QStringLiteral("ابوالفضل\u200cفر")};
    while (words.size() < 48) {
        const QString joint = below(3) == 0 ? QStringLiteral("\u200c") : QString();
        QStringList drawn;
        for (qsizetype i = 0, n = 2 + below(2); i < n; ++i) drawn << parts[below(parts.size())];
        if (!words.contains(drawn.join(joint))) words << drawn.join(joint);
    }
    PrintedText text;
    std::vector<QString> cells;
    std::vector<int> insides;
    std::vector<std::string> what;
    for (const QString& word : words)
        for (const double px : {12.0, 16.0})
            for (const bool boxed : {true, false}) {
                const PrintedCell cell = boxed ? PrintedCell().word(word) : PrintedCell(word);
                cells.push_back(QStringLiteral("<span style=\"font-size: %1px\">").arg(px) + cell.html() +
                                QStringLiteral("</span>"));
                insides.push_back(static_cast<int>(std::ceil(text.widest_unbroken(cell.runs(px)))));
                what.push_back(word.toStdString() + " at " + std::to_string(static_cast<int>(px)) +
                               (boxed ? " px, boxed" : " px"));
            }
    const auto read = printed_in_planned_columns(cells, insides, QStringLiteral("words_kept_whole_boxed"));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(what[i]);
        EXPECT_EQ(read[i].size(), 1) << read[i].join(QStringLiteral(" / ")).toStdString();
    }
}

// The room a word is kept whole in holds every line a cut of it would
// set, a joined letter taken into the form that ends a word: as a rule
// over words drawn from every joining letter (a «لا» among them) and
// names whose cut lines pass them by up to 0.19 of the type's size
// («امیرحسینعلیاکبر»). The measure tries a word cut by cut only where its
// width and the font's widest end form could pass the room found: a
// spare short of what a word needs would leave its room short, and the page
// cuts a word whose cut line the line does not hold.
TEST(PrintedText, AWordsRoomHoldsEveryLineACutOfItSets) {
    const QString letters = QStringLiteral("بپتثجچحخسشصضطظعغفقکگلمنهیئ") + QStringLiteral("اآدذرزژو");
    std::mt19937 random(1403);
    const auto joins_next = [](QChar c) {
        return c.joiningType() == QChar::Joining_Dual || c.joiningType() == QChar::Joining_Causing;
    };
    QStringList words = {QStringLiteral("امیرحسینعلیاکبر"), QStringLiteral("ثمینکلانتر"),
                         QStringLiteral("فرغفاریکلانتر")};
    while (words.size() < 400) {
        QString word;
        for (std::size_t i = 0, n = 3 + random() % 12; i < n; ++i)
            word += letters[static_cast<qsizetype>(random() % static_cast<unsigned>(letters.size()))];
        words << word;
    }
    PrintedText text;
    for (const double px : {12.0, 16.0}) {
        SCOPED_TRACE(px);
        // Each word's width and its widest cut line.
        std::vector<std::pair<double, double>> set;
        for (const QString& word : words) {
            double cut = 0;
            for (qsizetype at = 1; at < word.size(); ++at)
                if (joins_next(word[at - 1]) && word[at].joiningType() != QChar::Joining_None)
                    cut = std::max(cut, text.advance({{word.left(at), px}}));
            set.push_back({text.advance({{word, px}}), cut});
        }
        // Alone, and after a wider word that its cut lines pass.
        int after = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const auto [width, cut] = set[static_cast<std::size_t>(i)];
            EXPECT_GE(text.widest_unbroken({{words[i], px}}) + 1e-6, cut) << words[i].toStdString();
            for (qsizetype k = 0; k < words.size(); ++k) {
                const double wider = set[static_cast<std::size_t>(k)].first;
                if (wider <= width || wider >= cut) continue;
                ++after;
                const QString both = words[k] + QLatin1Char(' ') + words[i];
                EXPECT_GE(text.widest_unbroken({{both, px}}) + 1e-6, cut) << both.toStdString();
            }
        }
        EXPECT_GT(after, 50);
    }
}

// A break chance (<wbr>) between two letters sets them apart on the page,
// neither joined nor kerned, also where a line holds the word whole: a
// name set as a word with chances at its parts' seams is measured as wide
// as it prints, and a line of the width the plan gives it holds it.
// Measured as nothing, the chances would count «امیر|حسین|علی|اکبر» 100.1
// px where it prints 112.4 px wide, and the page would go on at a chance
// where the plan keeps one line.
TEST(PrintedText, AWordWithChancesIsMeasuredAsThePageSetsItsParts) {
    const std::vector<QStringList> names = {
        {QStringLiteral("امیر"), QStringLiteral("حسین"), QStringLiteral("علی"), QStringLiteral("اکبر")},
        {QStringLiteral("حسین"), QStringLiteral("علی")},
        {QStringLiteral("شریعتمداری"), QStringLiteral("خراسانی"), QStringLiteral("مشهدی"),
         QStringLiteral("نژاد")},
        {QStringLiteral("محمد"), QStringLiteral("علی"), QStringLiteral("زاده")},
    };
    PrintedText text;
    std::vector<QString> cells;
    std::vector<double> widths;
    for (const QStringList& parts : names) {
        const PrintedCell cell = PrintedCell().word(parts.join(QChar(0x200B)));
        cells.push_back(QStringLiteral("<span style=\"font-size: 16px\">") + cell.html() +
                        QStringLiteral("</span>"));
        widths.push_back(TableStart::column_width(text.width(cell.runs(16)), {}));
    }
    const auto read = printed_cells(cells, widths, QStringLiteral("words_with_chances"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(read[i].join(QStringLiteral(" / ")).toStdString(), names[i].join(QString()).toStdString());
    }
}

}  // namespace
}  // namespace tavirel
