#include "services/api/app_version.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json check_app_version() { return get_http_client().post(endpoints::CHECK_APP_VERSION); }

}  // namespace tavirel
