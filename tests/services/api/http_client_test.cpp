/*
 * Drives HttpClient and its transport against a fake HTTP server and checks both directions: the
 * request as it arrived and the JSON handed back to the caller. Failures are expected as objects
 * with an "error" key, while two signals, watched by spies, report a refused login and a lost
 * connection. The client keeps state between calls, namely its token, its header set and a refused
 * request that may be replayed, so the order of calls within a test matters. Later tests cover
 * size, depth and time limits, the masking of secrets in the log, and the token store in the
 * school database.
 */
#include "services/api/http_client.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "database/db.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "services/api/api_log.h"
#include "services/api/api_test_support.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"
#include "utils/logging/logger.h"

namespace tavirel {
namespace {

using json::Json;
using testing::FakeHttpServer;
using testing::HttpRequest;
using testing::HttpResponse;

class HttpClientTest : public testing::WebClientTest {};

std::string header(const HttpRequest& r, const char* name) { return r.header(name).toStdString(); }

TEST_F(HttpClientTest, PathsGoUnderTheApiBaseAndAbsoluteUrlsStayAsTheyAre) {
    client->post("/register-or-login");
    EXPECT_EQ(server.last_request().path, "/api/register-or-login");
    // Without a leading slash the path is joined to the base in the same way.
    client->get("sms/birthday/status/abc");
    EXPECT_EQ(server.last_request().path, "/api/sms/birthday/status/abc");
    // An absolute address is used as given, so this one stays outside /api.
    client->get(server.base_url() + "/quotes/list.json");
    EXPECT_EQ(server.last_request().path, "/quotes/list.json");
    EXPECT_EQ(client->base_api(), server.base_url() + "/api/");
}

TEST_F(HttpClientTest, QueryParametersAreFormEncodedInTheirOrder) {
    struct Case {
        Json params;
        std::string wire;
    };
    // Null becomes an empty value, booleans are lower-case words, an array repeats its key for
    // each element, and 2.0 keeps its fraction. The last case has b before a: the order of
    // insertion is kept, not sorted.
    const std::vector<Case> cases = {
        {Json{{"register", 1}, {"app_version", 16}}, "register=1&app_version=16"},
        {Json{{"name", nullptr}, {"x", "1"}}, "name=&x=1"},
        {Json{{"on", true}, {"off", false}}, "on=true&off=false"},
        {Json{{"content", "سلام دنیا"}}, "content=%D8%B3%D9%84%D8%A7%D9%85+%D8%AF%D9%86%DB%8C%D8%A7"},
        {Json{{"t", "A-z_0.9~"}}, "t=A-z_0.9~"},
        {Json{{"t", "a&b=c+d/e?f#g%h'!*()"}}, "t=a%26b%3Dc%2Bd%2Fe%3Ff%23g%25h%27%21%2A%28%29"},
        {Json{{"n", Json::array({"1", "2"})}}, "n=1&n=2"},
        {Json{{"amount", 1.5}, {"whole", 2.0}}, "amount=1.5&whole=2.0"},
        {Json{{"b", 1}, {"a", 2}}, "b=1&a=2"},
    };
    for (const auto& c : cases) {
        client->get("/echo", c.params);
        EXPECT_EQ(last_query(), c.wire) << c.params.dump();
    }
    client->get("/echo");
    EXPECT_EQ(last_query(), "<none>");
    // An empty object counts as no parameters and must not leave a bare "?" behind.
    client->post("/echo", {.params = Json::object()});
    EXPECT_EQ(last_query(), "<none>");
}

TEST_F(HttpClientTest, TheTokenTravelsOnlyToTheApi) {
    client->get("/x");
    EXPECT_FALSE(server.last_request().has_header("Authorization"));
    // An empty token is treated like none, so no "Bearer" header without a value goes out.
    client->set_token("");
    client->get("/x");
    EXPECT_FALSE(server.last_request().has_header("Authorization"));

    client->set_token("tok-1");
    client->get("/x");
    EXPECT_EQ(header(server.last_request(), "Authorization"), "Bearer tok-1");
    // An absolute address below the API base still gets the token. The next one is on the same
    // server but outside /api, and gets none.
    client->post(server.base_url() + "/api/y");
    EXPECT_EQ(header(server.last_request(), "Authorization"), "Bearer tok-1");
    client->get(server.base_url() + "/pictures/a.json");
    EXPECT_FALSE(server.last_request().has_header("Authorization"));
    // Another host (the same server under another name) gets nothing either.
    client->get("http://localhost:" + std::to_string(server.port()) + "/api/x");
    EXPECT_FALSE(server.last_request().has_header("Authorization"));
}

TEST_F(HttpClientTest, HeaderSetFollowsTheLastRebuild) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(client->headers(),
              (Headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}}));
    client->set_token("t");
    EXPECT_EQ(client->headers(), (Headers{{"Accept", "application/json"},
                                          {"Content-Type", "application/json"},
                                          {"Authorization", "Bearer t"}}));

    QTemporaryDir dir;
    QString path = dir.filePath("card.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();
    // A multipart body needs its own Content-Type with a boundary, so the upload takes the JSON
    // one out of the kept header set. It stays out for the following get().
    client->post_multipart("/upload", "file", path.toStdString());
    client->get("/after-multipart");
    EXPECT_FALSE(server.last_request().has_header("Content-Type"));
    EXPECT_EQ(header(server.last_request(), "Accept"), "application/json");
    // A post rebuilds the set, and the get() after it carries the JSON type again.
    client->post("/p");
    client->get("/after-post");
    EXPECT_EQ(header(server.last_request(), "Content-Type"), "application/json");
}

