/*
 * Pins down how comma-separated id texts are read, leniently or strictly, and how ids and names
 * are written for the log.
 */
#include "logic/scheduler/common/id_lists.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavirel::scheduler::v1 {
namespace {

TEST(IdLists, LenientReadingTrimsAndSkipsWhatIsNoNumber) {
    EXPECT_EQ(id_lists::lenient(std::string("3, 12,,x,7 ")), (std::vector<int>{3, 12, 7}));
    EXPECT_EQ(id_lists::lenient(std::string("")), std::vector<int>{});
    EXPECT_EQ(id_lists::lenient(std::nullopt), std::vector<int>{});
    // A sign or a decimal point drops the whole item, while duplicates stay.
    EXPECT_EQ(id_lists::lenient(std::string("-3,+4,2.5,5,5")), (std::vector<int>{5, 5}));
    // Persian and Arabic-Indic digits read by their values.
    EXPECT_EQ(id_lists::lenient(std::string("۱۲,٣")), (std::vector<int>{12, 3}));
}

TEST(IdLists, StrictReadingRefusesAnEmptyItem) {
    EXPECT_EQ(id_lists::strict(std::string("1, 3 ,5")), (std::vector<int>{1, 3, 5}));
    // The trailing comma leaves an empty last item, which lenient reading would skip.
    EXPECT_THROW(id_lists::strict(std::string("1,3,")), std::invalid_argument);
    EXPECT_THROW(id_lists::strict(std::string("1,x")), std::invalid_argument);
}

TEST(IdLists, TrimmedDigitPiecesKeepTheirText) {
    // The leading zero of "07" survives because the pieces stay text.
    EXPECT_EQ(id_lists::trimmed_digit_pieces(std::string(" 07, 8,a")), (std::vector<std::string>{"07", "8"}));
}

TEST(IdLists, LogForms) {
    EXPECT_EQ(id_lists::ids_text({3, 12}), "[3, 12]");
    EXPECT_EQ(id_lists::ids_text({}), "[]");
    Teacher a;
    a.first_name = "علی";
    a.last_name = "رضایی";
    Teacher b;
    b.first_name = "Pat";
    b.last_name = "O'Neil";
    // A name containing an apostrophe is put in double quotes, the others in single quotes.
    EXPECT_EQ(id_lists::names_text({a, b}), "['علی رضایی', \"Pat O'Neil\"]");
    EXPECT_EQ(id_lists::names_text({}), "[]");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
