#include "utils/student_image_fetcher_thread.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fetcher_test_support.h"
#include "services/api/http_client.h"
#include "support/fake_http_server.h"
#include "support/scoped_env.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using testing::FakeHttpServer;
using testing::HttpRequest;
using testing::HttpResponse;

HttpResponse image_reply(const QByteArray& body) {
    HttpResponse r;
    r.body = body;
    r.content_type = "image/jpeg";
    return r;
}

void write_file(const std::string& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class StudentPhotoTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        replace_http_client(
            std::make_unique<HttpClient>(HttpClient::Options{server.base_url(), 3000, nullptr}));
    }
    std::string stored(const std::string& code) { return *StudentImageFetcherThread::photo_path(code); }

    FakeHttpServer server;
    testing::ScopedEnv base{"TAVIREL_PHOTO_BASE", server.base_url()};
};

TEST_F(StudentPhotoTest, OneInstanceWhoseQueueOutlivesASecondConstruction) {
    auto* a = StudentImageFetcherThread::instance();
    testing::ResultLog log(a);
    server.respond_always(image_reply(testing::picture_bytes("JPG")));
    a->fetch("1234", "11");
    auto* b = StudentImageFetcherThread::instance();
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isRunning());
    ASSERT_TRUE(log.wait_for(1));
    EXPECT_EQ(log.results[0].id, "11");
    EXPECT_TRUE(log.results[0].ok);
}

TEST_F(StudentPhotoTest, DownloadsOnceStoresThePhotoAndServesItFromTheStoreAfter) {
    QByteArray jpg = testing::picture_bytes("JPG");
    server.respond_always(image_reply(jpg));
    auto* f = StudentImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch("1234", "0012345");
    f->fetch("1234", "0012345");
    ASSERT_TRUE(log.wait_for(2));
    for (const auto& r : log.results) {
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.id, "0012345");
        EXPECT_EQ(r.bytes, jpg);
    }
    ASSERT_EQ(server.request_count(), 1u);
    HttpRequest req = server.last_request();
    EXPECT_EQ(req.method, "GET");
    EXPECT_EQ(req.path, "/ImageStudent/1/1/1234/0012345.jpg");
    EXPECT_FALSE(req.has_header("Authorization"));
    EXPECT_EQ(StudentImageFetcherThread::get_just_offline_image("0012345"), jpg);
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(stored("0012345"))),
              QDir(QString::fromStdString(data_.data_dir())).filePath("student_images/0012345.jpg"));
}

TEST_F(StudentPhotoTest, AStoredPhotoIsServedWithoutARequest) {
    write_file(stored("77"), "any bytes at all");
    auto* f = StudentImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch("1", "77");
    ASSERT_TRUE(log.wait_for(1));
    EXPECT_TRUE(log.results[0].ok);
    EXPECT_EQ(log.results[0].bytes, "any bytes at all");
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(StudentPhotoTest, FailuresStoreNothing) {
    struct Case {
        const char* code;
        HttpResponse reply;
        QString error;
    };
    std::vector<Case> cases = {
        {"404", HttpResponse::html(404, "not here"), "HTTP 404"},
        {"500", HttpResponse::html(500, "oops"), "HTTP 500"},
        {"1001", image_reply(QByteArray()), QString::fromUtf8("پاسخ سرویس تصویر، تصویر معتبری نیست")},
        {"1002", HttpResponse::html(200, "<html>login</html>"),
         QString::fromUtf8("پاسخ سرویس تصویر، تصویر معتبری نیست")},
    };
    server.set_handler([&](const HttpRequest& r) {
        for (const auto& c : cases)
            if (r.path.endsWith(QByteArray("/") + c.code + ".jpg")) return c.reply;
        return HttpResponse::html(599, "");
    });
    auto* f = StudentImageFetcherThread::instance();
    testing::ResultLog log(f);
    for (const auto& c : cases) f->fetch("9", c.code);
    ASSERT_TRUE(log.wait_for(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(log.results[i].id, cases[i].code);
        EXPECT_FALSE(log.results[i].ok);
        EXPECT_EQ(log.results[i].error, cases[i].error);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(stored(cases[i].code))));
        EXPECT_FALSE(StudentImageFetcherThread::get_just_offline_image(cases[i].code));
    }
}

