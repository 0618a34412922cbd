#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "models/support/json_writer.h"

namespace tavirel {

// The root of the service's web site (ends with "/"), from the setting
// api_base, and the base under which every endpoint lies (BASE_URL + "api/").
std::string BASE_URL();
std::string BASE_API();

// Where the client keeps the bearer token between runs (the key "token" of
// the school file's encrypted key-value table).
class TokenStore {
public:
    virtual ~TokenStore() = default;
    virtual std::optional<std::string> load_token() = 0;
    virtual void save_token(const std::string& token) = 0;
    virtual void forget_token() = 0;
};
class AppMetaRepository;
// The store over the key-value table of the school file current at each
// call, through `repo` or, without one, a repository over a cipher with the
// configured pass phrase.
std::shared_ptr<TokenStore> make_app_meta_token_store(std::shared_ptr<AppMetaRepository> repo = nullptr);

// Optional parts of a POST: a JSON body, form fields, query parameters.
// Form fields and query parameters are JSON objects, sent in their order.
struct PostArgs {
    std::optional<json::Json> json = std::nullopt;
    std::optional<json::Json> data = std::nullopt;
    std::optional<json::Json> params = std::nullopt;
};

// A call as the client recorded it: its kind ("get", "post" or
// "post_multipart"), the URL or path, and its named arguments ("params";
// "json", "data", "params"; "file_field_name", "file_path", "fields"), null
// where one was not given.
struct RecordedCall {
    std::string kind;
    std::string url;
    json::Json args;
    std::thread::id thread;
};

// What a plain download gives: the status and the bytes, or an error text
// when no reply came (no connection, time-out).
struct RawReply {
    int status_code = 0;
    QByteArray content;
    std::optional<std::string> error;
};

// What one call may take: a hostile or broken server must not fill the
// memory, hold a call open for ever or blow the stack.
struct HttpLimits {
    static constexpr qint64 MAX_REPLY_BYTES = 16LL * 1024 * 1024;     // a web-service reply
    static constexpr qint64 MAX_DOWNLOAD_BYTES = 20LL * 1024 * 1024;  // a plain download (a picture)
    static constexpr int MAX_CALL_MS = 5 * 60 * 1000;                 // a call, progress or not
    static constexpr int MAX_JSON_DEPTH = 256;                        // nesting of a reply

    qint64 max_reply_bytes = MAX_REPLY_BYTES;
    qint64 max_download_bytes = MAX_DOWNLOAD_BYTES;
    int max_call_ms = MAX_CALL_MS;
};

// The HTTP side of the client: blocking exchanges over one network manager
// per calling thread, with its own event loop, so any thread may use it.
class HttpTransport {
public:
    explicit HttpTransport(int timeout_ms, HttpLimits limits = {})
        : timeout_ms_(timeout_ms), limits_(limits) {}
    // A plain GET of an absolute URL with redirects followed (never from
    // https to http). It sends none of the web-service credentials.
    RawReply get(const std::string& url) const noexcept;
    int timeout_ms() const { return timeout_ms_; }
    const HttpLimits& limits() const { return limits_; }

private:
    int timeout_ms_;
    HttpLimits limits_;
};

// A picture download (a tutorial's, a student's photo) is held to tighter
// bounds than a web-service call: one that has not come by then is given up.
struct PictureDownloadLimits {
    static constexpr int TIMEOUT_MS = 15000;  // connecting, and each read
    static constexpr int CALL_MS = 60000;     // the whole download
};

// The process client's transport within those bounds (its own, when tighter).
HttpTransport picture_transport();

// A reply body as JSON; throws on malformed text and on nesting deeper than
// `max_depth`, which the parser would otherwise follow until the stack runs out.
json::Json parse_reply_json(const QByteArray& body, int max_depth = HttpLimits::MAX_JSON_DEPTH);

// The one door to the web service. Every call blocks its own thread and
// returns the reply's JSON value, or an error object: {"status": "error",
// "message", "status_code", "error"} for a reply with a failure status,
// {"error": text} when the exchange failed. Nothing here throws.
class HttpClient : public QObject {
    Q_OBJECT

public:
    struct Options {
        std::string base_url;    // root of the web site; "/" is added when missing
        int timeout_ms = 30000;  // for connecting and for each read or write
        std::shared_ptr<TokenStore> token_store;
        HttpLimits limits = {};
    };

    // Loads the stored token once, from the school file current now.
    explicit HttpClient(Options options);
    ~HttpClient() override;

    json::Json get(const std::string& url, const json::Json& params = nullptr);
    json::Json post(const std::string& url, const PostArgs& args = {});
    json::Json post_multipart(const std::string& endpoint, const std::string& file_field_name,
                              const std::string& file_path, const json::Json& fields = json::Json::object());

    // Sends again the call whose reply asked for a new login, once, and only
    // on the thread that made it; otherwise nothing is sent.
    json::Json retry_last_request();

    // Both keep the token in memory whatever happens to the stored copy;
    // false when the store could not be written.
    bool set_token(const std::string& token);
    bool clear_token();

    std::optional<std::string> token() const;
    // The standing header set, in order.
    std::vector<std::pair<std::string, std::string>> headers() const;
    std::optional<RecordedCall> last_request() const;
    const std::string& base_url() const { return base_url_; }
    const std::string& base_api() const { return base_api_; }
    const HttpTransport& client() const { return transport_; }

    // The debug trace of every reply (off by default).
    static void set_debug(bool on);

signals:
    void login_request_signal();
    void internet_error_signal();

private:
    struct Outcome;

    void _update_headers(const std::optional<std::string>& content_type = std::string("application/json"));
    void update_headers_locked(const std::optional<std::string>& content_type);
    json::Json _handle_http_error(int status, const QByteArray& body, const RecordedCall& call);
    void _on_unauthorized(const RecordedCall& call);
    void _on_connection_error();
    void _log(const std::string& title, const std::string& content,
              std::optional<int> status_code = {}) const;

    RecordedCall record(std::string kind, const std::string& url, json::Json args);
    std::vector<std::pair<QByteArray, QByteArray>> request_headers(const std::string& resolved_url) const;
    std::string resolve(const std::string& url, const json::Json& params) const;
    json::Json finish(const char* verb, const Outcome& outcome, const RecordedCall& call);

    std::string base_url_;
    std::string base_api_;
    HttpTransport transport_;
    std::shared_ptr<TokenStore> store_;

    mutable std::mutex mutex_;
    std::optional<std::string> token_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::optional<RecordedCall> last_request_;
    std::optional<RecordedCall> replay_;
};

// The process's client, made on the first call from the setting api_base and
// the stored token.
HttpClient& get_http_client();

// Puts another client in the place of the process's one (for tests: a
// client aimed at a local fake server). The one replaced stays alive.
HttpClient& replace_http_client(std::unique_ptr<HttpClient> client);

// Form encoding of a JSON object's members, in order: "name=value" joined by
// "&"; null as an empty value, booleans as true/false, a list repeats the
// name; A-Z a-z 0-9 - . _ ~ as they are, blank as "+", other bytes %XX.
std::string form_encode(const json::Json& fields);

// Frees what the calling thread holds for its web calls (its network manager
// and the TLS library's per-thread state). A long-lived download thread calls
// it last in its run, so nothing of it is left to release after the process
// has begun to exit.
void release_network_thread_state();

}  // namespace tavirel
