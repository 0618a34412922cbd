#include "views/teachers/teacher_encodings.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

namespace enc = teacher_encoding;

TEST(TeacherEncodings, ReadersAgreeOnWhatTheWritersStore) {
    // Every written list reads back the same ids in the lenient, trimming,
    // exact and strict styles.
    const std::vector<std::vector<int>> lists = {{}, {3}, {1, 2, 3, 4, 5}, {12, 3, 0}, {100000}};
    for (const auto& ids : lists) {
        const std::string written = enc::join_ids(ids);
        EXPECT_EQ(written.find(' '), std::string::npos);
        EXPECT_EQ(enc::read_ids_lenient(written), ids) << written;
        EXPECT_EQ(enc::read_ids_trimming(written), ids) << written;
        for (int id : ids) EXPECT_TRUE(enc::contains_exact(written, id)) << written;
        // strict: every raw piece is a whole number by itself
        for (const auto& piece : enc::raw_pieces(written)) {
            ASSERT_FALSE(piece.empty()) << written;
            EXPECT_EQ(std::to_string(std::stoi(piece)), piece) << written;
        }
    }
    EXPECT_EQ(enc::join_ids({}), "");
    EXPECT_TRUE(enc::raw_pieces(std::string()).empty());
    EXPECT_TRUE(enc::raw_pieces(std::nullopt).empty());
}

TEST(TeacherEncodings, LenientAndExactReadingsOfUntidyText) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<int> lenient;
        bool exact_5;
    };
    const std::vector<Case> cases = {
        {"3,,x, 5", {3, 5}, false},  // a space before 5 fails the exact test
        {"3,5", {3, 5}, true},           {std::nullopt, {}, false},     {"", {}, false},
        {" 2,3 ,x,7", {2, 3, 7}, false}, {"99999999999,4", {4}, false},  // too long for an id
        {"-1,+2,5", {5}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(enc::read_ids_lenient(c.stored), c.lenient) << c.stored.value_or("<null>");
        EXPECT_EQ(enc::contains_exact(c.stored, 5), c.exact_5) << c.stored.value_or("<null>");
    }
}

TEST(TeacherEncodings, SubjectGroupTextSortsAsText) {
    EXPECT_EQ(enc::subject_group_ids_text({3, 12}), "12,3");
    EXPECT_EQ(enc::subject_group_ids_text({7}), "7");
    EXPECT_EQ(enc::sorted_pieces_text(std::string("3,12")), "12,3");
    EXPECT_EQ(enc::sorted_pieces_text(std::string("12,3")), "12,3");
    EXPECT_EQ(enc::school_day_count(false), 5);
    EXPECT_EQ(enc::school_day_count(true), 6);
}

}  // namespace
}  // namespace tavirel
