/*
 * Supplies the SMS sender lines, from the cache while the entry is young enough and otherwise from
 * the server. The blocking and the asynchronous read share lines_reply() and convert(), so they
 * differ only in where the work runs and how errors surface. Searches filter that same list in
 * memory.
 */
#include "viewmodels/operator_line_view_model.h"

#include <QString>

#include "repositories/cache_manger/cache_manager_interface.h"
#include "services/api/network_worker.h"
#include "services/api/sms/sms_operator_line_list_api.h"
#include "viewmodels/support/worker_threads.h"

namespace tavirel {

using json::Json;

namespace {

std::vector<OperatorLine> convert(const Json& lines) {
    std::vector<OperatorLine> out;
    if (!lines.is_array()) return out;
    for (const auto& item : lines) out.push_back(OperatorLine::from_api_data(item));
    return out;
}

// An unknown name gives null, as does a missing description, so a filter wanting null matches
// both.
Json field(const OperatorLine& l, const std::string& name) {
    if (name == "line") return l.line;
    if (name == "type") return l.type;
    if (name == "server_id") return l.server_id;
    if (name == "price") return l.price;
    if (name == "description") return l.description ? Json(*l.description) : Json();
    return nullptr;
}

// Texts are compared through QString because its lower-casing also covers letters outside ASCII.
bool matches(const Json& value, const Json& wanted) {
    if (value.is_string() && wanted.is_string())
        return QString::fromStdString(value.get<std::string>()).toLower() ==
               QString::fromStdString(wanted.get<std::string>()).toLower();
    return value == wanted;
}

}  // namespace

OperatorLineViewModel::OperatorLineViewModel(std::shared_ptr<CacheManagerInterface> cache_manager)
    : cache(std::move(cache_manager)), threads_(std::make_unique<WorkerThreads>()) {
    // Qt needs the type registered to carry it in queued signals between threads.
    qRegisterMetaType<std::vector<OperatorLine>>("std::vector<tavirel::OperatorLine>");
}

OperatorLineViewModel::~OperatorLineViewModel() = default;

// Only an array is cached; any other reply becomes null, which convert() turns into an empty list,
// and the next call asks the server again.
Json OperatorLineViewModel::lines_reply() {
    if (auto stored = cache->load(cache_key, cache_expiry_minutes)) return *stored;
    Json reply = load_operator_line_list();
    if (!reply.is_array()) return nullptr;
    cache->save(cache_key, reply);
    return reply;
}

std::vector<OperatorLine> OperatorLineViewModel::get_all_lines() { return convert(lines_reply()); }

void OperatorLineViewModel::get_all_lines_async() {
    auto* worker = new NetworkWorker([this] { return lines_reply(); });
    // Connected before the start, so that neither signal can be missed.
    connect(worker, &NetworkWorker::started, this, &OperatorLineViewModel::loading_started);
    connect(worker, &NetworkWorker::finished, this, [this](const Json& reply) {
        std::vector<OperatorLine> lines;
        // An unreadable entry must not throw into Qt's event loop; lines_loaded still goes out,
        // with an empty list.
        try {
            lines = convert(reply);
        } catch (const std::exception& e) {
            qWarning("sender lines not read: %s", e.what());
        }
        emit lines_loaded(lines);
    });
    threads_->start(worker);
}

// Skips the cached entry, and leaves it untouched when the reply is not an array.
bool OperatorLineViewModel::update_lines_from_server() {
    Json reply = load_operator_line_list();
    if (!reply.is_array()) return false;
    cache->save(cache_key, reply);
    return true;
}

std::vector<OperatorLine> OperatorLineViewModel::search_lines(const Filters& filters) {
    std::vector<OperatorLine> kept;
    for (auto& line : get_all_lines()) {
        bool all = true;
        // A line must match every filter, so no filters keep all lines.
        for (const auto& [name, wanted] : filters) all = all && matches(field(line, name), wanted);
        if (all) kept.push_back(std::move(line));
    }
    return kept;
}

std::optional<OperatorLine> OperatorLineViewModel::get_line_by_id(const Json& line_id) {
    auto found = search_lines({{"server_id", line_id}});
    if (found.empty()) return std::nullopt;
    return found.front();
}

}  // namespace tavirel
