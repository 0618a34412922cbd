#include "services/api/network_worker.h"

#include <exception>

#include "services/api/api_log.h"

namespace tavirel {

NetworkWorker::NetworkWorker(Function function) : function_(std::move(function)) {
    qRegisterMetaType<json::Json>("tavirel::json::Json");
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
}

}  // namespace tavirel