TEST_F(HttpClientTest, PostBodies) {
    client->post("/j",
                 {.json = Json{{"message", "سلام"}, {"numbers", Json::array({"0912"})}, {"x", nullptr}}});
    auto r = server.last_request();
    EXPECT_EQ(r.body.toStdString(), R"({"message":"سلام","numbers":["0912"],"x":null})");
    EXPECT_EQ(header(r, "Content-Type"), "application/json");

    client->post("/f", {.data = Json{{"page", 1}, {"per_page", 15}}});
    r = server.last_request();
    EXPECT_EQ(r.body, "page=1&per_page=15");
    // Values passed as data are form-encoded, and for that request the form type replaces the JSON
    // one.
    EXPECT_EQ(header(r, "Content-Type"), "application/x-www-form-urlencoded");

    client->post("/empty");
    r = server.last_request();
    EXPECT_TRUE(r.body.isEmpty());
    // A post without a body still states its length, as zero.
    EXPECT_EQ(header(r, "Content-Length"), "0");
    EXPECT_EQ(r.method, "POST");

    std::size_t before = server.request_count();
    // JSON has no way to write NaN, so the call has to fail before anything is sent; the request
    // count must not move.
    Json refused = client->post("/nan", {.json = Json{{"v", std::nan("")}}});
    EXPECT_TRUE(refused.contains("error"));
    EXPECT_EQ(server.request_count(), before);
}

TEST_F(HttpClientTest, SuccessRepliesComeBackUnchanged) {
    server.respond_always(HttpResponse::json(200, R"({"b":1,"a":[1,2.5,"x"],"n":null})"));
    Json got = client->get("/x");
    // Compared as text, since the order of the keys is part of what must come back unchanged.
    EXPECT_EQ(got.dump(), R"({"b":1,"a":[1,2.5,"x"],"n":null})");
    server.respond_always(HttpResponse::json(201, R"([{"name":"3000"}])"));
    EXPECT_EQ(client->post("/x").dump(), R"([{"name":"3000"}])");
    // A bare number is valid JSON and is returned as it is, not wrapped in an object.
    server.respond_always(HttpResponse::json(200, "42"));
    EXPECT_EQ(client->post("/x"), Json(42));
}

// The message is Json, not a string, because a list sent by the server as its message is passed on
// as a list. asks_login tells whether the reply must raise the login signal and drop the token.
struct ErrorCase {
    int status;
    std::string body;
    bool html;
    Json message;
    bool asks_login;
};

