/*
 * Posts one sms_id as a request parameter, passing the JSON value on without converting it here.
 */
#include "services/api/sms/sms_delivery_report_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json delivery_report_api(const json::Json& sms_id) {
    return get_http_client().post(endpoints::SMS_DELIVERY_REPORT, {.params = json::Json{{"sms_id", sms_id}}});
}

}  // namespace tavirel
