#include "views/components/pdf/word_breaks.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

QString shown(QString text) { return text.replace(QChar(0x200B), QLatin1Char('|')); }

// "|" marks where a word may go on to a further line.
TEST(WordBreaks, NamesBreakAtTheSeamsOfTheirParts) {
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"joined letters throughout", "مصطفی حسینعلی", "مصطفی حسینعلی"},
        {"a part stays whole where its letters part", "سیدغلامحسین عبدالحسین", "سیدغلامحسین عبدالحسین"},
        {"after a non-joiner", "سیدحسینی‌میرعبدالوهاب‌نژاد",
         "سیدحسینی‌|میرعبدالوهاب‌|نژاد"},
        {"a part of one letter goes with its shorter neighbour", "ی‌حسین‌محمد‌ی",
         "ی‌حسین‌|محمد‌ی"},
        {"marks stay on their letter", "مُحَمَّدرِضا", "مُحَمَّدرِضا"},
        {"blanks break anyway", "میرسیدعبدالله‌زاده  طباطبایی",
         "میرسیدعبدالله‌|زاده  طباطبایی"},
        {"other scripts and digits get none", "O'Brien-Smith ۰۹۱۲۳۴۵۶۷۸۹ 1403-1404",
         "O'Brien-Smith ۰۹۱۲۳۴۵۶۷۸۹ 1403-1404"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text))).toStdString(), c.expected) << c.what;
}

// A part no line holds goes on first where the parts its reader sees in it
// meet, as the import's name splitter knows them, between two joined
// letters too; only a piece still too long breaks where its letters part,
// at least three letters on each side, and before an alef of its own
// rather than after. The page had broken them inside a part where its
// letters part («…زادهفر» / «اهانی…», «غلا» / «محسین…»), which reads as
// other words.
TEST(WordBreaks, APartTooLongForAnyLineGoesOnWhereItsPartsMeet) {
    const auto too_long = [](QStringView part) { return part.size() > 10; };
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"a family name of places", "محمدعلیزادهفراهانیاراکیتفرشی", "محمدعلی|زاده|فراهانی|اراکی|تفرشی"},
        {"a given name and endings", "عبدالرحیمپورگرمساریایوانکیان", "عبدالرحیم|پور|گرمساری|ایوانکیان"},
        {"given names", "غلامحسینعبدالرضامحمدعلیاصغری", "غلامحسین|عبدالرضا|محمدعلی|اصغری"},
        {"a beginning and an ending stay on their part", "سیدحسینیمیرعبدالوهابنژاد",
         "سیدحسینی|میر|عبدالوهاب|نژاد"},
        {"a given-name beginning", "ابوالحسنپورشیرازی", "ابوالحسن|پور|شیرازی"},
        {"only the part too long", "سیدحسینی‌میرعبدالوهابنژاد",
         "سیدحسینی‌|میر|عبدالوهاب|نژاد"},
        {"a piece no line holds breaks where its letters part", "اعتمادالسلطنهزادهکرمانی",
         "اعتما|دالسلطنه|زاده|کرمانی"},
        {"no known part: where its letters part", "شریعتمداریلنگرودکلا", "شریعتمد|اریلنگر|ودکلا"},
        {"after an alef its letter joins", "غلامعلیمحمدحسینی", "غلامعلی|محمدحسینی"},
        {"Arabic letter forms and marks", "غُلامحسينمُحمدعليزاده", "غُلامحسين|مُحمدعلي|زاده"},
        {"parts a line holds stay whole", "حسینعلی‌زاده", "حسینعلی‌|زاده"},
        {"typed with its non-joiners", "محمدعلی‌زاده‌فراهانی‌اراکی",
         "محمدعلی‌|زاده‌|فراهانی‌|اراکی"},
        {"a Latin name", "MohammadaliZadehFarahaniAraki", "MohammadaliZadehFarahaniAraki"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text), too_long)).toStdString(), c.expected)
            << c.what;
}

// A part longer than the page lets a word run without a chance (30
// letters) breaks where its letters part, as one no line holds: the page
// would break it after its 30th letter, between two joined letters
// («…اصفهان» / «ی»). Its parts' seams stay as they are.
TEST(WordBreaks, APartLongerThanThePageLetsAWordRunBreaksInside) {
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"31 letters", "سیدحسینیمیرعبدالوهابنژاداصفهانی", "سیدحسینی|میر|عبدالوهاب|نژاد|اصفهانی"},
        {"30 letters", "سیدحسینیمیرعبدالوهابنژاداصفهان", "سیدحسینیمیرعبدالوهابنژاداصفهان"},
        {"a compound of 33 letters, its parts shorter",
         "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی",
         "اعتمادالسلطنه‌|حسینقلی‌|زاده‌|کرمانی"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text))).toStdString(), c.expected) << c.what;
}

