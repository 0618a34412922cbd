#include "views/components/pdf/long_words.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "support/long_runs.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {
namespace {

TEST(LongWords, OnlyRunsLongerThanALineGetBreakChances) {
    const QString w30(30, QLatin1Char('W'));
    const QString face = QString::fromUcs4(U"\U0001F600");
    const auto m = [](int n) { return QString(n, QChar(0x0645)); };
    const QString zwnj(QChar(0x200C)), alef(QChar(0x0627)), waw(QChar(0x0648)), reh(QChar(0x0631)),
        lam(QChar(0x0644)), yeh(QChar(0x06CC)), kaf(QChar(0x06A9));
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
        // A chance where the letters part unseen draws nothing different
        // where the line goes on.
        {"after a non-joiner", "<td>" + m(10) + zwnj + m(25) + "</td>",
         "<td>" + m(10) + zwnj + "<wbr>" + m(25) + "</td>"},
        {"the last such place within the 30", "<td>" + m(5) + alef + m(10) + zwnj + m(20) + "</td>",
         "<td>" + m(5) + alef + m(10) + zwnj + "<wbr>" + m(20) + "</td>"},
        {"a non-joiner written as an entity", m(10) + "&zwnj;" + m(25), m(10) + "&zwnj;<wbr>" + m(25)},
        {"not after «ر», nor after an alef before «ل»: at the 30th", m(10) + reh + m(10) + alef + lam + m(15),
         m(10) + reh + m(10) + alef + lam + m(7) + "<wbr>" + m(8)},
        {"nor after a non-joiner the font kerns across: «ر‌»", m(10) + reh + zwnj + m(25),
         m(10) + reh + zwnj + m(18) + "<wbr>" + m(7)},
        {"«ی‌ک»", m(10) + yeh + zwnj + kaf + m(24), m(10) + yeh + zwnj + kaf + m(17) + "<wbr>" + m(7)},
        {"the count starts afresh at the chance", m(20) + waw + m(40),
         m(20) + waw + "<wbr>" + m(30) + "<wbr>" + m(10)},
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

// The page's chances and the measure's, over generated texts of letters
// that join and letters that do not, non-joiners, marks, digits, Latin,
// characters the page writes as entities, letters beyond the basic plane,
// blanks and chances, with tags between their pieces: each where the rule
// puts it, the page's where the measure's are, and a page with no run
// longer than the count as it was.
TEST(LongWords, AChanceStandsWhereTheRunsLettersPartUnseen) {
    // Letters that join both ways, that join nothing after them, then the
    // rest.
    const QString joining = QStringLiteral("بتسشمنهیکگلقعغفحج"), parting = QStringLiteral("اآوؤأإ"),
                  kerned = QStringLiteral("رزژدذ"), other = QStringLiteral("\u200c\u064eaZ7۳&<\"'-");
    const QString tags[] = {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<span></span>"),
                            QStringLiteral("<wbr>")};
    std::mt19937 random(1405);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int t = 0; t < 1500; ++t) {
        QStringList pieces;
        QString page, measured;
        for (int p = below(3) + 1; p > 0; --p) {
            QString piece;
            for (int k = below(t % 2 ? 140 : 70); k > 0; --k) {
                const int kind = below(100);
                if (kind < 50)
                    piece += joining[below(static_cast<int>(joining.size()))];
                else if (kind < 60)
                    piece += parting[below(static_cast<int>(parting.size()))];
                else if (kind < 68)
                    piece += kerned[below(static_cast<int>(kerned.size()))];
                else if (kind < 90)
                    piece += other[below(static_cast<int>(other.size()))];
                else if (kind < 94)
                    piece += QString::fromUcs4(U"\U0001F600");
                else if (kind < 96)
                    piece += QChar(0x00A0);
                else if (kind < 98)
                    piece += QLatin1Char(' ');
                else
                    piece += QChar(zero_width_space);
            }
            pieces << piece;
            EXPECT_EQ(long_word_breaks(piece), testing::chances_by_rule(piece)) << piece.toStdString();
            // The page writes a non-joiner as it is or as an entity.
            QString escaped = escape_html(piece);
            if (t % 3 == 0) escaped.replace(QChar(0x200C), QStringLiteral("&zwnj;"));
            const QString tag = tags[below(4)];
            page += escaped + tag;
            measured += with_chances_in_long_words(piece) + tag;
        }
        const QString broken = with_breaks_in_long_words(page);
        // It adds its chances, and nothing else.
        EXPECT_EQ(QString(broken).remove(QStringLiteral("<wbr>")).toStdString(),
                  QString(page).remove(QStringLiteral("<wbr>")).toStdString());
        QString read = broken;
        read.replace(QStringLiteral("<wbr>"), QString(QChar(zero_width_space)))
            .replace(QStringLiteral("&zwnj;"), QString(QChar(0x200C)))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#x27;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QString expected =
            QString(measured).replace(QStringLiteral("<wbr>"), QString(QChar(zero_width_space)));
        for (const QString& tag : tags)
            if (tag != QLatin1String("<wbr>")) {
                read.remove(tag);
                expected.remove(tag);
            }
        EXPECT_EQ(read.toStdString(), expected.toStdString()) << pieces.join('|').toStdString();
    }
}

}  // namespace
}  // namespace tavirel
