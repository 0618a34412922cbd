#pragma once

#include <QString>

namespace tavirel {

// The add-student form.
QString get_student_add_from_style();

}  // namespace tavirel
