#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/student_payment/payment_item.h"
#include "repositories/base_repository.h"

namespace tavirel {

// Storage of the fee items.
class PaymentItemRepositoryInterface {
public:
    virtual ~PaymentItemRepositoryInterface() = default;
    virtual void create(const PaymentItem& payment_item) = 0;
    virtual void update(int item_id, const PaymentItem& updated_item) = 0;
    // Deletes the item and, with it, the payments made against it.
    virtual void delete_(int item_id) = 0;
    virtual std::optional<PaymentItem> get_by_id(int item_id) = 0;
    // The first item whose title equals the text exactly.
    virtual std::optional<PaymentItem> get_by_name(const std::string& title) = 0;
    virtual std::vector<PaymentItem> get_all() = 0;
    // Items equal to every (column, value) filter; unknown columns throw
    // std::invalid_argument.
    virtual std::vector<PaymentItem> search(const SearchArgs& kwargs) = 0;
};

}  // namespace tavirel
