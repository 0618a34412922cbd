/*
 * Checks the automatic birthday messages of the SMS view-model against a local test server. A call
 * starts work in the background and its outcome arrives as a signal, so a test sets the server's
 * reply, creates a signal spy, makes the call and waits. Enabling reads the school and the
 * students and uploads a list, while disabling and the status request put the school's code in the
 * path. The tests compare both what the server received and the text given to the user.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "repositories/school/school_repository.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/sms_view_model.h"
#include "viewmodels/web_view_model_fixture.h"

namespace tavirel {
namespace {

using json::Json;
using testing::HttpResponse;

// An empty birthday is left unset, while an empty mobile number is stored as an empty text. The
// two ways of having no number can so be told apart.
Student student(const char* name, const char* birthday, std::optional<std::string> father,
                std::optional<std::string> mother, std::optional<std::string> own = std::nullopt) {
    Student s;
    s.name = name;
    s.last_name = "رضایی";
    if (*birthday) s.birthday = birthday;
    s.fathers_mobile_number = std::move(father);
    s.mothers_mobile_number = std::move(mother);
    s.student_mobile_number = std::move(own);
    return s;
}

// Stands in for the student view-model: the birthday upload reads only its
// get_all_students().
struct FakeStudents {
    std::vector<Student> list;
    std::vector<Student> get_all_students() const { return list; }
};

class SmsBirthdayTest : public testing::WebViewModelFixture {
protected:
    void SetUp() override {
        WebViewModelFixture::SetUp();
        vm->set_school_vm(schools);
        vm->set_student_vm(students);
    }
    // Drops the view-model while the server and cache it works with still exist.
    void TearDown() override { vm.reset(); }

    // The stage is inserted first because the school refers to it by id 1. An empty code is
    // allowed and used by a test below.
    void add_school(const std::string& code) {
        auto c = db::get_connection();
        c->execute("INSERT INTO Stages (name) VALUES ('متوسطه اول')");
        c->commit();
        schools->add_school(1, "شهید", code, "0912", 6, "مدیر", "1404-1405", "دولتی", false);
    }
    // Valid after a request with a JSON body has reached the server, so wait for the signal first.
    Json last_body() const { return Json::parse(server.last_request().body.toStdString()); }

    std::shared_ptr<SchoolViewModel> schools =
        std::make_shared<SchoolViewModel>(std::make_shared<SchoolRepository>());
    std::shared_ptr<FakeStudents> students = std::make_shared<FakeStudents>();
    std::unique_ptr<SmsViewModel> vm = std::make_unique<SmsViewModel>(cache);
};

TEST_F(SmsBirthdayTest, TheUploadTakesTheNumberThePriorityNames) {
    add_school("12 34");
    students->list = {
        student("مینا", "1390/01/02", std::nullopt, "0935"),
        student("سارا", "1391/05/06", "0912", "0936", "0990"),
        student("علی", "", "0913", std::nullopt),                     // no birthday
        student("رضا", "1392/02/03", "", std::nullopt, "0991"),       // only his own number
        student("نازنین", "1390/11/11", std::nullopt, std::nullopt),  // no number at all
    };
    struct Case {
        const char* priority;
        std::vector<std::string> uploaded;  // name:number
    };
    // A named priority has no fallback: a student lacking that number is left out. With
    // first_available the father's number is preferred, and an empty number is passed over like a
    // missing one, so رضا is uploaded with his own 0991. A student without a birthday or without
    // any number never appears.
    const std::vector<Case> cases = {
        {"father", {"سارا:0912"}},
        {"mother", {"مینا:0935", "سارا:0936"}},
        {"student", {"سارا:0990", "رضا:0991"}},
        {"first_available", {"مینا:0935", "سارا:0912", "رضا:0991"}},
    };
    reply_json("/sms/birthday/enable", R"({"status": "success", "message": "فعال شد"})");
    QSignalSpy done(vm.get(), &SmsViewModel::birthday_enabled_success);
    for (const auto& c : cases) {
        vm->enable_birthday_auto("bd", 9, c.priority);
        // The running task is registered under this name; it is gone again once the last signal
        // has been handled.
        EXPECT_EQ(vm->workers().count("birthday_enable"), 1u);
        ASSERT_TRUE(done.wait(5000)) << c.priority;
        // takeFirst empties the spy, so the next round waits for its own signal. The server's text
        // gets a mark in front, and a success flag is added.
        EXPECT_EQ(done.takeFirst()[0].value<Json>(),
                  (Json{{"success", true}, {"status", "success"}, {"message", "✅ فعال شد"}}));
        const Json body = last_body();
        EXPECT_EQ(body["pattern_code"], "bd");
        EXPECT_EQ(body["hour"], 9);
        EXPECT_EQ(body["school_code"], "12 34");
        std::vector<std::string> uploaded;
        for (const auto& e : body["students"]) {
            EXPECT_EQ(e["last_name"], "رضایی");
            uploaded.push_back(e["name"].get<std::string>() + ":" + e["mobile"].get<std::string>());
        }
        EXPECT_EQ(uploaded, c.uploaded) << c.priority;
    }
    // Compares the exact text, which also fixes the order of the keys. The body is from the last
    // round, first_available, where مینا has her mother's number.
    EXPECT_EQ(last_body()["students"][0].dump(),
              R"({"name":"مینا","last_name":"رضایی","birthday":"1390/01/02","mobile":"0935"})");
    EXPECT_TRUE(vm->workers().empty());
}

TEST_F(SmsBirthdayTest, ASchoolWithoutCodeIsEnabledUnderItsIdButReadUnderItsCode) {
    add_school("");
    reply_json("/sms/birthday/enable", R"({"status": "success"})");
    QSignalSpy enabled(vm.get(), &SmsViewModel::birthday_enabled_success);
    vm->enable_birthday_auto("bd", 8, "father");
    ASSERT_TRUE(enabled.wait(5000));
    // The id is sent as a number in place of the empty code.
    EXPECT_EQ(last_body()["school_code"], 1);
    EXPECT_EQ(last_body()["students"], Json::array());  // sent all the same

    QSignalSpy status(vm.get(), &SmsViewModel::birthday_status_error);
    vm->get_birthday_auto_status();
    ASSERT_TRUE(status.wait(5000));
    // The status request does not fall back to the id, so its path ends with an empty segment.
    EXPECT_EQ(server.last_request().target, "/api/sms/birthday/status/");
}

TEST_F(SmsBirthdayTest, EnablingStopsEarlyWithoutWhatItNeeds) {
    struct Case {
        const char* what;
        std::function<void(SmsViewModel&)> arrange;
        QString error;
    };
    const std::vector<Case> cases = {
        {"no school in the file", [](SmsViewModel&) {}, "مدرسه\u200cای انتخاب نشده است."},
        {"no school view-model", [](SmsViewModel& v) { v.set_school_vm(nullptr); },
         "School viewmodel به ویومدل SMS وصل نشده است."},
        {"no student view-model", [](SmsViewModel& v) { v.set_student_vm(nullptr); },
         "Student viewmodel به ویومدل SMS وصل نشده است."},
    };
    // A new view-model for each case, fully connected first, so that the arrange step takes away
    // one thing and the message can be traced to it.
    for (const auto& c : cases) {
        SmsViewModel fresh(cache);
        fresh.set_school_vm(schools);
        fresh.set_student_vm(students);
        c.arrange(fresh);
        QSignalSpy errors(&fresh, &SmsViewModel::birthday_enabled_error);
        fresh.enable_birthday_auto("bd", 8, "father");
        ASSERT_TRUE(errors.wait(5000)) << c.what;
        EXPECT_EQ(errors[0][0].toString(), c.error) << c.what;
    }
    // All three checks come before any network use.
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(SmsBirthdayTest, FailedEnablingAndDisablingGiveTheirMessages) {
    add_school("99");
    struct Case {
        const char* what;
        HttpResponse reply;
        QString error;
    };
    // The reply's body can overrule its HTTP status: 402 inside a 200 reply is a billing error
    // with its own mark. A text from the server is passed on, and a reply without a usable one
    // gives the general message.
    const std::vector<Case> cases = {
        {"billing",
         HttpResponse::json(200, R"({"status": "error", "http_status": 402, "message": "اعتبار کم است"})"),
         "💳 اعتبار کم است"},
        {"error text", HttpResponse::json(500, R"({"message": "خطای داخلی"})"), "❌ خطای داخلی"},
        {"not json", not_json(), "❌ ارسال پیامک ناموفق بود."},
        {"time-out", time_out(), "❌ ارسال پیامک ناموفق بود."},
        {"refused token", refused_token(), "❌ Unauthenticated."},
    };
    for (const auto& c : cases) {
        reply("/sms/birthday/enable", c.reply);
        reply("/sms/birthday/disable/99", c.reply);
        // New spies in each round start from zero, which the wait below counts on.
        QSignalSpy on(vm.get(), &SmsViewModel::birthday_enabled_error);
        QSignalSpy off(vm.get(), &SmsViewModel::birthday_disabled_error);
        vm->enable_birthday_auto("bd", 8, "father");
        vm->disable_birthday_auto();
        // Both tasks run at the same time and may finish in either order, so waiting for one
        // signal is not enough.
        ASSERT_TRUE(QTest::qWaitFor([&] { return on.count() == 1 && off.count() == 1; }, 5000)) << c.what;
        EXPECT_EQ(on[0][0].toString(), c.error) << c.what;
        EXPECT_EQ(off[0][0].toString(), c.error) << c.what;
    }
}

TEST_F(SmsBirthdayTest, DisablingUsesTheCodeAsOnePathSegment) {
    add_school("a/b?c");
    // The code's slash and question mark are escaped. Sent raw, the slash would split the segment
    // and the question mark would begin a query.
    reply_json("/sms/birthday/disable/a%2Fb%3Fc", R"({"status": "success", "message": "لغو شد"})");
    QSignalSpy off(vm.get(), &SmsViewModel::birthday_disabled_success);
    vm->disable_birthday_auto();
    ASSERT_TRUE(off.wait(5000));
    EXPECT_EQ(off[0][0].value<Json>()["message"], "✅ لغو شد");
    EXPECT_EQ(server.last_request().method, "POST");

    // Without a school the task fails and the handler's own text is shown.
    SmsViewModel bare(cache);
    QSignalSpy errors(&bare, &SmsViewModel::birthday_disabled_error);
    bare.disable_birthday_auto();
    ASSERT_TRUE(errors.wait(5000));
    EXPECT_EQ(errors[0][0].toString(), "خطا در لغو");
}

TEST_F(SmsBirthdayTest, TheStatusIsReadFromEveryReplyShape) {
    add_school("99");
    struct Case {
        const char* what;
        HttpResponse reply;
        Json status;  // null when an error is expected
        QString error;
    };
    // Without a data object, the missing fields get defaults: disabled, hour 8, no pattern, count
    // 0. A data object is passed on as sent, with nothing filled in, and needs no status beside
    // it. A 503 inside the body outweighs "success". An empty object or a list is called an
    // invalid reply, while an unknown status, a time-out or text that is not JSON is called
    // unreadable.
    const std::vector<Case> cases = {
        {"defaults", HttpResponse::json(200, R"({"status": "success"})"),
         Json::parse(R"({"enabled": false, "hour": 8, "pattern_code": null, "count": 0})"), ""},
        {"top level",
         HttpResponse::json(200, R"({"status": "success", "enabled": true, "hour": 10, "count": 40})"),
         Json::parse(R"({"enabled": true, "hour": 10, "pattern_code": null, "count": 40})"), ""},
        {"data as sent", HttpResponse::json(200, R"({"status": "success", "data": {"enabled": true}})"),
         Json::parse(R"({"enabled": true})"), ""},
        {"data without status", HttpResponse::json(200, R"({"data": {"hour": 7}})"),
         Json::parse(R"({"hour": 7})"), ""},
        {"http status in the body", HttpResponse::json(200, R"({"status": "success", "http_status": 503})"),
         nullptr, "❌ خطا در دریافت وضعیت"},
        {"error status with message",
         HttpResponse::json(200, R"({"status": "error", "message": "مدرسه یافت نشد"})"), nullptr,
         "مدرسه یافت نشد"},
        {"error text", HttpResponse::json(404, R"({"message": "یافت نشد"})"), nullptr, "یافت نشد"},
        {"refused token", refused_token(), nullptr, "Unauthenticated."},
        {"unknown shape", HttpResponse::json(200, R"({"status": "pending"})"), nullptr, "پاسخ غیرقابل تحلیل"},
        {"time-out", time_out(), nullptr, "پاسخ غیرقابل تحلیل"},
        {"not json", not_json(), nullptr, "پاسخ غیرقابل تحلیل"},
        {"empty", HttpResponse::json(200, "{}"), nullptr, "پاسخ نامعتبر از سرور"},
        {"list", HttpResponse::json(200, "[1]"), nullptr, "پاسخ نامعتبر از سرور"},
    };
    for (const auto& c : cases) {
        reply("/sms/birthday/status/99", c.reply);
        QSignalSpy loaded(vm.get(), &SmsViewModel::birthday_status_loaded);
        QSignalSpy errors(vm.get(), &SmsViewModel::birthday_status_error);
        vm->get_birthday_auto_status();
        // Unlike enabling, a status request does not appear among the workers, even while it runs.
        EXPECT_TRUE(vm->workers().empty());  // never registered
        // Waits for whichever signal comes, so a wrong outcome fails at once in the branch below
        // instead of after five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() + errors.count() == 1; }, 5000)) << c.what;
        if (c.status.is_null()) {
            ASSERT_EQ(errors.count(), 1) << c.what;
            EXPECT_EQ(errors[0][0].toString(), c.error) << c.what;
        } else {
            ASSERT_EQ(loaded.count(), 1) << c.what;
            // Comparing the dumped text also checks number types and the order of the keys.
            EXPECT_EQ(loaded[0][0].value<Json>().dump(), c.status.dump()) << c.what;
        }
        EXPECT_EQ(server.last_request().method, "GET");
    }
}

}  // namespace
}  // namespace tavirel
