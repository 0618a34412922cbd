#pragma once

#include <vector>

#include "models/classroom.h"
#include "views/schedule/pages/print/whole_school_sheet.h"

namespace tavirel {

// The whole school's week, one row per class: each period's subjects and,
// with `show_teacher`, a small line of their teachers.
class PrintableFullScheduleView : public WholeSchoolSheet {
    Q_OBJECT
public:
    explicit PrintableFullScheduleView(QWidget* parent = nullptr, bool show_teacher = true);

    bool show_teacher;
    std::vector<Classroom> classrooms;

protected:
    QString rows_html(const WeekCells& week, const std::map<int, std::string>& days,
                      scheduler::v1::ScheduleValidator& validator) override;

private:
    QString cell_html(const Schedule* cell, scheduler::v1::ScheduleValidator& validator);
};

}  // namespace tavirel
