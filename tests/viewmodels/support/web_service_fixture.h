#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

#include "database/db.h"
#include "models/school.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/temp_data_dir.h"

namespace tavirel::testing {

// A school file in a data folder of its own, the web client aimed at a fake
// service on 127.0.0.1, and a reply cache whose clock the test moves.
class WebServiceTest : public DataDirTest {
protected:
    void SetUp() override {
        db::init_db();
        use_client(5000);
    }
    void use_client(int timeout_ms) {
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{server.base_url(), timeout_ms, make_app_meta_token_store()}));
    }
    void age_cache(std::chrono::seconds by) { cache_now += by; }
    template <class VM>
    static bool idle(const VM& vm) {
        return QTest::qWaitFor([&] { return !vm.is_fetching; }, 15000);
    }

    // The school whose admin mobile receives the codes.
    static School account_school() {
        School school;
        school.name = "شهید بهشتی";
        school.code = "123456";
        school.stage_id = 3;
        school.admin_mobile = "09121234567";
        school.admin_name = "رضا احمدی";
        return school;
    }

    FakeHttpServer server;
    std::chrono::system_clock::time_point cache_now = std::chrono::system_clock::now();
    std::shared_ptr<CacheManagerRepository> cache =
        std::make_shared<CacheManagerRepository>([this] { return cache_now; });
};

}  // namespace tavirel::testing
