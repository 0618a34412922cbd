#pragma once

#include <vector>

#include "models/teacher.h"
#include "views/schedule/pages/print/whole_school_sheet.h"

namespace tavirel {

// The whole school's week, one row per teacher: what the teacher teaches in
// each period and, with `show_classroom`, in which classes.
class PrintableFullTeacherScheduleView : public WholeSchoolSheet {
    Q_OBJECT
public:
    explicit PrintableFullTeacherScheduleView(QWidget* parent = nullptr, bool show_classroom = true);

    std::vector<Teacher> teachers;
    bool show_classroom;

protected:
    QString rows_html(const WeekCells& week, const std::map<int, std::string>& days,
                      scheduler::v1::ScheduleValidator& validator) override;

private:
    QString cell_html(int teacher_id, const std::vector<const Schedule*>& cells,
                      scheduler::v1::ScheduleValidator& validator);
};

}  // namespace tavirel
