#include "viewmodels/support/json_text.h"

#include "models/support/number_format.h"

namespace tavirel {

std::string json_text(const json::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "None";
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return numfmt::integer(value.get<std::int64_t>());
    if (value.is_number_float()) return numfmt::real(value.get<double>());
    return json::dump(value);
}

QString json_qtext(const json::Json& value) { return QString::fromStdString(json_text(value)); }

}  // namespace tavirel
