/*
 * Checks small helpers that turn loose input into display text, flags or sizes: Persian grade
 * names, 0 or 1 from mixed values, text cut by code points, and a font size chosen by column
 * count. The longer tests walk a table of inputs and expected results through one free function.
 * No state passes from one case to the next, so a row can be added or moved alone; the streamed
 * input or index tells which row failed.
 */
#include <gtest/gtest.h>

#include "utils/bool_utils.h"
#include "utils/detect_best_font_size_for_table_by_cols.h"
#include "utils/grade_utils.h"
#include "utils/to_str_and_limit.h"
#include "utils/unicode_text.h"

namespace tavirel {
namespace {

// Names exist for grades up to 12; 13 and 0 come back as their own digits instead of failing.
TEST(GradeNames, NumbersAndLists) {
    EXPECT_EQ(grade_number_to_name(1), "اول");
    EXPECT_EQ(grade_number_to_name(11), "یازدهم");
    EXPECT_EQ(grade_number_to_name(12), "دوازدهم");
    EXPECT_EQ(grade_number_to_name(13), "13");
    EXPECT_EQ(grade_number_to_name(0), "0");

    // An absent or empty list gives a dash, but a lone blank gives an empty string. Order and
    // repeats are kept, and a part that is no plain number is dropped: " 3 ,x,4" gives grades 3
    // and 4. Just the ASCII comma separates, so "10،11" is one unusable part.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {std::nullopt, "—"},
        {"", "—"},
        {" ", ""},
        {"10,11,12", "دهم، یازدهم، دوازدهم"},
        {"12,10", "دوازدهم، دهم"},
        {"1,1", "اول، اول"},
        {"07", "هفتم"},
        {" 3 ,x,4", "سوم، چهارم"},
        {"13", "13"},
        {"0", "0"},
        {"10،11", ""},
        {"۱۰", "دهم"},
        {"١٢", "دوازدهم"},
        {"1,,2", "اول، دوم"},
        {"-1,+2,1.5", ""},
        {"\U0001D7D9\U0001D7D8", "دهم"},   // decimal digits of another script
        {"\u00B9\u00B2", "\u00B9\u00B2"},  // superscripts: digits, but no number; the input back
        {"1,\u00B2", "1,\u00B2"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(translate_applicable_grades(in), out) << in.value_or("<none>");
}

// Numbers count by being nonzero, strings by a short list of words: the number 2 gives 1, the
// string "2" gives 0. A row holding one value is judged by that value, while a list holding false
// still gives 1.
TEST(ToIntBool, EveryKindOfFlag) {
    const std::vector<std::pair<LooseValue, int>> cases = {
        {true, 1},
        {false, 0},
        {2, 1},
        {-1, 1},
        {0, 0},
        {" On ", 1},
        {"TRUE", 1},
        {"yes", 1},
        {"1", 1},
        {"2", 0},
        {"1.0", 0},
        {"no", 0},
        {"", 0},
        {LooseValue::row({"yes"}), 1},
        {LooseValue::row({false}), 0},
        {LooseValue::row({1, 2}), 1},
        {LooseValue::row({}), 0},
        {LooseValue::list({false}), 1},
        {std::nullopt, 0},
        {0.0, 0},
        {0.5, 1},
        {std::optional<int>(), 0},
        {std::optional<int>(1), 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(to_int_bool(cases[i].first), cases[i].second) << i;
}

TEST(ToStrAndLimit, CutsByCodePoints) {
    const std::string name12 = "محمدرضا کریم";  // 12 code points
    // Eleven letters of two bytes and one space make 23 bytes, so a cut by bytes would show at
    // limit 12.
    ASSERT_EQ(name12.size(), 23u);
    EXPECT_EQ(to_str_and_limit(std::nullopt, 12), "");
    EXPECT_EQ(to_str_and_limit(name12, 12), name12);
    EXPECT_EQ(to_str_and_limit(name12 + "ی", 12), name12 + "...");
    EXPECT_EQ(to_str_and_limit("abcde", 4), "abcd...");
    // The dots appear at limit 4 but not at 3 or below, where the text is simply cut.
    EXPECT_EQ(to_str_and_limit("abcde", 3), "abc");
    EXPECT_EQ(to_str_and_limit("abcde", 0), "");
    EXPECT_EQ(to_str_and_limit(123, 2), "12");
    // The zero-width non-joiner takes one of the three places.
    EXPECT_EQ(to_str_and_limit("سه\u200cشنبه", 3), "سه\u200c");
}

// Counted as code points: a cut never leaves half a surrogate pair, and a
// text that is short enough comes back untouched.
TEST(FirstCodePoints, CutsWholeCodePoints) {
    const QString lone = QString(QChar(0xD83D)) + QStringLiteral("ab");  // an unpaired surrogate
    // The emoji is two UTF-16 units but one code point: "ab😀c" has five units, yet fits a limit of
    // 4.
    const std::vector<std::tuple<QString, qsizetype, QString>> cases = {
        {QStringLiteral("ab😀c"), 3, QStringLiteral("ab😀")},
        {QStringLiteral("ab😀c"), 2, QStringLiteral("ab")},
        {QStringLiteral("سه\u200cشنبه"), 3, QStringLiteral("سه\u200c")},
        {QStringLiteral("ab😀c"), 4, QStringLiteral("ab😀c")},
        {lone, 3, lone},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const auto& [in, n, out] : cases)
        EXPECT_EQ(text::first_code_points(in, n), out) << in.toStdString() << " " << n;
}

// Up to six columns get 14; from there the size drops by one for every two columns, so 9 and 10
// give 12, and it stays at 7 from 19 on.
TEST(FontSizeByColumns, TableOfSizes) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 14},  {5, 14},  {6, 14}, {7, 13}, {8, 13}, {9, 12}, {10, 12}, {11, 11}, {12, 11},
        {13, 10}, {14, 10}, {15, 9}, {16, 9}, {17, 8}, {18, 8}, {19, 7},  {20, 7},  {100, 7},
    };
    for (auto [cols, size] : cases)
        EXPECT_EQ(detect_best_font_size_for_table_by_col_count(cols), size) << cols;
}

}  // namespace
}  // namespace tavirel
