/*
 * Checks that the SMS, operator line, wallet and transaction view models are each supplied as one
 * stored instance, with the cache compared for all but the wallet.
 */
#include <gtest/gtest.h>

#include "di/di_container.h"
#include "di/viewmodel_providers.h"
#include "viewmodels/charge_wallet_view_model.h"
#include "viewmodels/operator_line_view_model.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/transaction_view_model.h"

namespace tavirel {
namespace {

TEST(WebViewModelProviders, OneInstanceEachOverTheSharedReplyCache) {
    // There is no fixture here, so the test empties the container itself, now and at the end. The
    // checks between are all EXPECTs, which do not return early on failure and skip the final
    // clearing.
    DIContainer::clear();
    auto sms = get_sms_viewmodel();
    auto lines = get_operator_line_viewmodel();
    auto wallet = get_charge_wallet_viewmodel();
    auto transactions = get_transaction_viewmodel();
    EXPECT_EQ(get_sms_viewmodel(), sms);
    EXPECT_EQ(get_operator_line_viewmodel(), lines);
    EXPECT_EQ(get_charge_wallet_viewmodel(), wallet);
    EXPECT_EQ(get_transaction_viewmodel(), transactions);
    EXPECT_EQ(sms->cache, get_cache_manager_repository());
    EXPECT_EQ(lines->cache, get_cache_manager_repository());
    EXPECT_EQ(transactions->cache, get_cache_manager_repository());
    for (const char* key : {"cache_manager_repository", "SmsViewModel", "OperatorLineViewModel",
                            "ChargeWalletViewModel", "TransactionViewModel"})
        EXPECT_TRUE(DIContainer::contains(key)) << key;
    DIContainer::clear();
}

}  // namespace
}  // namespace tavirel
