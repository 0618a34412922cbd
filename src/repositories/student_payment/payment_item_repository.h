#pragma once

#include "repositories/student_payment/payment_item_repository_interface.h"

namespace tavirel {

class PaymentItemRepository : public PaymentItemRepositoryInterface {
public:
    // created_at comes from the table's default.
    void create(const PaymentItem& payment_item) override;
    // The row keeps its created_at.
    void update(int item_id, const PaymentItem& updated) override;
    void delete_(int item_id) override;
    std::optional<PaymentItem> get_by_id(int item_id) override;
    std::optional<PaymentItem> get_by_name(const std::string& title) override;
    std::vector<PaymentItem> get_all() override;
    std::vector<PaymentItem> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
