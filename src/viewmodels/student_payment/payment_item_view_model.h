#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "repositories/student_payment/payment_item_repository_interface.h"

namespace tavirel {

// The fee items as the fee pages see them.
class PaymentItemViewModel {
public:
    explicit PaymentItemViewModel(std::shared_ptr<PaymentItemRepositoryInterface> repo);

    void add_payment_item(const std::string& title, std::int64_t amount,
                          const std::optional<std::string>& due_date = std::nullopt,
                          const std::optional<std::string>& description = std::nullopt,
                          bool is_optional = false);
    // Replaces every stored field but the creation time, so a description or
    // due date not given is stored empty.
    void update_payment_item(int id, const std::string& title, std::int64_t amount,
                             const std::optional<std::string>& due_date = std::nullopt,
                             const std::optional<std::string>& description = std::nullopt,
                             bool is_optional = false);
    // The item's payments go with it.
    void delete_payment_item(int payment_item_id);
    std::optional<PaymentItem> get_payment_item(int payment_item_id);
    std::vector<PaymentItem> get_all_payment_items();
    // Items equal to every (column, value); unknown columns throw.
    std::vector<PaymentItem> search_payment_items(const SearchArgs& kwargs);

    const std::shared_ptr<PaymentItemRepositoryInterface> repo;
};

}  // namespace tavirel
