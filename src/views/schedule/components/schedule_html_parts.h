#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/schedule.h"

class QListWidget;
class QPrinter;
class QTextDocument;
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

// The opening of a timetable's table. Qt's rich text takes a table's width
// from this attribute and ignores the style sheet's "width: 100%", which
// would leave the table at the width of its text in a corner of the page.
inline const QString full_width_table = QStringLiteral("<table width='100%'>");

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

// The text escaped, as no line of Qt's rich text breaks it: a school year
// with its label, which parted at its hyphen reads the years in reverse and
// parted at a blank leaves its label bare. Rich text keeps no span whole
// (white-space holds whole paragraphs only); no-break blanks and word
// joiners do.
QString unbroken(const QString& text);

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

// The landscape page without margins that print_landscape starts from.
QPageLayout landscape_layout();

// How near a printer can print to the paper's edge, and so how far in the
// landscape timetables, whose pages have no margins or margins too narrow
// for that, keep their content.
inline constexpr double paper_edge_mm = 10.0;

// The printable area of the layout in CSS pixels (96 an inch), the size at
// which print_page lays a page out.
QSizeF printable_size(const QPageLayout& layout);

// The document's margins within that area, in CSS pixels, that keep its
// content `edge_mm` from the paper's edge (the layout's own margins count
// towards it); never less than the rich text's usual 4 pixels.
QMarginsF edge_margins(const QPageLayout& layout, double edge_mm);

// Loads the page into the document as print_page prints it: lines break
// only between words, a symbol that the page's font lacks comes from a font
// that draws it as an outline (DejaVu Sans, else Symbola), and the page
// keeps the given margins.
void prepare_print_document(QTextDocument& doc, const QString& html, const QMarginsF& margins);

// Lays the page out on the printer's printable area, as on screen at 96
// pixels an inch, and prints it there: tables of full width fill that area,
// no page number is added and the content keeps `edge_mm` from the paper's
// edge. A table whose words need more width than the area is laid out as
// wide as they need, and the page printed smaller to fit, down to less than
// half its size; a word that is still too wide breaks. A table row that
// would run over a page's foot starts the next page instead, below the
// rows of the table's head (thead), which every page repeats; only a row
// taller than a page breaks, and the column whose heading spans the head's
// rows names it again at the top of each further page.
void print_page(const QString& html, QPrinter& printer, double edge_mm = 0);

// Prints the page through the print-dialog seam on a landscape page with no
// margins, its content kept paper_edge_mm from the edge; reports
// "چاپ لغو شد" when the dialog is cancelled.
void print_landscape(const QString& html, QWidget* parent);

}  // namespace schedule_html
}  // namespace tavirel
