/*
 * Posts the page number and page size as form data, not as query parameters, and returns the
 * client's JSON.
 */
#include "services/api/transaction/transactions_list_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json transactions_list_api(int page, int per_page) {
    json::Json form = json::Json::object();
    form["page"] = page;
    form["per_page"] = per_page;
    return get_http_client().post(endpoints::TRANSACTIONS_LIST, {.data = form});
}

}  // namespace tavirel
