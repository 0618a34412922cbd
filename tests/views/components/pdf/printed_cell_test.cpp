#include "views/components/pdf/printed_cell.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "views/components/pdf/long_words.h"
#include "views/components/pdf/printed_text.h"

namespace tavirel {
namespace {

// The text the page sets of a cell's markup once every page's long words
// have their chances: a zero-width space for each <wbr>, other tags gone,
// entities read.
QString page_text(const QString& html) {
    QString text = with_breaks_in_long_words(html);
    text.replace(QStringLiteral("<wbr>"), QString(QChar(0x200B)));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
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
        QString wholes;  // per run, 'w' for a whole one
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
        {"a mark after a number of digits alone",
         PrintedCell()
             .text(QStringLiteral("09121234567"))
             .mark(QStringLiteral("-"))
             .text(QStringLiteral(" 0935")),
         "."},
    };
    for (const Case& c : cases) {
        QString measured, wholes;
        for (const auto& run : c.cell.runs(16)) {
            measured += run.text;
            wholes += run.whole ? QLatin1Char('w') : QLatin1Char('.');
            EXPECT_EQ(run.px, 16);
        }
        EXPECT_EQ(measured.toStdString(), page_text(c.cell.html()).toStdString()) << c.what;
        EXPECT_EQ(wholes.toStdString(), c.wholes.toStdString()) << c.what;
    }
}

// A mark typed between two numbers ends the first one's line: set as
// narrow as the page sets the cell, the field takes two lines, the mark on
// the first, never a line of its own between them.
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

}  // namespace
}  // namespace tavirel
