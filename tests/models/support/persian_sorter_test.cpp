#include "models/support/persian_sorter.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

struct Person {
    std::optional<std::string> last_name;
    int tag = 0;
};

std::vector<int> tags(const std::vector<Person>& people) {
    std::vector<int> out;
    for (const auto& p : people) out.push_back(p.tag);
    return out;
}

TEST(PersianSorter, SortKeyRanksEveryCodePoint) {
    EXPECT_EQ(PersianSorter::sort_key("اآبی"), (std::vector<int>{1, 2, 3, 33}));
    // Arabic kaf and yeh, ZWNJ, space, digits and Latin letters all rank 100.
    EXPECT_EQ(PersianSorter::sort_key("كي\u200c 1a"), (std::vector<int>(6, 100)));
    EXPECT_EQ(PersianSorter::sort_key("ک\u06cc"), (std::vector<int>{26, 33}));
    EXPECT_TRUE(PersianSorter::sort_key("").empty());
    EXPECT_TRUE(PersianSorter::sort_key(std::optional<std::string>()).empty());
    EXPECT_EQ(PersianSorter::PERSIAN_ALPHABET.size(), 33u);
}

TEST(PersianSorter, PairsInOrder) {
    // Each pair: the first sorts strictly before the second.
    const std::pair<std::string, std::string> cases[] = {
        {"احمدی", "آقایی"},         // plain alef before alef with madda
        {"علی", "علیرضا"},          // a key that begins another comes first
        {"علیرضایی", "علی رضایی"},  // the space ranks after every letter
        {"کریمی", "كريمی"},         // Arabic kaf ranks after every letter
        {"", "ا"},                  // empty leads
        {"ی", "1"},                 // digits after letters
        {"پ", "ت"},
        {"ژ", "س"},
        {"گ", "ل"},
        {"و", "ه"},
    };
    for (const auto& [first, second] : cases) {
        std::vector<Person> in{{second, 2}, {first, 1}};
        EXPECT_EQ(tags(PersianSorter::sort(in, &Person::last_name)), (std::vector<int>{1, 2}))
            << first << " / " << second;
        EXPECT_EQ(tags(PersianSorter::sort(in, &Person::last_name, true)), (std::vector<int>{2, 1}))
            << first << " / " << second;
    }
}

TEST(PersianSorter, StableBothWaysAndLeavesInputAlone) {
    const std::vector<Person> in{{"Smith", 1}, {"رضایی", 2}, {std::nullopt, 3}, {"Jones", 4}, {"", 5}};
    // Latin names of one length have equal keys and keep their order; absent and empty are equal too.
    EXPECT_EQ(tags(PersianSorter::sort(in, &Person::last_name)), (std::vector<int>{3, 5, 2, 1, 4}));
    EXPECT_EQ(tags(PersianSorter::sort(in, &Person::last_name, true)), (std::vector<int>{1, 4, 2, 3, 5}));
    EXPECT_EQ(tags(in), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(PersianSorter::sort(std::vector<Person>{}, &Person::last_name).empty());
}

}  // namespace
}  // namespace tavirel
