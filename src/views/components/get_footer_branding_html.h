#pragma once

#include <QString>

namespace tavirel {

// One footer line: "سامانه هوشمند" and the product's web address (host only).
QString get_footer_branding_html();

}  // namespace tavirel
