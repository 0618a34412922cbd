#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/api/http_client.h"
#include "support/fake_http_server.h"

namespace tavirel::testing {

// A token store that tells stored-empty apart from absent.
class RecordingTokenStore : public TokenStore {
public:
    std::optional<std::string> load_token() override {
        std::lock_guard lock(m);
        return stored;
    }
    void save_token(const std::string& t) override {
        std::lock_guard lock(m);
        stored = t;
    }
    void forget_token() override {
        std::lock_guard lock(m);
        stored.reset();
    }
    std::optional<std::string> value() {
        std::lock_guard lock(m);
        return stored;
    }

    std::mutex m;
    std::optional<std::string> stored;
};

// A client aimed at a fake server of its own, installed as the process's
// client so that the endpoint functions reach it too.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override { make_client(5000); }

    void make_client(int timeout_ms, std::optional<std::string> stored_token = std::nullopt) {
        store = std::make_shared<RecordingTokenStore>();
        store->stored = std::move(stored_token);
        client = &replace_http_client(
            std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), timeout_ms, store}));
        login_spy = std::make_unique<QSignalSpy>(client, &HttpClient::login_request_signal);
        internet_spy = std::make_unique<QSignalSpy>(client, &HttpClient::internet_error_signal);
    }

    // The query string of the latest request, or "<none>" without a "?".
    std::string last_query() const {
        auto r = server.last_request();
        return r.has_query ? r.query.toStdString() : "<none>";
    }

    FakeHttpServer server;
    std::shared_ptr<RecordingTokenStore> store;
    HttpClient* client = nullptr;
    std::unique_ptr<QSignalSpy> login_spy;
    std::unique_ptr<QSignalSpy> internet_spy;
};

}  // namespace tavirel::testing
