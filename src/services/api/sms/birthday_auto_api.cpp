/*
 * Builds the three requests about a school's birthday SMS and returns what the shared HTTP client
 * returns. Status and switching off carry the school code in the path, through with_segment;
 * switching on carries it in a JSON body, where no percent-encoding is needed.
 */
#include "services/api/sms/birthday_auto_api.h"

#include "services/api/endpoints.h"
#include "services/api/http_client.h"

namespace tavirel {

using json::Json;

namespace {

// The code as one path segment: everything outside the unreserved set is
// percent-encoded, so no code can add a segment, a query or a fragment.
std::string with_segment(const char* path, const std::string& code) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = std::string(path) + "/";
    // unsigned char keeps bytes above 127 positive, so the shift and the mask below give indexes
    // from 0 to 15. A space (0x20) becomes "%20", and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : code) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

Json load_birthday_status_api(const std::string& school_code) {
    return get_http_client().get(with_segment(endpoints::BIRTHDAY_STATUS, school_code));
}

Json enable_birthday_api(const std::string& pattern_code, int hour, const Json& school_code,
                         const Json& students) {
    Json body = Json::object();
    body["pattern_code"] = pattern_code;
    body["hour"] = hour;
    body["school_code"] = school_code;
    body["students"] = students;
    return get_http_client().post(endpoints::BIRTHDAY_ENABLE, {.json = body});
}

Json disable_birthday_api(const std::string& school_code) {
    return get_http_client().post(with_segment(endpoints::BIRTHDAY_DISABLE, school_code));
}

}  // namespace tavirel
