#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/operator_line.h"
#include "models/support/json_writer.h"

namespace tavirel {

class CacheManagerInterface;

// The SMS sender lines with their prices, from a day-old copy of the
// service's reply at most. Every call runs on the caller's thread and waits
// for the service when the copy is missing or too old.
class OperatorLineViewModel {
public:
    // A record field name with the value it must have.
    using Filters = std::vector<std::pair<std::string, json::Json>>;

    explicit OperatorLineViewModel(std::shared_ptr<CacheManagerInterface> cache_manager);

    std::vector<OperatorLine> get_all_lines();
    // True when a fresh list was stored; a failed call leaves the copy alone.
    bool update_lines_from_server();
    // The lines on which every filter holds: texts compared whole and without
    // case, anything else as it stands (a text never equals a number). A
    // field the record lacks reads as null.
    std::vector<OperatorLine> search_lines(const Filters& filters = {});
    // The first line whose provider id (server_id) equals `line_id`.
    std::optional<OperatorLine> get_line_by_id(const json::Json& line_id);

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "operator_lines";
    const int cache_expiry_minutes = 1440;
};

}  // namespace tavirel
