/*
 * Serves HTTP answers over real local sockets from a thread of its own. The constructor starts
 * that thread and blocks until the listening port is known; the thread's event loop then accepts
 * sockets and gives each a Connection, which cuts the incoming bytes into requests, records them
 * and writes what the handler returns. The test's thread and the server thread meet in the shared
 * State, whose mutex guards the handler and the recorded requests. The handler runs on the server
 * thread, so what it captures must bear use from there.
 */
#include "support/fake_http_server.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <future>
#include <mutex>

namespace tavirel::testing {

QByteArray HttpRequest::header(const QByteArray& name) const {
    // A repeated header gives the value that arrived first.
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() cannot.
bool HttpRequest::has_header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

HttpResponse HttpResponse::json(int status, const std::string& body) {
    HttpResponse r;
    r.status = status;
    r.body = QByteArray::fromStdString(body);
    return r;
}

HttpResponse HttpResponse::html(int status, const std::string& body) {
    HttpResponse r = json(status, body);
    r.content_type = "text/html; charset=UTF-8";
    return r;
}

// Owned jointly by the server object and the lambdas of its thread. `port` and `thread` are set
// during construction and read without the lock.
struct FakeHttpServer::State {
    mutable std::mutex mutex;
    Handler handler = [](const HttpRequest&) { return HttpResponse::json(200, "{}"); };
    std::vector<HttpRequest> requests;
    unsigned short port = 0;
    QThread* thread = nullptr;
};

namespace {

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 422:
            return "Unprocessable Content";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Reads requests off one connection; several may come over one socket.
class Connection : public QObject {
public:
    Connection(QTcpSocket* socket, std::shared_ptr<FakeHttpServer::State> state)
        : QObject(socket), socket_(socket), state_(std::move(state)) {
        connect(socket_, &QTcpSocket::readyRead, this, [this] { on_data(); });
        // Deleting the socket deletes this object too, its child. It has to be deferred, since
        // abort() in answer() can emit the signal while on_data() is still running.
        connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    }

private:
    void on_data() {
        if (stalled_) {
            socket_->readAll();
            return;
        }
        buffer_ += socket_->readAll();
        // One read may bring half a request or several, so whole ones are taken off the front and
        // the remainder waits in buffer_ for the next readyRead.
        while (!stalled_) {
            int end = buffer_.indexOf("\r\n\r\n");
            if (end < 0) return;
            QByteArray head = buffer_.left(end);
            QList<QByteArray> lines = head.split('\n');
            HttpRequest req;
            // value() gives an empty array where a part is missing, so a malformed request line
            // leaves fields empty instead of reading out of range.
            QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.target = first.value(1);
            // "/a?b=1" gives path "/a" and query "b=1"; "/a?" has an empty query too, but
            // has_query is true.
            int q = req.target.indexOf('?');
            req.has_query = q >= 0;
            req.path = q >= 0 ? req.target.left(q) : req.target;
            req.query = q >= 0 ? req.target.mid(q + 1) : QByteArray();
            qsizetype length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                QByteArray line = lines[i].trimmed();
                int colon = line.indexOf(':');
                if (colon <= 0) continue;
                QByteArray name = line.left(colon).trimmed();
                QByteArray value = line.mid(colon + 1).trimmed();
                req.headers.append({name, value});
                if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
            }
            // With the blank line found at 40 and a Content-Length of 5, the request is complete
            // at 49 bytes. Until then nothing is removed, and the head is parsed again on the next
            // read.
            if (buffer_.size() < end + 4 + length) return;
            req.body = buffer_.mid(end + 4, length);
            buffer_.remove(0, end + 4 + length);
            answer(req);
        }
    }

    void answer(const HttpRequest& req) {
        FakeHttpServer::Handler handler;
        {
            std::lock_guard lock(state_->mutex);
            state_->requests.push_back(req);
            // Copied so that it runs with the mutex released: a handler may call requests() or
            // set_handler() without deadlock, and finds the current request already recorded.
            handler = state_->handler;
        }
        HttpResponse r = handler(req);
        if (r.hang) {
            // The socket stays open, and on_data() discards whatever else arrives on it, neither
            // recorded nor answered.
            stalled_ = true;
            return;
        }
        if (r.drop) {
            stalled_ = true;
            socket_->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reason(r.status) + "\r\n";
        if (!r.content_type.isEmpty()) out += "Content-Type: " + r.content_type + "\r\n";
        out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        for (const auto& h : r.headers) out += h.first + ": " + h.second + "\r\n";
        out += "\r\n";
        // The head goes out at once and announces the full body length, so the client knows that
        // more is to come.
        if (r.trickle_ms > 0) {
            socket_->write(out);
            socket_->flush();
            trickle(r.body, r.trickle_ms);
            return;
        }
        socket_->write(out + r.body);
        socket_->flush();
    }

    // A slow peer: one byte, then a pause, until the body is out.
    void trickle(QByteArray rest, int interval_ms) {
        if (rest.isEmpty() || socket_->state() != QAbstractSocket::ConnectedState) return;
        socket_->write(rest.left(1));
        socket_->flush();
        // A timer rather than a sleep keeps the thread's other connections served meanwhile. With
        // `this` as context, the call is dropped if the connection is deleted first. Three bytes
        // at 100 ms leave at about 0, 100 and 200 ms.
        QTimer::singleShot(interval_ms, this,
                           [this, rest = rest.mid(1), interval_ms] { trickle(rest, interval_ms); });
    }

    QTcpSocket* socket_;
    std::shared_ptr<FakeHttpServer::State> state_;
    QByteArray buffer_;
    bool stalled_ = false;
};

}  // namespace

FakeHttpServer::FakeHttpServer() : state_(std::make_shared<State>()) {
    std::promise<unsigned short> ready;
    auto port = ready.get_future();
    auto state = state_;
    // The server and its sockets must be created on the thread whose event loop drives them, so
    // the whole setup happens in here. Port 0 lets the system choose a free one; a failed listen
    // reports 0, which keeps the constructor from waiting forever.
    state_->thread = QThread::create([state, &ready] {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, state] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                s->setParent(&server);
                new Connection(s, state);
            }
        });
        ready.set_value(server.serverPort());
        // quit() on the thread ends this loop.
        QEventLoop loop;
        loop.exec();
    });
    state_->thread->start();
    state_->port = port.get();
}

FakeHttpServer::~FakeHttpServer() {
    state_->thread->quit();
    // Deleting a QThread that still runs is fatal, so the wait comes first. It lasts until a
    // handler in progress has returned.
    state_->thread->wait();
    delete state_->thread;
}

unsigned short FakeHttpServer::port() const { return state_->port; }

std::string FakeHttpServer::base_url() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

void FakeHttpServer::set_handler(Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

void FakeHttpServer::respond_always(HttpResponse response) {
    set_handler([response](const HttpRequest&) { return response; });
}

std::vector<HttpRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::size_t FakeHttpServer::request_count() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

HttpRequest FakeHttpServer::last_request() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.empty() ? HttpRequest() : state_->requests.back();
}

void FakeHttpServer::clear_requests() {
    std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

unsigned short FakeHttpServer::closed_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Must be read before close(), after which serverPort() is 0.
    unsigned short port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace tavirel::testing
