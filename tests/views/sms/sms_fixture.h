/*
 * Puts a school database, a token store holding "tok" and an HttpClient pointed at a local fake
 * server in place before the test body runs. A case registers a body with reply_json before the
 * code under test sends its request, then reads what arrived through requests_to and last_body_to.
 * These helpers add the "/api" prefix themselves, so callers pass paths without it.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "di/di_container.h"
#include "services/api/api_test_support.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "views/components/dialog/file_dialog.h"
#include "views/sms/operator_line_dialog.h"
#include "views/sms/recipients/dialog_select_recipients.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {

// A school file with a school, the shared view-models made afresh, and the
// web client aimed at a fake service that answers each path with the reply
// set for it (200 "{}" for any other path). Modal pickers run only through
// the hooks a case installs.
class SmsFixture : public TeachersFixture {
protected:
    void SetUp() override {
        TeachersFixture::SetUp();
        DIContainer::clear();
        add_school();
        store = std::make_shared<RecordingTokenStore>();
        store->stored = "tok";
        replace_http_client(
            std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 3000, store}));
        server.set_handler([this](const HttpRequest& r) {
            // The handler and the test body share the reply map. The lock is held until the reply
            // has been copied out, so reply_json cannot change an entry halfway through.
            std::lock_guard lock(m);
            auto it = replies.find(r.path.toStdString());
            return it == replies.end() ? HttpResponse::json(200, "{}") : it->second;
        });
        file_dialog::answers().clear();
    }
    void TearDown() override {
        // Hooks and queued answers are static and outlive the fixture; a lambda left installed
        // could be called by a later case after its captured locals are gone.
        SelectRecipientsDialog::exec_hook() = nullptr;
        SelectLineDialog::exec_hook() = nullptr;
        file_dialog::answers().clear();
        TeachersFixture::TearDown();
        DIContainer::clear();
    }

    void reply_json(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard lock(m);
        // Overwrites an earlier reply for the same path, so a case can answer 500 first and 200
        // later. "/sms/archive" is stored under "/api/sms/archive".
        replies["/api" + path] = HttpResponse::json(status, body);
    }
    std::size_t requests_to(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path.toStdString() == "/api" + path;
        return n;
    }
    json::Json last_body_to(const std::string& path) const {
        // Later matches overwrite earlier ones, so the newest body wins; without a match a
        // default-constructed Json comes back.
        json::Json body;
        for (const auto& r : server.requests())
            if (r.path.toStdString() == "/api" + path) body = json::Json::parse(r.body.toStdString());
        return body;
    }

    static int add_student(const std::string& name, const std::string& last_name, const std::string& code,
                           const std::optional<std::string>& classroom,
                           const std::optional<std::string>& father_phone,
                           const std::optional<std::string>& mother_phone = std::nullopt,
                           const std::optional<std::string>& student_phone = std::nullopt,
                           const std::string& father = "حسن") {
        // The values follow the column list, not the parameter order: father comes before the
        // phones and classroom goes last.
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "mothers_mobile_number, student_mobile_number, classroom_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {name, last_name, code, father, father_phone, mother_phone, student_phone, classroom});
    }

    FakeHttpServer server;
    std::shared_ptr<RecordingTokenStore> store;

private:
    std::mutex m;
    std::map<std::string, HttpResponse> replies;
};

}  // namespace tavirel::testing
