/*
 * Checks the items that students are asked to pay for: storing and updating them, finding them by
 * title or column, and deleting them together with their payments. Items are made by one helper
 * and go in through the repository, while the student and payment of the cascade test come from
 * raw SQL.
 */
#include "repositories/student_payment/payment_item_repository.h"

#include <gtest/gtest.h>

#include "../school_file_fixture.h"

namespace tavirel {
namespace {

class PaymentItemRepositoryTest : public testing::SchoolFileTest {
protected:
    PaymentItemRepository repo;

    // The due date is filled in unless std::nullopt is passed, which makes an item without one.
    static PaymentItem item(const std::string& title, std::int64_t amount, bool optional = false,
                            std::optional<std::string> due = "1404/07/01") {
        PaymentItem p;
        p.title = title;
        p.amount = amount;
        p.is_optional = optional;
        p.due_date = std::move(due);
        return p;
    }
};

TEST_F(PaymentItemRepositoryTest, StoresTheFlagAndTheCreationTime) {
    repo.create(item("Tuition", 2'500'000));
    repo.create(item("کمک به مدرسه", 300'000, true));
    auto all = repo.get_all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[0].is_optional);
    EXPECT_TRUE(all[1].is_optional);
    EXPECT_EQ(all[0].amount, 2'500'000);
    ASSERT_TRUE(all[0].created_at);

    auto changed = all[0];
    changed.title = "شهریه";
    changed.created_at = "2000-01-01 00:00:00";
    changed.id = all[1].id;  // the record's own id plays no part
    // The first item's id is passed while the record carries the second's. The first row must
    // change and the second must stay equal to what was read before.
    repo.update(*all[0].id, changed);
    auto back = repo.get_by_id(*all[0].id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "شهریه");
    // The creation time is set once; the one from 2000 in the record is ignored.
    EXPECT_EQ(back->created_at, all[0].created_at);
    EXPECT_EQ(repo.get_by_id(*all[1].id), all[1]);
    // Updating an id that does not exist must not create the item.
    repo.update(999, changed);
    EXPECT_FALSE(repo.get_by_id(999));
}

TEST_F(PaymentItemRepositoryTest, TitleLookupIsExact) {
    repo.create(item("Tuition", 1));
    // Titles may repeat; the lookup still returns an item, but never for a partial title, another
    // case or an extra space.
    repo.create(item("Tuition", 2));
    EXPECT_TRUE(repo.get_by_name("Tuition"));
    EXPECT_FALSE(repo.get_by_name("Tuit"));
    EXPECT_FALSE(repo.get_by_name("tuition"));
    EXPECT_FALSE(repo.get_by_name("Tuition "));
}

TEST_F(PaymentItemRepositoryTest, SearchByColumns) {
    repo.create(item("a", 1));
    repo.create(item("a", 2, false, std::nullopt));
    repo.create(item("b", 1));
    EXPECT_EQ(repo.search({}), repo.get_all());
    auto hits = repo.search({{"title", "a"}, {"amount", 1}});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].due_date, "1404/07/01");
    // A null value finds nothing, although the second item has no due date.
    EXPECT_TRUE(repo.search({{"due_date", db::Value()}}).empty());
    // Column names are compared with the known ones before anything runs, so the text is refused
    // and all three items remain.
    EXPECT_THROW(repo.search({{"title; DROP TABLE PaymentItems", "a"}}), std::invalid_argument);
    EXPECT_EQ(count("PaymentItems"), 3);
}

TEST_F(PaymentItemRepositoryTest, RequiredColumnsAndCascade) {
    PaymentItem no_amount;
    no_amount.title = "x";
    // The amount has no default: leaving it unset makes the database refuse the item.
    EXPECT_THROW(repo.create(no_amount), db::DatabaseError);
    EXPECT_TRUE(repo.get_all().empty());

    repo.create(item("a", 10));
    int item_id = *repo.get_all()[0].id;
    int s = add_student("علی", "احمدی", "1");
    insert(
        "INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount, paid_at) VALUES (?, ?, 5, "
        "'x')",
        {s, item_id});
    // The payment refers to this item and is deleted with it, without an error about the
    // reference.
    repo.delete_(item_id);
    EXPECT_EQ(count("StudentPayments"), 0);
    repo.delete_(item_id);  // gone already: no error
}

}  // namespace
}  // namespace tavirel
