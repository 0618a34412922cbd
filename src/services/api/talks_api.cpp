/*
 * Makes the two posts of the support conversation, each with its single argument as a request
 * parameter, and returns the client's JSON.
 */
#include "services/api/talks_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json talk_list(int page) {
    return get_http_client().post(endpoints::TALKS_LIST_API, {.params = json::Json{{"page", page}}});
}

json::Json talk_send(const std::string& content) {
    return get_http_client().post(endpoints::TALKS_SEND_API, {.params = json::Json{{"content", content}}});
}

}  // namespace tavirel
