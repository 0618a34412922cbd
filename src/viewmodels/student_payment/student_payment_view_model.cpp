/*
 * Passes calls about student payments on to the repository and regroups its per-item report by
 * payer. Adding and updating build their record in one place and differ there only in the id; the
 * other calls hand their arguments over and return what comes back. The regrouping alone works on
 * its argument only and keeps no state between calls.
 */
#include "viewmodels/student_payment/student_payment_view_model.h"

#include <map>

namespace tavirel {

namespace {

StudentPayment build_payment(std::optional<int> id, int student_id, int payment_item_id,
                             std::int64_t paid_amount, const std::optional<std::string>& paid_at,
                             const std::optional<std::string>& note) {
    StudentPayment p;
    p.id = id;
    p.student_id = student_id;
    p.payment_item_id = payment_item_id;
    p.paid_amount = paid_amount;
    p.paid_at = paid_at;
    p.note = note;
    return p;
}

// A total that is absent reads as zero, while one that is present keeps its value and type, a null
// included.
json::Json value_or_zero(const json::Json& data, const char* key) {
    return data.contains(key) ? data.at(key) : json::Json(0);
}

}  // namespace

// In the initializer the argument hides the member of the same name, so it is the argument that is
// moved. The pointer is used unchecked and must not be null.
StudentPaymentViewModel::StudentPaymentViewModel(std::shared_ptr<StudentPaymentRepositoryInterface> repo)
    : repo(std::move(repo)) {}

void StudentPaymentViewModel::add_student_payment(int student_id, int payment_item_id,
                                                  std::int64_t paid_amount,
                                                  const std::optional<std::string>& paid_at,
                                                  const std::optional<std::string>& note) {
    repo->create(build_payment(std::nullopt, student_id, payment_item_id, paid_amount, paid_at, note));
}

void StudentPaymentViewModel::update_student_payment(int id, int student_id, int payment_item_id,
                                                     std::int64_t paid_amount,
                                                     const std::optional<std::string>& paid_at,
                                                     const std::optional<std::string>& note) {
    // The id goes in twice, as the row to change and inside the record, so that both name the same
    // payment.
    repo->update(id, build_payment(id, student_id, payment_item_id, paid_amount, paid_at, note));
}

void StudentPaymentViewModel::delete_student_payment(int payment_id) { repo->delete_(payment_id); }

std::optional<StudentPayment> StudentPaymentViewModel::get_student_payment(int payment_id) {
    return repo->get_by_id(payment_id);
}

std::vector<StudentPayment> StudentPaymentViewModel::get_all_student_payments(const std::string& search) {
    return repo->get_all(search);
}

std::vector<StudentPayment> StudentPaymentViewModel::search_student_payments(const SearchArgs& kwargs) {
    return repo->search(kwargs);
}

json::Json StudentPaymentViewModel::get_by_payment_item(int payment_item_id, std::int64_t total_students,
                                                        std::int64_t payment_item_amount) {
    return repo->get_by_payment_item(payment_item_id, total_students, payment_item_amount);
}

PaymentsByStudent StudentPaymentViewModel::group_payments_by_student(const json::Json& data) const {
    PaymentsByStudent out;
    // Positions are kept and not pointers, since the list of groups may move its elements as it
    // grows.
    std::map<std::string, std::size_t> index;  // dumped key -> group
    if (data.is_object() && data.contains("payments")) {
        for (const auto& entry : data.at("payments")) {
            const auto& student = entry.at("student");
            const auto& name = student.at("name");
            const auto& last_name = student.at("last_name");
            const auto& fathers_name = student.at("fathers_name");
            json::Json payment = json::Json::object();
            payment["paid_amount"] = entry.at("paid_amount");
            payment["paid_at"] = entry.at("paid_at");
            payment["note"] = entry.at("note");
            // Dumping an array keeps the parts apart: "a b", "c" and "a", "b c" give different
            // keys, and so do a null and an empty text.
            const auto key = json::Json::array({name, last_name, fathers_name}).dump();
            // A new key gets the place its group is about to take, a known one keeps its own:
            // payers A, B, A get 0, 1 and 0, so two groups result and A has two payments.
            auto [it, added] = index.try_emplace(key, out.grouped.size());
            if (added) out.grouped.push_back({name, last_name, fathers_name, {}});
            out.grouped[it->second].payments.push_back(std::move(payment));
        }
    }
    // An object without payments still hands over its totals; anything but an object leaves the
    // zeros the result starts with.
    if (data.is_object()) {
        out.payment_item_amount = value_or_zero(data, "payment_item_amount");
        out.total_students = value_or_zero(data, "total_students");
        out.total_paid = value_or_zero(data, "total_paid");
        out.total_due = value_or_zero(data, "total_due");
    }
    return out;
}

std::optional<json::Json> StudentPaymentViewModel::get_all_by_student(int student_id) {
    return repo->get_all_by_student(student_id);
}

std::vector<json::Json> StudentPaymentViewModel::get_students_payments_summary() {
    return repo->get_students_payments_summary();
}

}  // namespace tavirel
