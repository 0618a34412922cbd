/*
 * Checks the reading and writing of id lists stored as comma-separated text. The same text can be
 * read leniently with ids, strictly with strict_ids, or by exact pieces with has_piece, and the
 * tests fix where these readings agree and where they part. They also show that text written by
 * IdList::of reads back the same in all three. An absent or empty text is blank, and the caller of
 * includes chooses whether blank means no id or every id.
 */
#include "models/support/id_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavirel {
namespace {

using Blank = IdList::Blank;

// One stored text through every reading.
TEST(IdList, ReadingsOfStoredTexts) {
    struct Case {
        std::optional<std::string> stored;
        bool blank;
        std::vector<int> ids;                    // lenient
        std::size_t pieces;                      // untrimmed pieces
        bool five_if_blank_is_none;              // includes(5, no_id)
        bool five_if_blank_is_every;             // includes(5, every_id)
        bool five_as_exact_piece;                // has_piece(5)
        std::optional<std::vector<int>> strict;  // absent: throws
    };
    // The lenient reading skips signed numbers while the strict one accepts them: "+5,-2" gives
    // nothing in one and 5, -2 in the other. An empty piece is skipped by the lenient reading and
    // makes the strict one throw. 2147483648 is one more than a 32-bit int holds, so it is skipped
    // or refused and never wrapped.
    const std::vector<Case> cases = {
        {std::nullopt, true, {}, 0, false, true, false, std::vector<int>{}},
        {"", true, {}, 0, false, true, false, std::vector<int>{}},
        // A text of blanks is not blank: it names no day, whatever the reading.
        {"  ", false, {}, 1, false, false, false, std::nullopt},
        // "0" is the stored form of "present on no day".
        {"0", false, {0}, 1, false, false, false, std::vector<int>{0}},
        {"5", false, {5}, 1, true, true, true, std::vector<int>{5}},
        {" 5 ", false, {5}, 1, true, true, false, std::vector<int>{5}},
        {"5,5,2", false, {5, 5, 2}, 3, true, true, true, std::vector<int>{5, 5, 2}},
        {"۵,۱۲", false, {5, 12}, 2, true, true, false, std::vector<int>{5, 12}},
        {"1,,5", false, {1, 5}, 3, true, true, true, std::nullopt},
        {"1,5,", false, {1, 5}, 3, true, true, true, std::nullopt},
        {"x,5a,-5", false, {}, 3, false, false, false, std::nullopt},
        {"+5,-2", false, {}, 2, false, false, false, std::vector<int>{5, -2}},
        {"2147483648,5", false, {5}, 2, true, true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const IdList list(c.stored);
        const std::string label = c.stored.value_or("<null>");
        EXPECT_EQ(list.blank(), c.blank) << label;
        EXPECT_EQ(list.ids(), c.ids) << label;
        EXPECT_EQ(list.pieces().size(), c.pieces) << label;
        EXPECT_EQ(list.includes(5, Blank::no_id), c.five_if_blank_is_none) << label;
        // The choice matters only for a blank text; for all the others both calls give the same
        // answer.
        EXPECT_EQ(list.includes(5, Blank::every_id), c.five_if_blank_is_every) << label;
        // The exact test compares text and not numbers, so " 5 " and "۵" fail it although both
        // read as the id 5.
        EXPECT_EQ(list.has_piece(5), c.five_as_exact_piece) << label;
        if (c.strict)
            EXPECT_EQ(list.strict_ids(), *c.strict) << label;
        else
            EXPECT_THROW(list.strict_ids(), std::invalid_argument) << label;
    }
}

TEST(IdList, LenientReadingTrimsAndSkipsWhatIsNoNumber) {
    EXPECT_EQ(IdList(std::string("3, 12,,x,7 ")).ids(), (std::vector<int>{3, 12, 7}));
    EXPECT_EQ(IdList(std::string("")).ids(), std::vector<int>{});
    EXPECT_EQ(IdList(std::nullopt).ids(), std::vector<int>{});
    // Signs and fractions are not plain digits, so these pieces are dropped; the repeated 5 is
    // kept, and only id_set removes duplicates.
    EXPECT_EQ(IdList(std::string("-3,+4,2.5,5,5")).ids(), (std::vector<int>{5, 5}));
    // Persian and Arabic-Indic digits read by their values.
    EXPECT_EQ(IdList(std::string("۱۲,٣")).ids(), (std::vector<int>{12, 3}));
    EXPECT_EQ(IdList(std::string("5,3,5")).id_set(), (std::set<int>{3, 5}));
}

TEST(IdList, StrictReadingRefusesAnEmptyItem) {
    // Blanks around a number are allowed even in the strict reading.
    EXPECT_EQ(IdList(std::string("1, 3 ,5")).strict_ids(), (std::vector<int>{1, 3, 5}));
    EXPECT_THROW(IdList(std::string("1,3,")).strict_ids(), std::invalid_argument);
    EXPECT_THROW(IdList(std::string("1,x")).strict_ids(), std::invalid_argument);
}

TEST(IdList, TrimmedDigitPiecesKeepTheirText) {
    // The pieces are trimmed but not converted, because a number would lose the leading zero of
    // "07".
    EXPECT_EQ(IdList(std::string(" 07, 8,a")).digit_pieces(), (std::vector<std::string>{"07", "8"}));
}

TEST(IdList, ReadersAgreeOnWhatTheWritersStore) {
    // Every written list reads back the same ids in the lenient, exact and
    // strict styles.
    const std::vector<std::vector<int>> lists = {{}, {3}, {1, 2, 3, 4, 5}, {12, 3, 0}, {100000}};
    for (const auto& ids : lists) {
        const std::string written = IdList::of(ids).text();
        // A space after a comma would make has_piece miss the id, so the writer puts none in.
        EXPECT_EQ(written.find(' '), std::string::npos);
        EXPECT_EQ(IdList(written).ids(), ids) << written;
        EXPECT_EQ(IdList(written).strict_ids(), ids) << written;
        for (int id : ids) EXPECT_TRUE(IdList(written).has_piece(id)) << written;
        for (const auto& piece : IdList(written).pieces()) {
            ASSERT_FALSE(piece.empty()) << written;
            // Turning the piece into a number and back must give the same text, which rules out
            // leading zeros and plus signs.
            EXPECT_EQ(std::to_string(std::stoi(piece)), piece) << written;
        }
    }
    // An empty list is written as empty text, which reads back as blank. It is therefore not the
    // same as "0", which is a list holding the id 0.
    EXPECT_EQ(IdList::of({}).text(), "");
    EXPECT_TRUE(IdList(std::string()).pieces().empty());
    EXPECT_TRUE(IdList(std::nullopt).pieces().empty());
    // Pieces are joined as they are, without trimming, so the blank before the 4 stays.
    EXPECT_EQ(IdList::of_pieces({"3", " 4"}).text(), "3, 4");
}

TEST(IdList, LenientAndExactReadingsOfUntidyText) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<int> lenient;
        bool exact_5;
    };
    // "3,,x, 5" contains 5 for the lenient reading but not for the exact one. In "-1,+2,5" the
    // signed pieces are skipped and 5 still passes both.
    const std::vector<Case> cases = {
        {"3,,x, 5", {3, 5}, false},  // a space before 5 fails the exact test
        {"3,5", {3, 5}, true},           {std::nullopt, {}, false},     {"", {}, false},
        {" 2,3 ,x,7", {2, 3, 7}, false}, {"99999999999,4", {4}, false},  // too long for an id
        {"-1,+2,5", {5}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdList(c.stored).ids(), c.lenient) << c.stored.value_or("<null>");
        EXPECT_EQ(IdList(c.stored).has_piece(5), c.exact_5) << c.stored.value_or("<null>");
    }
}

TEST(IdList, SubjectGroupTextSortsAsText) {
    // Text order compares character by character, so "12" comes before "3".
    EXPECT_EQ(IdList::sorted_as_text({3, 12}).text(), "12,3");
    EXPECT_EQ(IdList::sorted_as_text({7}).text(), "7");
    // Both orders of the same ids end in the same text, so a group can be looked up by comparing
    // texts.
    EXPECT_EQ(IdList(std::string("3,12")).sorted_pieces().text(), "12,3");
    EXPECT_EQ(IdList(std::string("12,3")).sorted_pieces().text(), "12,3");
}

// Outer blanks, one sign and Persian digits are accepted. Empty text, a trailing letter or a
// second sign gives no value instead of an exception.
TEST(IdList, WholeNumbers) {
    EXPECT_EQ(whole_number(" -7 "), -7);
    EXPECT_EQ(whole_number("+4"), 4);
    EXPECT_EQ(whole_number("۳"), 3);
    EXPECT_EQ(whole_number(""), std::nullopt);
    EXPECT_EQ(whole_number("4x"), std::nullopt);
    EXPECT_EQ(whole_number("--4"), std::nullopt);
}

}  // namespace
}  // namespace tavirel
