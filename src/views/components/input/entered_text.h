#pragma once

#include <QString>

class QLineEdit;

namespace tavirel {

// What a form takes from its box: the text as typed (a phone box's without
// the marks it is shown with), trimmed, without the NULs that a paste from
// another program may bring along (no character anyone typed).
QString entered_text(const QLineEdit* box);

}  // namespace tavirel