TEST_F(HttpClientTest, ErrorRepliesBecomeOneShape) {
    const std::string fallback500 = "خطای 500 از سمت سرور.";
    // The text comes from detail, message or error, in that order, skipping empty and null ones:
    // with the first two empty, "bad code" is taken from error. Failing those, an errors object is
    // flattened, so mobile ["A","B"] and name "C" give "mobile: A | mobile: B | name: C". A body
    // of no usable shape gives a text with the status number. Only a 401 whose text speaks of a
    // bad login or token asks for a login; a 401 for a wrong code does not.
    const std::vector<ErrorCase> cases = {
        {401, R"({"message":"Unauthenticated."})", false, "Unauthenticated.", true},
        {401, R"({"message":"  UNAUTHENTICATED.!"})", false, "  UNAUTHENTICATED.!", true},
        {401, R"({"error":"توکن نامعتبر است؟"})", false, "توکن نامعتبر است؟", true},
        {401, R"({"detail":"Invalid token"})", false, "Invalid token", true},
        {401, R"({"detail":"کد وارد شده اشتباه است"})", false, "کد وارد شده اشتباه است", false},
        {403, R"({"message":"Unauthorized"})", false, "Unauthorized", false},
        {422, R"({"detail":"","message":"","error":"bad code"})", false, "bad code", false},
        {422, R"({"detail":"d","message":"m","error":"e"})", false, "d", false},
        {422, R"({"detail":null,"message":"m"})", false, "m", false},
        {422, R"({"errors":{"mobile":["A","B"],"name":"C"}})", false, "mobile: A | mobile: B | name: C",
         false},
        {422, R"({"message":"","errors":{}})", false, "خطایی رخ داده است.", false},
        {400, R"({})", false, "خطایی رخ داده است.", false},
        {400, R"({"message":["a","b"]})", false, Json::array({"a", "b"}), false},
        {401, R"({"message":["Unauthenticated"]})", false, "خطای 401 از سمت سرور.", false},
        {422, R"({"errors":["x"]})", false, "خطای 422 از سمت سرور.", false},
        {500, "<html><body>Server Error</body></html>", true, fallback500, false},
        {400, R"([1,2])", false, "خطای 400 از سمت سرور.", false},
        {404, "", false, "خطای 404 از سمت سرور.", false},
        {302, "", true, "خطای 302 از سمت سرور.", false},
    };
    for (const auto& c : cases) {
        HttpResponse reply =
            c.html ? HttpResponse::html(c.status, c.body) : HttpResponse::json(c.status, c.body);
        // Gives the redirect a target, so that following it would show up as a request for
        // /elsewhere. This case is the last in the list, which is why the path checked after the
        // loop can tell.
        if (c.status == 302)
            reply.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
        server.respond_always(reply);
        // A refused login drops the token, so each round needs a new one, and the spy is cleared
        // to count this round alone.
        client->set_token("held");
        login_spy->clear();
        Json got = client->post("/x");
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(got.is_object());
        std::vector<std::string> keys;
        for (const auto& [k, v] : got.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"status", "message", "status_code", "error"}));
        EXPECT_EQ(got["status"], "error");
        EXPECT_EQ(got["status_code"], c.status);
        EXPECT_EQ(got["message"], c.message);
        EXPECT_EQ(got["error"], c.message);
        EXPECT_EQ(login_spy->count(), c.asks_login ? 1 : 0);
        // The token goes exactly when a login is asked for; the other errors leave the user logged
        // in.
        EXPECT_EQ(client->token().has_value(), !c.asks_login);
    }
    // The redirect was not followed.
    EXPECT_EQ(server.last_request().path, "/api/x");
    // An error status is still an answer from the server, so it is not reported as a lost
    // connection.
    EXPECT_EQ(internet_spy->count(), 0);
}

