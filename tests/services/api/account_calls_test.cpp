/*
 * Checks what the account, tutorial, version and talk calls send to the server. The fixture
 * installs a client aimed at a fake server as the process's own, so these free functions reach it
 * without being handed one. Each test makes a call and reads the recorded request back. Queries
 * are compared as whole strings, so the order of the parameters and their encoding count as well
 * as the values.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "services/api/api_test_support.h"
#include "services/api/app_look_reset_api.h"
#include "services/api/app_version.h"
#include "services/api/login_api.h"
#include "services/api/school_api.h"
#include "services/api/talks_api.h"
#include "services/api/tutorials_api.h"
#include "services/api/user_profile_api.h"
#include "services/api/verify_identity_api.h"

namespace tavirel {
namespace {

using json::Json;

// The expected queries below spell out these values. The missing admin name is deliberate: it must
// be sent as an empty "name=".
School school() {
    School s;
    s.id = 5;
    s.stage_id = 3;
    s.name = "دبیرستان نمونه";
    s.code = "12345";
    s.admin_mobile = "09120000000";
    s.admin_name = std::nullopt;
    s.total_slots_per_day = 6;
    return s;
}

// The school name from school() in UTF-8, percent-encoded, with "+" for the space. The two have to
// be changed together.
const std::string kSchoolName =
    "%D8%AF%D8%A8%DB%8C%D8%B1%D8%B3%D8%AA%D8%A7%D9%86+%D9%86%D9%85%D9%88%D9%86%D9%87";

class AccountCallsTest : public testing::WebClientTest {};

TEST_F(AccountCallsTest, EachCallSendsItsPathAndQuery) {
    // Has a name so that the look_reset_api case can show it is not sent: the query there still
    // says "name=---".
    School named = school();
    named.admin_name = "مدیر";
    struct Case {
        const char* what;
        std::function<Json()> call;
        std::string path;
        std::string query;
    };
    const std::vector<Case> cases = {
        {"login_api", [] { return login_api(school()); }, "/api/register-or-login",
         "mobile=09120000000&name=&register=1&school_stage_id=3&school_name=" + kSchoolName +
             "&school_code=12345&app_version=16&referrer_code="},
        {"verify_otp_api", [] { return verify_otp_api(school(), "4821"); }, "/api/verify-otp",
         "mobile=09120000000&otp=4821&app_version=16&referrer_code="},
        {"user_profile_api", [] { return user_profile_api(); }, "/api/user/profile", "<none>"},
        {"load_tutorials_api", [] { return load_tutorials_api(); }, "/api/tutorial/list",
         "app=tavirel_windows"},
        {"check_app_version", [] { return check_app_version(); }, "/api/app/versions/latest", "<none>"},
        {"look_reset_api", [=] { return look_reset_api(named); }, "/api/app-lock/reset",
         "mobile=09120000000&name=---&register=1&school_stage_id=3&school_name=" + kSchoolName +
             "&school_code=12345"},
        {"verify_look_reset_otp_api", [] { return verify_look_reset_otp_api(school(), "77"); },
         "/api/app-lock/verify", "mobile=09120000000&otp=77"},
        {"talk_list()", [] { return talk_list(); }, "/api/talks/list", "page=1"},
        {"talk_list(3)", [] { return talk_list(3); }, "/api/talks/list", "page=3"},
        {"talk_send", [] { return talk_send("سلام، خوبی؟ a+b&c"); }, "/api/talks/send",
         "content=%D8%B3%D9%84%D8%A7%D9%85%D8%8C+%D8%AE%D9%88%D8%A8%DB%8C%D8%9F+a%2Bb%26c"},
        {"send_school_info", [] { return send_school_info(school()); }, "/api/register-or-login",
         "id=5&stage_id=3&name=" + kSchoolName +
             "&code=12345&mobile=09120000000&total_slots_per_day=6&register=1"},
    };
    server.respond_always(testing::HttpResponse::json(200, R"({"message":"ok"})"));
    for (const auto& c : cases) {
        // Starting from no requests, a count of one shows that the call sent neither a second
        // request nor none.
        server.clear_requests();
        EXPECT_EQ(c.call(), Json({{"message", "ok"}})) << c.what;
        ASSERT_EQ(server.request_count(), 1u) << c.what;
        auto r = server.last_request();
        EXPECT_EQ(r.method, "POST") << c.what;
        EXPECT_EQ(r.path.toStdString(), c.path) << c.what;
        EXPECT_EQ(last_query(), c.query) << c.what;
        // Although these are POST calls, their values travel in the query and the body stays
        // empty.
        EXPECT_TRUE(r.body.isEmpty()) << c.what;
        EXPECT_EQ(client->last_request()->kind, "post") << c.what;
    }
}

TEST_F(AccountCallsTest, TheLoginCallsSendTheInstallationsReferrerCodeReadAnewEachTime) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The referrer file is looked up relative to the working directory. That is shared by the
    // whole process, so the old one is put back at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QDir().mkpath("views/assets/referrer");
    auto write = [](const QByteArray& text) {
        QFile f("views/assets/referrer/referrer_code.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("  AB 12\n");
    login_api(school());
    std::string q = last_query();
    // Cuts off the last parameter. The blanks and the newline around the code are trimmed, while
    // the inner space stays and is sent as "+".
    EXPECT_EQ(q.substr(q.rfind('&')), "&referrer_code=AB+12");
    write("ZZ");
    verify_otp_api(school(), "1");
    q = last_query();
    // The second call sees the new text, so the code is not kept from the first reading.
    EXPECT_EQ(q.substr(q.rfind('&')), "&referrer_code=ZZ");
    QDir::setCurrent(previous);
}

TEST_F(AccountCallsTest, TheIdentityUploadIsAMultipartFormWithTheLetterPicture) {
    QTemporaryDir dir;
    QString path = dir.filePath("letter.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PNG");
    // The upload opens the file by its path, so the bytes must be written out first; f itself
    // lives to the end of the test.
    f.close();
    server.respond_always(testing::HttpResponse::json(200, R"({"status":"pending","message":"ثبت شد"})"));
    Json got = verify_identity_api(path.toStdString(), "علی", "تهران", "0012345678");
    EXPECT_EQ(got["status"], "pending");
    auto r = server.last_request();
    EXPECT_EQ(r.path, "/api/user/verify-identity");
    EXPECT_FALSE(r.has_query);
    std::string body = r.body.toStdString();
    std::size_t name_at = body.find("name=\"name\"\r\n\r\nعلی\r\n");
    std::size_t address_at = body.find("name=\"address\"\r\n\r\nتهران\r\n");
    std::size_t code_at = body.find("name=\"national_code\"\r\n\r\n0012345678\r\n");
    // The part is labelled image/jpeg for this .png file as well.
    std::size_t file_at =
        body.find("name=\"id_card_image\"; filename=\"letter.png\"\r\nContent-Type: image/jpeg");
    // With the file part found, a missing field also fails the chain below, since npos is larger
    // than any real position.
    ASSERT_NE(file_at, std::string::npos);
    EXPECT_LT(name_at, address_at);
    EXPECT_LT(address_at, code_at);
    EXPECT_LT(code_at, file_at);
    EXPECT_EQ(client->last_request()->kind, "post_multipart");
}

}  // namespace
}  // namespace tavirel
