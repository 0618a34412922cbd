#include "di/repository_providers.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "di/helper_providers.h"
#include "di/provider_test_support.h"
#include "repositories/app_lock/app_lock_repository.h"
#include "utils/encryption_helper.h"

namespace tavirel {
namespace {

using RepositoryProvidersTest = testing::ProviderTest;
using testing::address_of;

TEST_F(RepositoryProvidersTest, StoresAndRecordRepositoriesOnePerKey) {
    const testing::KeyedProvider providers[] = {
        {"student_repository", address_of(get_student_repository)},
        {"score_repository", address_of(get_score_repository)},
        {"discipline_step", address_of(get_discipline_step_repository)},
        {"cache_manager_repository", address_of(get_cache_manager_repository)},
        {"AttendanceRepository", address_of(get_attendance_repository)},
        {"PaymentItemRepository", address_of(get_payment_item_repository)},
        {"StudentPaymentRepository", address_of(get_student_payment_repository)},
    };
    for (const auto& [key, provider] : providers) {
        const void* first = provider();
        ASSERT_NE(first, nullptr) << key;
        EXPECT_EQ(provider(), first) << key;
        EXPECT_EQ(DIContainer::keys().back(), key);
    }
    EXPECT_EQ(DIContainer::keys().size(), std::size(providers));
}

TEST_F(RepositoryProvidersTest, TheTwoEncryptedStoresShareOneCipher) {
    auto lock = get_app_lock_repository();
    EXPECT_EQ(DIContainer::keys(), (std::vector<std::string>{"encryption_helper", "AppLockRepository"}));
    auto meta = get_app_meta_repository();
    EXPECT_EQ(DIContainer::keys(),
              (std::vector<std::string>{"encryption_helper", "AppLockRepository", "app_meta_repo"}));
    auto helper = get_encryption_helper();
    EXPECT_EQ(meta->encryption_helper().get(), helper.get());
    EXPECT_EQ(std::dynamic_pointer_cast<AppLockRepository>(lock)->encryption_helper().get(), helper.get());
    EXPECT_EQ(get_app_meta_repository(), meta);
}

TEST_F(RepositoryProvidersTest, ConcurrentFirstCallsShareTheNestedCipher) {
    std::shared_ptr<AppMetaRepository> a;
    std::shared_ptr<AppLockRepositoryInterface> b;
    std::thread t1([&] { a = get_app_meta_repository(); });
    std::thread t2([&] { b = get_app_lock_repository(); });
    t1.join();
    t2.join();
    EXPECT_EQ(a->encryption_helper().get(),
              std::dynamic_pointer_cast<AppLockRepository>(b)->encryption_helper().get());
    EXPECT_EQ(DIContainer::keys().size(), 3u);
}

}  // namespace
}  // namespace tavirel
