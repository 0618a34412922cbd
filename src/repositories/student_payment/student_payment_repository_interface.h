#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/student_payment/student_payment.h"
#include "models/support/json_writer.h"
#include "repositories/base_repository.h"

namespace tavirel {

// Storage of students' payments against the fee items, and the read models
// of the fee pages. Amounts and totals are whole toman.
class StudentPaymentRepositoryInterface {
public:
    virtual ~StudentPaymentRepositoryInterface() = default;
    // Always adds a row: a student may pay one item in several payments.
    virtual void create(const StudentPayment& student_payment) = 0;
    virtual void update(int payment_id, const StudentPayment& updated_payment) = 0;
    virtual void delete_(int payment_id) = 0;
    virtual std::optional<StudentPayment> get_by_id(int payment_id) = 0;
    // Every payment whose student still exists; with a text, those whose
    // student's name or last name contains it. The note is not read.
    virtual std::vector<StudentPayment> get_all(const std::string& search = "") = 0;
    // One of the pair's payments, or the absent value.
    virtual std::optional<StudentPayment> get_by_student_and_item(int student_id, int item_id) = 0;
    virtual std::vector<StudentPayment> search(const SearchArgs& kwargs) = 0;
    // One item's payers: {"payments": [{payment_id, paid_amount, paid_at,
    // note, student}], "payment_item_amount", "total_students",
    // "total_paid", "total_due" = total_students * payment_item_amount}.
    virtual json::Json get_by_payment_item(int payment_item_id, std::int64_t total_students = 0,
                                           std::int64_t payment_item_amount = 0) = 0;
    // One student's account over every fee item, ordered by due date:
    // {"payments": [{payment, payment_item, student}], "summary": {item id
    // as text: {title, due_amount, total_paid}}, "total_due", "total_paid",
    // "remaining_amount", "has_debt", "student"}. An optional item that has
    // no payment is owed by nobody: it counts neither in total_due nor as
    // debt. The absent value when no student has that id.
    virtual std::optional<json::Json> get_all_by_student(int student_id) = 0;
    // Every student against every fee item, by last name, then name: one
    // {"student", "payments": [{payment_item, payment}], "total_paid"} per
    // student; empty when there are no fee items.
    virtual std::vector<json::Json> get_students_payments_summary() = 0;
};

}  // namespace tavirel
