/*
 * Answers time queries over UDP from a thread that owns the socket and polls it until told to
 * stop. The test steers that thread through atomics alone, so mode and time can change between
 * queries without a lock.
 */
#include "support/fake_ntp_server.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>
#include <cmath>
#include <cstdint>

namespace tavirel::testing {

namespace {

// Writes seconds and a 32-bit binary fraction, both high byte first. A `posix` of 0.5 gives
// 2208988800 seconds and a fraction of 2147483648, bytes 80 00 00 00. The shifted seconds must fit
// in 32 bits.
void put_timestamp(char* p, double posix) {
    double ntp = posix + 2208988800.0;
    auto seconds = static_cast<std::uint32_t>(std::floor(ntp));
    auto fraction = static_cast<std::uint32_t>((ntp - std::floor(ntp)) * 4294967296.0);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(seconds >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<char>(fraction >> (24 - 8 * i));
}

}  // namespace

FakeNtpServer::FakeNtpServer() {
    std::promise<unsigned short> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] { run(&ready); });
    // Blocks until the socket is bound, since the port setting below needs the real number.
    port_ = started.get();
    host_env_ = std::make_unique<ScopedEnv>("TAVIREL_NTP_HOST", "127.0.0.1");
    port_env_ = std::make_unique<ScopedEnv>("TAVIREL_NTP_PORT", std::to_string(port_));
}

FakeNtpServer::~FakeNtpServer() {
    stop_ = true;
    thread_.join();
}

void FakeNtpServer::run(std::promise<unsigned short>* ready) {
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    ready->set_value(socket.localPort());
    while (!stop_) {
        // The short wait bounds how long the destructor's join() takes once stop_ is set.
        if (!socket.waitForReadyRead(20)) continue;
        while (socket.hasPendingDatagrams()) {
            QByteArray query(static_cast<int>(socket.pendingDatagramSize()), '\0');
            QHostAddress from;
            quint16 from_port = 0;
            socket.readDatagram(query.data(), query.size(), &from, &from_port);
            // Counted before the mode is looked at, so unanswered queries count as well.
            ++requests_;
            Mode mode = mode_;
            if (mode == Mode::silent || query.size() < 48) continue;
            QByteArray reply(48, '\0');
            if (mode == Mode::short_reply) {
                reply = QByteArray("0123456789");
            } else {
                reply[0] = static_cast<char>((3 << 3) | 4);  // version 3, server mode
                reply[1] = 2;                                // stratum
                // Echoes the query's transmit time as the reply's originate time, by which a
                // client matches the two. It reads up to byte 47, hence the length check above.
                for (int i = 0; i < 8; ++i) reply[24 + i] = query[40 + i];
                if (mode == Mode::wrong_echo) reply[31] = static_cast<char>(reply[31] ^ 0x55);
                put_timestamp(reply.data() + 32, time_);
                put_timestamp(reply.data() + 40, time_);
            }
            socket.writeDatagram(reply, from, from_port);
        }
    }
}

}  // namespace tavirel::testing
