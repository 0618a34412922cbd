#pragma once

#include <vector>

#include "models/classroom.h"
#include "views/components/classroom/classroom_card.h"

class QBoxLayout;

namespace tavirel {

class GradeViewModel;
class MajorViewModel;

// Fills the host layout with "تعداد کلاس‌ها: n" and the classrooms as cards,
// four to a row, or with a warning when there are none. Whatever the layout
// held before is taken out and deleted later.
void render_classroom_list(QBoxLayout* layout, const std::vector<Classroom>& classrooms,
                           GradeViewModel& grade_vm, MajorViewModel& major_vm,
                           ClassroomCard::Callback edit_callback = {},
                           ClassroomCard::Callback delete_callback = {}, bool select_mode = false,
                           ClassroomCard::Callback on_select_callback = {});

}  // namespace tavirel
