/*
 * Lets tests of the SMS archive pages choose the fake service's replies while it is running. A
 * request is answered by its full target with the query first, then by its bare path, and
 * otherwise with an empty JSON object and status 200. The handler and the reply setters share the
 * two maps and take the same mutex. The remaining helpers read table cells and wait for rows.
 */
#pragma once

#include <QTableWidget>
#include <QTest>
#include <map>
#include <mutex>
#include <string>

#include "di/viewmodel_providers.h"
#include "viewmodels/sms_view_model.h"
#include "views/sms/sms_fixture.h"

namespace tavirel::testing {

// The SMS archive pages against the fake service: replies are set per path,
// and the delivery report per message id (what the request's query names).
class SmsArchiveFixture : public SmsFixture {
protected:
    void SetUp() override {
        SmsFixture::SetUp();
        server.set_handler([this](const HttpRequest& r) {
            std::lock_guard lock(m);
            if (auto it = by_target.find(r.target.toStdString()); it != by_target.end()) return it->second;
            if (auto it = by_path.find(r.path.toStdString()); it != by_path.end()) return it->second;
            return HttpResponse::json(200, "{}");
        });
    }
    void TearDown() override {
        // Calls still running must finish before the base class takes down what they use.
        get_sms_viewmodel()->wait_for_calls();
        SmsFixture::TearDown();
    }

    void reply_archive(const std::string& body, int status = 200) {
        std::lock_guard lock(m);
        by_path["/api/sms/archive"] = HttpResponse::json(status, body);
    }
    void reply_report(const std::string& sms_id, HttpResponse response) {
        std::lock_guard lock(m);
        // The key has to equal the request's target to the letter. For id 81 it is
        // "/api/sms/delivery-report?sms_id=81".
        by_target["/api/sms/delivery-report?sms_id=" + sms_id] = std::move(response);
    }
    void reply_report(const std::string& sms_id, const std::string& body, int status = 200) {
        reply_report(sms_id, HttpResponse::json(status, body));
    }

    // A cell without an item reads as empty text. colour() below needs the item to exist.
    static QString cell(const QTableWidget* table, int row, int column) {
        const auto* item = table->item(row, column);
        return item ? item->text() : QString();
    }
    static QColor colour(const QTableWidget* table, int row, int column) {
        return table->item(row, column)->foreground().color();
    }
    static bool rows_become(const QTableWidget* table, int count) {
        return QTest::qWaitFor([&] { return table->rowCount() == count; }, 5000);
    }

private:
    std::mutex m;
    std::map<std::string, HttpResponse> by_target;
    std::map<std::string, HttpResponse> by_path;
};

}  // namespace tavirel::testing
