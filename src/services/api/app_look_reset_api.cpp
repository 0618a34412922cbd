#include "services/api/app_look_reset_api.h"

#include "services/api/api_values.h"
#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

using api_values::or_null;
using json::Json;

Json look_reset_api(const School& school) {
    HttpClient& client = get_http_client();
    Json params = Json::object();
    params["mobile"] = or_null(school.admin_mobile);
    params["name"] = "---";
    params["register"] = 1;
    params["school_stage_id"] = or_null(school.stage_id);
    params["school_name"] = or_null(school.name);
    params["school_code"] = or_null(school.code);
    return client.post(endpoints::APP_LOCK_RESET_API, {.params = params});
}

Json verify_look_reset_otp_api(const School& school, const std::string& otp) {
    HttpClient& client = get_http_client();
    Json params = Json::object();
    params["mobile"] = or_null(school.admin_mobile);
    params["otp"] = otp;
    return client.post(endpoints::APP_LOCK_RESET_VERIFY_API, {.params = params});
}

}  // namespace tavirel
