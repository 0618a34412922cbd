/*
 * Builds the body of a school-wide timetable with one table row per class and one cell per day and
 * period. The constructor loads the classes and then calls setup_ui; rows_html indexes each day's
 * cells by period and passes cell_html either the matching cell or null. The teacher line in a
 * cell depends on a flag that is set before the constructor body runs.
 */
#include "views/schedule/pages/print/weekly_summary_schedule_view.h"

#include <QStringList>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "views/components/pdf/html_escape.h"
#include "views/schedule/components/schedule_html_parts.h"

namespace tavirel {

PrintableFullScheduleView::PrintableFullScheduleView(QWidget* parent, bool show_teacher_lines)
    : WholeSchoolSheet(parent,
                       {.title = QStringLiteral("برنامه کلی هفتگی کلاس‌ها"),
                        .title_style = QStringLiteral("font-size: 20px; font-weight: bold; margin: 8px;"),
                        .browser_style = QStringLiteral("border: 1px solid #ccc; padding: 5px; margin: 5px;"),
                        .caption = QStringLiteral("بـرنامه هفتــگی مدرسه محور"),
                        .first_header = QStringLiteral("کلاس"),
                        .marker_opening = QStringLiteral("<span title='")}),
      show_teacher(show_teacher_lines) {
    classrooms = classroom_vm->get_all_classrooms();
    setup_ui();
}

QString PrintableFullScheduleView::rows_html(const WeekCells& week, const std::map<int, std::string>& days,
                                             scheduler::v1::ScheduleValidator& validator) {
    QStringList rows;
    for (const auto& classroom : classrooms) {
        QStringList row;
        for (const auto& [day, name] : days) {
            // By period; of two cells at one period the later one shows.
            std::map<int, const Schedule*> by_slot;
            // The map points into week and lives for one day of one row, so nothing is copied. A
            // cell without a period is filed under 0, which is not drawn because periods start at
            // 1.
            for (const auto& cell : week.at(day))
                if (cell.classrooms_id == classroom.id) by_slot[cell.slot.value_or(0)] = &cell;
            for (int slot = 1; slot <= total_slots; ++slot) {
                const auto it = by_slot.find(slot);
                row << cell_html(it == by_slot.end() ? nullptr : it->second, validator);
            }
        }
        rows << row_html(escape_html(classroom.name), row);
    }
    return rows.join('\n');
}

// A null cell stands for a free period and gives a bare dash. Names are escaped before they are
// paired, because the result goes into the page as markup.
QString PrintableFullScheduleView::cell_html(const Schedule* cell,
                                             scheduler::v1::ScheduleValidator& validator) {
    if (!cell) return QStringLiteral("<td>-</td>");
    QString content =
        schedule_html::pair_text(escape_html(subject_name(cell->subject_id_1)),
                                 escape_html(subject_name(cell->subject_id_2)), QStringLiteral("-"));
    if (show_teacher) {
        // The fallback here is an empty string, not the dash used for subjects, so a cell with no
        // teacher names gets no teacher line.
        const QString teachers = schedule_html::pair_text(escape_html(teacher_name(cell->teacher_id_1)),
                                                          escape_html(teacher_name(cell->teacher_id_2)), {});
        if (!teachers.isEmpty()) content += "<div class='teacher'>" + teachers + "</div>";
    }
    return "<td>" + content + marker(issues_of(validator, *cell)) + "</td>";
}

}  // namespace tavirel
