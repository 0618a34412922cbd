#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "support/scoped_env.h"

namespace tavirel::testing {

// A time server on 127.0.0.1 that answers SNTP queries on a thread of its
// own, with a time the test chooses. While it lives, the settings ntp_host
// and ntp_port point at it.
class FakeNtpServer {
public:
    enum class Mode {
        answer,       // a valid server reply carrying the chosen time
        silent,       // no reply at all
        short_reply,  // 10 bytes of noise
        wrong_echo,   // a valid reply whose originate time is not the query's
    };

    FakeNtpServer();
    ~FakeNtpServer();
    FakeNtpServer(const FakeNtpServer&) = delete;
    FakeNtpServer& operator=(const FakeNtpServer&) = delete;

    unsigned short port() const { return port_; }
    void set_mode(Mode mode) { mode_ = mode; }
    // The time of the answers, POSIX seconds.
    void set_time(double posix_seconds) { time_ = posix_seconds; }
    int requests() const { return requests_; }

private:
    void run(std::promise<unsigned short>* ready);

    std::atomic<Mode> mode_{Mode::answer};
    std::atomic<double> time_{0};
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    unsigned short port_ = 0;
    std::thread thread_;
    std::unique_ptr<ScopedEnv> host_env_;
    std::unique_ptr<ScopedEnv> port_env_;
};

}  // namespace tavirel::testing
