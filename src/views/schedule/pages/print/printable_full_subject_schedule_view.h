#pragma once

#include <vector>

#include "models/subject.h"
#include "views/schedule/pages/print/whole_school_sheet.h"

namespace tavirel {

// The whole school's week, one row per subject of the school's curriculum:
// each period lists the classes that have the subject, with their teachers.
class PrintableFullSubjectScheduleView : public WholeSchoolSheet {
    Q_OBJECT
public:
    explicit PrintableFullSubjectScheduleView(QWidget* parent = nullptr);

    std::vector<Subject> subjects;

protected:
    QString rows_html(const WeekCells& week, const std::map<int, std::string>& days,
                      scheduler::v1::ScheduleValidator& validator) override;

private:
    QString cell_html(int subject_id, int slot, const std::vector<Schedule>& day_cells,
                      scheduler::v1::ScheduleValidator& validator);
};

}  // namespace tavirel