TEST_F(HttpClientTest, SuccessThatIsNotJsonIsAnErrorObject) {
    // An empty body, a page and a piece of JSON that breaks off, all with status 200.
    for (const char* body : {"", "<html>ok</html>", "{\"a\":"}) {
        server.respond_always(HttpResponse::html(200, body));
        Json g = client->get("/x");
        Json p = client->post("/x");
        ASSERT_TRUE(g.is_object()) << body;
        // Only "error" here: the shape with four keys is for replies with an error status.
        EXPECT_EQ(g.size(), 1u);
        EXPECT_TRUE(g["error"].is_string());
        EXPECT_EQ(p, g);
    }
    QTemporaryDir dir;
    QString path = dir.filePath("a.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The server goes on giving its last reply, the JSON that breaks off, so the upload meets the
    // same failure.
    Json m = client->post_multipart("/up", "file", path.toStdString());
    ASSERT_TRUE(m.contains("error"));
    EXPECT_EQ(internet_spy->count(), 0);
    EXPECT_EQ(login_spy->count(), 0);
}

TEST_F(HttpClientTest, TimeOutsAndRefusedConnections) {
    // A short timeout, because the three calls below each wait for it to run out.
    make_client(300);
    server.respond_always(HttpResponse{.hang = true});
    const Json timeout_text = "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید.";
    EXPECT_EQ(client->get("/slow"), Json({{"error", timeout_text}}));
    EXPECT_EQ(client->post("/slow", {.json = Json::object()}), Json({{"error", timeout_text}}));
    QTemporaryDir dir;
    QString path = dir.filePath("a.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    Json m = client->post_multipart("/slow", "file", path.toStdString());
    ASSERT_TRUE(m["error"].is_string());
    // An upload that times out reports a text of its own instead of the one shared by get and
    // post.
    EXPECT_NE(m["error"], timeout_text);
    EXPECT_EQ(internet_spy->count(), 0);

    // A closed port: refused at once.
    auto store = std::make_shared<testing::RecordingTokenStore>();
    // Nothing listens on this port. The client here is separate from the fixture's, so it needs
    // its own spy.
    HttpClient dead({"http://127.0.0.1:" + std::to_string(FakeHttpServer::closed_port()), 2000, store});
    QSignalSpy spy(&dead, &HttpClient::internet_error_signal);
    const Json no_connection = "اتصال به سرور برقرار نشد. لطفاً وضعیت اینترنت یا سرور را بررسی کنید.";
    EXPECT_EQ(dead.get("/x"), Json({{"error", no_connection}}));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(dead.post("/x"), Json({{"error", no_connection}}));
    EXPECT_EQ(spy.count(), 2);
    Json mm = dead.post_multipart("/x", "file", path.toStdString());
    ASSERT_TRUE(mm["error"].is_string());
    EXPECT_NE(mm["error"], no_connection);
    // A refused upload returns an error but does not raise the signal, so the count stays at two.
    EXPECT_EQ(spy.count(), 2);

    // A connection dropped without a reply counts as no connection too.
    make_client(2000);
    server.respond_always(HttpResponse{.drop = true});
    EXPECT_EQ(client->get("/x"), Json({{"error", no_connection}}));
    // make_client() also made new spies, so this one counts the dropped connection alone.
    EXPECT_EQ(internet_spy->count(), 1);
}

TEST_F(HttpClientTest, PictureDownloadsGiveUpWithinTheirOwnBounds) {
    // The picture timeout is the client's own, cut to 15000: 30000 gives 15000, while 300 stays
    // 300.
    for (auto [client_ms, picture_ms] : {std::pair{30000, 15000}, std::pair{300, 300}}) {
        make_client(client_ms);
        const HttpTransport t = picture_transport();
        EXPECT_EQ(t.timeout_ms(), picture_ms);
        EXPECT_EQ(t.limits().max_call_ms, PictureDownloadLimits::CALL_MS);
    }
    // A picture that never comes is a failed download, not a wait.
    server.respond_always(HttpResponse{.hang = true});
    // The client of the last round is still installed, so this wait ends after about 300 ms.
    RawReply r = picture_transport().get(server.base_url() + "/a.png");
    EXPECT_TRUE(r.error.has_value());
}

TEST_F(HttpClientTest, StoredTokenFollowsLoginAndLogout) {
    // The stored token is read when the client is made, so the first request already carries it.
    make_client(5000, std::string("from-file"));
    EXPECT_EQ(client->token(), "from-file");
    client->get("/x");
    EXPECT_EQ(header(server.last_request(), "Authorization"), "Bearer from-file");

    server.respond_always(HttpResponse::json(401, R"({"message":"Unauthenticated."})"));
    client->get("/x");
    EXPECT_EQ(client->token(), std::nullopt);
    // A refused login overwrites the stored token with an empty one, while clear_token() below
    // removes it. The recording store keeps these two apart.
    EXPECT_EQ(store->value(), "");  // kept, empty
    // Accept and Content-Type remain; Authorization has left the set together with the token.
    EXPECT_EQ(client->headers().size(), 2u);

    client->set_token("new");
    EXPECT_EQ(store->value(), "new");
    client->clear_token();
    EXPECT_EQ(store->value(), std::nullopt);  // gone
    EXPECT_EQ(client->token(), std::nullopt);
}

TEST_F(HttpClientTest, ReplayRepeatsOnlyTheRefusedCallOnceWithTheNewToken) {
    const Json nothing = Json{{"error", "درخواستی برای تکرار یافت نشد."}};
    // No call has been refused yet, so there is nothing to repeat and nothing is sent.
    EXPECT_EQ(client->retry_last_request(), nothing);
    EXPECT_EQ(server.request_count(), 0u);

    client->set_token("old");
    // Only the old token is refused. A request with the new one, or with none, succeeds.
    server.set_handler([](const HttpRequest& r) {
        if (r.header("Authorization") == "Bearer old")
            return HttpResponse::json(401, R"({"message":"Unauthenticated."})");
        return HttpResponse::json(200, R"({"ok":true})");
    });
    client->post("/sms/send", {.json = Json{{"message", "x"}}, .params = Json{{"a", 1}}});
    ASSERT_EQ(login_spy->count(), 1);
    // A later call of the same thread is not what gets replayed.
    client->get("/other");

    client->set_token("new");
    server.clear_requests();
    // Between the refusal and this call comes the get of /other, which went through without a
    // token. The replay must still pick the refused post.
    EXPECT_EQ(client->retry_last_request(), Json({{"ok", true}}));
    ASSERT_EQ(server.request_count(), 1u);
    auto r = server.last_request();
    EXPECT_EQ(r.method, "POST");
    // Method, query and body are those of the refused call; the token is the current one, not the
    // one it first went out with.
    EXPECT_EQ(r.target, "/api/sms/send?a=1");
    EXPECT_EQ(r.body, R"({"message":"x"})");
    EXPECT_EQ(header(r, "Authorization"), "Bearer new");

    // The replay used up the kept request, so asking again sends nothing.
    EXPECT_EQ(client->retry_last_request(), nothing);
    EXPECT_EQ(server.request_count(), 1u);
    // Holds the address as the caller passed it, not the full one, and names the replayed post
    // instead of the later /other.
    EXPECT_EQ(client->last_request()->url, "/sms/send");
}

TEST_F(HttpClientTest, ACallRefusedOnAnotherThreadIsNeverSentAgain) {
    client->set_token("old");
    server.respond_always(HttpResponse::json(401, R"({"message":"Unauthenticated."})"));
    // The refusal takes place on the worker, while the replay is asked for on the main thread. It
    // must find nothing there, even with a new token set.
    std::thread worker([&] { client->post("/sms/send", {.json = Json{{"message", "once"}}}); });
    worker.join();
    ASSERT_EQ(login_spy->count(), 1);
    server.respond_always(HttpResponse::json(200, "{}"));
    client->set_token("new");
    // Cleared so that a count of zero below proves the message did not go out a second time.
    server.clear_requests();
    EXPECT_EQ(client->retry_last_request(), Json({{"error", "درخواستی برای تکرار یافت نشد."}}));
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(HttpClientTest, MultipartSendsFieldsThenTheFileUnderItsOwnName) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("photos");
    QString path = dir.filePath("photos/card.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the data contains a NUL, at which a plain string literal would
    // end.
    f.write(QByteArray("\x89PNG\r\n\x00\x01", 8));
    f.close();
    client->set_token("t");
    Json fields{{"name", "مدرسه"}, {"address", "تهران"}, {"national_code", "001"}};
    server.respond_always(HttpResponse::json(200, R"({"status":"pending"})"));
    EXPECT_EQ(client->post_multipart("/user/verify-identity", "id_card_image", path.toStdString(), fields),
              Json({{"status", "pending"}}));
    auto r = server.last_request();
    EXPECT_EQ(r.path, "/api/user/verify-identity");
    EXPECT_EQ(header(r, "Authorization"), "Bearer t");
    std::string type = header(r, "Content-Type");
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u);
    // The first "=" in the header is the one after "boundary", so the rest is the boundary itself.
    std::string boundary = type.substr(type.find('=') + 1);
    std::string body = r.body.toStdString();
    std::size_t name_at = body.find("name=\"name\"\r\n\r\nمدرسه\r\n");
    std::size_t address_at = body.find("name=\"address\"\r\n\r\nتهران\r\n");
    std::size_t code_at = body.find("name=\"national_code\"\r\n\r\n001\r\n");
    std::size_t file_at =
        body.find("name=\"id_card_image\"; filename=\"card.png\"\r\nContent-Type: image/jpeg\r\n\r\n");
    ASSERT_NE(name_at, std::string::npos);
    EXPECT_LT(name_at, address_at);
    EXPECT_LT(address_at, code_at);
    EXPECT_LT(code_at, file_at);
    // The bytes after the NUL have to arrive too, so the picture must be sent by length.
    EXPECT_NE(body.find(std::string("\x89PNG\r\n\x00\x01", 8)), std::string::npos);
    // Only the file's own name may be sent, never the local folder it lies in.
    EXPECT_EQ(body.find(dir.path().toStdString()), std::string::npos);
    // The closing line is the boundary between two pairs of dashes, followed by CR LF: six
    // characters more than the boundary.
    EXPECT_EQ(body.substr(body.size() - boundary.size() - 6), "--" + boundary + "--\r\n");

    // A Windows path gives its last component too.
    QFile win(dir.filePath("C:\\photos\\id.jpg"));
    ASSERT_TRUE(win.open(QIODevice::WriteOnly));
    win.close();
    client->post_multipart("/up", "id_card_image", win.fileName().toStdString());
    EXPECT_NE(server.last_request().body.indexOf("filename=\"id.jpg\""), -1);

    std::size_t before = server.request_count();
    Json missing = client->post_multipart("/up", "f", dir.filePath("nope.jpg").toStdString());
    ASSERT_TRUE(missing["error"].is_string());
    EXPECT_NE(missing["error"].get<std::string>().find("nope.jpg"), std::string::npos);
    // A missing file is noticed before the request is made, so the server sees nothing.
    EXPECT_EQ(server.request_count(), before);
}

TEST_F(HttpClientTest, CallsFromManyThreadsAtOnceEachGetTheirOwnReply) {
    // Sends the query back, so that each reply shows which call it belongs to.
    server.set_handler([](const HttpRequest& r) {
        return HttpResponse::json(200, "{\"q\":\"" + r.query.toStdString() + "\"}");
    });
    constexpr int kThreads = 6, kCalls = 5;
    // Sized before the threads start, and each thread appends only to its own list, so no lock is
    // needed here.
    std::vector<std::vector<Json>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) got[t].push_back(client->get("/echo", Json{{"t", t}, {"i", i}}));
        });
    // The lists may be read only after the threads have ended.
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kCalls; ++i)
            EXPECT_EQ(got[t][i], Json({{"q", "t=" + std::to_string(t) + "&i=" + std::to_string(i)}}));
}

