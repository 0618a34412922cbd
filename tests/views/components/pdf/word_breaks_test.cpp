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

// A part no line holds breaks where its letters part, at least three
// letters on each side, and before an alef of its own rather than after.
TEST(WordBreaks, APartTooLongForAnyLineBreaksInside) {
    const auto too_long = [](QStringView part) { return part.size() > 15; };
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"typed without its non-joiners", "سیدحسینیمیرعبدالوهابنژاد", "سید|حسینیمیر|عبد|الو|هابنژاد"},
        {"only the part too long", "سیدحسینی‌میرعبدالوهابنژاد",
         "سیدحسینی‌|میر|عبد|الو|هابنژاد"},
        {"parts a line holds stay whole", "میرسیدعبدالله‌زاده",
         "میرسیدعبدالله‌|زاده"},
        {"after an alef its letter joins", "غلامعلیمحمدحسینی", "غلا|معلیمحمد|حسینی"},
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
        {"31 letters", "سیدحسینیمیرعبدالوهابنژاداصفهانی", "سید|حسینیمیر|عبد|الو|هابنژ|اداصفهانی"},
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
        {"a part too long breaks inside", "سیدحسینیمیرعبدالوهابنژاد",
         block + "سید<wbr>حسینیمیر<wbr>عبد<wbr>الو<wbr>هابنژاد</span>"},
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

}  // namespace
}  // namespace tavirel
