/*
 * Posts to the profile endpoint without parameters and returns the client's JSON unchanged.
 */
#include "services/api/user_profile_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json user_profile_api() { return get_http_client().post(endpoints::USER_PROFILE); }

}  // namespace tavirel
