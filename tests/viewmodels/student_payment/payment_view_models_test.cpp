/*
 * Checks the fee item and student payment view-models on an empty school database: storing,
 * editing, listing, deleting, the reports, and the grouping of a report by student. Fee items and
 * payments are created through the view-models, while students and a few planted values are
 * written with SQL. Most payment tests follow one order: a student, a fee item, the item's id read
 * back, then the payments that join the two.
 */
#include <gtest/gtest.h>

#include "repositories/student_payment/payment_item_repository.h"
#include "repositories/student_payment/student_payment_repository.h"
#include "support/empty_school_file_test.h"
#include "viewmodels/student_payment/payment_item_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"

namespace tavirel {
namespace {

class PaymentViewModelsTest : public testing::EmptySchoolFileTest {
protected:
    PaymentItemViewModel items{std::make_shared<PaymentItemRepository>()};
    StudentPaymentViewModel payments{std::make_shared<StudentPaymentRepository>()};

    static int add_student(const std::string& name, const std::string& last_name,
                           const std::optional<std::string>& father = "حسن") {
        // The code is put together from both names, so two students with the same names would get
        // the same code; such a pair needs its own insert.
        return insert("INSERT INTO Students (name, last_name, code, fathers_name) VALUES (?, ?, ?, ?)",
                      {name, last_name, name + last_name, father});
    }
    // Finds the id of an item just added, and is meant for tests with a single item. The size
    // check does not stop the function, but at(0) throws on an empty list, so the test still fails
    // cleanly.
    int only_item_id() {
        auto all = items.get_all_payment_items();
        EXPECT_EQ(all.size(), 1u);
        return all.at(0).id.value();
    }
};

TEST_F(PaymentViewModelsTest, FeeItemWithoutDueDateOrDescriptionIsStoredEmptyAndEditingKeepsCreationTime) {
    items.add_payment_item("شهریه", 2'000'000);
    const int id = only_item_id();
    auto stored = items.get_payment_item(id).value();
    EXPECT_EQ(stored.title, "شهریه");
    EXPECT_EQ(stored.amount, 2'000'000);
    EXPECT_FALSE(stored.is_optional);
    EXPECT_EQ(stored.description.value_or(""), "");
    EXPECT_EQ(stored.due_date.value_or(""), "");
    ASSERT_TRUE(stored.created_at);

    // The description is planted to see it cleared, and the old time to see it kept. A time from
    // this same run could equal a newly written one and prove nothing.
    sql("UPDATE PaymentItems SET description = 'قدیمی', created_at = '2020-01-01 00:00:00'");
    items.update_payment_item(id, "شهریه دوم", 1'500'000, "1404/07/01", std::nullopt, true);
    auto edited = items.get_payment_item(id).value();
    EXPECT_EQ(edited.title, "شهریه دوم");
    EXPECT_EQ(edited.amount, 1'500'000);
    EXPECT_EQ(edited.due_date, "1404/07/01");
    EXPECT_TRUE(edited.is_optional);
    EXPECT_EQ(edited.description.value_or(""), "");  // not given, so cleared
    EXPECT_EQ(edited.created_at, "2020-01-01 00:00:00");

    EXPECT_EQ(items.search_payment_items({{"title", "شهریه دوم"}}).size(), 1u);
    // The key names a column, so one that is not known has to throw before it can become part of a
    // query.
    EXPECT_THROW(items.search_payment_items({{"title; DROP TABLE Students", 1}}), std::invalid_argument);
}

TEST_F(PaymentViewModelsTest, PaymentListCarriesTheStudentNameAndAnEmptyNote) {
    const int ali = add_student("علی", "احمدی");
    // Has no payment, so the search for this name further down finds nothing although the student
    // exists.
    add_student("رضا", "رضایی");
    items.add_payment_item("اردو", 300'000);
    const int item = only_item_id();
    payments.add_student_payment(ali, item, 100'000, "1404/08/01", "نقدی");

    auto listed = payments.get_all_student_payments();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].student_name, "علی احمدی");
    // Empty in this list although the payment was added with a text as its last argument.
    EXPECT_EQ(listed[0].note, "");
    EXPECT_EQ(listed[0].paid_amount, 100'000);
    // Part of the last name is enough to match.
    EXPECT_EQ(payments.get_all_student_payments("احمد").size(), 1u);
    EXPECT_EQ(payments.get_all_student_payments("رضا").size(), 0u);

    const int id = listed[0].id.value();
    // Date and note are left out here. An edit replaces the whole payment, so leaving them out
    // clears them and does not keep the old ones.
    payments.update_student_payment(id, ali, item, 120'000);
    auto edited = payments.get_student_payment(id).value();
    EXPECT_EQ(edited.paid_amount, 120'000);
    EXPECT_FALSE(edited.paid_at);  // not given, so stored without a date
    EXPECT_EQ(edited.note.value_or(""), "");
    EXPECT_EQ(payments.search_student_payments({{"student_id", ali}}).size(), 1u);

    payments.delete_student_payment(id);
    EXPECT_TRUE(payments.get_all_student_payments().empty());
}

TEST_F(PaymentViewModelsTest, DeletingAFeeItemRemovesItsPayments) {
    const int ali = add_student("علی", "احمدی");
    items.add_payment_item("اردو", 300'000);
    const int item = only_item_id();
    payments.add_student_payment(ali, item, 100'000);
    payments.add_student_payment(ali, item, 50'000);
    items.delete_payment_item(item);
    EXPECT_TRUE(items.get_all_payment_items().empty());
    // Counted in the table itself, since a listing that joins the item could hide payments left
    // without one.
    EXPECT_EQ(count("StudentPayments"), 0);
}

TEST_F(PaymentViewModelsTest, ReportsAreTheRepositorysOwn) {
    const int ali = add_student("علی", "احمدی");
    items.add_payment_item("اردو", 300'000);
    const int item = only_item_id();
    payments.add_student_payment(ali, item, 100'000, "1404/08/01");
    // No student has this id, and the answer is an empty optional, not an account of zeros.
    EXPECT_FALSE(payments.get_all_by_student(ali + 100));
    auto account = payments.get_all_by_student(ali).value();
    // The fee of 300,000 less the 100,000 paid.
    EXPECT_EQ(account["remaining_amount"], 200'000);
    EXPECT_TRUE(account["has_debt"].get<bool>());
    EXPECT_EQ(payments.get_students_payments_summary().size(), 1u);
    auto per_item = payments.get_by_payment_item(item, 30, 300'000);
    // 30 students times 300,000 each. Both numbers come from the call; the table holds only one
    // student.
    EXPECT_EQ(per_item["total_due"], 9'000'000);
    EXPECT_EQ(per_item["total_paid"], 100'000);
}

TEST_F(PaymentViewModelsTest, GroupingByStudentKeepsFirstSeenOrderAndCopiesTheTotals) {
    const int ali = add_student("علی", "احمدی");
    const int reza = add_student("رضا", "رضایی", "");
    // Same name, last name and father as Ali: one payer for the report.
    const int ali_twin =
        insert("INSERT INTO Students (name, last_name, code, fathers_name) VALUES (?, ?, ?, ?)",
               {"علی", "احمدی", "999", "حسن"});
    items.add_payment_item("اردو", 300'000);
    const int item = only_item_id();
    payments.add_student_payment(ali, item, 100'000, "1404/08/01", "اول");
    payments.add_student_payment(reza, item, 300'000, "1404/08/02");
    payments.add_student_payment(ali, item, 50'000, "1404/08/03");
    payments.add_student_payment(ali_twin, item, 10'000);

    auto report = payments.get_by_payment_item(item, 3, 300'000);
    // The four payments really sum to 460,000, so a total of 1 can only come from copying.
    report["total_paid"] = 1;  // copied as given, never summed again
    auto grouped = payments.group_payments_by_student(report);
    // Four payments from three students make two groups: Ali and his twin share one with three
    // payments, and Reza has the other with one.
    ASSERT_EQ(grouped.grouped.size(), 2u);
    EXPECT_EQ(grouped.grouped[0].name, "علی");
    EXPECT_EQ(grouped.grouped[0].payments.size(), 3u);
    // Comparing the dumped text fixes the order of the keys too, and shows that the student's
    // details are not repeated inside each payment.
    EXPECT_EQ(grouped.grouped[0].payments[0].dump(),
              R"({"paid_amount":100000,"paid_at":"1404/08/01","note":"اول"})");
    EXPECT_EQ(grouped.grouped[1].fathers_name, "");
    EXPECT_EQ(grouped.grouped[1].payments.size(), 1u);
    EXPECT_EQ(grouped.total_paid, 1);
    // 3 students times 300,000, as worked out by the report.
    EXPECT_EQ(grouped.total_due, 900'000);
    EXPECT_EQ(grouped.total_students, 3);
    EXPECT_EQ(grouped.payment_item_amount, 300'000);
}

TEST_F(PaymentViewModelsTest, GroupingAnEmptyOrBrokenReport) {
    // A report with no keys gives no groups and zero totals, not an error.
    auto empty = payments.group_payments_by_student(json::Json::object());
    EXPECT_TRUE(empty.grouped.empty());
    for (const auto& v : {empty.payment_item_amount, empty.total_students, empty.total_paid, empty.total_due})
        EXPECT_EQ(v, 0);
    // The student has no fathers_name key. That name is part of what tells payers apart, so the
    // grouping throws and does not fall back to an empty one.
    auto no_father = json::Json::parse(R"({"payments": [{"paid_amount": 1, "paid_at": null, "note": "",
                                           "student": {"name": "a", "last_name": "b"}}]})");
    EXPECT_ANY_THROW(payments.group_payments_by_student(no_father));
}

}  // namespace
}  // namespace tavirel
