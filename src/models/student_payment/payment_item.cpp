/*
 * Turns a PaymentItems row into a PaymentItem after checking its exact width.
 */
#include "models/student_payment/payment_item.h"

#include <stdexcept>

namespace tavirel {

PaymentItem PaymentItem::from_row(const db::Row& row) {
    if (row.size() != 7)
        throw std::out_of_range("a PaymentItems row has 7 values, got " + std::to_string(row.size()));
    PaymentItem p;
    p.id = row.int_at(0);
    p.title = row.text_at(1);
    p.description = row.text_at(2);
    p.amount = row.int64_at(3);
    p.due_date = row.text_at(4);
    // is_optional has no absent state, so a missing flag counts as not optional.
    p.is_optional = row.bool_at(5).value_or(false);
    p.created_at = row.text_at(6);
    return p;
}

}  // namespace tavirel
