#include "models/operator_line.h"

#include <stdexcept>

#include "models/support/number_format.h"
#include "models/support/reply_values.h"

namespace tavirel {

namespace {

// The tariff as the sentence shows it: a text as it stands, an integer in
// plain digits, a real in its shortest form; null reads as nothing.
std::string tariff_text(const json::Json& v) {
    switch (v.type()) {
        case json::Json::value_t::string:
            return v.get<std::string>();
        case json::Json::value_t::number_integer:
            return std::to_string(v.get<std::int64_t>());
        case json::Json::value_t::number_unsigned:
            return std::to_string(v.get<std::uint64_t>());
        case json::Json::value_t::number_float:
            return numfmt::real(v.get<double>());
        case json::Json::value_t::null:
            return "";
        default:
            return json::dump(v);
    }
}

}  // namespace

OperatorLine OperatorLine::from_api_data(const json::Json& data) {
    reply::require_object(data, "OperatorLine");
    OperatorLine l;
    l.line = reply::as_received(data, "name");
    l.type = reply::as_received(data, "type");
    l.server_id = reply::as_received(data, "line_id_by_provider");
    std::string toman;
    if (const auto* tariffs = reply::member(data, "tariffs")) {
        if (!tariffs->is_object()) reply::malformed("\"tariffs\" is not an object");
        if (const auto* t = reply::member(*tariffs, "toman")) {
            l.price = *t;
            toman = tariff_text(*t);
        }
    }
    l.description = " تعرفه " + toman + " تومان ";
    return l;
}

}  // namespace tavirel