TEST_F(HttpClientTest, PlainDownloadsFollowRedirectsWithoutCredentials) {
    client->set_token("secret");
    server.set_handler([](const HttpRequest& r) {
        if (r.path == "/api/pic") {
            HttpResponse moved = HttpResponse::html(302, "");
            moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/img/a.png")));
            return moved;
        }
        HttpResponse png = HttpResponse::json(200, "PNGDATA");
        png.content_type = "image/png";
        return png;
    });
    // The plain transport is used directly here. It follows the redirect, unlike the JSON calls,
    // and must not carry the client's token even though the address lies under /api.
    RawReply r = client->client().get(client->base_api() + "pic");
    EXPECT_EQ(r.error, std::nullopt);
    EXPECT_EQ(r.status_code, 200);
    EXPECT_EQ(r.content, "PNGDATA");
    // The redirect and its target. Both are then checked for credentials.
    ASSERT_EQ(server.request_count(), 2u);
    for (const auto& req : server.requests()) EXPECT_FALSE(req.has_header("Authorization"));
    EXPECT_EQ(server.last_request().path, "/img/a.png");

    RawReply dead = HttpTransport(1000).get(
        "http://127.0.0.1:" + std::to_string(FakeHttpServer::closed_port()) + "/a.png");
    EXPECT_TRUE(dead.error.has_value());
    // A local file is not fetched: the address has to give an error with a text.
    EXPECT_FALSE(HttpTransport(1000).get("file:///etc/passwd").error->empty());
}

