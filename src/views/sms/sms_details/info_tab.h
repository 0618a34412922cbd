#pragma once

#include "models/sms.h"

class QWidget;

namespace tavirel {

// One sent message's own data (id, creation time, sender line, status,
// number of recipients) and its text, read-only. Returned without a parent.
QWidget* create_info_tab(const Sms& sms);

}  // namespace tavirel
