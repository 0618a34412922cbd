#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavirel::testing {

// One request as it arrived on the wire; nothing is decoded.
struct HttpRequest {
    QByteArray method;
    QByteArray target;  // path with its query, as sent
    QByteArray path;    // target before "?"
    QByteArray query;   // target after "?", empty without one
    bool has_query = false;
    QList<QPair<QByteArray, QByteArray>> headers;  // in arrival order
    QByteArray body;

    // The value of a header, compared without case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool has_header(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray body = {};
    QByteArray content_type = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers = {};  // added after the standard ones
    bool hang = false;                                  // never answer (the client's time-out)
    bool drop = false;                                  // close the connection without a word
    int trickle_ms = 0;                                 // send the body one byte at a time, this far apart

    static HttpResponse json(int status, const std::string& body);
    static HttpResponse html(int status, const std::string& body);
};

// An HTTP/1.1 server on 127.0.0.1 on a port of its own, running on its own
// thread, so that blocking clients on the test's thread (or any other) can
// talk to it. Every request is recorded, then answered by the handler.
class FakeHttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    unsigned short port() const;
    // "http://127.0.0.1:<port>"
    std::string base_url() const;

    void set_handler(Handler handler);
    // Answers every request with the same response.
    void respond_always(HttpResponse response);

    std::vector<HttpRequest> requests() const;
    std::size_t request_count() const;
    // The latest request; an empty one when none came.
    HttpRequest last_request() const;
    void clear_requests();

    // A port on 127.0.0.1 on which nothing listens.
    static unsigned short closed_port();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace tavirel::testing
