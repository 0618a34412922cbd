#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "database/db.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"
#include "viewmodels/user_profile_view_model.h"

namespace tavirel {
namespace {

using testing::HttpResponse;

constexpr const char* profile_reply =
    R"({"user": {"name": "مدیر"}, "account": {"verification_status": "verified"}, "wallet": {"spendable_balance": 1234567}})";

class UserProfileFetchTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        db::init_db();
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{server.base_url(), 5000, make_app_meta_token_store()}));
    }
    static void store_token(const std::string& token) {
        AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", token);
    }
    testing::FakeHttpServer server;
    std::shared_ptr<CacheManagerRepository> cache = std::make_shared<CacheManagerRepository>();
    UserProfileViewModel vm{cache};
};

TEST_F(UserProfileFetchTest, WithoutATokenTheAnswerComesAtOnce) {
    QSignalSpy errors(&vm, &UserProfileViewModel::error_occurred);
    QSignalSpy loading(&vm, &UserProfileViewModel::loading_started);
    vm.fetch_user_profile();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].toString(), "لطفاً ابتدا وارد شوید.");
    EXPECT_EQ(loading.count(), 0);
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(UserProfileFetchTest, AProfileIsFetchedOnceThenServedFromTheCache) {
    store_token("tok");
    server.respond_always(HttpResponse::json(200, profile_reply));
    QSignalSpy loaded(&vm, &UserProfileViewModel::profile_loaded);
    QSignalSpy loading(&vm, &UserProfileViewModel::loading_started);
    vm.fetch_user_profile();
    vm.fetch_user_profile();  // one request at a time
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(loaded[0][0].toMap()["wallet"].toMap()["spendable_balance"].toLongLong(), 1234567);
    EXPECT_EQ(loading.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.is_fetching; }, 5000));

    vm.fetch_user_profile();
    EXPECT_EQ(loaded.count(), 2);  // inside the call, from the cache
    EXPECT_EQ(server.request_count(), 1u);

    vm.clean_cached_profile();
    vm.fetch_user_profile();
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(server.request_count(), 2u);
}

TEST_F(UserProfileFetchTest, AnIncompleteReplyIsAnError) {
    store_token("tok");
    QSignalSpy errors(&vm, &UserProfileViewModel::error_occurred);
    for (auto [body, text] : {std::pair{R"({"user": {}, "account": {}})", "پاسخ نامعتبر از سرور"},
                              {R"({"error": "خطای سرور"})", "خطای سرور"}}) {
        server.respond_always(HttpResponse::json(200, body));
        vm.fetch_user_profile(true);
        ASSERT_TRUE(errors.wait(10000));
        EXPECT_EQ(errors.takeFirst()[0].toString(), text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.is_fetching; }, 5000));
    }
    EXPECT_FALSE(vm.current_profile());
}

}  // namespace
}  // namespace tavirel
