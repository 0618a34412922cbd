#include "views/components/pdf/long_words.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <random>

#include "support/long_runs.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"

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
        // A planned box's lines end where its plan ends them, its own
        // elements and all; only the attribute's name opens one.
        {"a planned box", "<span style='a' data-planned>" + w30 + "W<b>" + w30 + "W</b></span>" + w30 + "W",
         "<span style='a' data-planned>" + w30 + "W<b>" + w30 + "W</b></span>" + w30 + "<wbr>W"},
        {"a cell that is a planned box", "<td style='a' data-planned>" + w30 + "W</td><td>" + w30 + "W</td>",
         "<td style='a' data-planned>" + w30 + "W</td><td>" + w30 + "<wbr>W</td>"},
        {"the attribute's letters in a value or a text open none",
         "<span title=\"data-planned\">" + w30 + "W</span>" + w30 + "W data-planned <i data-planned>" + w30 +
             "W</i>",
         "<span title=\"data-planned\">" + w30 + "<wbr>W</span>" + w30 +
             "<wbr>W data-planned <i data-planned>" + w30 + "W</i>"},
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

// A cell holding a planned name's one line and nothing else is that box;
// any other content stands in a plain cell.
TEST(LongWords, ACellOfOneLinesBoxIsThatBox) {
    const QString line = planned_line_box();
    const QString cell = QStringLiteral("<td style=\"white-space: nowrap\" data-planned>");
    struct Case {
        const char* what;
        QString content, expected;
    };
    const Case cases[] = {
        {"one line", line + "علی رضایی</span>", cell + "علی رضایی</td>"},
        {"two lines", line + "علی</span> " + line + "رضایی</span>",
         "<td>" + line + "علی</span> " + line + "رضایی</span></td>"},
        {"a line with a chance in it", line + "علی<wbr>رضایی</span>",
         "<td>" + line + "علی<wbr>رضایی</span></td>"},
        {"text after the line", line + "علی</span>رضایی", "<td>" + line + "علی</span>رضایی</td>"},
        {"text before it", "علی" + line + "رضایی</span>", "<td>علی" + line + "رضایی</span></td>"},
        {"plain text", "علی رضایی", "<td>علی رضایی</td>"},
        {"nothing", "", "<td></td>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planned_cell(c.content).toStdString(), c.expected.toStdString()) << c.what;
    EXPECT_TRUE(line.startsWith(QStringLiteral("<span style=\"white-space: nowrap\" data-planned>")));
}

// Where the letters beside a place part unseen in the shipped face: after
// a letter that joins nothing after it, or a non-joiner, where the face
// sets the two as it sets each alone, in the forms they take there. The
// face kerns «د» and «ذ» with «ک» and «گ» only; «ا» with «ع» and «غ» where
// they stand alone; «آ» where it stands alone itself, with «ا آ ک گ ل»,
// with «ع غ» alone and «ت ث ق» beginning a word; «ر ز ژ» with most
// letters, with «ج چ ح خ ع غ ی» only where they begin a word and with «ب
// پ» only where they stand alone; «و» with none; and an alef before «ل»
// may begin «الله».
TEST(LongWords, LettersPartUnseenWhereTheShippedFaceSetsThemAsEachAlone) {
    struct Case {
        const char* text;
        int at;
        bool unseen;
    };
    const Case cases[] = {
        // «د», «ذ» with all but «ک», «گ».
        {"محمدحسین", 4, true},
        {"سیدعلی", 3, true},
        {"لذعت", 2, true},
        {"محمدکاظم", 4, false},
        {"ذگ", 1, false},
        // «آ», «ا».
        {"آا", 1, false},
        {"آل", 1, false},
        {"آلبالو", 1, false},
        {"اع", 1, false},
        {"مصطفاعظیم", 5, true},
        // «ر», «و».
        {"رج", 1, true},
        {"امیرجعفری", 4, false},
        {"ربابه", 1, true},
        {"رب", 1, false},
        {"خسرولطفی", 4, true},
        {"ول", 1, true},
        // An alef before «ل».
        {"ال", 1, false},
        {"عبداللهی", 4, false},
        // After a non-joiner: «ی» ending a word kerns with «ک».
        {"می‌کند", 3, false},
        {"ی‌ک", 2, true},
        {"آ‌غ", 2, false},
        {"نامه‌ها", 5, true},
        {"ر‌م", 2, false},
        // What is no Arabic letter, a letter outside the table, a mark,
        // two joined letters.
        {"ی‌Z", 2, true},
        {"a‌ب", 2, true},
        {"aب", 1, false},
        {"دٹ", 1, false},
        {"ب‌ٹ", 2, false},
        {"دَح", 2, false},
        {"بح", 1, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(parts_unseen(text, c.at), c.unseen) << c.text << " at " << c.at;
    }
}

// The faces' own pairs: for every two letters of the Persian and Arabic
// letters a text holds, in each of the forms they take beside a place, with
// and without a non-joiner between them, the letters part unseen exactly
// where the face sets the pair, shaped, as far as it sets each alone (and
// the one before joins nothing after it, and is not an alef before «ل»):
// in the shipped face and in the one the desk cards print in.
TEST(LongWords, LettersPartUnseenExactlyWhereTheFaceAddsThemUp) {
    const QString letters = QStringLiteral("ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىيپچژکگۀی");
    const QString joiner = QStringLiteral("ب"), non_joiner = QStringLiteral("‌");
    struct Face {
        const char* what;
        QFont font;
        const LetterFace& face;
    };
    QFont card(QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma")
                                                                  : QStringLiteral("sans-serif"));
    const Face faces[] = {{"shipped", load_vazirmatn_font_from_file(), LetterFace::shipped()},
                          {"desk cards", card, PrintedText::face_of({QStringLiteral("Tahoma")})}};
    for (const Face& f : faces) {
        QFont font = f.font;
        font.setPixelSize(2048);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont raw = QRawFont::fromFont(font);
        const auto advance = [&](const QString& text) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1e6);
            layout.endLayout();
            return line.horizontalAdvance();
        };
        int unseen = 0, seen = 0;
        for (const QChar before : letters)
            for (const QChar after : letters)
                for (int form = 0; form < 8; ++form) {
                    const bool across = form & 4, final = form & 2, initial = form & 1;
                    const QString left = (final ? joiner : QString()) + before +
                                         (across ? non_joiner : QString()),
                                  right = after + (initial ? joiner : QString());
                    const QChar::JoiningType joins = before.joiningType();
                    const bool expected =
                        (across || (joins != QChar::Joining_Dual && joins != QChar::Joining_Causing)) &&
                        (across || before != QChar(0x0627) || after != QChar(0x0644)) &&
                        raw.supportsCharacter(before) && raw.supportsCharacter(after) &&
                        advance(left + right) == advance(left) + advance(right);
                    EXPECT_EQ(parts_unseen(left + right, left.size(), f.face), expected)
                        << f.what << ": " << (left + "|" + right).toStdString();
                    (expected ? unseen : seen) += !across && !final && !initial;
                }
        // The face was read: of the pairs alone, many part unseen and
        // many, joined or kerned, do not.
        EXPECT_GT(unseen, 200) << f.what;
        EXPECT_GT(seen, 900) << f.what;
    }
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
