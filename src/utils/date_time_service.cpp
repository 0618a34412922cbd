/*
 * Turns the program's clock into a corrected date, Jalali date and weekday by adding one offset
 * learnt in the first call to instance(). That call builds the shared object and fills its offset
 * from the file cache or from an SNTP exchange over UDP, whose result is then stored as JSON for
 * later runs. The weekday and Jalali getters all start from get_gregorian_datetime(), which reads
 * the clock anew on each call. While the offset is absent, they pass on an empty value, which the
 * two text getters turn into a fixed word.
 */
#include "utils/date_time_service.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QUdpSocket>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <stdexcept>

#include "config/clock.h"
#include "config/settings.h"
#include "models/support/json_writer.h"

namespace tavirel {

namespace {

std::mutex g_mutex;
// Null until the first instance() call, and read or replaced only while g_mutex is held. This
// plain pointer owns the object; reset_for_tests() is where it gets deleted.
AccurateDateTimeService* g_instance = nullptr;

// Text and line break are joined first so that a line goes out in one write, and the flush shows
// it at once even when stdout is buffered.
void log_line(const std::string& line) {
    if (!AccurateDateTimeService::_show_log) return;
    std::string s = line + "\n";
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

constexpr double kNtpEpochOffset = 2208988800.0;  // 1900-01-01 to 1970-01-01
constexpr int kNtpTimeoutMs = 5000;

// Writes eight big-endian bytes: whole seconds since 1900, then the rest of the second in units of
// 1/2^32. For posix 0.5 the seconds are 2208988800 and the fraction 2147483648, giving 83 AA 7E 80
// 80 00 00 00.
void put_timestamp(unsigned char* p, double posix) {
    double ntp = posix + kNtpEpochOffset;
    auto seconds = static_cast<std::uint32_t>(std::floor(ntp));
    auto fraction = static_cast<std::uint32_t>((ntp - std::floor(ntp)) * 4294967296.0);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<unsigned char>(fraction >> (24 - 8 * i));
}

// Inverse of put_timestamp(): reads both big-endian halves and returns POSIX seconds, so results
// compare directly with the program's clock.
double get_timestamp(const unsigned char* p) {
    std::uint32_t seconds = 0, fraction = 0;
    for (int i = 0; i < 4; ++i) seconds = (seconds << 8) | p[i];
    for (int i = 0; i < 4; ++i) fraction = (fraction << 8) | p[4 + i];
    return static_cast<double>(seconds) - kNtpEpochOffset + static_cast<double>(fraction) / 4294967296.0;
}

// A literal address is used as it stands, without a name lookup. For a name the first IPv4 address
// wins, and another kind is taken when the host has no IPv4 one. Failures throw, which
// _fetch_ntp_time() turns into its fallback.
QHostAddress resolve(const std::string& host) {
    QHostAddress direct(QString::fromStdString(host));
    if (!direct.isNull()) return direct;
    QHostInfo info = QHostInfo::fromName(QString::fromStdString(host));
    if (info.error() != QHostInfo::NoError) throw std::runtime_error(info.errorString().toStdString());
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a;
    if (!info.addresses().isEmpty()) return info.addresses().front();
    throw std::runtime_error("no address for " + host);
}

}  // namespace

// The lock is held through the whole set-up, network wait included, so a second thread blocks
// until the offset is settled instead of seeing a half-filled instance.
AccurateDateTimeService& AccurateDateTimeService::instance(bool can_use_cached) {
    std::lock_guard lock(g_mutex);
    if (g_instance) return *g_instance;
    // Registered before the time is learnt, so that a failed set-up still
    // leaves the one instance (without a time) for every later caller.
    g_instance = new AccurateDateTimeService();
    g_instance->_init_cache(can_use_cached);
    return *g_instance;
}

// References handed out earlier dangle after the delete, so a test must call instance() again.
void AccurateDateTimeService::reset_for_tests() {
    std::lock_guard lock(g_mutex);
    delete g_instance;
    g_instance = nullptr;
}

AccurateDateTimeService::NetworkTime AccurateDateTimeService::_fetch_ntp_time(const std::string& server,
                                                                              int port) {
    std::string host = server.empty() ? config::setting(config::setting_keys::ntp_host) : server;
    if (port <= 0) {
        try {
            // A port setting that cannot be read as a number falls back to 123, the standard NTP
            // port.
            port = std::stoi(config::setting(config::setting_keys::ntp_port));
        } catch (...) {
            port = 123;
        }
    }
    try {
        QHostAddress address = resolve(host);
        // A connected socket takes datagrams from that server only, and
        // learns at once when nothing listens there.
        QUdpSocket socket;
        socket.connectToHost(address, static_cast<quint16>(port));
        if (!socket.waitForConnected(kNtpTimeoutMs))
            throw std::runtime_error(socket.errorString().toStdString());
        // Zero-filled, so fields not set below go out as zero. Bytes 40 to 47 are the transmit
        // time.
        std::array<unsigned char, 48> request{};
        request[0] = (3 << 3) | 3;  // version 3, client mode
        put_timestamp(&request[40], clock::now_seconds());
        // Low bits of the fraction made unpredictable: the answer must echo them.
        std::random_device rd;
        request[46] = static_cast<unsigned char>(rd());
        request[47] = static_cast<unsigned char>(rd());
        // Read back from the packet rather than kept from the clock, because the random bytes
        // above shifted the written time by up to about 15 microseconds.
        double t1 = get_timestamp(&request[40]);
        if (socket.write(reinterpret_cast<const char*>(request.data()), 48) != 48)
            throw std::runtime_error(socket.errorString().toStdString());
        QElapsedTimer timer;
        timer.start();
        while (true) {
            // The limit covers the whole exchange: a stray datagram uses up part of the five
            // seconds and does not restart them.
            qint64 left = kNtpTimeoutMs - timer.elapsed();
            if (left <= 0) throw std::runtime_error("No response received from " + host + ".");
            if (!socket.waitForReadyRead(static_cast<int>(left))) {
                if (socket.error() == QAbstractSocket::SocketTimeoutError ||
                    socket.error() == QAbstractSocket::UnknownSocketError)
                    throw std::runtime_error("No response received from " + host + ".");
                throw std::runtime_error(socket.errorString().toStdString());
            }
            // Woken without a datagram: the server's host refused it.
            if (!socket.hasPendingDatagrams())
                throw std::runtime_error("Connection refused by " + host + ".");
            while (socket.hasPendingDatagrams()) {
                // The size can be reported as -1, so it is clamped to 0; such a reply then fails
                // the length check below.
                QByteArray reply(static_cast<int>(std::max<qint64>(socket.pendingDatagramSize(), 0)), '\0');
                socket.readDatagram(reply.data(), reply.size());
                // Taken right after the read, so that the checks below add nothing to the measured
                // travel time.
                double t4 = clock::now_seconds();
                if (reply.size() < 48) throw std::runtime_error("Invalid NTP packet.");
                const auto* p = reinterpret_cast<const unsigned char*>(reply.constData());
                // The low three bits are the mode, and 4 marks a server's answer.
                if ((p[0] & 7) != 4) throw std::runtime_error("Invalid NTP packet.");
                // A server copies the request's transmit time into bytes 24 to 31. A mismatch is
                // skipped rather than treated as an error, so the wait for the right answer goes
                // on.
                if (!std::equal(p + 24, p + 32, request.begin() + 40)) continue;  // answer to another query
                if (std::all_of(p + 40, p + 48, [](unsigned char b) { return b == 0; }))
                    throw std::runtime_error("Invalid NTP packet.");
                // Server's receive time, then its transmit time. With a server 6 s ahead and 1 s
                // of travel each way, t1=100, t2=107, t3=107 and t4=102 give (7 + 5) / 2 = 6:
                // equal travel times cancel out.
                double t2 = get_timestamp(p + 32);
                double t3 = get_timestamp(p + 40);
                NetworkTime out;
                out.instant = t3;
                // The usual SNTP offset, with the time of the request as it
                // was written into the packet.
                out.offset = ((t2 - t1) + (t3 - t4)) / 2;
                out.from_network = true;
                return out;
            }
        }
    } catch (const std::exception& e) {
        log_line(std::string("⚠️ خطا در دریافت زمان از تایمسرور: ") + e.what());
    }
    // Reached after any failure above; offset stays 0 and from_network stays false.
    NetworkTime local;
    local.instant = clock::now_seconds();
    return local;
}

// The cache object is made outside the try blocks, so its failure reaches the caller of instance()
// while offset_ is still empty.
void AccurateDateTimeService::_init_cache(bool can_use_cached) {
    cache = std::make_unique<AdvancedFileCacheManager>("datetime_cache", 1);
    if (can_use_cached && cache->exists(_CACHE_KEY)) {
        try {
            auto bytes = cache->get(_CACHE_KEY);
            // Each defect of the stored entry is thrown, so that one handler logs it and control
            // falls through to a fresh query.
            if (!bytes) throw std::runtime_error("no cached bytes");
            auto j = json::parse(bytes->toStdString());
            if (!j || !j->is_object()) throw std::runtime_error("cached value is not a JSON object");
            auto ts = j->find("timestamp");
            auto off = j->find("offset");
            if (ts == j->end() || !ts->is_number()) throw std::runtime_error("'timestamp' missing");
            if (off == j->end() || !off->is_number()) throw std::runtime_error("'offset' missing");
            double offset = off->get<double>();
            if (!std::isfinite(offset) || !std::isfinite(ts->get<double>()))
                throw std::runtime_error("cached time out of range");
            // Only the offset is taken over. The stored instant is checked but not used, since the
            // running clock supplies the current time.
            offset_ = offset;
            log_line("[TimeService] زمان از کش بارگذاری شد.");
            return;
        } catch (const std::exception& e) {
            log_line(std::string("[TimeService] خطا در خواندن کش: ") + e.what());
        }
    }
    NetworkTime t = _fetch_ntp_time();
    offset_ = t.offset;
    // offset_ is already set here, so an exception while storing costs later runs the cached value
    // but not this run its time.
    try {
        json::Json j = json::Json::object();
        j["timestamp"] = t.instant;
        j["offset"] = t.offset;
        cache->set(_CACHE_KEY, QByteArray::fromStdString(json::dump(j)), _DEFAULT_TTL_SECONDS);
        log_line("[TimeService] زمان جدید ذخیره شد.");
    } catch (const std::exception& e) {
        log_line(std::string("[TimeService] خطا در ذخیرهسازی زمان: ") + e.what());
    }
}

std::optional<QDateTime> AccurateDateTimeService::get_gregorian_datetime() const {
    if (!offset_) return std::nullopt;
    double now = clock::now_seconds() + *offset_;
    // floor rounds towards the past for times before 1970 too, where a plain cast would round
    // towards zero. Local time decides on which day an instant near midnight falls.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(now * 1000.0)), Qt::LocalTime);
}

std::optional<JalaliDate> AccurateDateTimeService::get_persian_date() const {
    auto dt = get_gregorian_datetime();
    if (!dt) return std::nullopt;
    return JalaliDate::from_gregorian(dt->date());
}

std::optional<int> AccurateDateTimeService::get_persian_year() const {
    auto d = get_persian_date();
    if (!d) return std::nullopt;
    return d->year;
}

std::string AccurateDateTimeService::get_persian_date_str() const {
    auto d = get_persian_date();
    if (!d) return "نامشخص";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%02d/%02d", d->year, d->month, d->day);
    return buf;
}

std::optional<int> AccurateDateTimeService::get_weekday_number() const {
    auto dt = get_gregorian_datetime();
    if (!dt) return std::nullopt;
    // Qt counts Monday as 1 and Sunday as 7. Saturday gives (6 + 1) % 7 + 1 = 1, Sunday (7 + 1) %
    // 7 + 1 = 2 and Friday (5 + 1) % 7 + 1 = 7.
    return (dt->date().dayOfWeek() + 1) % 7 + 1;
}

std::string AccurateDateTimeService::get_weekday_name_fa() const {
    auto n = get_weekday_number();
    if (!n) return "نامشخص";
    // The number runs from 1 to 7 and the table starts at index 0 with Saturday.
    return DATE_SERVICE_WEEKDAYS[*n - 1];
}

}  // namespace tavirel
