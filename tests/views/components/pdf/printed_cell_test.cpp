#include "views/components/pdf/printed_cell.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "views/components/pdf/long_words.h"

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

}  // namespace
}  // namespace tavirel
