#include "views/components/pdf/word_breaks.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

// "|" marks where a word may go on to a further line.
QString shown(QString text) { return text.replace(QChar(0x200B), QLatin1Char('|')); }

TEST(WordBreaks, WordsBreakOnlyWhereTheirLettersPart) {
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"joined letters throughout", "مصطفی حسینعلی", "مصطفی حسینعلی"},
        {"after letters that never join the next", "سیدغلامحسین", "سید|غلا|محسین"},
        {"after a non-joiner", "حسین‌زاده", "حسین‌|زا|ده"},
        {"a lone last letter stays with its word", "قربانی‌مقدم", "قر|با|نی‌|مقدم"},
        {"nor does a lone first or middle one stand alone", "آرش خسرو جزء", "آرش خسرو جزء"},
        {"a lone letter goes with the shorter neighbour",
         "سیدحسینی‌میرعبدالوهاب‌نژاد",
         "سید|حسینی‌|میر|عبد|الو|هاب‌|نژ|اد"},
        {"with the one before when they are even", "میرسیدعبدالله‌زاده",
         "میر|سید|عبدا|لله‌|زا|ده"},
        {"marks stay on their letter", "مُحَمَّدرِضا", "مُحَمَّد|رِضا"},
        {"blanks break anyway", "غلامرضا  رضایی", "غلا|مر|ضا  رضا|یی"},
        {"other scripts and digits get none", "O'Brien-Smith ۰۹۱۲۳۴۵۶۷۸۹ 1403-1404",
         "O'Brien-Smith ۰۹۱۲۳۴۵۶۷۸۹ 1403-1404"},
        {"nor across a sign between letters", "دا-دا د.د", "دا-دا د.د"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text))).toStdString(), c.expected) << c.what;
}

// On a page a word that fits the narrowest line of its column keeps no
// chance. One that does not is an inline block, which goes on to a further
// line whole where a line holds it; it keeps its chances after its
// non-joiners, and those inside a part between them where the part does
// not fit either.
TEST(WordBreaks, ThePageGetsTheChancesOfWordsTooLongForALine) {
    const QString block = QStringLiteral("<span style=\"display: inline-block\">");
    // A line of this column holds five characters.
    const auto fits = [](QStringView part) { return part.size() <= 5; };
    struct Case {
        const char* what;
        QString text, expected;
    };
    const Case cases[] = {
        {"words a line holds", "علی رضا", "علی رضا"},
        {"escaped, in a block", "علی <رضایی> & 'O'",
         "علی " + block + "&lt;رضا<wbr>یی&gt;</span> &amp; &#x27;O&#x27;"},
        {"parts a line holds stay whole", "حسین‌زاده", block + "حسین‌<wbr>زاده</span>"},
        {"parts too long for a line break inside", "قربانی‌مقدم",
         block + "قر<wbr>با<wbr>نی‌<wbr>مقدم</span>"},
        {"parts without chances of their own", "حسینعلی‌محمدی",
         block + "حسینعلی‌<wbr>محمدی</span>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escaped_with_break_chances(c.text, fits).toStdString(), c.expected.toStdString()) << c.what;
    // Without a width, every chance.
    EXPECT_EQ(escaped_with_break_chances(QStringLiteral("حسین‌زاده")).toStdString(),
              (block + "حسین‌<wbr>زا<wbr>ده</span>").toStdString());
}

}  // namespace
}  // namespace tavirel
