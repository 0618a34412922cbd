/*
 * Gathers the arguments of one SMS into a flat JSON body and posts it. The values are not compared
 * with each other here, so a consistent choice of recipient fields is up to the caller.
 */
#include "services/api/sms/sms_send_api.h"

#include "services/api/api_values.h"
#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

using api_values::or_null;
using json::Json;

Json send_sms(const std::string& operator_line, const std::string& message,
              const std::optional<std::vector<std::string>>& numbers,
              const std::optional<std::string>& recipient_type, std::optional<int> start_index,
              std::optional<int> end_index, const Json& directory_id,
              const std::optional<std::string>& sms_type, const std::optional<std::string>& pattern_code,
              const Json& pattern_variables, const std::string& send_from_app) {
    Json body = Json::object();
    body["operatorLine"] = operator_line;
    body["message"] = message;
    // Created before the test below, so a missing list and an empty one both go out as [].
    body["numbers"] = Json::array();
    if (numbers)
        for (const auto& n : *numbers) body["numbers"].push_back(n);
    // The optional arguments need or_null to become JSON; directory_id and pattern_variables are
    // JSON already and default to null.
    body["recipientType"] = or_null(recipient_type);
    body["startIndex"] = or_null(start_index);
    body["endIndex"] = or_null(end_index);
    body["directoryId"] = directory_id;
    body["smsType"] = or_null(sms_type);
    body["pattern_code"] = or_null(pattern_code);
    body["pattern_variables"] = pattern_variables;
    body["sendFromApp"] = send_from_app;
    return get_http_client().post(endpoints::SMS_SEND, {.json = body});
}

}  // namespace tavirel
