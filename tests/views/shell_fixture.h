#pragma once

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "database/db.h"
#include "di/di_container.h"
#include "seeders/seeders.h"
#include "services/api/http_client.h"
#include "support/temp_data_dir.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/login_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/no_school_error_dialog.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/navigation_manager.h"

namespace tavirel::testing {

// Both school files created and seeded as at a first start, fresh shared
// instances, a web client that reaches nothing, and every modal dialog
// answered at once.
class ShellTest : public DataDirTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        for (bool aux : {true, false}) {
            db::switch_db(aux);
            db::init_db();
            seedAll();
        }
        replace_http_client(std::make_unique<HttpClient>(
            HttpClient::Options{"http://127.0.0.1:9", 1000, make_app_meta_token_store()}));
        message_box::answers().clear();
        message_box::answers().set_default(QMessageBox::Ok);
        ConfirmDialog::answers().clear();
        // The SMS page asks about the app lock each time it opens.
        ConfirmDialog::answers().set_default(false);
        NoSchoolErrorDialog::answers().clear();
        NoSchoolErrorDialog::answers().set_default(true);
        LoginDialog::answers().clear();
        LoginDialog::answers().set_default(false);
    }
    void TearDown() override {
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
        db::switch_db(false);
        QApplication::processEvents();
        DIContainer::clear();
        // The answers given to every modal call end with the case: a later
        // case's dialog would take them instead of showing itself.
        message_box::answers().clear();
        ConfirmDialog::answers().clear();
        NoSchoolErrorDialog::answers().clear();
        LoginDialog::answers().clear();
    }
    static void add_school(int stage_id, int periods, bool thursday, const std::string& name = "شهید بهشتی",
                           const std::string& type = "دبیرستان") {
        auto c = db::get_connection();
        c->execute(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, ?, '12345678', '09121234567', ?, "
            "'رضا احمدی', '1404-1405', ?, ?)",
            {stage_id, name, periods, type, thursday});
        c->commit();
    }
    static int count(const std::string& sql) {
        return db::get_connection()->query_one(sql)->int_at(0).value();
    }
    // Lets deferred work (100 ms timers, deleteLater) run.
    static void settle(int ms = 250) { QTest::qWait(ms); }
    // Writes a picture of the widget under /tmp for a look.
    static void snapshot(QWidget& w, const QString& name) {
        w.grab().save(QStringLiteral("/tmp/tavirel_") + name + QStringLiteral(".png"));
    }
};

}  // namespace tavirel::testing
