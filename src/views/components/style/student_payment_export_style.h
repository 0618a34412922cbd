#pragma once

#include <QString>

namespace tavirel {

// CSS of the payment reports, with the embedded font.
QString get_student_payment_style();

}  // namespace tavirel
