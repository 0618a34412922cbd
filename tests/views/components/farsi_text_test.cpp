/*
 * Checks the text helpers for Persian display and the soft colour generator. The text part covers
 * digit replacement, stretching words with filler characters and placing isolated runs such as
 * file paths on lines of their own. The colour part covers the conversion to hex and the range of
 * the random results.
 */
#include "views/components/farsi_text.h"

#include <gtest/gtest.h>

#include "views/components/soft_color.h"

namespace tavirel {
namespace {

// The filler expected when neither character nor count is given: five U+0640.
const QString T = QStringLiteral("\u0640\u0640\u0640\u0640\u0640");

TEST(FarsiNumber, ReplacesOnlyAsciiDigits) {
    EXPECT_EQ(to_farsi_number("1403/05/01"), QStringLiteral("۱۴۰۳/۰۵/۰۱"));
    EXPECT_EQ(to_farsi_number(0), QStringLiteral("۰"));
    EXPECT_EQ(to_farsi_number(-12.5), QStringLiteral("-۱۲.۵"));
    // A double keeps its decimal part even when it is zero, while an integer 0 gives a single
    // digit.
    EXPECT_EQ(to_farsi_number(2.0), QStringLiteral("۲.۰"));
    EXPECT_EQ(to_farsi_number(1234567890LL), QStringLiteral("۱۲۳۴۵۶۷۸۹۰"));
    EXPECT_EQ(to_farsi_number(QString()), QString());
    // Persian and Arabic-Indic digits come back unchanged.
    EXPECT_EQ(to_farsi_number(QStringLiteral("۱۲ ٣٤ abc")), QStringLiteral("۱۲ ٣٤ abc"));
}

TEST(StretchFarsiText, StretchesTheFirstForwardJoiningLetterOfEachWord) {
    struct Case {
        QString in, want;
    };
    // The filler goes after the first letter that joins forward and is not the word's last: in
    // "دنیا" the first letter does not join, so the second is stretched. A last letter is used
    // only when no earlier one qualifies. Runs of white space shrink to one space and the ends are
    // trimmed.
    const Case cases[] = {
        {"", ""},
        {" \t\n ", ""},
        {"کتاب", "ک" + T + "تاب"},
        {"دنیا", "دن" + T + "یا"},
        {"آب", "آب" + T},  // the only stretchable letter is the last one
        {"از و", "از و"},  // no letter that joins forward
        {"  کتاب \t\n دنیا  ", "ک" + T + "تاب دن" + T + "یا"},
        {"كيک", "كيک" + T},  // Arabic kaf and yeh are not stretched
        {"كيك", "كيك"},
        {"abc 123", "abc 123"},
    };
    for (const Case& c : cases) EXPECT_EQ(stretch_farsi_text(c.in), c.want) << c.in.toStdString();
}

TEST(StretchFarsiText, CountAndCharacter) {
    // A count of zero or less adds nothing, but the white space is still tidied.
    EXPECT_EQ(stretch_farsi_text("کتاب  دنیا", "\u0640", 0), QStringLiteral("کتاب دنیا"));
    EXPECT_EQ(stretch_farsi_text("کتاب", "\u0640", -3), QStringLiteral("کتاب"));
    // The filler may be longer than one character and is repeated as a whole.
    EXPECT_EQ(stretch_farsi_text("کتاب", "-+", 2), QStringLiteral("ک-+-+تاب"));
}

// Word joiners shown as "+", no-break spaces as "~".
QString shown(QString text) { return text.replace(QChar(0x2060), '+').replace(QChar(0x00A0), '~'); }

TEST(IsolatedRunsOnOwnLines, EachPathStartsALineAndIsHeldWhole) {
    struct Case {
        QString in, want;
    };
    // A run lies between U+2066 and U+2069. Line breaks are added around it, but not at the start
    // or end of the text, and even a following full stop moves to its own line. Inside, spaces
    // become no-break spaces and word joiners after slashes and hyphens stop wrapping there: "/a
    // b-c" is shown as "/+a~b-+c".
    const Case cases[] = {
        {"فایل \u2066/a b-c\u2069 پیدا نشد", "فایل\n\u2066/+a~b-+c\u2069\nپیدا نشد"},
        {"\u2066/a\u2069 نیست", "\u2066/+a\u2069\nنیست"},
        {"باز کردن:  \u2066x\u2069", "باز کردن:\n\u2066x\u2069"},
        {"از \u2066a\u2069 به \u2066b/c\u2069.", "از\n\u2066a\u2069\nبه\n\u2066b/+c\u2069\n."},
        // Nothing comes between letters, nor before a non-joiner or a mark.
        {"\u2066/home/لیست دانش\u200cآموزانِ_701.pdf\u2069",
         "\u2066/+home/+لیست~دانش\u200cآموزانِ_701.pdf\u2069"},
        {"بدون مسیر", "بدون مسیر"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(isolated_runs_on_own_lines(c.in)), c.want) << c.in.toStdString();
}

TEST(SoftColor, HslConversionCutsChannels) {
    // Channels are cut, not rounded: the lower ones come to 0.87 × 255 = 221.85, so 221, or dd.
    // Hue 360 gives the same colour as 0.
    EXPECT_EQ(hsl_to_hex(0, 0.3, 0.9), QStringLiteral("#eddddd"));
    EXPECT_EQ(hsl_to_hex(360, 0.3, 0.9), QStringLiteral("#eddddd"));
    EXPECT_EQ(hsl_to_hex(120, 0.2, 0.85), QStringLiteral("#d1e0d1"));
    EXPECT_EQ(hsl_to_hex(200, 0, 0.5), QStringLiteral("#7f7f7f"));
    EXPECT_EQ(hsl_to_hex(240, 1.0, 0.25), QStringLiteral("#00007f"));
}

TEST(SoftColor, GeneratedColoursAreLightPastels) {
    // The colours are random, so the limits are tested on many samples.
    for (int i = 0; i < 500; ++i) {
        const QString c = generate_soft_color();
        ASSERT_EQ(c.size(), 7) << c.toStdString();
        ASSERT_EQ(c[0], QLatin1Char('#'));
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            // Takes the two hex digits of each channel, starting at positions 1, 3 and 5.
            const int v = c.mid(1 + 2 * k, 2).toInt(&ok, 16);
            ASSERT_TRUE(ok);
            EXPECT_GE(v, 201) << c.toStdString();
            EXPECT_LE(v, 247) << c.toStdString();
        }
        EXPECT_EQ(c, c.toLower());
    }
}

}  // namespace
}  // namespace tavirel
