/*
 * Posts the balance as the request parameter test_amount and returns the client's JSON unchanged.
 */
#include "services/api/sms/operator_line_tariff_test_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json tariff_test(int test_amount) {
    return get_http_client().post(endpoints::OPERATOR_LINE_TARIFF_TEST,
                                  {.params = json::Json{{"test_amount", test_amount}}});
}

}  // namespace tavirel
