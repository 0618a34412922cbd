#pragma once

#include <vector>

#include "models/teacher.h"
#include "views/components/teacher/teacher_tile_card.h"

class QBoxLayout;

namespace tavirel {

class StudyMajorViewModel;
class SubjectViewModel;

// Fills the host layout with "تعداد معلمان: n" and the teachers as cards,
// four to a row, or with a warning when there are none. Whatever the layout
// held before is taken out and deleted later.
void render_teacher_list(QBoxLayout* layout, const std::vector<Teacher>& teachers,
                         StudyMajorViewModel& study_major_vm, SubjectViewModel& subject_vm,
                         TeacherCard::Callback edit_callback, TeacherCard::Callback delete_callback,
                         TeacherCard::Callback details_callback);

}  // namespace tavirel
