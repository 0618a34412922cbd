/*
 * Posts to the line list endpoint without parameters and returns the client's JSON unchanged.
 */
#include "services/api/sms/sms_operator_line_list_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json load_operator_line_list() { return get_http_client().post(endpoints::OPERATOR_LINE_LIST); }

}  // namespace tavirel
