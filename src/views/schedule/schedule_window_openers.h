#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tavirel {

// The windows the timetable page opens that come with their own modules.
// Each opener makes a new top-level window without a parent and hands it
// over; the page titles it, shows it maximised and keeps the last one. An
// empty opener means the window is not in this version yet: the page then
// says so. The module that builds a window installs its opener.
using ScheduleWindowOpener = std::function<QWidget*()>;

// The whole school by class (teachers shown).
ScheduleWindowOpener& full_schedule_opener();
// The whole school by teacher (classes shown).
ScheduleWindowOpener& full_teacher_schedule_opener();
// The whole school by subject.
ScheduleWindowOpener& full_subject_schedule_opener();
// One teacher's timetable, picked from a list, with preview and print.
ScheduleWindowOpener& teacher_print_opener();
// One class's timetable, picked from a list, with preview and print.
ScheduleWindowOpener& class_print_opener();
// Small copies of one class's timetable for its students.
ScheduleWindowOpener& student_print_opener();

// The manual editor of the whole timetable; it calls `on_close` when the
// user closes it, so that the page shows the edited timetable.
using ScheduleEditorOpener = std::function<QWidget*(std::function<void()> on_close)>;
ScheduleEditorOpener& schedule_editor_opener();

// The notice shown for a window whose opener is empty.
QString later_version_notice();

}  // namespace tavirel
