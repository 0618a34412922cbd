#include "services/api/http_client.h"

#include <openssl/crypto.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "config/settings.h"
#include "models/support/number_format.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "services/api/api_log.h"
#include "utils/encryption_helper.h"

namespace tavirel {

using json::Json;

namespace {

const char* const kTimeoutText = "درخواست به سرور زمانبر شد. لطفاً دوباره تلاش کنید.";
const char* const kNoConnectionText = "اتصال به سرور برقرار نشد. لطفاً وضعیت اینترنت یا سرور را بررسی کنید.";
const char* const kNoMessageText = "خطایی رخ داده است.";
const char* const kNoReplayText = "درخواستی برای تکرار یافت نشد.";
const char* const kUnknownKindText = "نوع درخواست پشتیبانی نمی\u200cشود.";
const char* const kUnreadableReplyText = "پاسخ سرور قابل خواندن نبود. لطفاً دوباره تلاش کنید.";
const char* const kTooLargeText = "پاسخ سرور بیش از اندازه بزرگ بود.";
const char* const kUnsendableText = "درخواست قابل ارسال نبود: مقدار عددی نامعتبر.";

// Words of an error message that mean the login is no longer valid.
const char* const kTokenWords[] = {"unauthorized", "unauthenticated", "invalid token", "توکن نامعتبر",
                                   "دسترسی غیرمجاز"};

std::atomic<bool> g_debug = false;

Json error_object(const std::string& text) { return Json{{"error", text}}; }

Json http_error_object(int status, const Json& message) {
    Json out = Json::object();
    out["status"] = "error";
    out["message"] = message;
    out["status_code"] = status;
    out["error"] = message;
    return out;
}

// A value that Python-like truthiness would call empty.
bool is_empty(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return true;
        case Json::value_t::boolean:
            return !v.get<bool>();
        case Json::value_t::number_integer:
            return v.get<std::int64_t>() == 0;
        case Json::value_t::number_unsigned:
            return v.get<std::uint64_t>() == 0;
        case Json::value_t::number_float:
            return v.get<double>() == 0.0;
        case Json::value_t::string:
            return v.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object:
            return v.empty();
        default:
            return false;
    }
}

std::string text_of(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_float()) return numfmt::real(v.get<double>());
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool has_non_finite(const Json& v) {
    if (v.is_number_float()) return !std::isfinite(v.get<double>());
    if (v.is_structured())
        for (const auto& e : v)
            if (has_non_finite(e)) return true;
    return false;
}

void append_encoded(std::string& out, const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

bool names_invalid_token(const std::string& message) {
    QString m = QString::fromStdString(message).toLower().trimmed();
    const QString trailing = QStringLiteral(".،!؟");
    while (!m.isEmpty() && trailing.contains(m.back())) m.chop(1);
    for (const char* word : kTokenWords)
        if (m.contains(QString::fromUtf8(word))) return true;
    return false;
}

// The last component of a local path, with either kind of separator.
std::string base_name(const std::string& path) {
    std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A quoted value of a multipart header, escaped as browsers do.
QByteArray quoted(const std::string& text) {
    QByteArray out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out + "\"";
}

// Backslash escapes (the \u escapes of JSON text among them) turned into
// their characters; the text unchanged when one is malformed.
std::string unescape(const std::string& s) {
    QString out;
    QString in = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    for (qsizetype i = 0; i < in.size(); ++i) {
        QChar c = in[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= in.size()) return s;
        QChar e = in[i];
        switch (e.unicode()) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'u': {
                if (i + 4 >= in.size()) return s;
                bool ok = false;
                ushort code = in.mid(i + 1, 4).toUShort(&ok, 16);
                if (!ok) return s;
                out += QChar(code);
                i += 4;
                break;
            }
            default:
                out += '\\';
                out += e;
        }
    }
    return out.toStdString();
}

// ---------------------------------------------------------------------------
// Exchanges

struct Outgoing {
    QByteArray method;
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

struct Exchange {
    enum class Kind { reply, timeout, failure, too_large, broken } kind = Kind::failure;
    int status = 0;
    QByteArray body;
    QByteArray location;
    std::string error;
};

QThreadStorage<QNetworkAccessManager*>& manager_storage() {
    static auto* storage = new QThreadStorage<QNetworkAccessManager*>;
    return *storage;
}

QNetworkAccessManager& thread_manager() {
    // One manager per thread, deleted when its thread ends. The main thread
    // outlives the application object, so its manager goes with that object.
    auto& storage = manager_storage();
    if (!storage.hasLocalData()) {
        storage.setLocalData(new QNetworkAccessManager);
        auto* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            qAddPostRoutine([] { manager_storage().setLocalData(nullptr); });
    }
    return *storage.localData();
}

}  // namespace

void release_network_thread_state() {
    manager_storage().setLocalData(nullptr);
    OPENSSL_thread_stop();
}

namespace {

bool is_transport_error(QNetworkReply::NetworkError e) {
    int code = static_cast<int>(e);
    return code > 0 && code < 200;
}

Exchange perform(const Outgoing& out, int timeout_ms, qint64 max_bytes, int max_call_ms) {
    Exchange ex;
    QNetworkRequest req(out.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    req.setSslConfiguration(ssl);
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Tavirel/") + QByteArray::number(16));
    for (const auto& [name, value] : out.headers) req.setRawHeader(name, value);

    QNetworkReply* reply = thread_manager().sendCustomRequest(req, out.method, out.body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(timeout_ms);
    // Progress restarts the wait above, so a trickling peer meets this one.
    QTimer whole_call;
    whole_call.setSingleShot(true);
    whole_call.setInterval(max_call_ms);
    bool timed_out = false;
    bool too_large = false;
    QByteArray body;
    auto stop = [&](bool& why) {
        why = true;
        reply->abort();
        loop.quit();
    };
    // Only what has come, and never more than one byte past the limit.
    auto read_some = [&] {
        body += reply->read(std::min(reply->bytesAvailable(), max_bytes + 1 - body.size()));
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { stop(timed_out); });
    QObject::connect(&whole_call, &QTimer::timeout, &loop, [&] { stop(timed_out); });
    // Read as it arrives, so that a body past the limit is never held whole.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!too_large && length.isValid() && length.toLongLong() > max_bytes) stop(too_large);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (too_large || !reply->isOpen()) return;
        read_some();
        if (body.size() > max_bytes) stop(too_large);
    });
    // Every byte that moves starts the wait afresh.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &timer, [&](qint64, qint64) { timer.start(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &timer, [&](qint64, qint64) { timer.start(); });
    timer.start();
    whole_call.start();
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    whole_call.stop();
    if (!too_large && reply->isOpen()) {
        read_some();
        too_large = body.size() > max_bytes;
    }

    QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QNetworkReply::NetworkError err = reply->error();
    if (too_large) {
        ex.kind = Exchange::Kind::too_large;
        ex.error =
            "reply larger than " + std::to_string(max_bytes) + " bytes: " + out.url.toString().toStdString();
    } else if (timed_out || err == QNetworkReply::TimeoutError) {
        ex.kind = Exchange::Kind::timeout;
        ex.error =
            "timed out after " + std::to_string(timeout_ms) + " ms: " + out.url.toString().toStdString();
    } else if (status.isValid() && !is_transport_error(err)) {
        ex.status = status.toInt();
        // A success whose body broke on the way (it would not inflate, or
        // it came short) holds bytes that are not the body.
        if (ex.status >= 200 && ex.status < 300 && err != QNetworkReply::NoError) {
            ex.kind = Exchange::Kind::broken;
            ex.error = "reply body unreadable: " + reply->errorString().toStdString();
        } else {
            ex.kind = Exchange::Kind::reply;
            ex.body = std::move(body);
            ex.location = reply->rawHeader("Location");
        }
    } else {
        ex.kind = Exchange::Kind::failure;
        ex.error = reply->errorString().toStdString();
    }
    reply->disconnect();
    delete reply;
    return ex;
}

// Deepest nesting of brackets outside strings; stops counting past `limit`.
int nesting_depth(const QByteArray& text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

struct HttpClient::Outcome {
    Exchange exchange;
};

json::Json parse_reply_json(const QByteArray& body, int max_depth) {
    if (nesting_depth(body, max_depth) > max_depth)
        throw std::runtime_error("reply nested deeper than " + std::to_string(max_depth) + " levels");
    return Json::parse(body.begin(), body.end());
}

// ---------------------------------------------------------------------------

std::string BASE_URL() {
    std::string base = config::setting(config::setting_keys::api_base);
    if (base.empty() || base.back() != '/') base += '/';
    return base;
}

std::string BASE_API() { return BASE_URL() + "api/"; }

std::string form_encode(const Json& fields) {
    std::string out;
    if (!fields.is_object()) return out;
    auto add = [&](const std::string& name, const Json& value) {
        if (!out.empty()) out += '&';
        append_encoded(out, name);
        out += '=';
        append_encoded(out, text_of(value));
    };
    for (const auto& [name, value] : fields.items()) {
        if (value.is_array()) {
            for (const auto& e : value) add(name, e);
        } else {
            add(name, value);
        }
    }
    return out;
}

HttpTransport picture_transport() {
    const HttpTransport& base = get_http_client().client();
    HttpLimits limits = base.limits();
    limits.max_call_ms = std::min(limits.max_call_ms, PictureDownloadLimits::CALL_MS);
    return HttpTransport(std::min(base.timeout_ms(), PictureDownloadLimits::TIMEOUT_MS), limits);
}

RawReply HttpTransport::get(const std::string& url) const noexcept {
    RawReply out;
    try {
        QUrl current(QString::fromStdString(url), QUrl::TolerantMode);
        for (int hop = 0; hop <= 20; ++hop) {
            if (current.scheme() != "http" && current.scheme() != "https") {
                out.error = "unsupported address: " + current.toString().toStdString();
                return out;
            }
            Exchange ex = perform({"GET", current, {}, {}}, timeout_ms_, limits_.max_download_bytes,
                                  limits_.max_call_ms);
            if (ex.kind != Exchange::Kind::reply) {
                out.error = ex.error;
                return out;
            }
            bool redirect = ex.status == 301 || ex.status == 302 || ex.status == 303 || ex.status == 307 ||
                            ex.status == 308;
            if (redirect && !ex.location.isEmpty()) {
                QUrl next = current.resolved(QUrl::fromEncoded(ex.location, QUrl::TolerantMode));
                if (current.scheme() == "https" && next.scheme() == "http") {
                    out.error = "redirect from https to http refused: " + next.toString().toStdString();
                    return out;
                }
                current = next;
                continue;
            }
            out.status_code = ex.status;
            out.content = ex.body;
            return out;
        }
        out.error = "too many redirects: " + url;
    } catch (const std::exception& e) {
        out.error = e.what();
    } catch (...) {
        out.error = "download failed";
    }
    return out;
}

// ---------------------------------------------------------------------------

HttpClient::HttpClient(Options options)
    : transport_(options.timeout_ms, options.limits), store_(std::move(options.token_store)) {
    base_url_ = options.base_url;
    if (base_url_.empty() || base_url_.back() != '/') base_url_ += '/';
    base_api_ = base_url_ + "api/";
    // The signals belong to the GUI thread, whichever thread asked first.
    if (auto* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
    if (store_) {
        try {
            token_ = store_->load_token();
        } catch (const std::exception& e) {
            api_log(std::string("web client: the stored login could not be read: ") + e.what(), 30);
        }
    }
    _update_headers();
}

HttpClient::~HttpClient() = default;

void HttpClient::set_debug(bool on) { g_debug = on; }

std::optional<std::string> HttpClient::token() const {
    std::lock_guard lock(mutex_);
    return token_;
}

std::vector<std::pair<std::string, std::string>> HttpClient::headers() const {
    std::lock_guard lock(mutex_);
    return headers_;
}

std::optional<RecordedCall> HttpClient::last_request() const {
    std::lock_guard lock(mutex_);
    return last_request_;
}

void HttpClient::_update_headers(const std::optional<std::string>& content_type) {
    std::lock_guard lock(mutex_);
    update_headers_locked(content_type);
}

void HttpClient::update_headers_locked(const std::optional<std::string>& content_type) {
    std::vector<std::pair<std::string, std::string>> h;
    h.emplace_back("Accept", "application/json");
    if (content_type && !content_type->empty()) h.emplace_back("Content-Type", *content_type);
    if (token_ && !token_->empty()) h.emplace_back("Authorization", "Bearer " + *token_);
    headers_ = std::move(h);
}

bool HttpClient::set_token(const std::string& token) {
    {
        std::lock_guard lock(mutex_);
        token_ = token;
        update_headers_locked(std::string("application/json"));
    }
    try {
        if (store_) store_->save_token(token);
        return true;
    } catch (const std::exception& e) {
        api_log(std::string("web client: the login could not be stored: ") + e.what(), 30);
        return false;
    }
}

bool HttpClient::clear_token() {
    {
        std::lock_guard lock(mutex_);
        token_.reset();
        update_headers_locked(std::string("application/json"));
    }
    try {
        if (store_) store_->forget_token();
        return true;
    } catch (const std::exception& e) {
        api_log(std::string("web client: the stored login could not be removed: ") + e.what(), 30);
        return false;
    }
}

RecordedCall HttpClient::record(std::string kind, const std::string& url, Json args) {
    RecordedCall call{std::move(kind), url, std::move(args), std::this_thread::get_id()};
    std::lock_guard lock(mutex_);
    last_request_ = call;
    return call;
}

std::string HttpClient::resolve(const std::string& url, const Json& params) const {
    std::string full;
    QUrl probe(QString::fromStdString(url));
    if (!probe.scheme().isEmpty() && url.find("://") != std::string::npos) {
        full = url;
    } else {
        std::size_t skip = url.find_first_not_of('/');
        full = base_api_ + (skip == std::string::npos ? std::string() : url.substr(skip));
    }
    std::string query = form_encode(params);
    if (!query.empty()) full += (full.find('?') == std::string::npos ? "?" : "&") + query;
    return full;
}

std::vector<std::pair<QByteArray, QByteArray>> HttpClient::request_headers(
    const std::string& resolved_url) const {
    std::vector<std::pair<QByteArray, QByteArray>> out;
    // The credential goes only to the API itself, never to another host or
    // to the rest of the web site.
    bool under_api = resolved_url.compare(0, base_api_.size(), base_api_) == 0;
    std::lock_guard lock(mutex_);
    for (const auto& [name, value] : headers_) {
        if (name == "Authorization" && !under_api) continue;
        out.emplace_back(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    return out;
}

namespace {

Exchange api_exchange(const Outgoing& out, const HttpTransport& transport) {
    const HttpLimits& limits = transport.limits();
    return perform(out, transport.timeout_ms(), limits.max_reply_bytes, limits.max_call_ms);
}

QUrl to_qurl(const std::string& full) { return QUrl(QString::fromStdString(full), QUrl::TolerantMode); }

void set_header(std::vector<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& name,
                const QByteArray& value) {
    for (auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    headers.emplace_back(name, value);
}

}  // namespace

json::Json HttpClient::finish(const char* verb, const Outcome& outcome, const RecordedCall& call) {
    const Exchange& ex = outcome.exchange;
    std::string v = verb;
    switch (ex.kind) {
        case Exchange::Kind::reply: {
            _log(v + " Response", ex.body.toStdString(), ex.status);
            if (ex.status >= 200 && ex.status < 300) {
                try {
                    return parse_reply_json(ex.body);
                } catch (const std::exception& e) {
                    // A success that is not JSON is still a failure to the caller.
                    _log(v + " Decode Error", e.what());
                    return error_object(kUnreadableReplyText);
                }
            }
            _log(v + " HTTP Error", ex.body.toStdString(), ex.status);
            return _handle_http_error(ex.status, ex.body, call);
        }
        case Exchange::Kind::timeout:
            _log(v + " Timeout", ex.error);
            return error_object(kTimeoutText);
        case Exchange::Kind::too_large:
            _log(v + " Too Large", ex.error);
            return error_object(kTooLargeText);
        case Exchange::Kind::broken:
            _log(v + " Decode Error", ex.error);
            return error_object(kUnreadableReplyText);
        case Exchange::Kind::failure:
            _log(v + " Request Error", ex.error);
            _on_connection_error();
            return error_object(kNoConnectionText);
    }
    return error_object(kNoConnectionText);
}

json::Json HttpClient::get(const std::string& url, const Json& params) {
    try {
        RecordedCall call = record("get", url, Json{{"params", params}});
        std::string full = resolve(url, params);
        Outcome o{api_exchange({"GET", to_qurl(full), request_headers(full), {}}, transport_)};
        return finish("GET", o, call);
    } catch (const std::exception& e) {
        _log("GET Request Error", e.what());
        return error_object(kNoConnectionText);
    }
}

json::Json HttpClient::post(const std::string& url, const PostArgs& args) {
    try {
        _update_headers(std::string("application/json"));
        Json recorded = Json::object();
        recorded["json"] = args.json ? *args.json : Json();
        recorded["data"] = args.data ? *args.data : Json();
        recorded["params"] = args.params ? *args.params : Json();
        RecordedCall call = record("post", url, recorded);
        std::string full = resolve(url, args.params ? *args.params : Json());
        Outgoing out{"POST", to_qurl(full), request_headers(full), {}};
        if (args.json) {
            if (has_non_finite(*args.json)) return error_object(kUnsendableText);
            out.body =
                QByteArray::fromStdString(args.json->dump(-1, ' ', false, Json::error_handler_t::replace));
        } else if (args.data) {
            out.body = QByteArray::fromStdString(form_encode(*args.data));
            set_header(out.headers, "Content-Type", "application/x-www-form-urlencoded");
        }
        Outcome o{api_exchange(out, transport_)};
        return finish("POST", o, call);
    } catch (const std::exception& e) {
        _log("POST Request Error", e.what());
        return error_object(kNoConnectionText);
    }
}

json::Json HttpClient::post_multipart(const std::string& endpoint, const std::string& file_field_name,
                                      const std::string& file_path, const Json& fields) {
    try {
        _update_headers(std::nullopt);
        Json recorded = Json::object();
        recorded["file_field_name"] = file_field_name;
        recorded["file_path"] = file_path;
        recorded["fields"] = fields;
        RecordedCall call = record("post_multipart", endpoint, recorded);

        QFile file(QString::fromStdString(file_path));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open " + file_path + ": " + file.errorString().toStdString());
        QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw std::runtime_error("cannot read " + file_path + ": " + file.errorString().toStdString());
        file.close();

        QByteArray boundary = "tavirel-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
        QByteArray body;
        if (fields.is_object()) {
            for (const auto& [name, value] : fields.items()) {
                body += "--" + boundary + "\r\n";
                body += "Content-Disposition: form-data; name=" + quoted(name) + "\r\n\r\n";
                body += QByteArray::fromStdString(text_of(value)) + "\r\n";
            }
        }
        // Only the file's own name travels, never the local folders.
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quoted(file_field_name) +
                "; filename=" + quoted(base_name(file_path)) + "\r\n";
        body += "Content-Type: image/jpeg\r\n\r\n";
        body += content + "\r\n";
        body += "--" + boundary + "--\r\n";

        std::string full = resolve(endpoint, Json());
        Outgoing out{"POST", to_qurl(full), request_headers(full), body};
        set_header(out.headers, "Content-Type", "multipart/form-data; boundary=" + boundary);
        Exchange ex = api_exchange(out, transport_);
        if (ex.kind != Exchange::Kind::reply) throw std::runtime_error(ex.error);
        _log("POST Multipart Response", ex.body.toStdString(), ex.status);
        if (ex.status >= 200 && ex.status < 300) return parse_reply_json(ex.body);
        return _handle_http_error(ex.status, ex.body, call);
    } catch (const std::exception& e) {
        _log("Exception", e.what());
        return error_object(e.what());
    } catch (...) {
        _log("Exception", "unknown failure");
        return error_object("unknown failure");
    }
}

json::Json HttpClient::retry_last_request() {
    std::optional<RecordedCall> call;
    {
        std::lock_guard lock(mutex_);
        call.swap(replay_);
    }
    // A call made on another thread has its own caller waiting for it, or
    // long gone; sending it again here could repeat what it did unseen.
    if (!call || call->thread != std::this_thread::get_id()) return error_object(kNoReplayText);
    auto opt = [](const Json& v) { return v.is_null() ? std::optional<Json>() : std::optional<Json>(v); };
    const Json& a = call->args;
    if (call->kind == "get") return get(call->url, a.value("params", Json()));
    if (call->kind == "post")
        return post(call->url, {opt(a.value("json", Json())), opt(a.value("data", Json())),
                                opt(a.value("params", Json()))});
    if (call->kind == "post_multipart")
        return post_multipart(call->url, a.value("file_field_name", std::string()),
                              a.value("file_path", std::string()), a.value("fields", Json::object()));
    return error_object(kUnknownKindText);
}

json::Json HttpClient::_handle_http_error(int status, const QByteArray& body, const RecordedCall& call) {
    try {
        Json data = parse_reply_json(body);
        if (!data.is_object()) throw std::runtime_error("error reply is not a JSON object");
        auto member = [&](const char* key) {
            auto it = data.find(key);
            return it == data.end() ? Json() : *it;
        };
        Json message;
        if (!is_empty(member("detail")))
            message = member("detail");
        else if (!is_empty(member("message")))
            message = member("message");
        else
            message = member("error");

        if (is_empty(message) && data.contains("errors")) {
            const Json& errors = data["errors"];
            if (!errors.is_object()) throw std::runtime_error("\"errors\" is not an object");
            std::string joined;
            auto add = [&](const std::string& field, const Json& text) {
                if (!joined.empty()) joined += " | ";
                joined += field + ": " + text_of(text);
            };
            for (const auto& [field, value] : errors.items()) {
                if (value.is_array()) {
                    for (const auto& e : value) add(field, e);
                } else {
                    add(field, value);
                }
            }
            message = joined;
        }
        if (is_empty(message)) message = kNoMessageText;

        if (status == 401) {
            if (!message.is_string()) throw std::runtime_error("message is not text");
            if (names_invalid_token(message.get<std::string>())) _on_unauthorized(call);
        }
        return http_error_object(status, message);
    } catch (const std::exception& e) {
        _log("HTTP Error Parse Failed", e.what());
        return http_error_object(status, "خطای " + std::to_string(status) + " از سمت سرور.");
    }
}

void HttpClient::_on_unauthorized(const RecordedCall& call) {
    {
        std::lock_guard lock(mutex_);
        token_.reset();
        update_headers_locked(std::string("application/json"));
        replay_ = call;
    }
    if (store_) store_->save_token("");
    emit login_request_signal();
}

void HttpClient::_on_connection_error() { emit internet_error_signal(); }

void HttpClient::_log(const std::string& title, const std::string& content,
                      std::optional<int> status_code) const {
    if (!g_debug) return;
    api_log("🔍 " + title);
    std::string line = unescape(content);
    if (status_code) line += " status_code: " + std::to_string(*status_code);
    api_log(line);
    api_log(std::string(60, '-'));
}

// ---------------------------------------------------------------------------

namespace {

class AppMetaTokenStore : public TokenStore {
public:
    explicit AppMetaTokenStore(std::shared_ptr<AppMetaRepository> repo) : repo_(std::move(repo)) {}
    std::optional<std::string> load_token() override { return repo_->load(AppMetaRepository::TOKEN_KEY); }
    void save_token(const std::string& token) override { repo_->save(AppMetaRepository::TOKEN_KEY, token); }
    void forget_token() override { repo_->forget_token(); }

private:
    std::shared_ptr<AppMetaRepository> repo_;
};

std::mutex& client_mutex() {
    static auto* m = new std::mutex;
    return *m;
}

// Never destroyed: the client must outlive the application object.
std::vector<std::shared_ptr<HttpClient>>& clients() {
    static auto* c = new std::vector<std::shared_ptr<HttpClient>>;
    return *c;
}

}  // namespace

std::shared_ptr<TokenStore> make_app_meta_token_store(std::shared_ptr<AppMetaRepository> repo) {
    if (!repo) repo = std::make_shared<AppMetaRepository>(std::make_shared<EncryptionHelper>());
    return std::make_shared<AppMetaTokenStore>(std::move(repo));
}

HttpClient& get_http_client() {
    std::lock_guard lock(client_mutex());
    if (clients().empty())
        clients().push_back(std::make_shared<HttpClient>(HttpClient::Options{
            config::setting(config::setting_keys::api_base), 30000, make_app_meta_token_store()}));
    return *clients().back();
}

HttpClient& replace_http_client(std::unique_ptr<HttpClient> client) {
    std::lock_guard lock(client_mutex());
    clients().push_back(std::shared_ptr<HttpClient>(std::move(client)));
    return *clients().back();
}

}  // namespace tavirel
