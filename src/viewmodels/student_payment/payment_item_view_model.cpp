/*
 * Gathers the loose fields of a fee item into one record and passes it to the repository, which
 * does the storing, reading and searching. Adding and updating share one builder, so a new field
 * has to be filled in only there. No items are kept here, so each read asks the repository again.
 */
#include "viewmodels/student_payment/payment_item_view_model.h"

#include "config/clock.h"
#include "models/support/number_format.h"

namespace tavirel {

namespace {

// Copies the values as given, without checking them; `id` is empty for an item that is being
// added.
PaymentItem build_item(std::optional<int> id, const std::string& title, std::int64_t amount,
                       const std::optional<std::string>& due_date,
                       const std::optional<std::string>& description, bool is_optional) {
    PaymentItem item;
    item.id = id;
    item.title = title;
    item.amount = amount;
    item.due_date = due_date;
    item.description = description;
    item.is_optional = is_optional;
    // The store keeps its own creation time; this one only travels with the
    // record.
    item.created_at = numfmt::real(clock::now_seconds());
    return item;
}

}  // namespace

PaymentItemViewModel::PaymentItemViewModel(std::shared_ptr<PaymentItemRepositoryInterface> repo)
    : repo(std::move(repo)) {}

void PaymentItemViewModel::add_payment_item(const std::string& title, std::int64_t amount,
                                            const std::optional<std::string>& due_date,
                                            const std::optional<std::string>& description, bool is_optional) {
    repo->create(build_item(std::nullopt, title, amount, due_date, description, is_optional));
}

// Builds the record afresh without reading the stored one, so callers must pass every value they
// want to keep: a call with only id 7, a title and an amount sends `is_optional` as false.
void PaymentItemViewModel::update_payment_item(int id, const std::string& title, std::int64_t amount,
                                               const std::optional<std::string>& due_date,
                                               const std::optional<std::string>& description,
                                               bool is_optional) {
    repo->update(id, build_item(id, title, amount, due_date, description, is_optional));
}

void PaymentItemViewModel::delete_payment_item(int payment_item_id) { repo->delete_(payment_item_id); }

std::optional<PaymentItem> PaymentItemViewModel::get_payment_item(int payment_item_id) {
    return repo->get_by_id(payment_item_id);
}

std::vector<PaymentItem> PaymentItemViewModel::get_all_payment_items() { return repo->get_all(); }

// Nothing is caught here, so an exception over the given columns reaches the caller.
std::vector<PaymentItem> PaymentItemViewModel::search_payment_items(const SearchArgs& kwargs) {
    return repo->search(kwargs);
}

}  // namespace tavirel