// A body sent with Content-Encoding: deflate, as Qt inflates it.
HttpResponse deflated(const QByteArray& body, const QByteArray& content_type = "application/json") {
    HttpResponse r;
    r.body = qCompress(body).mid(4);  // the zlib stream without Qt's length prefix
    r.content_type = content_type;
    r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
    return r;
}

// Expected whenever a successful reply cannot be decoded, be it for nesting that is too deep or
// for a compressed body that will not inflate.
const Json kUnreadable = Json{{"error", "پاسخ سرور قابل خواندن نبود. لطفاً دوباره تلاش کنید."}};
const Json kTooLarge = Json{{"error", "پاسخ سرور بیش از اندازه بزرگ بود."}};

// The shape of an error reply with four keys, where the same text stands under message and error.
Json http_error_object_for_test(int status, const std::string& message) {
    return Json{{"status", "error"}, {"message", message}, {"status_code", status}, {"error", message}};
}

TEST_F(HttpClientTest, DeeplyNestedRepliesAreRefusedWithoutOverflowingTheStack) {
    // One level for each bracket: a parser that calls itself for each of the 100,000 levels could
    // run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string body;
        int status;
        Json expected;
    };
    // With status 200 the deep body is unreadable; with an error status it only loses its own
    // text, and the one with the status number takes its place. A null expectation means that an
    // array must come back. In the last case the escaped quote must not end the string, or the
    // brace after it would count as nesting.
    const std::vector<Case> cases = {
        {deep, 200, kUnreadable},
        {deep, 422, http_error_object_for_test(422, "خطای 422 از سمت سرور.")},
        {"{\"detail\":" + deep + "}", 400, http_error_object_for_test(400, "خطای 400 از سمت سرور.")},
        // At the limit it still parses; brackets inside strings are not nesting.
        {std::string(HttpLimits::MAX_JSON_DEPTH, '[') + std::string(HttpLimits::MAX_JSON_DEPTH, ']'), 200,
         nullptr},
        {"{\"a\":\"" + std::string(5000, '[') + "\\\"{\"}", 200, Json{{"a", std::string(5000, '[') + "\"{"}}},
    };
    for (const auto& c : cases) {
        server.respond_always(HttpResponse::json(c.status, c.body));
        Json got = client->get("/deep");
        if (c.expected.is_null()) {
            EXPECT_TRUE(got.is_array()) << c.body.substr(0, 40);
        } else {
            EXPECT_EQ(got, c.expected) << c.body.substr(0, 40);
        }
        // get and post have to treat the same body alike.
        EXPECT_EQ(client->post("/deep"), got);
    }
    // On a worker's smaller stack too.
    server.respond_always(HttpResponse::json(200, deep));
    Json on_thread;
    // The worker writes on_thread and is joined before the value is read.
    std::thread worker([&] { on_thread = client->get("/deep"); });
    worker.join();
    EXPECT_EQ(on_thread, kUnreadable);
}

