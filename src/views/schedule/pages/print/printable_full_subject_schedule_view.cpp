/*
 * Builds the body of a school-wide timetable with one table row per subject and one cell per day
 * and period. The constructor loads the subject list before it calls setup_ui, and rows_html walks
 * that list, handing one day's cells at a time to cell_html. The sheet's texts are passed to
 * WholeSchoolSheet, which this class extends.
 */
#include "views/schedule/pages/print/printable_full_subject_schedule_view.h"

#include <QStringList>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {

PrintableFullSubjectScheduleView::PrintableFullSubjectScheduleView(QWidget* parent)
    : WholeSchoolSheet(
          parent, {.title = QStringLiteral("برنامه کلی هفتگی بر اساس دروس"),
                   .title_style = QStringLiteral("font-size: 24px; font-weight: bold; margin-bottom: 5px;"),
                   .browser_style = QStringLiteral("border: 1px solid #ccc; padding: 5px; margin: 5px;"),
                   .caption = QStringLiteral("بـرنامه هفتــگی درس محور"),
                   .first_header = QStringLiteral("درس"),
                   .marker_opening = QStringLiteral(" <span title='")}) {
    subjects = subject_vm->get_subjects_for_school(classroom_vm->get_all_classrooms());
    // Called from this body, not from the base constructor, where a virtual call would not yet
    // reach this class's rows_html.
    setup_ui();
}

QString PrintableFullSubjectScheduleView::rows_html(const WeekCells& week,
                                                    const std::map<int, std::string>& days,
                                                    scheduler::v1::ScheduleValidator& validator) {
    QStringList rows;
    for (const auto& subject : subjects) {
        QStringList row;
        // Cells run day by day and then by period: with five days and a total_slots of 6, a row
        // has 30 cells.
        for (const auto& [day, name] : days)
            for (int slot = 1; slot <= total_slots; ++slot)
                row << cell_html(subject.id.value_or(0), slot, week.at(day), validator);
        rows << row_html(escape_html(subject.name), row);
    }
    return rows.join('\n');
}

QString PrintableFullSubjectScheduleView::cell_html(int subject_id, int slot,
                                                    const std::vector<Schedule>& day_cells,
                                                    scheduler::v1::ScheduleValidator& validator) {
    QStringList entries;
    std::vector<std::string> issues;
    for (const auto& cell : day_cells) {
        // Either half can match. With subjects 3 and 5 in one cell, row 3 takes the first teacher
        // and row 5 the second, so the cell appears in both rows.
        const bool first = cell.subject_id_1 == subject_id, second = cell.subject_id_2 == subject_id;
        if (cell.slot != slot || (!first && !second)) continue;
        // The first half's teacher, else the second's.
        QString teacher = first ? teacher_name(cell.teacher_id_1) : QString();
        if (teacher.isEmpty() && second) teacher = teacher_name(cell.teacher_id_2);
        QString entry = escape_html(classroom_name(cell.classrooms_id));
        if (!teacher.isEmpty()) entry += "<div class='teacher'>" + escape_html(teacher) + "</div>";
        entries << entry;
        // Issues of each matching cell are pooled, so the table cell gets one marker after its
        // last entry.
        for (auto& text : issues_of(validator, cell)) issues.push_back(std::move(text));
    }
    if (entries.isEmpty()) return QStringLiteral("<td>---</td>");
    return "<td>" + entries.join(QStringLiteral(" | ")) + marker(issues) + "</td>";
}

}  // namespace tavirel
