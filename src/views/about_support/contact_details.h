#pragma once

#include <QString>

namespace tavirel {

// The maker's contact details, named on the about and the privacy pages.
namespace contact_details {

inline constexpr const char* email = "support@tavirel.ir";
inline constexpr const char* quick_answer_mobile = "09300000000";
inline constexpr const char* phone = "02100000000";

// The program's web site: the web service's site root.
QString website_url();

// The bulleted list of e-mail, quick-answer mobile, telephone and web site,
// indented `indent_px` on the right. The address is a mail link and the
// web site a link.
QString list_html(int indent_px);

}  // namespace contact_details
}  // namespace tavirel
