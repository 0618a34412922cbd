#pragma once

#include <QMetaType>
#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/operator_line.h"
#include "models/support/json_writer.h"

Q_DECLARE_METATYPE(std::vector<tavirel::OperatorLine>)

namespace tavirel {

class CacheManagerInterface;
class WorkerThreads;

// The SMS sender lines with their prices, from a day-old copy of the
// service's reply at most. The plain calls run on the caller's thread and
// wait for the service when the copy is missing or too old; a window asks
// with get_all_lines_async and hears lines_loaded instead.
class OperatorLineViewModel : public QObject {
    Q_OBJECT

public:
    // A record field name with the value it must have.
    using Filters = std::vector<std::pair<std::string, json::Json>>;

    explicit OperatorLineViewModel(std::shared_ptr<CacheManagerInterface> cache_manager);
    // Waits for a call still running.
    ~OperatorLineViewModel() override;

    std::vector<OperatorLine> get_all_lines();
    // True when a fresh list was stored; a failed call leaves the copy alone.
    bool update_lines_from_server();
    // The lines on which every filter holds: texts compared whole and without
    // case, anything else as it stands (a text never equals a number). A
    // field the record lacks reads as null.
    std::vector<OperatorLine> search_lines(const Filters& filters = {});
    // The first line whose provider id (server_id) equals `line_id`.
    std::optional<OperatorLine> get_line_by_id(const json::Json& line_id);
    // get_all_lines on a thread of its own; the answer comes as lines_loaded.
    void get_all_lines_async();

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "operator_lines";
    const int cache_expiry_minutes = 1440;

signals:
    void loading_started();
    // Every line, or none when the service could not be asked.
    void lines_loaded(const std::vector<tavirel::OperatorLine>& lines);

private:
    // The stored array while young, else the service's array (stored), else
    // null.
    json::Json lines_reply();

    std::unique_ptr<WorkerThreads> threads_;
};

}  // namespace tavirel
