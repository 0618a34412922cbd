#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "database/db.h"
#include "di/di_container.h"
#include "services/api/api_test_support.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/scoped_env.h"
#include "support/temp_data_dir.h"
#include "utils/platform.h"

namespace tavirel::testing {

// A school file with a school, fresh shared view-models, the web client aimed
// at a fake service that answers each path with the reply set for it (200
// "{}" for any other), the web site's root at a fixed address, and every
// opened address recorded instead of opened.
class WebPageTest : public DataDirTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
        auto c = db::get_connection();
        c->execute("INSERT INTO Stages (id, name) VALUES (3, 'متوسطه دوم')");
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (3, 'شهید بهشتی', '12345', '09121234567', 6, "
            "'رضا احمدی', '1403-1404', 'دبیرستان', 0)");
        c->commit();
        store = std::make_shared<RecordingTokenStore>();
        store->stored = "tok";
        replace_http_client(
            std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 1500, store}));
        server.set_handler([this](const HttpRequest& r) {
            std::lock_guard lock(m);
            auto it = replies.find(r.path.toStdString());
            return it == replies.end() ? HttpResponse::json(200, "{}") : it->second;
        });
    }
    void TearDown() override {
        QApplication::processEvents();
        DIContainer::clear();
    }

    void reply(const std::string& path, HttpResponse response) {
        std::lock_guard lock(m);
        replies[path] = std::move(response);
    }
    void reply_json(const std::string& api_path, const std::string& body, int status = 200) {
        reply("/api" + api_path, HttpResponse::json(status, body));
    }
    std::size_t requests_to(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path.toStdString() == path;
        return n;
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> out;
        for (const QUrl& u : recorder.opened()) out.push_back(u.toString(QUrl::FullyEncoded).toStdString());
        return out;
    }
    template <class Pred>
    static bool wait_for(Pred pred, int ms = 10000) {
        return QTest::qWaitFor(pred, ms);
    }
    // A picture of the widget for a look, outside the repository, right to
    // left as in the main window.
    static void snapshot(QWidget& w, const QString& name) {
        w.setLayoutDirection(Qt::RightToLeft);
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral("/tmp/shots-40a"));
        w.grab().save(QStringLiteral("/tmp/shots-40a/") + name + QStringLiteral(".png"));
    }

    FakeHttpServer server;
    std::shared_ptr<RecordingTokenStore> store;
    ScopedEnv site{"TAVIREL_API_BASE", "https://site.example/"};
    platform::UrlOpenRecorder recorder;

private:
    std::mutex m;
    std::map<std::string, HttpResponse> replies;
};

}  // namespace tavirel::testing
