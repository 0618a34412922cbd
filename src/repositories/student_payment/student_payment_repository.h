/*
 * Binds the student payment contract to a concrete class that holds no state of its own, so what a
 * caller sees of one call reaches the next only through storage.
 */
#pragma once

#include "repositories/student_payment/student_payment_repository_interface.h"

namespace tavirel {

class StudentPaymentRepository : public StudentPaymentRepositoryInterface {
public:
    void create(const StudentPayment& payment) override;
    void update(int payment_id, const StudentPayment& updated) override;
    void delete_(int payment_id) override;
    std::optional<StudentPayment> get_by_id(int payment_id) override;
    std::optional<StudentPayment> get_by_student_and_item(int student_id, int item_id) override;
    std::optional<json::Json> get_all_by_student(int student_id) override;
    std::vector<StudentPayment> get_all(const std::string& search = "") override;
    std::vector<StudentPayment> search(const SearchArgs& kwargs) override;
    // Default arguments follow the static type of the call, so these must equal the interface's;
    // with both left out, total_due is 0 * 0 = 0.
    json::Json get_by_payment_item(int payment_item_id, std::int64_t total_students = 0,
                                   std::int64_t payment_item_amount = 0) override;
    std::vector<json::Json> get_students_payments_summary() override;
};

}  // namespace tavirel
