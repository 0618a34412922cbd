#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/support/json_writer.h"
#include "repositories/student_payment/student_payment_repository_interface.h"

namespace tavirel {

// One fee item's payments regrouped by payer, for the per-item report.
struct PaymentsByStudent {
    // A payer is told apart by name, last name and father's name, as the
    // printed report shows them; each part as stored (null when empty).
    struct Group {
        json::Json name;
        json::Json last_name;
        json::Json fathers_name;
        // {paid_amount, paid_at, note} per payment, in report order.
        std::vector<json::Json> payments;
    };
    std::vector<Group> grouped;  // in order of each payer's first payment
    json::Json payment_item_amount = 0;
    json::Json total_students = 0;
    json::Json total_paid = 0;
    json::Json total_due = 0;
};

// Students' payments against the fee items and the data of the payment
// reports.
class StudentPaymentViewModel {
public:
    explicit StudentPaymentViewModel(std::shared_ptr<StudentPaymentRepositoryInterface> repo);

    void add_student_payment(int student_id, int payment_item_id, std::int64_t paid_amount,
                             const std::optional<std::string>& paid_at = std::nullopt,
                             const std::optional<std::string>& note = std::nullopt);
    // Replaces every stored field, so a date or note not given is stored
    // empty.
    void update_student_payment(int id, int student_id, int payment_item_id, std::int64_t paid_amount,
                                const std::optional<std::string>& paid_at = std::nullopt,
                                const std::optional<std::string>& note = std::nullopt);
    void delete_student_payment(int payment_id);
    std::optional<StudentPayment> get_student_payment(int payment_id);
    // Those whose student's name or last name contains `search`, each with
    // `student_name` filled and an empty note.
    std::vector<StudentPayment> get_all_student_payments(const std::string& search = "");
    std::vector<StudentPayment> search_student_payments(const SearchArgs& kwargs);
    json::Json get_by_payment_item(int payment_item_id, std::int64_t total_students = 0,
                                   std::int64_t payment_item_amount = 0);
    // Regroups a per-item report; the totals are copied, not recomputed. An
    // entry missing a field the report always has throws.
    PaymentsByStudent group_payments_by_student(const json::Json& data) const;
    std::optional<json::Json> get_all_by_student(int student_id);
    std::vector<json::Json> get_students_payments_summary();

    const std::shared_ptr<StudentPaymentRepositoryInterface> repo;
};

}  // namespace tavirel