TEST_F(StudentPhotoTest, ARedirectEndingInAPictureStoresThatPicture) {
    QByteArray png = testing::picture_bytes("PNG", Qt::blue);
    server.set_handler([&](const HttpRequest& r) {
        if (r.path == "/final.png") return image_reply(png);
        HttpResponse moved;
        moved.status = 302;
        moved.headers = {{"Location", "/final.png"}};
        return moved;
    });
    auto* f = StudentImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch("1", "21");
    ASSERT_TRUE(log.wait_for(1));
    EXPECT_TRUE(log.results[0].ok);
    EXPECT_EQ(StudentImageFetcherThread::get_just_offline_image("21"), png);
}

TEST_F(StudentPhotoTest, OnlyDigitCodesNameAPhotoAndSegmentsAreEncoded) {
    server.respond_always(image_reply(testing::picture_bytes()));
    auto* f = StudentImageFetcherThread::instance();
    testing::ResultLog log(f);
    const std::vector<std::string> bad = {"../evil", "a/b", "a\\b",   "..",  "",
                                          "12 3#?",  "s1",  "12.jpg", "1e5", "۱۲/۳"};
    for (const auto& code : bad) f->fetch("1", code);
    f->fetch("مدرسه ۱", "۰۰۱۲۳");
    ASSERT_TRUE(log.wait_for(bad.size() + 1));
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(log.results[i].ok) << bad[i];
        EXPECT_FALSE(StudentImageFetcherThread::photo_path(bad[i])) << bad[i];
        EXPECT_EQ(StudentImageFetcherThread::download_url("1", bad[i]), "") << bad[i];
        EXPECT_FALSE(StudentImageFetcherThread::get_just_offline_image(bad[i])) << bad[i];
    }
    EXPECT_TRUE(log.results.back().ok);
    EXPECT_EQ(log.results.back().id, "۰۰۱۲۳");
    ASSERT_EQ(server.request_count(), 1u);
    EXPECT_EQ(server.last_request().path,
              "/ImageStudent/1/1/%D9%85%D8%AF%D8%B1%D8%B3%D9%87%20%DB%B1/00123.jpg");
    EXPECT_EQ(StudentImageFetcherThread::photo_path("۰۰۱۲۳"), StudentImageFetcherThread::photo_path("00123"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(data_.data_dir() + "/evil.jpg")));
}

TEST_F(StudentPhotoTest, AFailedConnectionIsReportedAndTheNextRequestServed) {
    testing::ScopedEnv closed("TAVIREL_PHOTO_BASE",
                              "http://127.0.0.1:" + std::to_string(FakeHttpServer::closed_port()));
    auto* f = StudentImageFetcherThread::instance();
    testing::ResultLog log(f);
    f->fetch("1", "31");
    write_file(stored("32"), "kept");
    f->fetch("1", "32");
    ASSERT_TRUE(log.wait_for(2));
    EXPECT_FALSE(log.results[0].ok);
    EXPECT_FALSE(log.results[0].error.isEmpty());
    EXPECT_TRUE(log.results[1].ok);
}

TEST_F(StudentPhotoTest, StopEndsTheThreadEvenDuringADownload) {
    auto* f = StudentImageFetcherThread::instance();
    testing::expect_stop_ends_a_hanging_download(server, f, [&] { f->fetch("1", "41"); });
}

TEST_F(StudentPhotoTest, OfflineGettersReadOnlyTheStore) {
    std::string def = data_.root() + "/default_student.jpg";
    write_file(def, "default picture");
    EXPECT_FALSE(StudentImageFetcherThread::get_just_offline_image("51"));
    EXPECT_FALSE(StudentImageFetcherThread::get_just_offline_image_path("51"));
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("51", def),
              QByteArray("default picture").toBase64().toStdString());
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("51", std::string()), "");
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("51", data_.root() + "/missing.jpg"), "");
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("51"), "");

    write_file(stored("52"), "photo");
    EXPECT_EQ(StudentImageFetcherThread::get_just_offline_image("52"), QByteArray("photo"));
    EXPECT_EQ(StudentImageFetcherThread::get_just_offline_image_path("52"), stored("52"));
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("52", def), "cGhvdG8=");

    write_file(stored("1001"), QByteArray());  // an empty file is a stored photo
    EXPECT_EQ(StudentImageFetcherThread::get_just_offline_image("1001"), QByteArray());
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("1001", def), "");

    QDir().mkpath(QString::fromStdString(stored("54")));  // unreadable as a file
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(StudentImageFetcherThread::get_image_base64("54", def), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind(
                  "⚠️ خطا در بارگذاری تصویر برای 54: ", 0),
              0u);
}

}  // namespace
}  // namespace tavirel
