/*
 * Checks payments and the JSON reports built from them: the account of one student, the payers of
 * one item and the grid of all students against all items. Items are inserted directly, and
 * payments are made through the repository. Reports list items that nobody has paid yet, so most
 * expected sizes count more than the stored payments. Totals are compared with sums worked out by
 * hand, and some go beyond 32 bits.
 */
#include "repositories/student_payment/student_payment_repository.h"

#include <gtest/gtest.h>

#include "../school_file_fixture.h"

namespace tavirel {
namespace {

class StudentPaymentRepositoryTest : public testing::SchoolFileTest {
protected:
    StudentPaymentRepository repo;

    // Without a due date the column is null, and the flag is written as 1 or 0.
    static int add_item(const std::string& title, std::int64_t amount, bool optional = false,
                        std::optional<std::string> due = std::nullopt) {
        return insert("INSERT INTO PaymentItems (title, amount, due_date, is_optional) VALUES (?, ?, ?, ?)",
                      {title, amount, due, optional ? 1 : 0});
    }

    // Adds a payment each time it is called, so two calls for one student and item stand for
    // payment in parts.
    void pay(int student, int item, std::int64_t amount, const std::string& note = "") {
        StudentPayment p;
        p.student_id = student;
        p.payment_item_id = item;
        p.paid_amount = amount;
        p.paid_at = "1404/08/01";
        p.note = note;
        repo.create(p);
    }
};

TEST_F(StudentPaymentRepositoryTest, AccountTotals) {
    struct Item {
        std::int64_t amount;
        bool optional;
    };
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::pair<int, std::int64_t>> payments;  // item index, amount
        std::int64_t total_due, total_paid, remaining;
        bool has_debt;
    };
    // The remaining amount is total due minus total paid over all items, and there is debt when it
    // is above zero. In "overpaid one item, owes another" the extra 200 on the first item lowers
    // the 400 owed on the second to 200. Overpaying alone gives a negative amount, 1,000 - 1,500 =
    // -500, and no debt.
    const Case cases[] = {
        {"no items", {}, {}, 0, 0, 0, false},
        {"unpaid", {{1'500'000, false}}, {}, 1'500'000, 0, 1'500'000, true},
        {"paid in two parts",
         {{1'500'000, false}},
         {{0, 1'000'000}, {0, 500'000}},
         1'500'000,
         1'500'000,
         0,
         false},
        {"part paid", {{1'500'000, false}}, {{0, 1'499'999}}, 1'500'000, 1'499'999, 1, true},
        {"overpaid", {{1'000, false}}, {{0, 1'500}}, 1'000, 1'500, -500, false},
        {"overpaid one item, owes another",
         {{1'000, false}, {400, false}},
         {{0, 1'200}},
         1'400,
         1'200,
         200,
         true},
        {"optional unpaid", {{200'000, true}, {1'000, false}}, {{1, 1'000}}, 201'000, 1'000, 200'000, true},
        {"optional only, unpaid", {{200'000, true}}, {}, 200'000, 0, 200'000, true},
        {"optional part paid", {{200, true}}, {{0, 100}}, 200, 100, 100, true},
        {"free item", {{0, false}}, {}, 0, 0, 0, false},
        {"beyond 32 bits",
         {{3'000'000'000LL, false}, {2'000'000'000LL, false}},
         {{0, 1}},
         5'000'000'000LL,
         1,
         4'999'999'999LL,
         true},
    };
    for (const auto& c : cases) {
        // An account covers every item in the table, so items of the previous case would be added
        // to this one's totals. The students stay, each with the case name as code.
        insert("DELETE FROM PaymentItems");
        int s = add_student("علی", "احمدی", c.name);
        std::vector<int> ids;
        for (const auto& it : c.items) ids.push_back(add_item("item", it.amount, it.optional));
        // Each payment names its item by position in the case, which is turned into the id the
        // item just received.
        for (auto [i, amount] : c.payments) pay(s, ids[static_cast<std::size_t>(i)], amount);
        auto account = repo.get_all_by_student(s);
        ASSERT_TRUE(account) << c.name;
        EXPECT_EQ((*account)["total_due"], c.total_due) << c.name;
        EXPECT_EQ((*account)["total_paid"], c.total_paid) << c.name;
        EXPECT_EQ((*account)["remaining_amount"], c.remaining) << c.name;
        EXPECT_EQ((*account)["has_debt"], c.has_debt) << c.name;
        // The summary has one entry per item, however many payments it got.
        EXPECT_EQ((*account)["summary"].size(), c.items.size()) << c.name;
    }
}

// An optional item counts like any other: unpaid, it alone is a debt.
TEST_F(StudentPaymentRepositoryTest, UnpaidOptionalItemIsOwed) {
    int s = add_student("علی", "احمدی", "1");
    int contribution = add_item("کمک مردمی", 500'000, true);
    auto account = *repo.get_all_by_student(s);
    EXPECT_EQ(account["total_due"], 500'000);
    EXPECT_EQ(account["remaining_amount"], 500'000);
    EXPECT_EQ(account["has_debt"], true);
    // The item is still listed, with its amount.
    EXPECT_EQ(account["summary"][std::to_string(contribution)]["due_amount"], 500'000);
    // The item also has an entry among the payments, though nothing was paid for it.
    EXPECT_EQ(account["payments"][0]["payment_item"]["is_optional"], true);
}

TEST_F(StudentPaymentRepositoryTest, AccountListsEveryItemByDueDate) {
    int s = add_student("علی", "احمدی", "1", "7A");
    int other = add_student("رضا", "رضایی", "2");
    int late = add_item("دوم", 200, false, "1404/09/01");
    int early = add_item("اول", 100, false, "1404/07/01");
    // An item without a due date is listed before all dated ones.
    int undated = add_item("بی تاریخ", 50);
    pay(s, late, 120, "قسط");
    pay(s, late, 80);
    // A payment by someone else for an item of this account. It must not count here, so the item
    // still shows 0 paid.
    pay(other, early, 100);

    auto account = *repo.get_all_by_student(s);
    std::vector<std::string> keys;
    // The order of the keys is part of the check, so the reports have to keep the order in which
    // keys were added.
    for (const auto& [k, v] : account.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"payments", "summary", "total_due", "total_paid",
                                              "remaining_amount", "has_debt", "student"}));
    const auto& payments = account["payments"];
    ASSERT_EQ(payments.size(), 4u);  // undated, early (unpaid), late twice
    EXPECT_EQ(payments[0]["payment_item"]["id"], undated);
    EXPECT_EQ(payments[1]["payment_item"]["id"], early);
    EXPECT_EQ(payments[1]["payment"]["paid_amount"], 0);
    EXPECT_TRUE(payments[1]["payment"]["id"].is_null());
    EXPECT_TRUE(payments[1]["payment"]["paid_at"].is_null());
    EXPECT_EQ(payments[2]["payment_item"]["id"], late);
    EXPECT_EQ(payments[3]["payment_item"]["id"], late);
    EXPECT_EQ(payments[0]["student"]["classroom_name"], "7A");
    EXPECT_EQ(payments[0]["student"].size(), 10u);

    std::vector<std::string> order;
    for (const auto& [k, v] : account["summary"].items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{std::to_string(undated), std::to_string(early),
                                               std::to_string(late)}));
    // The two payments of 120 and 80 are separate in the list but added up in the summary.
    EXPECT_EQ(account["summary"][std::to_string(late)],
              json::Json::parse(R"({"title": "دوم", "due_amount": 200, "total_paid": 200})"));
    // 50 + 100 + 200 are due and 120 + 80 are paid, which leaves 150 and therefore a debt.
    EXPECT_EQ(account["total_due"], 350);
    EXPECT_EQ(account["total_paid"], 200);
    EXPECT_EQ(account["has_debt"], true);

    // An unknown student gives no account at all, not one filled with zeros.
    EXPECT_FALSE(repo.get_all_by_student(4242));
}

TEST_F(StudentPaymentRepositoryTest, PayersOfOneItem) {
    int a = add_student("علی", "احمدی", "1");
    int b = add_student("رضا", "رضایی", "2");
    int item = add_item("شهریه", 1'000'000);
    int untouched = add_item("اردو", 50'000);
    pay(a, item, 600'000);
    pay(a, item, 400'000);
    pay(b, item, 250'000);

    // The number of students and the amount come from the caller: 40 times 1,000,000 gives
    // 40,000,000 due, though only two students are stored. The paid total is 600,000 + 400,000 +
    // 250,000.
    auto r = repo.get_by_payment_item(item, 40, 1'000'000);
    EXPECT_EQ(r["payments"].size(), 3u);
    EXPECT_EQ(r["total_paid"], 1'250'000);
    EXPECT_EQ(r["total_due"], 40'000'000);
    EXPECT_EQ(r["payments"][0]["student"]["id"], a);
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"payments", "payment_item_amount", "total_students",
                                              "total_paid", "total_due"}));

    // Without those two arguments the total due is 0, even though the item has an amount.
    EXPECT_EQ(repo.get_by_payment_item(item)["total_due"], 0);
    auto none = repo.get_by_payment_item(untouched, 3'000, 2'000'000);
    EXPECT_TRUE(none["payments"].empty());
    EXPECT_EQ(none["total_paid"], 0);
    // 3,000 times 2,000,000 is more than 32 bits can hold, so the product has to be taken in 64
    // bits.
    EXPECT_EQ(none["total_due"], 6'000'000'000LL);
}

TEST_F(StudentPaymentRepositoryTest, GridOfEveryStudentAndItem) {
    int b = add_student("بهرام", "کریمی", "1");
    int a = add_student("آرش", "کریمی", "2");
    int c = add_student("زهرا", "احمدی", "3");
    EXPECT_TRUE(repo.get_students_payments_summary().empty());  // no items: nothing to show

    int second = add_item("دوم", 200, false, "1404/09/01");
    int first = add_item("اول", 100, true, "1404/07/01");
    pay(b, second, 150);
    pay(b, second, 50);
    pay(a, first, 100);

    auto grid = repo.get_students_payments_summary();
    std::vector<int> order;
    for (const auto& e : grid) order.push_back(e["student"]["id"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{c, a, b}));  // last name, then name, in plain text order
    // This student has paid nothing and still gets one entry for each of the two items.
    EXPECT_EQ(grid[0]["payments"].size(), 2u);
    EXPECT_EQ(grid[0]["total_paid"], 0);
    EXPECT_EQ(grid[2]["payments"].size(), 3u);
    EXPECT_EQ(grid[2]["total_paid"], 200);
    // Within a student, items are ordered by due date, so the one inserted second comes first. The
    // grid's ids are called item_id and payment_id, where the account uses id for both.
    EXPECT_EQ(grid[2]["payments"][0]["payment_item"]["item_id"], first);
    EXPECT_EQ(grid[2]["payments"][0]["payment"]["paid_amount"], 0);
    EXPECT_TRUE(grid[2]["payments"][0]["payment"]["payment_id"].is_null());
    EXPECT_EQ(grid[1]["payments"][0]["payment_item"]["is_optional"], true);
    // Comparing the whole object also fixes which fields the grid shows, and that a missing class
    // appears as null.
    EXPECT_EQ(grid[1]["student"], json::Json::parse(R"({"id": )" + std::to_string(a) +
                                                    R"(, "name": "آرش", "last_name": "کریمی", "code": "2",)"
                                                    R"( "classroom_name": null})"));
}

TEST_F(StudentPaymentRepositoryTest, PaymentListAndNameSearch) {
    int a = add_student("علی", "احمدی", "1");
    int b = add_student("رضا", "رضایی", "2");
    int item = add_item("شهریه", 100);
    pay(a, item, 10, "یادداشت");
    pay(b, item, 20);

    struct Case {
        std::string text;
        std::size_t hits;
    };
    // The text may occur anywhere in the first or last name and follows LIKE: "%" fits both
    // payments, and in "ر_ا" the underscore stands for the middle letter of "رضا". An empty text
    // lists everything.
    const Case cases[] = {{"", 2}, {"احمد", 1}, {"رضا", 1}, {"ی", 2}, {"x", 0}, {"%", 2}, {"ر_ا", 1}};
    for (const auto& c : cases) EXPECT_EQ(repo.get_all(c.text).size(), c.hits) << c.text;
    auto all = repo.get_all();
    EXPECT_EQ(all[0].note, "");  // the listing does not read the note
    EXPECT_EQ(all[0].paid_amount, 10);
}

TEST_F(StudentPaymentRepositoryTest, RecordOperations) {
    int a = add_student("علی", "احمدی", "1");
    int item = add_item("شهریه", 100);
    pay(a, item, 10);
    pay(a, item, 20);
    EXPECT_EQ(repo.search({{"student_id", a}, {"payment_item_id", item}}).size(), 2u);
    EXPECT_EQ(repo.search({}).size(), 2u);
    // The amount is a column of the items, not of the payments, so it is refused here.
    EXPECT_THROW(repo.search({{"amount", 1}}), std::invalid_argument);
    // Two payments fit; the lookup returns one of them, and the test does not depend on which.
    auto one = repo.get_by_student_and_item(a, item);
    ASSERT_TRUE(one);
    EXPECT_FALSE(repo.get_by_student_and_item(a, item + 1));

    auto changed = *one;
    changed.paid_amount = 99;
    changed.note = std::nullopt;
    repo.update(*one->id, changed);
    auto back = repo.get_by_id(*one->id);
    EXPECT_EQ(back->paid_amount, 99);
    // An unset note is written as null by update(); the old text is not kept.
    EXPECT_FALSE(back->note);
    repo.delete_(*one->id);
    EXPECT_FALSE(repo.get_by_id(*one->id));

    StudentPayment bad = changed;
    // No item has this id, so the database refuses the payment.
    bad.payment_item_id = 4242;
    EXPECT_THROW(repo.create(bad), db::DatabaseError);
    // The second payment of this student is still stored, and it has to disappear with the
    // student.
    insert("DELETE FROM Students WHERE id = ?", {a});
    EXPECT_TRUE(repo.search({}).empty());
}

}  // namespace
}  // namespace tavirel
