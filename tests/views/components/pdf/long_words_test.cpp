#include "views/components/pdf/long_words.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

TEST(LongWords, OnlyRunsLongerThanALineGetBreakChances) {
    const QString w30(30, QLatin1Char('W'));
    const QString face = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* what;
        QString html, expected;
    };
    const Case cases[] = {
        {"words and numbers", "<td>محمود ۰۹۱۲۳۴۵۶۷۸۹</td>", "<td>محمود ۰۹۱۲۳۴۵۶۷۸۹</td>"},
        {"exactly a line", "<td>" + w30 + "</td>", "<td>" + w30 + "</td>"},
        {"a long run", "<td>" + w30 + w30 + "WW</td>", "<td>" + w30 + "<wbr>" + w30 + "<wbr>WW</td>"},
        {"spaces and tags end a run", "<p>" + w30 + " " + w30 + "<b>" + w30 + "</b></p>",
         "<p>" + w30 + " " + w30 + "<b>" + w30 + "</b></p>"},
        {"so does a chance written as a zero-width space", "<td>" + w30 + QChar(0x200B) + w30 + "</td>",
         "<td>" + w30 + QChar(0x200B) + w30 + "</td>"},
        {"attributes", "<img src='data:image/png;base64," + w30 + w30 + "'>",
         "<img src='data:image/png;base64," + w30 + w30 + "'>"},
        {"styles, scripts, titles, comments",
         "<head><title>" + w30 + "W</title><STYLE type='x'>a{b:" + w30 + "}</STYLE><script>" + w30 +
             "W</script><!-- <td>" + w30 + "W --></head>",
         "<head><title>" + w30 + "W</title><STYLE type='x'>a{b:" + w30 + "}</STYLE><script>" + w30 +
             "W</script><!-- <td>" + w30 + "W --></head>"},
        {"an entity is one character", QString("&amp;").repeated(31),
         QString("&amp;").repeated(30) + "<wbr>&amp;"},
        {"a letter beyond the basic plane stays whole", QString(29, QLatin1Char('W')) + face + face,
         QString(29, QLatin1Char('W')) + face + "<wbr>" + face},
        {"a tag left open", "<td>" + w30 + "<b", "<td>" + w30 + "<b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with_breaks_in_long_words(c.html).toStdString(), c.expected.toStdString()) << c.what;
}

// What the measure takes of a text is what the page sets of it escaped:
// the same chances in the same places, the texts that get none as they
// are.
TEST(LongWords, TheMeasuresChancesAreThePages) {
    const QString w30(30, QLatin1Char('W')), m31(31, QChar(0x0645));
    const QString face = QString::fromUcs4(U"\U0001F600");
    const QString texts[] = {
        QString(),
        QStringLiteral("محمود ۰۹۱۲۳۴۵۶۷۸۹"),
        w30,
        w30 + QLatin1Char('W'),
        w30 + w30 + w30 + QStringLiteral("WW"),
        w30 + QStringLiteral(" ") + m31 + QStringLiteral("\t") + m31 + m31,
        w30 + QChar(0x200B) + w30 + QLatin1Char('W'),
        QString(29, QLatin1Char('W')) + face + face + face,
        QStringLiteral("<a href=\"x\">") + w30 + QStringLiteral("&amp;'\""),
        QString(40, QChar(0x06F1)) + QChar(0x00A0) + QString(40, QLatin1Char('x')),
    };
    for (const QString& text : texts) {
        QString page = with_breaks_in_long_words(text.toHtmlEscaped());
        page.replace(QStringLiteral("<wbr>"), QString(QChar(0x200B)));
        page.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        page.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        page.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        page.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        EXPECT_EQ(with_chances_in_long_words(text).toStdString(), page.toStdString()) << text.toStdString();
    }
}

}  // namespace
}  // namespace tavirel
