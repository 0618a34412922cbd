#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "services/api/http_client.h"
#include "support/fake_http_server.h"

namespace tavirel::testing {

// A small real picture in the given format ("PNG", "JPG").
inline QByteArray picture_bytes(const char* format = "PNG", QColor colour = Qt::red) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

// Every result a fetcher broadcasts, in arrival order.
struct FetchResult {
    QString id;
    bool ok = false;
    QByteArray bytes;
    QString error;
};

template <typename Fetcher>
class ResultLog {
public:
    explicit ResultLog(Fetcher* f) {
        QObject::connect(f, &Fetcher::image_fetched, &ctx_, [this](const QString& id, const QByteArray& b) {
            results.push_back({id, true, b, {}});
        });
        QObject::connect(f, &Fetcher::image_failed, &ctx_, [this](const QString& id, const QString& e) {
            results.push_back({id, false, {}, e});
        });
    }
    // Runs the event loop until `n` results have come or the time is up.
    bool wait_for(std::size_t n, int ms = 8000) {
        QElapsedTimer t;
        t.start();
        while (results.size() < n && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return results.size() >= n;
    }
    std::vector<FetchResult> results;

private:
    QObject ctx_;
};

// Queues, through `fetch`, a download that the server never answers, and
// checks that stop() then ends the fetcher's thread without waiting for the
// download's time-out: the pictures' own, seconds long.
template <typename Fetcher>
void expect_stop_ends_a_hanging_download(FakeHttpServer& server, Fetcher* f,
                                         const std::function<void()>& fetch) {
    replace_http_client(std::make_unique<HttpClient>(
        HttpClient::Options{server.base_url(), PictureDownloadLimits::TIMEOUT_MS, nullptr}));
    HttpResponse hang;
    hang.hang = true;
    server.respond_always(hang);
    fetch();
    QElapsedTimer t;
    t.start();
    while (server.request_count() == 0 && t.elapsed() < 5000) QThread::msleep(10);
    ASSERT_EQ(server.request_count(), 1u);
    t.restart();
    f->stop();
    EXPECT_TRUE(f->isFinished());
    EXPECT_LT(t.elapsed(), picture_transport().timeout_ms());
}

}  // namespace tavirel::testing
