/*
 * Turns SMS requests into background work and reports the outcome through signals. A request that
 * may reach the service builds a NetworkWorker whose function reads the cache, calls the service
 * and returns JSON; launch connects and starts it, and a _handle method turns the result into
 * signals. Failures travel as an "error" member, or, for sending and for switching the birthday
 * service, as a record with success, status and message. The archive in the cache is the shared
 * state: refreshing replaces it, while searching, deleting and status updates work on it without
 * asking the server.
 */
#include "viewmodels/sms_view_model.h"

#include <cstdint>
#include <stdexcept>

#include "config/clock.h"
#include "config/settings.h"
#include "models/support/reply_values.h"
#include "models/support/user_error.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "services/api/network_worker.h"
#include "services/api/sms/birthday_auto_api.h"
#include "services/api/sms/sms_archive_api.h"
#include "services/api/sms/sms_delivery_report_api.h"
#include "services/api/sms/sms_pattern_list_api.h"
#include "services/api/sms/sms_send_api.h"
#include "utils/error_text.h"
#include "utils/unicode_text.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/support/json_text.h"
#include "viewmodels/support/worker_threads.h"

namespace tavirel {

using json::Json;

namespace {

const char* const kInvalidReply = "پاسخ نامعتبر از سرور";
const char* const kSendFailed = "❌ ارسال پیامک ناموفق بود.";

// An absent value, a value of another type and an empty array are all treated alike, so an empty
// cached list counts as no cache.
bool is_non_empty_list(const std::optional<Json>& v) { return v && v->is_array() && !v->empty(); }

// A member that is there and not null; a null one counts as missing.
const Json* present(const Json& object, const char* key) {
    const Json* v = object.is_object() ? reply::member(object, key) : nullptr;
    return v && !v->is_null() ? v : nullptr;
}

// Unlike present(), this accepts a null member: {"error": null} still has an error for the
// handlers that ask this way.
bool has_member(const Json& v, const char* key) { return v.is_object() && v.contains(key); }

std::vector<Sms> rebuild(const Json& objects) {
    std::vector<Sms> out;
    for (const auto& o : objects) out.push_back(Sms::from_dict(o));
    return out;
}

// One element of the service's archive list as the cached record.
Sms from_archive_item(const Json& item) {
    reply::require_object(item, "archive item");
    auto take = [&](const char* key) { return reply::as_received(item, key); };
    return Sms(take("id"), take("mobile_numbers"), take("operator_line"), take("message"),
               item.contains("status") ? item["status"] : Json("draft"), take("send_time"),
               take("created_at"), take("updated_at"), take("id"), take("numbers_count"));
}

// Builds the common result of sending and of switching the birthday service. The handlers decide
// by `success` and show `message`; `status` tells the kinds of failure apart.
Json send_result(bool success, const char* status, const std::string& message) {
    Json r = Json::object();
    r["success"] = success;
    r["status"] = status;
    r["message"] = message;
    return r;
}

// The member's text; a missing, null or empty member gives the fallback, so
// no result ends in a bare emoji.
std::string text_or(const Json& reply, const char* key, const char* fallback) {
    const Json* v = present(reply, key);
    return v && !(v->is_string() && v->get<std::string>().empty()) ? json_text(*v) : std::string(fallback);
}

// A named priority has no fallback: with "mother" and no mother's number the result is empty, even
// if the father has one. Other values take the first non-empty number in the order father, mother,
// student. When all are empty the student's is returned, so the caller must still test it. The
// reference points into `s` and must not outlive it.
const std::optional<std::string>& chosen_number(const Student& s, const std::string& priority) {
    if (priority == "father") return s.fathers_mobile_number;
    if (priority == "mother") return s.mothers_mobile_number;
    if (priority == "student") return s.student_mobile_number;
    for (const auto* n : {&s.fathers_mobile_number, &s.mothers_mobile_number, &s.student_mobile_number})
        if (n->has_value() && !(*n)->empty()) return *n;
    return s.student_mobile_number;
}

// Keeps an absent text as JSON null instead of turning it into an empty string.
Json text_or_null(const std::optional<std::string>& v) { return v ? Json(*v) : Json(); }

}  // namespace

// Qt must know these vector types by name before it can carry them in queued signals between
// threads.
SmsViewModel::SmsViewModel(std::shared_ptr<CacheManagerInterface> cache_)
    : cache(std::move(cache_)), threads_(std::make_unique<WorkerThreads>()) {
    qRegisterMetaType<std::vector<Sms>>("std::vector<tavirel::Sms>");
    qRegisterMetaType<std::vector<SmsPattern>>("std::vector<tavirel::SmsPattern>");
}

// Defined where WorkerThreads is a complete type, which a unique_ptr needs in order to destroy its
// object.
SmsViewModel::~SmsViewModel() = default;

void SmsViewModel::set_school_vm(std::shared_ptr<SchoolViewModel> vm) { school_vm = std::move(vm); }

void SmsViewModel::wait_for_calls() { threads_->wait_all(); }

// Common start of the background requests. A worker launched under a key already in use replaces
// the entry in _workers, but nothing here stops the earlier one, so both can still report a
// result.
void SmsViewModel::launch(NetworkWorker* worker, const std::optional<std::string>& key,
                          void (SmsViewModel::*loading)(), Handler handler) {
    if (key) _workers[*key] = worker;
    if (loading) connect(worker, &NetworkWorker::started, this, loading);
    // With `this` as context, Qt's default connection runs the handler in this object's thread and
    // drops the connection when the object is destroyed. The handler gets the key back so that it
    // can remove its own entry.
    connect(worker, &NetworkWorker::finished, this,
            [handler = std::move(handler), key](const Json& result) { handler(result, key); });
    // Started last: a worker that finished before the connections were made would lose its
    // signals.
    threads_->start(worker);
}

// Called first in the result handlers, so the entry goes on success and failure alike. Without a
// key nothing was registered and nothing is erased.
void SmsViewModel::forget_worker(const std::optional<std::string>& key) {
    if (key) _workers.erase(*key);
}

// Gives the stored archive in its JSON form, or nothing when the cache has no usable list.
// get_all_messages takes the latter as the reason to ask the server.
std::optional<Json> SmsViewModel::cached_archive() {
    auto stored = cache->load(cache_key, cache_expiry_minutes);
    if (!is_non_empty_list(stored)) return std::nullopt;
    return stored;
}

// Writes the whole list under the single archive key, so callers must pass all the records to be
// kept and not just the changed ones.
void SmsViewModel::save_archive(const std::vector<Sms>& records) {
    Json list = Json::array();
    for (const auto& r : records) list.push_back(r.to_dict());
    cache->save(cache_key, list);
}

std::vector<Sms> SmsViewModel::get_cached_messages() {
    auto stored = cached_archive();
    return stored ? rebuild(*stored) : std::vector<Sms>{};
}

// A cached archive is reported before this method returns and without archive_loading_started; a
// server refresh reports later through _handle_sms_result. Listeners must therefore be connected
// before the call.
void SmsViewModel::get_all_messages(bool force_refresh) {
    auto stored = cached_archive();
    if (stored && !force_refresh) {
        emit archive_loaded(rebuild(*stored));
        return;
    }
    update_sms_archive_from_server();
}

void SmsViewModel::update_sms_archive_from_server() {
    auto* worker = new NetworkWorker([this]() -> Json {
        Json reply = load_sms_archive_api();
        // A reply without "data" becomes an error record, while "data" of another type is thrown
        // as an exception. Neither path touches the cached archive.
        if (reply::is_empty(reply) || !has_member(reply, "data")) return Json{{"error", kInvalidReply}};
        const Json& data = reply["data"];
        if (!data.is_array())
            throw UserError<std::invalid_argument>(
                "فهرست پیامک‌ها در پاسخ سرور نیست.");
        Json list = Json::array();
        // The list is converted in full before it is saved, so an item that makes the conversion
        // throw leaves the earlier archive in place.
        for (const auto& item : data) list.push_back(from_archive_item(item).to_dict());
        cache->save(cache_key, list);
        return list;
    });
    launch(worker, "archive", &SmsViewModel::archive_loading_started,
           [this](const Json& r, const auto& key) { _handle_sms_result(r, key); });
}

// The error member is tested first, then the array; a result of any other shape is reported as an
// invalid reply.
void SmsViewModel::_handle_sms_result(const Json& result, const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    if (has_member(result, "error")) {
        emit archive_error_occurred(json_qtext(result["error"]));
        return;
    }
    if (result.is_array()) {
        std::vector<Sms> records;
        try {
            // Rebuilding comes before the signal, so listeners get either the complete list or an
            // error, not a part of the archive.
            records = rebuild(result);
        } catch (const std::exception& e) {
            emit archive_error_occurred(error_text(e));
            return;
        }
        emit archive_loaded(records);
        return;
    }
    emit archive_error_occurred(kInvalidReply);
}

// Searches the cached archive only. The query and each message are lowered first, so case does not
// matter, and an empty query keeps every record because each text contains the empty string.
// Without a cached list the result is an empty array, which is reported as a successful search
// with no hits.
void SmsViewModel::search_messages(const QString& query_text) {
    auto* worker = new NetworkWorker([this, query = query_text.toLower()]() -> Json {
        auto stored = cache->load(cache_key, cache_expiry_minutes);
        Json kept = Json::array();
        if (!is_non_empty_list(stored)) return kept;
        for (const auto& o : *stored) {
            const Json* m = o.is_object() ? reply::member(o, "message") : nullptr;
            // A record with no message is compared as empty text, so only an empty query finds it.
            const QString text = m && !reply::is_empty(*m) ? json_qtext(*m).toLower() : QString();
            if (text.contains(query)) kept.push_back(Sms::from_dict(o).to_dict());
        }
        return kept;
    });
    launch(worker, "search", &SmsViewModel::archive_loading_started,
           [this](const Json& r, const auto& key) { _handle_search_result(r, key); });
}

// Reports hits through archive_loaded, the signal that also carries the full archive, so a
// listener shows them in place of the list. An unreadable record and a result that is no array end
// in the same general search error.
void SmsViewModel::_handle_search_result(const Json& result, const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    if (result.is_array()) {
        try {
            emit archive_loaded(rebuild(result));
            return;
        } catch (const std::exception&) {
        }
    }
    emit archive_error_occurred(QStringLiteral("خطا در جستجو"));
}

// Looks in the cached archive only and compares ids in their text form, as delete_sms does. The
// first match is returned; an absent result can also mean that the cache holds no list.
std::optional<Sms> SmsViewModel::get_by_id(const Json& sms_id) {
    const std::string wanted = json_text(sms_id);
    for (auto& r : get_cached_messages())
        if (json_text(r.id) == wanted) return r;
    return std::nullopt;
}

// Removes the record from the cached archive without a call to the service, so a later refresh can
// bring it back. The list is saved and announced even when no id matched. Removing the last record
// stores an empty list, which cached_archive treats as no archive.
void SmsViewModel::delete_sms(const Json& sms_id) {
    const std::string wanted = json_text(sms_id);
    std::vector<Sms> kept;
    for (auto& r : get_cached_messages())
        if (json_text(r.id) != wanted) kept.push_back(std::move(r));
    save_archive(kept);
    emit archive_loaded(kept);
}

// Matches by server_id and compares JSON values rather than their text, so the type of the id
// counts too. All records with that id are changed and get the current time as updated_at.
void SmsViewModel::update_sms_status_from_server(const Json& server_id, const Json& new_status) {
    auto records = get_cached_messages();
    bool changed = false;
    for (auto& r : records) {
        if (r.server_id != server_id) continue;
        r.status = new_status;
        r.updated_at = CacheManagerRepository::format_time(clock::now());
        changed = true;
    }
    // Without a match the cache is not rewritten and no signal is sent.
    if (!changed) return;
    save_archive(records);
    emit archive_loaded(records);
}

void SmsViewModel::get_delivery_report(const Json& sms_id) {
    const std::string id_text = json_text(sms_id);
    auto* worker = new NetworkWorker([this, sms_id, id_text]() -> Json {
        // Each message has its own cache entry, the common prefix followed by "_" and the id, so
        // reports do not overwrite one another.
        const std::string key = delivery_cache_key + "_" + id_text;
        auto stored = cache->load(key, delivery_cache_expiry_minutes);
        if (stored && !reply::is_empty(*stored)) return *stored;
        Json reply = delivery_report_api(sms_id);
        // Only a reply with a "list" member is stored. An error reply is passed on but not kept,
        // so the next request asks the service again.
        if (has_member(reply, "list") && !reply.empty()) cache->save(key, reply);
        return reply;
    });
    worker->setProperty("_sms_id", QString::fromStdString(id_text));
    // Sent besides the general loading_started, which has no id; a listener that shows several
    // messages can tell which one is loading.
    connect(worker, &NetworkWorker::started, this,
            [this, id = QString::fromStdString(id_text)] { emit delivery_report_started(id); });
    launch(worker, "delivery_" + id_text, &SmsViewModel::loading_started,
           [this, id_text](const Json& r, const auto& key) { _handle_delivery_result(r, key, id_text); });
}

// Reports each outcome twice: once through a general signal and once through a signal tagged with
// the message id. The id given by the caller is used only together with a worker key; otherwise
// the tag is a placeholder text.
void SmsViewModel::_handle_delivery_result(const Json& result, const std::optional<std::string>& worker_key,
                                           const std::optional<std::string>& sms_id) {
    const std::string id = worker_key && sms_id ? *sms_id : std::string("نامشخص");
    forget_worker(worker_key);
    const QString tag = QString::fromStdString(id);
    auto fail = [&](const QString& message) {
        emit error_occurred(message);
        emit delivery_report_failed(tag, message);
    };
    // Tested before the error member because an empty result has no text to show; the message is
    // then built from the id.
    if (reply::is_empty(result)) {
        fail(QString::fromStdString("خطا در دریافت گزارش تحویل برای " + id));
        return;
    }
    if (has_member(result, "error")) {
        fail(QStringLiteral("❌ ") + json_qtext(result["error"]));
        return;
    }
    emit sms_loaded(result);
    emit delivery_report_loaded(tag, result);
}

// ---- Patterns and sending ----

void SmsViewModel::get_pattern_list(bool force_refresh) {
    auto* worker = new NetworkWorker([this, force_refresh]() -> Json {
        if (!force_refresh) {
            auto stored = cache->load(patterns_cache_key, patterns_cache_expiry_minutes);
            if (is_non_empty_list(stored)) {
                // Cached entries go through from_dict and to_dict just like fresh ones, so both
                // paths hand the handler the same form.
                Json out = Json::array();
                for (const auto& p : *stored) out.push_back(SmsPattern::from_dict(p).to_dict());
                return out;
            }
        }
        Json reply = load_sms_pattern_list_api();
        if (!reply.is_array()) {
            // The client's own failure text says more than a shape error.
            if (const Json* e = present(reply, "error")) throw UserError<>(json_text(*e));
            throw UserError<std::invalid_argument>("پاسخ سرور فهرست الگوها نیست.");
        }
        Json out = Json::array();
        // Converted completely before the save, so a pattern that cannot be read leaves the
        // earlier cache entry as it was.
        for (const auto& p : reply) out.push_back(SmsPattern::from_dict(p).to_dict());
        cache->save(patterns_cache_key, out);
        return out;
    });
    launch(worker, "patterns", &SmsViewModel::patterns_loading_started,
           [this](const Json& r, const auto& key) { _handle_pattern_list_result(r, key); });
}

void SmsViewModel::_handle_pattern_list_result(const Json& result,
                                               const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    if (reply::is_empty(result)) {
        emit patterns_error(QStringLiteral("خطا در دریافت الگوها"));
        return;
    }
    if (has_member(result, "error")) {
        emit patterns_error(QStringLiteral("❌ ") + json_qtext(result["error"]));
        return;
    }
    std::vector<SmsPattern> list;
    try {
        for (const auto& p : result) list.push_back(SmsPattern::from_dict(p));
    } catch (const std::exception& e) {
        emit patterns_error(QStringLiteral("❌ ") + error_text(e));
        return;
    }
    // Replaced only after all entries were rebuilt; after a failed load _patterns still holds the
    // previous list.
    _patterns = list;
    emit patterns_loaded(list);
}

// Checks and sends one message to a list of recipients. Failed checks come back as a result record
// instead of an exception, so they reach the caller through the same signals as a refusal by the
// service.
void SmsViewModel::send_sms_async(const std::vector<std::string>& numbers, const std::string& operator_line,
                                  const std::string& message, const std::string& recipient_type,
                                  const std::string& sms_type, const std::string& send_from_app,
                                  const std::optional<std::string>& pattern_code,
                                  const Json& pattern_variables) {
    // Numbers kept in Persian or Arabic-Indic digits leave in Latin ones,
    // the only digits the service reads.
    std::vector<std::string> recipients;
    for (const auto& n : numbers) recipients.push_back(text::to_latin_digits(n));
    // Captures copies, because the parameters are references that may end before the worker runs.
    auto* worker = new NetworkWorker([=]() -> Json {
        if (recipients.empty() || operator_line.empty() || message.empty())
            return send_result(false, "error", "شماره گیرنده، پیام و خط الزامی هستند.");
        // Filled for the type "pattern" only; for other types the code and variables given by the
        // caller are not passed on.
        std::optional<std::string> code;
        Json variables;
        if (sms_type == "pattern") {
            // A pattern without variables is sent with an empty mapping.
            if (!pattern_code || pattern_code->empty() || !pattern_variables.is_object())
                return send_result(false, "error", "کد الگو یا متغیرهای آن ارسال نشده\u200cاند.");
            code = pattern_code;
            variables = pattern_variables;
        }
        return analyze_sms_response(send_sms(operator_line, message, recipients, recipient_type, std::nullopt,
                                             std::nullopt, nullptr, sms_type, code, variables,
                                             send_from_app));
    });
    // The worker's address makes the key unique among running sends, so several can be under way
    // without replacing each other in _workers.
    const std::string key = "send_" + std::to_string(reinterpret_cast<std::uintptr_t>(worker));
    launch(worker, key, &SmsViewModel::loading_started,
           [this, sms_type](const Json& r, const auto& k) { _handle_send_sms_result(r, sms_type, k); });
}

// The type chosen at sending picks the pair of signals: pattern messages report through the
// pattern signals, others through the general ones. Only a boolean true counts as success. A
// partial success carries false and so arrives as an error with its own text.
void SmsViewModel::_handle_send_sms_result(const Json& result, const std::string& sms_type,
                                           const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    const bool pattern = sms_type == "pattern";
    const Json* success = present(result, "success");
    if (success && success->is_boolean() && success->get<bool>()) {
        if (pattern)
            emit pattern_send_success(result);
        else
            emit sms_sent(result);
        return;
    }
    const Json* message = present(result, "message");
    const QString text = message ? json_qtext(*message) : QString::fromUtf8(kSendFailed);
    if (pattern)
        emit pattern_error_occurred(text);
    else
        emit error_occurred(text);
}

// Sends from the default line. `variables` must be a JSON object even when the pattern has none:
// {} passes the check in send_sms_async, null is refused there. An empty default line is refused
// as well.
void SmsViewModel::send_pattern_sms_async(const std::string& pattern, const std::string& message,
                                          const std::vector<std::string>& recipients, const Json& variables) {
    send_sms_async(recipients, get_default_line(), message, "normal", "pattern", "tavirel_widnows", pattern,
                   variables);
}

std::string SmsViewModel::get_default_line() {
    return config::setting(config::setting_keys::default_sms_line);
}

// Maps a service reply to a result record; the order of the tests decides. {"status": "error",
// "http_status": 402} becomes billing_error, since that test stands before the general error
// tests. {"status": "error", "error": "x"} becomes fail, and the same reply without "error" stays
// error.
Json SmsViewModel::analyze_sms_response(const Json& response) {
    if (!response.is_object() || response.empty())
        return send_result(false, "error", "❌ پاسخ نامعتبری از سرور دریافت شد.");
    const Json* status = present(response, "status");
    // A status that is not a string leaves `st` empty and has_status false, so the reply is judged
    // by its other members.
    const std::string st = status && status->is_string() ? status->get<std::string>() : std::string();
    const bool has_status = status && status->is_string();
    const Json* http = present(response, "http_status");
    const Json* error = present(response, "error");
    if (has_status && st == "success")
        return send_result(true, "success", "✅ " + text_or(response, "message", "ارسال با موفقیت انجام شد."));
    if (has_status && st == "partial_success")
        return send_result(false, "partial_success",
                           "⚠️ " + text_or(response, "message", "برخی پیامک\u200cها ارسال نشدند."));
    if (has_status && st == "error" && http && http->is_number() && http->get<double>() == 402)
        return send_result(false, "billing_error", "💳 " + text_or(response, "message", "خطا در ارسال."));
    if ((has_status && st == "fail") || (error && !reply::is_empty(*error)))
        return send_result(false, "fail", "❌ " + text_or(response, "message", "ارسال پیامک ناموفق بود."));
    // An error worth showing was taken by the rule before.
    if (has_status && st == "error")
        return send_result(false, "error", "⚠️ " + text_or(response, "message", "خطای ناشناخته رخ داد."));
    // A reply that has a message but no status handled above, and no error, counts as success:
    // {"message": "queued"} gives success true.
    if (const Json* message = present(response, "message"))
        return send_result(true, "success", "ℹ️ " + json_text(*message));
    return send_result(false, "error", "❌ پاسخ قابل\u200cتحلیل نیست.");
}

// ---- Birthday SMS ----

void SmsViewModel::get_birthday_auto_status() {
    // Copies the shared pointer, which keeps the school view model alive while the worker runs and
    // unaffected by a later set_school_vm. The school is read when the worker runs, so it is the
    // one of the file open at that moment.
    auto* worker = new NetworkWorker([school_vm = school_vm]() -> Json {
        if (!school_vm) throw UserError<>("School viewmodel به ویومدل SMS وصل نشده است.");
        auto school = school_vm->get_single_school();
        if (!school) throw UserError<>("مدرسه\u200cای انتخاب نشده است.");
        Json reply = load_birthday_status_api(school->code.value_or(""));
        if (reply::is_empty(reply) || !reply.is_object()) return Json{{"error", kInvalidReply}};
        const Json* status = present(reply, "status");
        const Json* http = present(reply, "http_status");
        const bool is_error = status && *status == "error";
        // Either sign is enough: a reply with http_status 404 and no status is a failure, and so
        // is status "error" without a number.
        if (is_error || (http && http->is_number() && http->get<double>() >= 400)) {
            const Json* message = present(reply, "message");
            Json failure = Json::object();
            failure["error"] = message && !reply::is_empty(*message) ? json_text(*message)
                                                                     : std::string("❌ خطا در دریافت وضعیت");
            failure["http_status"] = http ? *http : Json();
            return failure;
        }
        // A "data" object is returned as it stands. Only a flat reply marked as success is rebuilt
        // below, where missing members get defaults: disabled, hour 8, no pattern and count 0.
        if (const Json* data = present(reply, "data"); data && data->is_object()) return *data;
        if (status && *status == "success") {
            Json out = Json::object();
            out["enabled"] = reply.value("enabled", Json(false));
            out["hour"] = reply.value("hour", Json(8));
            out["pattern_code"] = reply.value("pattern_code", Json());
            out["count"] = reply.value("count", Json(0));
            return out;
        }
        return Json{{"error", "پاسخ غیرقابل تحلیل"}};
    });
    // Started without a key or a loading signal: the worker is not entered in _workers, and the
    // handler is called without a key.
    launch(worker, std::nullopt, nullptr,
           [this](const Json& r, const auto&) { _handle_birthday_status_result(r); });
}

void SmsViewModel::_handle_birthday_status_result(const Json& result,
                                                  const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    if (has_member(result, "error")) {
        emit birthday_status_error(json_qtext(result["error"]));
        return;
    }
    emit birthday_status_loaded(result);
}

// Collects the students' birthdays and numbers and registers them with the service in one call.
// The preconditions are checked inside the worker and returned as result records, so a missing
// school arrives as birthday_enabled_error like a refusal by the service.
void SmsViewModel::enable_birthday_auto(const std::string& pattern_code, int hour,
                                        const std::string& priority) {
    // `student_vm` is copied as a callable and called in the worker, so the list is read when the
    // worker runs and not when the request is made.
    auto* worker = new NetworkWorker(
        [school_vm = school_vm, students_of = student_vm, pattern_code, hour, priority]() -> Json {
            if (!school_vm)
                return send_result(false, "error", "School viewmodel به ویومدل SMS وصل نشده است.");
            if (!students_of)
                return send_result(false, "error", "Student viewmodel به ویومدل SMS وصل نشده است.");
            auto school = school_vm->get_single_school();
            if (!school) return send_result(false, "error", "مدرسه\u200cای انتخاب نشده است.");
            // Registered under its id when the school has no code of its own.
            Json school_code = school->code && !school->code->empty() ? Json(*school->code) : Json();
            // With neither a code nor an id the value stays null and is passed on like that.
            if (school_code.is_null() && school->id) school_code = *school->id;
            Json entries = Json::array();
            for (const auto& s : students_of()) {
                const auto& number = chosen_number(s, priority);
                // A student without a birthday or without a number for the chosen priority is left
                // out. The request is made even if this leaves the list empty.
                if (!number || number->empty() || !s.birthday || s.birthday->empty()) continue;
                Json e = Json::object();
                e["name"] = text_or_null(s.name);
                e["last_name"] = text_or_null(s.last_name);
                e["birthday"] = *s.birthday;
                e["mobile"] = *number;
                entries.push_back(std::move(e));
            }
            return analyze_sms_response(enable_birthday_api(pattern_code, hour, school_code, entries));
        });
    launch(worker, "birthday_enable", nullptr,
           [this](const Json& r, const auto& key) { _handle_enable_birthday_result(r, key); });
}

void SmsViewModel::_handle_enable_birthday_result(const Json& result,
                                                  const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    const Json* success = present(result, "success");
    // The type is tested before the value is read, so a success member that is no boolean leads to
    // the error signal instead of a failed conversion.
    if (success && success->is_boolean() && success->get<bool>()) {
        emit birthday_enabled_success(result);
        return;
    }
    const Json* message = present(result, "message");
    emit birthday_enabled_error(message ? json_qtext(*message) : QStringLiteral("خطا در فعال\u200cسازی"));
}

void SmsViewModel::disable_birthday_auto() {
    // Without a school view model or a school the worker throws before the service is called. With
    // a school, only its code is passed, as empty text when it has none; no student data is
    // needed.
    auto* worker = new NetworkWorker([school_vm = school_vm]() -> Json {
        if (!school_vm) throw UserError<>("School viewmodel به ویومدل SMS وصل نشده است.");
        auto school = school_vm->get_single_school();
        if (!school) throw UserError<>("مدرسه\u200cای انتخاب نشده است.");
        return analyze_sms_response(disable_birthday_api(school->code.value_or("")));
    });
    launch(worker, "birthday_disable", nullptr,
           [this](const Json& r, const auto& key) { _handle_disable_birthday_result(r, key); });
}

// Only a boolean true reports the service as disabled. Otherwise the message of the result is
// shown, or a fixed text when it has none.
void SmsViewModel::_handle_disable_birthday_result(const Json& result,
                                                   const std::optional<std::string>& worker_key) {
    forget_worker(worker_key);
    const Json* success = present(result, "success");
    if (success && success->is_boolean() && success->get<bool>()) {
        emit birthday_disabled_success(result);
        return;
    }
    const Json* message = present(result, "message");
    emit birthday_disabled_error(message ? json_qtext(*message) : QStringLiteral("خطا در لغو"));
}

}  // namespace tavirel
