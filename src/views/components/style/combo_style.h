#pragma once

#include <QString>

namespace tavirel {

// Combo boxes and spin boxes of the forms.
QString get_combo_style();

}  // namespace tavirel
