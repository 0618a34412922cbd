#pragma once

#include <QStringList>

#include "models/sms.h"

class QWidget;

namespace tavirel {

// The recipient numbers stored on the message itself, split at the commas.
QStringList recipient_numbers(const Sms& sms);

// The numbers stored on the message, searchable by a part of the number; it
// sends no request. Returned without a parent.
QWidget* create_recipients_tab(const Sms& sms);

}  // namespace tavirel
