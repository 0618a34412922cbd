#include "views/dashboard/components/motivation_box/quote_fetcher_thread.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>

#include "config/clock.h"
#include "services/api/http_client.h"
#include "utils/date_time_service.h"

namespace tavirel {

using json::Json;

namespace {

void print_line(const std::string& line) {
    const std::string s = "[QuoteFetcherThread] " + line + "\n";
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

std::string text_of(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Stored with every non-ASCII character escaped.
QByteArray stored(const Json& value) { return QByteArray::fromStdString(value.dump(-1, ' ', true)); }

Json decoded(const QByteArray& bytes) { return Json::parse(bytes.begin(), bytes.end()); }

// The quote's members with the picture's over them; elements that are not
// objects cannot be joined.
QVariantMap union_of(const Json& quote, const Json& image) {
    if (!quote.is_object() || !image.is_object()) throw std::invalid_argument("an element is not an object");
    Json out = quote;
    for (auto it = image.begin(); it != image.end(); ++it) out[it.key()] = it.value();
    return QJsonDocument::fromJson(QByteArray::fromStdString(out.dump())).object().toVariantMap();
}

Json member_or_empty(const Json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() ? *it : Json::object();
}

std::mutex& live_mutex() {
    static std::mutex m;
    return m;
}
std::set<QuoteFetcherThread*>& live_fetchers() {
    static std::set<QuoteFetcherThread*> s;
    return s;
}

}  // namespace

QuoteFetcherThread::QuoteFetcherThread(std::string quote_url_, std::string image_url_, std::string type_,
                                       const std::optional<std::string>& position_,
                                       AccurateDateTimeService* datetime_service)
    : quote_url(std::move(quote_url_)),
      image_url(std::move(image_url_)),
      type(std::move(type_)),
      position(position_ && !position_->empty() ? *position_ : "default"),
      dt_service(datetime_service ? datetime_service : &AccurateDateTimeService::instance()),
      cache("daily_quotes", 5),
      cache_key(type + "_" + position + "_daily_quote"),
      quote_cache_key(type + "_quotes") {
    static std::once_flag hook;
    std::call_once(hook, [] { qAddPostRoutine(&QuoteFetcherThread::stop_all); });
    std::lock_guard lock(live_mutex());
    live_fetchers().insert(this);
}

QuoteFetcherThread::~QuoteFetcherThread() {
    {
        std::lock_guard lock(live_mutex());
        live_fetchers().erase(this);
    }
    requestInterruption();
    quit();  // also ends the wait of a download in progress
    wait();
}

void QuoteFetcherThread::stop_all() {
    std::lock_guard lock(live_mutex());
    for (QuoteFetcherThread* t : live_fetchers()) {
        t->requestInterruption();
        t->quit();
        t->wait();
    }
}

std::optional<std::string> QuoteFetcherThread::_get_today_date() {
    try {
        const auto date = dt_service->get_persian_date();
        if (!date) return std::nullopt;
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
        return std::string(text);
    } catch (...) {
        print_line("خطا در گرفتن تاریخ شمسی: " + text_of(std::current_exception()));
        return std::nullopt;
    }
}

void QuoteFetcherThread::emit_pick(const Json& entry) {
    emit quote_fetched(union_of(member_or_empty(entry, "quote"), member_or_empty(entry, "image")));
}

void QuoteFetcherThread::_use_last_cached_value() {
    const auto cached = cache.get(cache_key);
    if (!cached) return;
    try {
        emit_pick(decoded(*cached));
        print_line("✅ استفاده از آخرین مقدار ذخیره\u200cشده در کش.");
    } catch (...) {
        print_line("⚠️ خطا در بازیابی کش پشتیبان: " +
                   text_of(std::current_exception()));
    }
}

Json QuoteFetcherThread::_get_or_fetch_list(const std::string& url, const std::string& key,
                                            const std::string& list_key) {
    const auto cached = cache.get(key);
    const QDateTime now = clock::now_local();
    if (cached) {
        try {
            const Json entry = decoded(*cached);
            const Json last = entry.contains("last_update") ? entry["last_update"] : Json("");
            const std::string month = last.is_string()
                                          ? last.get<std::string>()
                                          : throw std::invalid_argument("last_update is not text");
            if (!month.empty()) {
                const QDate stamp = QDate::fromString(QString::fromStdString(month) + "-01", "yyyy-MM-dd");
                if (!stamp.isValid()) throw std::invalid_argument("last_update is not a month: " + month);
                if (stamp.year() == now.date().year() && stamp.month() == now.date().month())
                    return entry.contains(list_key) ? entry[list_key] : Json::array();
            }
        } catch (...) {
            print_line("⚠️ خطا در کش " + key + ": " + text_of(std::current_exception()));
        }
    }
    try {
        // An absolute address of the web site: the client sends it no login.
        const Json result = get_http_client().get(url);
        if (!result.is_array() || result.empty()) return Json::array();
        Json entry = Json::object();
        entry["last_update"] = now.toString("yyyy-MM").toStdString();
        entry[list_key] = result;
        cache.set(key, stored(entry), LIST_TTL_SECONDS);
        return result;
    } catch (...) {
        print_line("❌ خطا در دانلود داده\u200cها (" + list_key + "): " + text_of(std::current_exception()));
        return Json::array();
    }
}

void QuoteFetcherThread::run() {
    const auto today = _get_today_date();
    if (!today || today->empty()) {
        print_line("❗ تاریخ امروز در دسترس نیست.");
        _use_last_cached_value();
        return;
    }
    if (const auto cached = cache.get(cache_key)) {
        try {
            const Json entry = decoded(*cached);
            if (entry.contains("date") && entry["date"] == *today) {
                emit_pick(entry);
                return;
            }
        } catch (...) {
            print_line("⚠️ خطا در خواندن کش روزانه: " +
                       text_of(std::current_exception()));
        }
    }
    try {
        const Json quotes = _get_or_fetch_list(quote_url, quote_cache_key, "quotes");
        const Json images = _get_or_fetch_list(image_url, image_cache_key, "images");
        if (isInterruptionRequested()) return;
        if (!quotes.is_array() || quotes.empty()) {
            print_line("❌ لیست نقل\u200cقول خالی است.");
            _use_last_cached_value();
            return;
        }
        auto* random = QRandomGenerator::global();
        const Json quote = quotes[random->bounded(static_cast<quint32>(quotes.size()))];
        const Json image = images.is_array() && !images.empty()
                               ? images[random->bounded(static_cast<quint32>(images.size()))]
                               : Json::object();
        Json entry = Json::object();
        entry["date"] = *today;
        entry["quote"] = quote;
        entry["image"] = image;
        cache.set(cache_key, stored(entry), DAILY_TTL_SECONDS);
        emit_pick(entry);
    } catch (...) {
        print_line("❌ خطای کلی در دریافت داده جدید: " + text_of(std::current_exception()));
        _use_last_cached_value();
    }
}

}  // namespace tavirel
