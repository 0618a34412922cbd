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

// A narrowed cell takes break chances only in the stretches wider than its
// cap, and only where they read whole: a name at its seams, or where its
// letters part when typed without them; a run of digits between the
// numbers it holds, else in even parts; a number at its blanks. Its
// letters stay as they were, and what is measured of it is what its page
// sets. `chances` shows each chance as «|».
TEST(PrintedCell, ANarrowedCellBreaksOnlyItsWideStretches) {
    PrintedText text;
    const auto shown = [](QString page) { return page.replace(QChar(0x200B), QLatin1Char('|')); };
    struct Case {
        const char* what;
        PrintedCell cell;
        double cap;
        QString chances;  // the page's text with «|» at each chance; empty: only checked
    };
    const Case cases[] = {
        {"a compound name",
         PrintedCell(QStringLiteral("شریعتمداری‌خراسانی‌مشهدی‌نژاد")), 100,
         QStringLiteral("شریعتمداری‌|خراسانی‌|مشهدی‌|نژاد")},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedCell narrowed = c.cell.narrowed(c.cap, text, 16);
        const QString page = page_text(narrowed.html());
        QString measured;
        for (const auto& run : narrowed.runs(16)) measured += run.text;
        EXPECT_EQ(measured.toStdString(), page.toStdString());
        EXPECT_EQ(QString(page).remove(QChar(0x200B)).toStdString(),
                  page_text(c.cell.html()).remove(QChar(0x200B)).toStdString());
        if (!c.chances.isEmpty()) {
            EXPECT_EQ(shown(page).toStdString(), shown(c.chances).toStdString());
        }
        // Each stretch is within the cap, or has no place to part.
        EXPECT_LE(text.widest_unbroken(narrowed.runs(16)), c.cap + 1);
    }
    EXPECT_TRUE(PrintedCell()
                    .text(QStringLiteral("بیمارستان‌امام‌خمینی‌دانشگاه"),
                          QStringLiteral("#dc3545"))
                    .narrowed(90, text, 16)
                    .html()
                    .startsWith(QStringLiteral("<span style=\"display: inline-block; color: #dc3545\">")));
}

}  // namespace
}  // namespace tavirel
