/*
 * Turns a StudentPayments row into a StudentPayment once its width is known to be 5 or 6.
 */
#include "models/student_payment/student_payment.h"

#include <stdexcept>

namespace tavirel {

StudentPayment StudentPayment::from_row(const db::Row& row) {
    if (row.size() != 5 && row.size() != 6)
        throw std::out_of_range("a StudentPayments row has 5 or 6 values, got " + std::to_string(row.size()));
    StudentPayment p;
    p.id = row.int_at(0);
    p.student_id = row.int_at(1);
    p.payment_item_id = row.int_at(2);
    p.paid_amount = row.int64_at(3);
    p.paid_at = row.text_at(4);
    // With five values position 5 does not exist, so it must not be read.
    if (row.size() == 6) p.note = row.text_at(5);
    return p;
}

}  // namespace tavirel
