/*
 * Posts a wallet top-up request with its values as parameters. The params object holds the same
 * three keys on each call: an omitted next_action or school_code is set to null, not left out.
 */
#include "services/api/transaction/charge_wallet_api.h"

#include "services/api/api_values.h"
#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

using api_values::or_null;

json::Json charge_wallet_api(int amount, const std::optional<std::string>& next_action,
                             const std::optional<std::string>& school_code) {
    json::Json params = json::Json::object();
    params["amount"] = amount;
    params["next_action"] = or_null(next_action);
    params["school_code"] = or_null(school_code);
    return get_http_client().post(endpoints::CHARGE_WALLET, {.params = params});
}

}  // namespace tavirel
