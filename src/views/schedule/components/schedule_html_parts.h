#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/schedule.h"

class QListWidget;
class QWidget;

namespace tavirel {

class ScheduleViewModel;
class SubjectViewModel;
class TeacherViewModel;
namespace scheduler::v1 {
class ScheduleValidator;
}

// Pieces shared by the editor grid and the printed timetables.
namespace schedule_html {

// The class's cells by school day, each day's list in period order. Cells on
// a day the school no longer works are left out instead of failing the view.
std::map<int, std::vector<Schedule>> cells_by_day(ScheduleViewModel& schedule_vm, int classroom_id,
                                                  const std::map<int, std::string>& days);
// The same grouping of any cells: every school day present, cells of other
// days dropped, each day's list in period order (stored order within one).
std::map<int, std::vector<Schedule>> group_by_day(const std::vector<Schedule>& cells,
                                                  const std::map<int, std::string>& days);

// The subject's name, or empty for no subject (null, 0, -1) or one that is gone.
QString subject_name(SubjectViewModel& subject_vm, std::optional<int> subject_id);

// The checker's texts for the cell, each escaped, one per tooltip line; empty
// when it has none.
QString issues_tooltip(scheduler::v1::ScheduleValidator& validator, const Schedule& cell);

// "a | b" when both are set and differ, else the first set one, else `none`.
QString pair_text(const QString& first, const QString& second, const QString& none);

// A class's period in the printed timetables: mark and subjects, then the
// teacher line (teachers as gender and last name) when asked for.
QString class_cell_content(const std::vector<Schedule>& day_cells, int slot, SubjectViewModel& subject_vm,
                           TeacherViewModel& teacher_vm, scheduler::v1::ScheduleValidator& validator,
                           bool show_teacher);

// The printed timetables' own rules, after the shared ones: black borders,
// bold headers on no background, and the mark, the line under the subject
// (".teacher-name" or ".class-name") and the empty dash.
QString printed_timetable_rules(const QString& font_family, const QString& cell_padding,
                                const QString& mark_margin_left, const QString& line_class,
                                const QString& line_margin_top);

// The print windows' list search: hides items whose text lacks the trimmed,
// lower-cased term.
void filter_list(QListWidget* list, const QString& text);

// Prints the page through the print-dialog seam on a landscape page with no
// margins; reports "چاپ لغو شد" when the dialog is cancelled.
void print_landscape(const QString& html, QWidget* parent);

}  // namespace schedule_html
}  // namespace tavirel