TEST_F(HttpClientTest, RepliesAndDownloadsPastTheirLimitAreErrors) {
    auto store = std::make_shared<testing::RecordingTokenStore>();
    HttpLimits limits;
    // Small limits keep the bodies small. JSON replies and downloads have separate ones, so a size
    // between 1000 and 2000 tells which limit was applied.
    limits.max_reply_bytes = 1000;
    limits.max_download_bytes = 2000;
    HttpClient small({server.base_url(), 3000, store, limits});
    // 903 bytes, within both limits. The next body has 1503, too long for a reply but fine as a
    // download, and the last has 2500, too long for either.
    const QByteArray fits = "[" + QByteArray(900, ' ') + "1]";
    const QByteArray json_over = "[" + QByteArray(1500, ' ') + "1]";
    const QByteArray download_over(2500, 'x');
    struct Case {
        const char* what;
        HttpResponse response;
        Json expected;  // from get()
        bool download_fails;
    };
    // The spaces and repeated letters compress well, so the deflated cases pass any check of the
    // length sent and go over only as they are inflated.
    const std::vector<Case> cases = {
        {"fits", HttpResponse::json(200, fits.toStdString()), Json::array({1}), false},
        {"declared too long", HttpResponse::json(200, json_over.toStdString()), kTooLarge, false},
        // Small on the wire, large once inflated: caught while reading.
        {"inflates too long", deflated(json_over), kTooLarge, false},
        {"download too long", HttpResponse::json(200, download_over.toStdString()), kTooLarge, true},
        {"download inflates too long", deflated(download_over), kTooLarge, true},
    };
    for (const auto& c : cases) {
        server.respond_always(c.response);
        EXPECT_EQ(small.get("/x"), c.expected) << c.what;
        RawReply raw = small.client().get(server.base_url() + "/x");
        EXPECT_EQ(raw.error.has_value(), c.download_fails) << c.what;
        if (c.download_fails) {
            // A failed download hands over nothing, not the part read up to the limit.
            EXPECT_TRUE(raw.content.isEmpty()) << c.what;
        }
    }
    // The default limits take what those refused.
    server.respond_always(HttpResponse::json(200, json_over.toStdString()));
    EXPECT_EQ(client->get("/x"), Json::array({1}));
}

TEST_F(HttpClientTest, ATricklingServerMeetsTheLimitOnTheWholeCall) {
    auto store = std::make_shared<testing::RecordingTokenStore>();
    HttpLimits limits;
    // The other timeout only watches for silence and starts anew with each byte, so a slow stream
    // needs this bound on the whole call.
    limits.max_call_ms = 800;
    // Each byte comes well inside the 2 s wait for progress; the whole body
    // would take about 10 s.
    HttpClient slow({server.base_url(), 2000, store, limits});
    // 103 bytes at 100 ms each; at 800 ms only a few have arrived.
    HttpResponse r = HttpResponse::json(200, "[1" + std::string(100, ' ') + "]");
    r.trickle_ms = 100;
    server.respond_always(r);
    // Running over the whole call gives the same text as a server that stays silent.
    EXPECT_EQ(slow.get("/x"), Json({{"error", "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید."}}));
    RawReply raw = slow.client().get(server.base_url() + "/x");
    EXPECT_TRUE(raw.error.has_value());
    // The bytes that came in time must not be handed over as if they were the file.
    EXPECT_TRUE(raw.content.isEmpty());
}

TEST_F(HttpClientTest, ACompressedReplyThatWillNotInflateIsAnError) {
    // The header promises deflate, but the body is plain text, so inflating fails.
    HttpResponse broken = HttpResponse::json(200, "this is not a deflate stream at all");
    broken.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
    server.respond_always(broken);
    // Reported as unreadable; the raw bytes are not passed on as if they had been uncompressed.
    EXPECT_EQ(client->get("/x"), kUnreadable);
    EXPECT_EQ(client->post("/x"), kUnreadable);
    RawReply raw = client->client().get(server.base_url() + "/x");
    EXPECT_TRUE(raw.error.has_value());
    EXPECT_TRUE(raw.content.isEmpty());
    // A sound compressed reply still comes through.
    server.respond_always(deflated("{\"ok\":true}"));
    EXPECT_EQ(client->get("/x"), Json({{"ok", true}}));
    // The server did answer, so a body that cannot be inflated does not count as a lost
    // connection.
    EXPECT_EQ(internet_spy->count(), 0);
}

TEST(RedactSecrets, MasksTokensCodesAndCredentials) {
    struct Case {
        std::string in, out;
    };
    // An escaped quote does not end a value, so the whole of it is masked. A number becomes a
    // quoted "***", which keeps the text valid JSON. A key matches in any case, and at the start
    // of the text as well as after "?" or "&". token_type and school_code only contain such words
    // and stay as they are.
    const std::vector<Case> cases = {
        {R"({"token":"abc.def","user":1})", R"({"token":"***","user":1})"},
        {R"({"access_token" : "x\"y", "otp": 1234})", R"({"access_token" : "***", "otp": "***"})"},
        {"/api/verify-otp?mobile=0912&otp=5521&app_version=16",
         "/api/verify-otp?mobile=0912&otp=***&app_version=16"},
        {"otp=5521&x=1", "otp=***&x=1"},
        {"Authorization: Bearer abc123", "Authorization: Bearer ***"},
        {R"({"token_type":"bearer","school_code":"12"})", R"({"token_type":"bearer","school_code":"12"})"},
        {"Token=1", "Token=***"},
    };
    for (const auto& c : cases) EXPECT_EQ(redact_secrets(c.in), c.out);
}

