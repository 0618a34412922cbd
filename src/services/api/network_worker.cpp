#include "services/api/network_worker.h"

#include <QCoreApplication>
#include <exception>

#include "services/api/api_log.h"

namespace tavirel {

namespace {
std::atomic<int> calls_in_progress_{0};
}  // namespace

NetworkWorker::NetworkWorker(Function function) : function_(std::move(function)) {
    qRegisterMetaType<json::Json>("tavirel::json::Json");
    ++calls_in_progress_;
}

// A worker that never ran ends its call here.
NetworkWorker::~NetworkWorker() { end_call(); }

int NetworkWorker::calls_in_progress() { return calls_in_progress_; }

void NetworkWorker::end_call() {
    if (ended_.exchange(true)) return;
    // Posted after the answers run() queued, so the application's thread
    // counts the call off only once it has delivered them.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        try {
            QMetaObject::invokeMethod(
                app, [] { --calls_in_progress_; }, Qt::QueuedConnection);
            return;
        } catch (...) {
            // No memory to post it: counted off here instead.
        }
    }
    --calls_in_progress_;
}

void NetworkWorker::run() {
    // A receiver connected directly runs inside these emits; whatever it
    // throws must not leave this slot either.
    try {
        emit started();
    } catch (...) {
        api_log("network worker: a receiver of started failed");
    }
    json::Json result;
    try {
        result = function_ ? function_() : json::Json();
    } catch (const std::exception& e) {
        result = json::Json{{"error", e.what()}};
    } catch (...) {
        result = json::Json{{"error", ""}};
    }
    try {
        emit finished(result);
    } catch (...) {
        api_log("network worker: a receiver of finished failed");
    }
    end_call();
}

}  // namespace tavirel
