#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "database/db.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "services/api/api_test_support.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/temp_data_dir.h"

namespace tavirel::testing {

// A school file with its reply cache on a clock of the test's own, and the
// process's web client aimed at a fake service that answers each path with
// the reply set for it (200 "{}" for any other path).
class WebViewModelFixture : public DataDirTest {
protected:
    void SetUp() override {
        db::init_db();
        store = std::make_shared<RecordingTokenStore>();
        store->stored = "tok";
        client = &replace_http_client(
            std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 1000, store}));
        login_spy = std::make_unique<QSignalSpy>(client, &HttpClient::login_request_signal);
        server.set_handler([this](const HttpRequest& r) {
            std::lock_guard lock(m);
            auto it = replies.find(r.path.toStdString());
            return it == replies.end() ? HttpResponse::json(200, "{}") : it->second;
        });
    }

    void reply(const std::string& path, HttpResponse response) {
        std::lock_guard lock(m);
        replies["/api" + path] = std::move(response);
    }
    void reply_json(const std::string& path, const std::string& body, int status = 200) {
        reply(path, HttpResponse::json(status, body));
    }
    std::size_t requests_to(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path.toStdString() == "/api" + path;
        return n;
    }
    // Login requests of the client since the last clear (0 or 1 a call).
    int logins() const { return static_cast<int>(login_spy->count()); }
    void clear_logins() { login_spy->clear(); }
    void age_cache(std::chrono::seconds by) {
        now_ticks += std::chrono::duration_cast<std::chrono::system_clock::duration>(by).count();
    }

    // Shapes of a failed exchange, as the tables of the tests use them.
    static HttpResponse time_out() { return HttpResponse{.hang = true}; }
    static HttpResponse not_json() { return HttpResponse::html(200, "<html>OK</html>"); }
    static HttpResponse refused_token() {
        return HttpResponse::json(401, R"({"message":"Unauthenticated."})");
    }

    FakeHttpServer server;
    std::shared_ptr<RecordingTokenStore> store;
    HttpClient* client = nullptr;
    std::unique_ptr<QSignalSpy> login_spy;
    // Read by the calls' threads too.
    std::atomic<std::chrono::system_clock::rep> now_ticks{
        std::chrono::system_clock::now().time_since_epoch().count()};
    std::shared_ptr<CacheManagerRepository> cache = std::make_shared<CacheManagerRepository>([this] {
        return std::chrono::system_clock::time_point(std::chrono::system_clock::duration(now_ticks.load()));
    });

private:
    std::mutex m;
    std::map<std::string, HttpResponse> replies;
};

}  // namespace tavirel::testing
