/*
 * Sends three text fields and one image in a single multipart request. The image is handed over as
 * a path, under the field name id_card_image, so reading the file is left to post_multipart.
 */
#include "services/api/verify_identity_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

json::Json verify_identity_api(const std::string& id_card_image_path, const std::string& name,
                               const std::string& address, const std::string& national_code) {
    HttpClient& client = get_http_client();
    json::Json fields = json::Json::object();
    fields["name"] = name;
    fields["address"] = address;
    fields["national_code"] = national_code;
    return client.post_multipart(endpoints::VERIFY_IDENTITY, "id_card_image", id_card_image_path, fields);
}

}  // namespace tavirel
