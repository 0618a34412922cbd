/*
 * Posts to the archive endpoint without parameters and returns the client's JSON unchanged.
 */
#include "services/api/sms/sms_archive_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json load_sms_archive_api() { return get_http_client().post(endpoints::SMS_ARCHIVE); }

}  // namespace tavirel
