/*
 * Builds the body of a school-wide timetable with one table row per teacher and one cell per day
 * and period. The constructor loads the teachers before calling setup_ui. For each teacher and
 * day, rows_html gathers the cells in which the teacher has either half, and cell_html merges
 * those of one period into subjects with their classes. The class names can be left out by a flag.
 */
#include "views/schedule/pages/print/weekly_summary_teachers_schedule_view.h"

#include <QStringList>
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/pdf/html_escape.h"

namespace tavirel {

PrintableFullTeacherScheduleView::PrintableFullTeacherScheduleView(QWidget* parent, bool show_classroom_names)
    : WholeSchoolSheet(
          parent, {.title = QStringLiteral("برنامه کلی هفتگی معلمان"),
                   .title_style = QStringLiteral("font-size: 24px; font-weight: bold; margin-bottom: 3px;"),
                   .browser_style = {},
                   .caption = QStringLiteral("بـرنامه هفتــگی معلم محور"),
                   .first_header = QStringLiteral("معلم"),
                   .marker_opening = QStringLiteral(" <span title='")}),
      show_classroom(show_classroom_names) {
    teachers = teacher_vm->get_all_teachers();
    setup_ui();
}

QString PrintableFullTeacherScheduleView::rows_html(const WeekCells& week,
                                                    const std::map<int, std::string>& days,
                                                    scheduler::v1::ScheduleValidator& validator) {
    QStringList rows;
    for (const auto& teacher : teachers) {
        const int id = teacher.id.value_or(0);
        QStringList row;
        for (const auto& [day, name] : days) {
            // The teacher's cells of the day by period, each cell once, in
            // stored order within a period.
            std::map<int, std::vector<const Schedule*>> by_slot;
            // One test for both halves keeps a cell from being added twice when the teacher has
            // both. The pointers refer to cells in week, so they must not outlive it.
            for (const auto& cell : week.at(day))
                if (cell.teacher_id_1 == id || cell.teacher_id_2 == id)
                    by_slot[cell.slot.value_or(0)].push_back(&cell);
            for (int slot = 1; slot <= total_slots; ++slot) {
                const auto it = by_slot.find(slot);
                row << cell_html(id, it == by_slot.end() ? std::vector<const Schedule*>{} : it->second,
                                 validator);
            }
        }
        rows << row_html(escape_html(teacher.first_name.value_or("") + " " + teacher.last_name.value_or("")),
                         row);
    }
    return rows.join('\n');
}

// Groups first and writes afterwards. If the teacher has the same subject in classes A and B at
// one period, the result is the subject once with "A | B" below it; a second subject follows after
// the arrow.
QString PrintableFullTeacherScheduleView::cell_html(int teacher_id, const std::vector<const Schedule*>& cells,
                                                    scheduler::v1::ScheduleValidator& validator) {
    // Subjects grouped by name in order of first appearance, each with the
    // classes it is taught in.
    std::vector<std::pair<QString, std::set<std::u32string>>> subjects_by_name;
    // Records one half of a cell, and skips it if it belongs to another teacher or has no subject,
    // where 0 also counts as none. Grouping goes by name, so two subject ids with the same name
    // share an entry.
    const auto add = [&](std::optional<int> teacher, std::optional<int> subject, const Schedule& cell) {
        if (teacher != teacher_id || !subject || *subject == 0) return;
        const QString name = subject_name(subject);
        auto it = std::find_if(subjects_by_name.begin(), subjects_by_name.end(),
                               [&](const auto& entry) { return entry.first == name; });
        if (it == subjects_by_name.end()) it = subjects_by_name.insert(subjects_by_name.end(), {name, {}});
        // With classes hidden, an empty name goes into the set. The joined text is then empty and
        // the class line is left out below.
        const QString klass = show_classroom ? classroom_name(cell.classrooms_id) : QString();
        it->second.insert(klass.toStdU32String());
    };
    for (const Schedule* cell : cells) {
        // The first half goes in before the second, which decides the order of subjects within a
        // cell. If both halves have the same subject, the set keeps the class once.
        add(cell->teacher_id_1, cell->subject_id_1, *cell);
        add(cell->teacher_id_2, cell->subject_id_2, *cell);
    }
    // Also reached when the period has cells but none gave a subject for this teacher.
    if (subjects_by_name.empty()) return QStringLiteral("<td>---</td>");

    QStringList parts;
    for (const auto& [name, classes] : subjects_by_name) {
        // Classes in code-point order, not the Persian collation.
        QStringList names;
        for (const auto& klass : classes) names << escape_html(QString::fromStdU32String(klass));
        const QString joined = names.join(QStringLiteral(" | "));
        parts << escape_html(name) +
                     (joined.isEmpty() ? QString() : "<div class='classroom'>" + joined + "</div>");
    }
    // Keeps each issue text once, in the order found, so a problem reported for two cells of the
    // period is listed a single time. The text is moved only after the search has finished with
    // it.
    std::vector<std::string> issues;
    for (const Schedule* cell : cells)
        for (auto& text : issues_of(validator, *cell))
            if (std::find(issues.begin(), issues.end(), text) == issues.end())
                issues.push_back(std::move(text));
    return "<td>" + parts.join(QStringLiteral("⬌")) + marker(issues) + "</td>";
}

}  // namespace tavirel