// Keeps the text of each log record. Records may come from other threads, so the list is locked,
// and lines() returns a copy.
class CapturingHandler : public logging::LogHandler {
public:
    std::vector<std::string> lines() {
        std::lock_guard lock(m_);
        return lines_;
    }

protected:
    void emit_(const logging::LogRecord& r) override {
        std::lock_guard lock(m_);
        lines_.push_back(r.message);
    }

private:
    std::mutex m_;
    std::vector<std::string> lines_;
};

TEST_F(HttpClientTest, TheDebugTraceNeverShowsTokensOrCodes) {
    auto capture = std::make_shared<CapturingHandler>();
    logging::get_logger("web").addHandler(capture);
    // The switch belongs to the class, not to one client, so it is turned off again below for the
    // sake of later tests.
    HttpClient::set_debug(true);
    client->set_token("SECRET-TOKEN-1");
    server.respond_always(
        HttpResponse::json(200, R"({"token":"SECRET-TOKEN-2","message":"\u0633\u0644\u0627\u0645"})"));
    client->post("/verify-otp", {.params = Json{{"mobile", "0912"}, {"otp", "918273"}}});
    // Now the failing path: the lines logged for a dropped connection must not show the code from
    // the query either.
    server.respond_always(HttpResponse{.hang = false, .drop = true});
    client->post("/verify-otp", {.params = Json{{"mobile", "0912"}, {"otp", "918273"}}});
    HttpClient::set_debug(false);
    logging::get_logger("web").removeHandler(capture);
    std::vector<std::string> lines = capture->lines();
    // Without lines the loop below would check nothing and still pass.
    ASSERT_FALSE(lines.empty());
    bool saw_reply = false;
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("SECRET-TOKEN"), std::string::npos) << l;
        EXPECT_EQ(l.find("918273"), std::string::npos) << l;
        if (l.find("سلام") != std::string::npos) saw_reply = true;
    }
    // Shows that the reply body was logged, so the absence of the second token comes from masking.
    EXPECT_TRUE(saw_reply);
}

// The token kept in the school file's encrypted key-value table.
class HttpClientOnSchoolFileTest : public testing::DataDirTest {
protected:
    // Creates the tables, AppMeta among them, before a client tries to load its token.
    void SetUp() override { db::init_db(); }
    testing::FakeHttpServer server;
    // A second way to the same rows, with its own encryption helper, so values written by the
    // client are read back independently of it.
    AppMetaRepository repo{std::make_shared<EncryptionHelper>()};
};

TEST_F(HttpClientOnSchoolFileTest, TheTokenLivesInTheCurrentSchoolFile) {
    // Stored before the client exists, since the token is loaded when the client is made.
    repo.save("token", "stored-1");
    HttpClient client({server.base_url(), 5000, make_app_meta_token_store()});
    EXPECT_EQ(client.token(), "stored-1");

    client.set_token("fresh");
    EXPECT_EQ(repo.load("token"), "fresh");

    server.respond_always(testing::HttpResponse::json(401, R"({"message":"Unauthenticated."})"));
    client.get("/x");
    EXPECT_EQ(repo.load("token"), "");  // the row stays, empty
    // Reads the column with plain SQL, past the repository that would decrypt it. Even the empty
    // token must not be stored as an empty text.
    auto row = db::get_connection()->query_one("SELECT value FROM AppMeta WHERE key = 'token'");
    ASSERT_TRUE(row.has_value());
    EXPECT_NE(row->text_at(0), "");  // stored encrypted, never as plain text

    client.set_token("again");
    client.clear_token();
    EXPECT_EQ(repo.load("token"), std::nullopt);
    // clear_token() deletes the row, unlike the refused login above, which kept it with an empty
    // value.
    EXPECT_FALSE(db::get_connection()->query_one("SELECT 1 FROM AppMeta WHERE key = 'token'").has_value());
}

TEST_F(HttpClientOnSchoolFileTest, AStoreThatCannotBeWrittenDoesNotStopTheClient) {
    HttpClient client({server.base_url(), 5000, make_app_meta_token_store()});
    // Without the table, each later read or write of the token fails.
    db::get_connection()->execute_script("DROP TABLE AppMeta");
    // False says that the token was not stored. The client uses it all the same for as long as it
    // lives.
    EXPECT_FALSE(client.set_token("t"));
    EXPECT_EQ(client.token(), "t");
    EXPECT_FALSE(client.clear_token());
    // The refused login still comes back as an error object.
    server.respond_always(testing::HttpResponse::json(401, R"({"message":"Unauthenticated."})"));
    // Refusing the login also tries to write the store. That failure must not replace the server's
    // reply.
    Json got = client.get("/x");
    EXPECT_EQ(got["status_code"], 401);
    HttpClient fresh({server.base_url(), 5000, make_app_meta_token_store()});
    // A store that cannot be read counts as holding no token, and making the client does not fail.
    EXPECT_EQ(fresh.token(), std::nullopt);
}

}  // namespace
}  // namespace tavirel
