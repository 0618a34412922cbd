#include "services/api/school_api.h"

#include "services/api/api_values.h"
#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

using api_values::or_null;

json::Json send_school_info(const School& school) {
    HttpClient& client = get_http_client();
    json::Json params = json::Json::object();
    params["id"] = or_null(school.id);
    params["stage_id"] = or_null(school.stage_id);
    params["name"] = or_null(school.name);
    params["code"] = or_null(school.code);
    params["mobile"] = or_null(school.admin_mobile);
    params["total_slots_per_day"] = or_null(school.total_slots_per_day);
    params["register"] = 1;
    return client.post(endpoints::REGISTER_OR_LOGIN, {.params = params});
}

}  // namespace tavirel
