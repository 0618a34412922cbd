#include "services/api/login_api.h"

#include "config/config.h"
#include "services/api/api_values.h"
#include "services/api/endpoints.h"
#include "services/api/http_client.h"
#include "utils/referrer_code_reader.h"

namespace tavirel {

using json::Json;

using api_values::or_null;

Json login_api(const School& school) {
    HttpClient& client = get_http_client();
    Json params = Json::object();
    params["mobile"] = or_null(school.admin_mobile);
    params["name"] = or_null(school.admin_name);
    params["register"] = 1;
    params["school_stage_id"] = or_null(school.stage_id);
    params["school_name"] = or_null(school.name);
    params["school_code"] = or_null(school.code);
    params["app_version"] = config::installed_app_version;
    params["referrer_code"] = or_null(read_referrer_code());
    return client.post(endpoints::REGISTER_OR_LOGIN, {.params = params});
}

Json verify_otp_api(const School& school, const std::string& otp) {
    HttpClient& client = get_http_client();
    Json params = Json::object();
    params["mobile"] = or_null(school.admin_mobile);
    params["otp"] = otp;
    params["app_version"] = config::installed_app_version;
    params["referrer_code"] = or_null(read_referrer_code());
    return client.post(endpoints::VERIFY_OTP, {.params = params});
}

}  // namespace tavirel