// On a page a word that fits the narrowest line of its column keeps no
// chance. One that does not is an inline block, which goes on to a further
// line whole where a line holds it.
TEST(WordBreaks, ThePageGetsTheChancesOfWordsTooLongForALine) {
    const QString block = QStringLiteral("<span style=\"display: inline-block\">");
    // A line of this column holds five characters; no line a part of more
    // than twelve.
    const auto fits = [](QStringView part) { return part.size() <= 5; };
    const auto too_long = [](QStringView part) { return part.size() > 12; };
    struct Case {
        const char* what;
        QString text, expected;
    };
    const Case cases[] = {
        {"words a line holds", "علی رضا", "علی رضا"},
        {"escaped", "علی <رضایی> & 'O'", "علی &lt;رضایی&gt; &amp; &#x27;O&#x27;"},
        {"parts stay whole", "قربانی‌مقدم", block + "قربانی‌<wbr>مقدم</span>"},
        {"escaped in a block", "<حسین‌زاده>", block + "&lt;حسین‌<wbr>زاده&gt;</span>"},
        {"a part too long goes on where its parts meet", "سیدحسینیمیرعبدالوهابنژاد",
         block + "سیدحسینی<wbr>میر<wbr>عبدالوهاب<wbr>نژاد</span>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell_with_break_chances(c.text, fits, too_long).html().toStdString(),
                  c.expected.toStdString())
            << c.what;
    // A word longer than the page lets a word run gets its chances, though
    // it fits: else a line could end at the page's own chance in it.
    EXPECT_EQ(
        cell_with_break_chances(
            QStringLiteral("علی اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی"),
            [](QStringView) { return true; })
            .html()
            .toStdString(),
        ("علی " + block +
         "اعتمادالسلطنه‌<wbr>حسینقلی‌<wbr>زاده‌<wbr>کرمانی</span>")
            .toStdString());
    // Without a width, every seam.
    EXPECT_EQ(cell_with_break_chances(QStringLiteral("حسین‌زاده")).html().toStdString(),
              (block + "حسین‌<wbr>زاده</span>").toStdString());
}

// A name's cell keeps every chance its words may take, however wide its
// column: each word that has one is an inline block, which the page parts
// only where a line cannot hold it whole. Three names or more typed as
// one part go on where they meet; a part of two («حسینعلی», «خیرآبادی»)
// is one name to its reader and stays whole. Given its chances only where
// no line of its column held the word, a name made its column as wide as
// the whole word, which then held it, and a long note lost the room.
TEST(WordBreaks, ANameCellKeepsItsChancesWhateverTheWidth) {
    const QString block = QStringLiteral("<span style=\"display: inline-block\">");
    struct Case {
        const char* what;
        QString text, expected;
    };
    const Case cases[] = {
        {"words without chances", "علی رضا", "علی رضا"},
        {"escaped", "علی <رضایی> & 'O'", "علی &lt;رضایی&gt; &amp; &#x27;O&#x27;"},
        {"a compound of two parts", "قربانی‌مقدم", block + "قربانی‌<wbr>مقدم</span>"},
        {"escaped in a block", "<حسین‌زاده>", block + "&lt;حسین‌<wbr>زاده&gt;</span>"},
        {"four parts typed together", "محمدحسین شریعتمداریخراسانیمشهدینژاد",
         "محمدحسین " + block + "شریعتمداری<wbr>خراسانی<wbr>مشهدی<wbr>نژاد</span>"},
        {"two parts typed together stay whole", "حسینعلی حسین‌زاده‌خیرآبادی",
         "حسینعلی " + block + "حسین‌<wbr>زاده‌<wbr>خیرآبادی</span>"},
        {"three parts typed together", "حسینعلیزاده", block + "حسین<wbr>علی<wbr>زاده</span>"},
        {"an ending after an ending", "موسوینسبزادهکرمانی",
         block + "موسوی<wbr>نسب<wbr>زاده<wbr>کرمانی</span>"},
        {"a family name that holds an ending", "رضاخواهرزادهتهرانی",
         block + "رضا<wbr>خواهرزاده<wbr>تهرانی</span>"},
        {"an ending's letters inside a name", "میرلوحینجفآبادی", "میرلوحینجفآبادی"},
        {"longer than the page lets a word run",
         "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی",
         block +
             "اعتمادالسلطنه‌<wbr>حسینقلی‌<wbr>زاده‌<wbr>کرمانی</span>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_cell(c.text).html().toStdString(), c.expected.toStdString()) << c.what;
}

}  // namespace
}  // namespace tavirel
