#include "views/components/pdf/printed_cell.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <random>

#include "support/latin_digits.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {
namespace {

// The text the page sets of a cell's markup once every page's long words
// have their chances: a zero-width space for each <wbr>, other tags gone,
// entities read.
QString page_text(const QString& html) {
    QString text = with_breaks_in_long_words(html);
    text.replace(QStringLiteral("<wbr>"), QString(QChar(0x200B)));
    // An isolate inside an inline block is marked in the block's text, as
    // the measure marks it; other tags set nothing.
    QString out;
    std::vector<QString> open;  // "box", "in box" (an isolate in one), or other
    const QRegularExpression tag(QStringLiteral("<(/?)(\\w+)([^>]*)>"));
    qsizetype at = 0;
    for (auto m = tag.globalMatch(text); m.hasNext();) {
        const auto found = m.next();
        out += text.mid(at, found.capturedStart() - at);
        at = found.capturedEnd();
        const bool in_box = std::find(open.begin(), open.end(), QStringLiteral("box")) != open.end();
        if (found.captured(1).isEmpty()) {
            const bool box = found.captured(3).contains(QStringLiteral("inline-block"));
            const bool isolate = found.captured(2) == QStringLiteral("bdi") && in_box;
            if (isolate) out += QChar(0x2066);
            open.push_back(box ? QStringLiteral("box") : isolate ? QStringLiteral("in box") : QString());
        } else if (!open.empty()) {
            if (open.back() == QStringLiteral("in box")) out += QChar(0x2069);
            open.pop_back();
        }
    }
    text = out + text.mid(at);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#x27;"), QStringLiteral("'"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// What is measured of a cell is what its page sets: the same text with the
// same break chances, those the page gives a run of more than 30 letters
// without a blank among them, counted as the page counts (on over plain
// texts side by side, afresh after a tag); and the stretches set whole are
// those the page keeps whole.
TEST(PrintedCell, TheMeasureSeesWhatThePageSets) {
    const QString code = QStringLiteral("AB12CD34EF56GH78IJ90KL12MN34OP56QR78");
    const QString held = QString(45, QChar(0x0645));  // «م» held down
    struct Case {
        const char* what;
        PrintedCell cell;
        QString wholes;  // per run, 'w' for a whole one, 'k' for one kept uncut
    };
    const Case cases[] = {
        {"a note with a pasted code", PrintedCell(QStringLiteral("کد پیگیری ") + code), "."},
        {"escaped", PrintedCell(QStringLiteral("<") + code + QStringLiteral("> & 'O' \"x\"")), "."},
        {"plain texts count on together", PrintedCell().text(held.left(20)).text(held.left(20)), "."},
        {"a tag ends the count",
         PrintedCell()
             .text(QStringLiteral("روز ۳ (موجه - ") + held.left(20))
             .text(held.left(20) + QStringLiteral(")"), QStringLiteral("#28a745"))
             .text(QStringLiteral("، ")),
         "..."},
        {"a chance", PrintedCell().text(QStringLiteral("تعداد غیر")).chance().text(QStringLiteral("موجه")),
         "..."},
        {"a word set as a block",
         PrintedCell()
             .text(QStringLiteral("علی "))
             .word(QStringLiteral("قربانی‌\u200bمقدم"))
             .text(QStringLiteral(" ") + held),
         ".w."},
        // Its digits parted by a chance are an isolate, whose tags end the
        // page's count.
        {"a word with digits parted",
         PrintedCell().word(held.left(28) + QStringLiteral("۱۲۳۴۵\u200b۶۷۸۹۰") + held.left(28)), "w"},
        // A left-to-right run with a block in it is one isolate, whose
        // tags end the count; a mark after a block goes in it.
        {"a left-to-right run",
         PrintedCell()
             .text(QStringLiteral("(") + QString(40, QLatin1Char('x')) + QStringLiteral(" "))
             .word(QStringLiteral("jean.\u200bpierre"))
             .text(QStringLiteral(" Dupont)")),
         "..w.."},
        {"a mark after a block",
         PrintedCell()
             .text(QStringLiteral("روز ۳ (https://madreseh.example.ir/gavahi)"), QStringLiteral("#28a745"))
             .text(QStringLiteral("، روز ۴")),
         ".w."},
        {"a number that does not wrap",
         PrintedCell().number(QStringLiteral("+۹۸ ۹۱۲ ۰۴۰ ۹۰۰۱")).text(QStringLiteral(" - ")).number(code),
         "w.w"},
        // A mark after a number is measured with it, as nothing parts them.
        {"a mark that goes on the number's line",
         PrintedCell()
             .number(QStringLiteral("۰۹۱۲ ۱۲۳ ۴۵۶۷"))
             .mark(QStringLiteral("/"))
             .text(QStringLiteral(" "))
             .number(QStringLiteral("۰۹۳۵ ۱۲۳ ۴۵۶۷")),
         "w.w"},
        // After plain digits, with them: its span keeps the two uncut.
        {"a mark after a number of digits alone",
         PrintedCell()
             .text(QStringLiteral("09121234567"))
             .mark(QStringLiteral("-"))
             .text(QStringLiteral(" 0935")),
         "k."},
    };
    for (const Case& c : cases) {
        QString measured, wholes;
        for (const auto& run : c.cell.runs(16)) {
            measured += run.text;
            wholes += run.whole ? QLatin1Char('w') : run.uncut ? QLatin1Char('k') : QLatin1Char('.');
            EXPECT_EQ(run.px, 16);
        }
        EXPECT_EQ(measured.toStdString(), page_text(c.cell.html()).toStdString()) << c.what;
        EXPECT_EQ(wholes.toStdString(), c.wholes.toStdString()) << c.what;
    }
}

// A mark typed between two numbers ends the first one's line: set as
// narrow as the page sets the cell, the field takes two lines, the mark on
// the first, never a line of its own between them.
// The markup and the measure walk the same pieces apart: over cells drawn
// from every builder, in any order, with colours, narrowed and with their
// reading kept, what the measure sets is what the page sets of the markup,
// and the stretches it keeps whole are the page's boxes and numbers.
TEST(PrintedCell, TheMeasureAndTheMarkupWalkTheSamePieces) {
    std::mt19937 random(1303);
    const auto pick = [&](std::initializer_list<const char*> from) {
        const std::vector<const char*> all(from);
        return QString::fromUtf8(all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)]);
    };
    const auto coin = [&] { return std::bernoulli_distribution(0.5)(random); };
    PrintedText text;
    int checked = 0;
    for (int n = 0; n < 400; ++n) {
        PrintedCell cell;
        const int pieces = std::uniform_int_distribution<int>(1, 6)(random);
        for (int k = 0; k < pieces; ++k) {
            const QString colour = coin() ? QString() : QStringLiteral("#dc3545");
            switch (std::uniform_int_distribution<int>(0, 6)(random)) {
                case 0:
                    cell.text(pick({"روز ۳ (موجه) ", "Ph.D. Łukasz Wąsowski-Øberg ", "کد ۶۰۳۷۹۹۷۵۱۲۳۴۵۶۷۸ ",
                                    "info@sch.example.ir، ", " ٠٢٠٤٥٦٧٨٩٠٠٣ است", "Tel 09121234567",
                                    "https://t.example.me/+989354448271 ", "IR820540102680020817909002",
                                    "شریعتمداری‌خراسانی‌مشهدی‌نژاد "}),
                              colour);
                    break;
                case 1:
                    cell.word(pick({"قربانی‌\u200bمقدم", "۱۲۳۴\u200b۵۶۷۸", "abc\u200b٤٥٦",
                                    "jean.\u200bpierre-dupont", "Karimi-\u200bNia"}));
                    break;
                case 2:
                    cell.number(pick({"+۹۸ ۹۱۲ ۰۴۰ ۹۰۰۱", "۰۹۱۲۱۲۳۴۵۶۷", "(+98) 912-123-4567"}));
                    break;
                case 3:
                    cell.numbers({QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷"), QStringLiteral("۰۹۳۵۱۲۳۴۵۶۷")},
                                 {pick({" - ", "-", "/", " "})});
                    break;
                case 4:
                    cell.mark(pick({"/", "،", "-"}), coin());
                    break;
                case 5:
                    cell.chance();
                    break;
                default:
                    cell.amount(pick({"1,200,000", "۱٬۲۰۰٬۰۰۰"}));
            }
        }
        for (const PrintedCell& c :
             {cell, cell.narrowed(40, text, 16), cell.with_reading_kept(60, text, 16)}) {
            QString measured;
            for (const auto& run : c.runs(16)) measured += run.text;
            EXPECT_EQ(measured.toStdString(), page_text(c.html()).toStdString()) << c.html().toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 1200);
}

TEST(PrintedCell, AMarkGoesOnTheLineOfTheNumberBeforeIt) {
    PrintedText text;
    const QString first = QStringLiteral("۰۹۱۲ ۱۲۳ ۴۵۶۷");
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        PrintedCell cell;
        (whole ? cell.number(first) : cell.text(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷")))
            .mark(QStringLiteral("/"))
            .text(QStringLiteral(" "))
            .number(first);
        const auto runs = cell.runs(16);
        const double narrowest = text.widest_unbroken(runs);
        EXPECT_GT(narrowest,
                  text.width((whole ? first : QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷")) + QStringLiteral(" "), 16));
        EXPECT_EQ(text.lines(runs, 0, 0, true).size(), 2u);
    }
}

// A narrowed cell takes break chances only in the stretches wider than its
// cap, and only where they read whole: a name at its seams, or where its
// letters part when typed without them; a Latin address or code after its
// marks, then between its letters; a run of digits between the numbers it
// holds, else in even parts, none of one digit; a number at its blanks; an
// amount nowhere. Its letters stay as they were, and what is measured of
// it is what its page sets. `chances` shows each chance as «|».
TEST(PrintedCell, ANarrowedCellBreaksOnlyItsWideStretches) {
    PrintedText text;
    // Chances as «|», without the isolates that keep a run's order.
    const auto letters = [](QString page) { return page.remove(QChar(0x2066)).remove(QChar(0x2069)); };
    const auto shown = [&](QString page) { return letters(page).replace(QChar(0x200B), QLatin1Char('|')); };
    struct Case {
        const char* what;
        PrintedCell cell;
        double cap;
        QString chances;    // the page's text with «|» at each chance; empty: only checked
        bool parts = true;  // it has a place to part wherever it is too wide
    };
    const Case cases[] = {
        {"a compound name, its ending with the part before it",
         PrintedCell(QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد")), 100,
         QStringLiteral("شریعتمداری‌|خراسانی‌|مشهدی‌نژاد")},
        {"an ending a line cannot hold with the part before it",
         PrintedCell(QStringLiteral("حسینی‌نژاد‌کرمانی")), 55,
         QStringLiteral("حسینی‌|نژاد‌|کرمانی")},
        {"a compound name the cap holds",
         PrintedCell(QStringLiteral("علی شریعتمداری‌خراسانی‌مشهدی‌نژاد")),
         400, QStringLiteral("علی شریعتمداری‌خراسانی‌مشهدی‌نژاد")},
        {"a name typed without its non-joiners",
         PrintedCell(QStringLiteral("شریعتمداریخراسانیمشهدینژاد")),
         100,
         {}},
        {"two numbers typed as one", PrintedCell(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷")), 110,
         QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷|۰۹۳۵۱۲۳۴۵۶۷")},
        {"three numbers typed as one", PrintedCell(QStringLiteral("091212345670935123456709171234567")), 110,
         QStringLiteral("09121234567|09351234567|09171234567")},
        {"digits that hold no numbers", PrintedCell(QStringLiteral("کد 123456789012345678901234")), 60, {}},
        {"a number in groups", PrintedCell().number(QStringLiteral("+۹۸ ۹۱۲ ۱۲۳ ۴۵۶۷")), 40,
         QStringLiteral("+۹۸ ۹۱۲ ۱۲۳ ۴۵۶۷")},
        {"a coloured note",
         PrintedCell().text(QStringLiteral("بیمارستان‌امام‌خمینی‌دانشگاه"),
                            QStringLiteral("#dc3545")),
         90, QStringLiteral("بیمارستان‌|امام‌|خمینی‌|دانشگاه")},
        {"a landline and a mobile typed as one", PrintedCell(QStringLiteral("۸۸۷۷۶۶۵۵۰۹۱۲۱۲۳۴۵۶۷")), 110,
         QStringLiteral("۸۸۷۷۶۶۵۵|۰۹۱۲۱۲۳۴۵۶۷")},
        {"digits parted to no digit alone", PrintedCell(QStringLiteral("۱۲۳۴۵")), 8, QStringLiteral("۱۲|۳۴۵"),
         false},
        // After a hyphen the page parts the address of itself, between the
        // boxes of its pieces.
        {"a web address",
         PrintedCell(QStringLiteral(
             "پیوست https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf")),
         110,
         QStringLiteral(
             "پیوست https://|madreseh-shahid.|example.|ir/|gavahi/|1405/|08/|12/|4200077-pezeshki.|pdf")},
        {"an e-mail address", PrintedCell(QStringLiteral("rezaei.alireza.family1405@example.com")), 100,
         QStringLiteral("rezaei.|alireza.|family1405@|example.|com")},
        {"marks side by side and a mark alone", PrintedCell(QStringLiteral("scan__2024--a.b")), 60,
         QStringLiteral("scan__|2024--|a.b")},
        {"a Latin name", PrintedCell(QStringLiteral("gholamhosseinabdolrahimmohammadali")), 100, {}},
        {"a Latin code", PrintedCell(QStringLiteral("AB12CD34EF56GH78IJ90KL12MN34OP56QR78")), 90, {}},
        {"an amount", PrintedCell().amount(QStringLiteral("999999999999999")).text(QStringLiteral(" تومان")),
         40, QStringLiteral("999999999999999 تومان"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedCell narrowed = c.cell.narrowed(c.cap, text, 16);
        const QString page = page_text(narrowed.html());
        QString measured;
        for (const auto& run : narrowed.runs(16)) measured += run.text;
        EXPECT_EQ(measured.toStdString(), page.toStdString());
        EXPECT_EQ(letters(page).remove(QChar(0x200B)).toStdString(),
                  letters(page_text(c.cell.html())).remove(QChar(0x200B)).toStdString());
        if (!c.chances.isEmpty()) {
            EXPECT_EQ(shown(page).toStdString(), shown(c.chances).toStdString());
        }
        // Each stretch is within the cap, or has no place to part.
        if (c.parts) {
            EXPECT_LE(text.widest_unbroken(narrowed.runs(16)), c.cap + 1);
        }
        // No part is of one letter or digit.
        for (const QString& part : page.split(QRegularExpression(QStringLiteral("[\u200B ]"))))
            EXPECT_GE(part.size(), 2) << part.toStdString();
    }
    EXPECT_TRUE(PrintedCell()
                    .text(QStringLiteral("بیمارستان‌امام‌خمینی‌دانشگاه"),
                          QStringLiteral("#dc3545"))
                    .narrowed(90, text, 16)
                    .html()
                    .startsWith(QStringLiteral(
                        "<span style=\"display: inline-block; overflow-wrap: normal; color: #dc3545\">")));
}

// Where a narrowed cell's parts share a line, they read in the typed order
// on every line: a number parted between its digits, numbers typed
// together, a number in groups, an address. Each cell printed in a
// right-to-left page, a little over twice as wide as its cap, and read back
// line by line, a line's words from the left (each is left-to-right text).
// Left to the bidirectional algorithm, the parts of a number that share a
// line would read right to left («۲۰۰۰۰۹۱» over «۲۰۰۱»).
TEST(PrintedCell, ANarrowedCellReadsAsTypedOnEveryLine) {
    struct Case {
        PrintedCell cell;
        double cap;
        QString typed;
    };
    const Case cases[] = {
        {PrintedCell(QStringLiteral("۰۹۱۲۰۰۰۲۰۰۱")), 30, QStringLiteral("۰۹۱۲۰۰۰۲۰۰۱")},
        {PrintedCell(QStringLiteral("09120002001")), 30, QStringLiteral("09120002001")},
        {PrintedCell(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷۰۹۱۷۱۲۳۴۵۶۷")), 100,
         QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷۰۹۱۷۱۲۳۴۵۶۷")},
        {PrintedCell(QStringLiteral("۸۸۷۷۶۶۵۵۰۹۱۲۱۲۳۴۵۶۷")), 60, QStringLiteral("۸۸۷۷۶۶۵۵۰۹۱۲۱۲۳۴۵۶۷")},
        {PrintedCell().number(QStringLiteral("+۹۸ ۹۱۲۱۲۳۴۵۶۷")), 45, QStringLiteral("+۹۸۹۱۲۱۲۳۴۵۶۷")},
        {PrintedCell(
             QStringLiteral("https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf")),
         70, QStringLiteral("https://madreseh-shahid.example.ir/gavahi/1405/08/12/4200077-pezeshki.pdf")},
    };
    // Each cell's table is known by a word of Latin letters beside it.
    const auto mark = [](std::size_t i) { return QString(3, QLatin1Char(static_cast<char>('a' + i))); };
    PrintedText text;
    QString rows;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rows += QStringLiteral("<table><tr><td>%1</td><td style=\"width: %2px\">")
                    .arg(mark(i))
                    .arg(2.2 * cases[i].cap) +
                cases[i].cell.narrowed(cases[i].cap, text, 16).html() + QStringLiteral("</td></tr></table>");
    const QString page = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                         embedded_font_face() +
                         QStringLiteral(
                             "body { font-family: 'IRANSans'; font-size: 16px; } td { padding: 8px; "
                             "vertical-align: top; border: 1px solid #000; }</style></head><body>") +
                         rows + QStringLiteral("</body></html>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.pdf"));
    ASSERT_TRUE(testing::print_html(page, path));
    testing::keep_pdf(path, QStringLiteral("narrowed_order"));
    const auto words = testing::pdf_words(path);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].typed.toStdString());
        const auto at =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == mark(i); });
        ASSERT_NE(at, words.end());
        const auto next =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == mark(i + 1); });
        std::vector<testing::PdfWord> cell;
        for (const auto& w : words)
            if (w.page == at->page && w.box.right() < at->box.left() && w.box.top() >= at->box.top() - 2 &&
                (next == words.end() || next->page != at->page || w.box.top() < next->box.top() - 2))
                cell.push_back(w);
        const auto lines = testing::in_lines(cell, false);
        QString read;
        for (const auto& line : lines)
            for (const auto& w : line) read += w.text;
        EXPECT_EQ(testing::latin_digits(read).toStdString(),
                  testing::latin_digits(cases[i].typed).toStdString());
        EXPECT_GT(lines.size(), 1u);
    }
}

// A cell's seams are its chances whatever its width: a Latin address
// after its marks, numbers typed together between them; and its digits
// never part where the page gives a long word a chance. Each cell printed
// in a right-to-left page in a fixed column narrower than it is whole, as
// the planned tables print, and read back line by line: it reads as typed,
// each line ends at a seam («|»), and it takes the lines the plan counts.
// Left to its own chances, the page would cut the address between its
// letters and its digits («…exampl» / «e.ir», «student_id=420007» / «7»),
// and set a tracking code's last two digits before the rest.
TEST(PrintedCell, ACellGoesOnOnlyAtItsSeams) {
    struct Case {
        QString pieces;  // the text, «|» where a line may end
        double width;    // its column inside its padding
    };
    const Case cases[] = {
        {QStringLiteral("۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰۱۲"), 330},
        {QStringLiteral("https://|madreseh.|example.|ir/?|lang=|fa&|student_|id=|4200077"), 150},
        {QStringLiteral("medical-|certificate-|1405.|pdf"), 110},
        {QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷|۰۹۳۵۱۲۳۴۵۶۷"), 110},
    };
    const auto mark = [](std::size_t i) { return QString(3, QLatin1Char(static_cast<char>('a' + i))); };
    PrintedText text;
    QString rows;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rows += QStringLiteral(
                    "<table style=\"table-layout: fixed; width: %1px\"><colgroup><col "
                    "style=\"width: 60px\"><col style=\"width: %2px\"></colgroup><tr><td>%3</td><td>")
                    .arg(cases[i].width + 77)
                    .arg(cases[i].width + 17)
                    .arg(mark(i)) +
                PrintedCell(QString(cases[i].pieces).remove(QLatin1Char('|'))).html() +
                QStringLiteral("</td></tr></table>");
    const QString page = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                         embedded_font_face() +
                         QStringLiteral(
                             "body { font-family: 'IRANSans'; font-size: 16px; } table { border-collapse: "
                             "collapse; } td { padding: 8px; vertical-align: top; border: 1px solid #000; "
                             "overflow-wrap: break-word; }</style></head><body>") +
                         rows + QStringLiteral("</body></html>");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seams.pdf"));
    ASSERT_TRUE(testing::print_html(page, path));
    testing::keep_pdf(path, QStringLiteral("cell_seams"));
    const auto words = testing::pdf_words(path);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString typed = QString(cases[i].pieces).remove(QLatin1Char('|'));
        SCOPED_TRACE(typed.toStdString());
        const auto at =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == mark(i); });
        ASSERT_NE(at, words.end());
        const auto next =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == mark(i + 1); });
        std::vector<testing::PdfWord> cell;
        for (const auto& w : words)
            if (w.page == at->page && w.box.right() < at->box.left() && w.box.top() >= at->box.top() - 2 &&
                (next == words.end() || next->page != at->page || w.box.top() < next->box.top() - 2))
                cell.push_back(w);
        QStringList lines;
        for (const auto& line : testing::in_lines(cell, false)) {
            lines << QString();
            for (const auto& w : line) lines.back() += testing::latin_digits(w.text);
        }
        EXPECT_EQ(lines.join(QString()).toStdString(), testing::latin_digits(typed).toStdString());
        // Where each line ends, in the typed text: a seam, or its end.
        QStringList seams = testing::latin_digits(cases[i].pieces).split(QLatin1Char('|'));
        std::vector<qsizetype> ends;
        qsizetype end = 0;
        for (const QString& piece : seams) ends.push_back(end += piece.size());
        end = 0;
        for (const QString& line : lines) {
            end += line.size();
            EXPECT_NE(std::find(ends.begin(), ends.end(), end), ends.end()) << line.toStdString();
        }
        const PrintedCell printed(typed);
        EXPECT_EQ(static_cast<std::size_t>(lines.size()),
                  text.lines(printed.runs(16), cases[i].width, 0, true).size());
    }
}

// What a cell was asked before never stands for what it holds now: its
// markup and its runs, once read, follow each piece it or a copy of it
// takes after, at each size asked, and a copy's pieces leave the cell it
// was copied from as it was. A name cell a paper reads again is the same
// cell, whatever was added to one it gave before.
TEST(PrintedCell, WhatItHoldsNowIsWhatItPrints) {
    using Build = std::function<void(PrintedCell&)>;
    struct Case {
        const char* what;
        Build first, then;
    };
    const Case cases[] = {
        {"text after text", [](PrintedCell& c) { c.text(QStringLiteral("علی رضایی")); },
         [](PrintedCell& c) { c.text(QStringLiteral(" Dr. Okonkwo-Adeyemi")); }},
        {"a chance and a word", [](PrintedCell& c) { c.text(QStringLiteral("تعداد غیر")); },
         [](PrintedCell& c) { c.chance().word(QStringLiteral("قربانی‌\u200bمقدم")); }},
        {"a number and its mark", [](PrintedCell& c) { c.number(QStringLiteral("۰۹۱۲ ۱۲۳ ۴۵۶۷")); },
         [](PrintedCell& c) { c.mark(QStringLiteral("/")).text(QStringLiteral(" ")).number("09351234567"); }},
        {"numbers and an amount",
         [](PrintedCell& c) {
             c.numbers({QStringLiteral("0912"), QStringLiteral("123")}, {QStringLiteral(" ")});
         },
         [](PrintedCell& c) { c.amount(QStringLiteral("۲٬۵۰۰٬۰۰۰")); }},
        {"a coloured text beside a Latin run",
         [](PrintedCell& c) { c.text(QStringLiteral("روز ۳ (https://madreseh.example.ir/gavahi)")); },
         [](PrintedCell& c) { c.text(QStringLiteral("، روز ۴"), QStringLiteral("#28a745")); }},
    };
    const auto runs_text = [](const std::vector<PrintedText::Run>& runs) {
        QString out;
        for (const auto& run : runs)
            out += QStringLiteral("|%1 %2 %3%4%5 ")
                       .arg(run.px)
                       .arg(run.bold)
                       .arg(run.whole)
                       .arg(run.wraps)
                       .arg(run.isolate) +
                   run.text;
        return out.toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintedCell cell, fresh_first, fresh_both;
        c.first(cell);
        c.first(fresh_first);
        c.first(fresh_both);
        c.then(fresh_both);
        const QString before = cell.html();
        const std::string runs_before = runs_text(cell.runs(16));
        PrintedCell copy = cell;
        c.then(copy);
        EXPECT_EQ(copy.html().toStdString(), fresh_both.html().toStdString());
        for (const auto& [px, bold] : {std::pair(16.0, false), std::pair(20.0, true), std::pair(16.0, false)})
            EXPECT_EQ(runs_text(copy.runs(px, bold)), runs_text(fresh_both.runs(px, bold)));
        EXPECT_EQ(cell.html().toStdString(), before.toStdString());
        EXPECT_EQ(runs_text(cell.runs(16)), runs_before);
        EXPECT_EQ(runs_text(cell.runs(20, true)), runs_text(fresh_first.runs(20, true)));
        // The cell itself taking the pieces, after it was read.
        c.then(cell);
        EXPECT_EQ(cell.html().toStdString(), fresh_both.html().toStdString());
        EXPECT_EQ(runs_text(cell.runs(16)), runs_text(fresh_both.runs(16)));
    }
    const QString name =
        QStringLiteral("سیدمحمدمهدی سیدحسینی‌میرعبدالوهاب‌نژاد");
    const PrintedCell named = planned_name_cell(name);
    const QString markup = named.html();
    const std::string runs = runs_text(named.runs(16));
    planned_name_cell(name).text(QStringLiteral(" ۱۲")).html();
    PrintedText text;
    planned_name_cell(name).with_reading_kept(60, text, 16).html();
    EXPECT_EQ(planned_name_cell(name).html().toStdString(), markup.toStdString());
    EXPECT_EQ(runs_text(planned_name_cell(name).runs(16)), runs);
}

}  // namespace
}  // namespace tavirel
