#include "views/components/pdf/reading_order.h"

#include <gtest/gtest.h>

#include <QString>
#include <random>
#include <set>
#include <vector>

namespace tavirel {
namespace {

QString levels_of(const QString& text, int paragraph = 1, const std::vector<bool>& box = {}) {
    QString out;
    for (const int level :
         box.empty() ? reading_levels(text, paragraph) : reading_levels(text, box, paragraph))
        out += QString::number(level);
    return out;
}

// Each unit's level as the bidirectional algorithm resolves it: numbers
// after Latin letters read as Latin, Arabic-Indic numbers apart from each
// other, neutrals between two runs of one direction as that direction, a
// bracket as a neutral (the page pairs none: «Van (Saint)» ends a
// right-to-left line with «)» on the left), and the units it leaves out as
// what is before them.
TEST(ReadingOrder, EachUnitGetsTheLevelTheAlgorithmGivesIt) {
    struct Case {
        QString text, levels;
        int paragraph = 1;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("222")},
        {QStringLiteral("علی"), QStringLiteral("111")},
        {QStringLiteral("علی abc"), QStringLiteral("1111222")},
        {QStringLiteral("abc 123"), QStringLiteral("2222222")},
        {QStringLiteral("کد 123"), QStringLiteral("111222")},
        {QStringLiteral("کد ١٢٣٤ ٥٦٧٨"), QStringLiteral("111222212222")},
        {QStringLiteral("Dr. Ngozi O'Hara-Kelly."), QStringLiteral("22222222222222222222221")},
        {QStringLiteral("علی (abc)"), QStringLiteral("111112221")},
        {QStringLiteral("abc (علی)"), QStringLiteral("222111111")},
        {QStringLiteral("Van (Saint)"), QStringLiteral("22222222221")},
        {QStringLiteral("علی (abc) def"), QStringLiteral("1111122222222")},
        {QStringLiteral("ab\u200Bcd"), QStringLiteral("22222")},
        {QStringLiteral("١٢٣٤\u200B٥٦٧٨"), QStringLiteral("222222222")},
        {QStringLiteral("12-34"), QStringLiteral("22222")},
        {QStringLiteral("Tel\u00A0-\u00A009121234567"), QStringLiteral("22222222222222222")},
        {QStringLiteral("٠٩١٢ - ٠٩٣٥"), QStringLiteral("22221112222")},
        {QStringLiteral("Exupéry"), QStringLiteral("2222222")},
        {QStringLiteral("1403@gmail.com"), QStringLiteral("22221222222222")},
        {QStringLiteral("kermani1403@gmail.com"), QStringLiteral("222222222222222222222")},
        {QStringLiteral("\u200Cعلی"), QStringLiteral("1111")},
        {QStringLiteral("بَ"), QStringLiteral("11")},
        {QStringLiteral("abc علی"), QStringLiteral("0000111"), 0},
        {QStringLiteral("علی 12"), QStringLiteral("111122"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels_of(c.text, c.paragraph).toStdString(), c.levels.toStdString())
            << c.text.toStdString();
}

// A box stands as a neutral: between two Latin words it reads as theirs,
// at a line's end as the paragraph.
TEST(ReadingOrder, ABoxReadsAsANeutral) {
    EXPECT_EQ(levels_of(QStringLiteral("ab\uFFFCcd")).toStdString(), "22222");
    EXPECT_EQ(levels_of(QStringLiteral("ab\uFFFC")).toStdString(), "221");
    EXPECT_EQ(levels_of(QStringLiteral("abX"), 1, {false, false, true}).toStdString(), "221");
    // As the page counts a line, a number after a box reads as if the
    // paragraph began there, not as the Latin letters before the box: it
    // counts «Tel [block] - ۲۹۷۵» parted beside the number. As it prints,
    // the number reads as the letters.
    const std::vector<bool> box = {false, false, false, true, false, false, false};
    QString counted;
    for (const int level : reading_levels(QStringLiteral("ab X 12"), box, 1, true))
        counted += QString::number(level);
    EXPECT_EQ(counted.toStdString(), "2211122");
    EXPECT_EQ(levels_of(QStringLiteral("ab X 12"), 1, box).toStdString(), "2222222");
    EXPECT_EQ(levels_of(QStringLiteral("ab  12")).toStdString(), "222222");
}

// Two kinds of text read at one level as a line is counted, which the
// measure takes without reading them: one with nothing read left to right
// or as a number, boxes or none, all from the right; and digits grouped
// by commas between them, with the marks the measure puts in after a
// digit or a comma, outside a box. Over texts drawn with a fixed seed.
TEST(ReadingOrder, TextsOfOneDirectionReadAtOneLevel) {
    std::mt19937 draw(20270102);
    const auto pick = [&](const QString& from) {
        return from[static_cast<qsizetype>(draw() % static_cast<unsigned>(from.size()))];
    };
    const QString from_the_right = QStringLiteral(
        "ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیءآأؤئةۀ ،؛؟.!()«»-+%#/:\u00A0\u200C\u200B\uFEFF\u2028\u064E\u0651");
    for (int t = 0; t < 300; ++t) {
        QString text;
        std::vector<bool> box;
        for (int k = 1 + static_cast<int>(draw() % 30); k > 0; --k) {
            text += pick(from_the_right);
            box.push_back(draw() % 5 == 0);
        }
        const std::vector<int> levels = reading_levels(text, box, 1, true);
        EXPECT_EQ(std::set<int>(levels.begin(), levels.end()), std::set<int>{1}) << text.toStdString();
    }
    for (int t = 0; t < 300; ++t) {
        QString text = pick(QStringLiteral("0123456789"));
        for (int k = static_cast<int>(draw() % 15); k > 0; --k) {
            if (draw() % 4 == 0) text += QLatin1Char(',');
            if (draw() % 4 == 0) text += pick(QStringLiteral("\u200B\uFEFF"));
            text += pick(QStringLiteral("0123456789"));
        }
        const std::vector<int> levels =
            reading_levels(text, std::vector<bool>(static_cast<std::size_t>(text.size())), 1, true);
        EXPECT_EQ(std::set<int>(levels.begin(), levels.end()).size(), 1u) << text.toStdString();
    }
}

TEST(ReadingOrder, ALetterReadsLeftToRightByItsOwnDirection) {
    for (const QChar c : QStringLiteral("aZéßøΩж"))
        EXPECT_TRUE(left_to_right_letter(c)) << QString(c).toStdString();
    for (const QChar c : QStringLiteral("عی۱١1.-‌"))
        EXPECT_FALSE(left_to_right_letter(c)) << QString(c).toStdString();
}

}  // namespace
}  // namespace tavirel
