/*
 * Asks for the tutorials with a fixed app parameter that names the Windows program to the service.
 */
#include "services/api/tutorials_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json load_tutorials_api() {
    return get_http_client().post(endpoints::TUTORIALS_LIST_API,
                                  {.params = json::Json{{"app", "tavirel_windows"}}});
}

}  // namespace tavirel
