#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/schedule.h"
#include "models/school.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace tavirel {

class ClassroomViewModel;
class ScheduleViewModel;
class SchoolViewModel;
class SubjectViewModel;
class TeacherViewModel;
namespace scheduler::v1 {
class ScheduleValidator;
}

// The frame of the three read-only sheets of the whole school's timetable:
// a title, the page in a text browser and a print button that prints that
// same page on A4 landscape paper. Everything is read when the sheet is
// built; to see newer data the user opens the sheet again.
class WholeSchoolSheet : public QWidget {
    Q_OBJECT
public:
    // What tells the sheets apart in the frame.
    struct Look {
        QString title;
        QString title_style;
        QString browser_style;  // empty: none
        QString caption;        // the page's heading, before the school
        QString first_header;
        QString marker_opening;  // "<span title='" or " <span title='"
    };

    // The whole page: style, heading, the two header rows, the sheet's rows.
    QString build_full_schedule_html(const QString& font_family);
    // A4 landscape, 1 mm margins, through the print dialog; a cancel is
    // reported in a message box and prints nothing.
    void print_html(const QString& html);

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    School school;
    bool can_use_half_assign_strategy = false;
    int total_slots = 0;

    QString html;
    QLabel* title_label = nullptr;
    QTextBrowser* browser = nullptr;
    QPushButton* print_btn = nullptr;

protected:
    // Title, layout and background, then the inputs every sheet reads. Needs
    // the school record (std::runtime_error without one).
    WholeSchoolSheet(QWidget* parent, Look look);

    // The title label, the page, the browser and the print button; the sheet
    // calls it last in its constructor, once its own rows are read.
    void setup_ui();

    // One day's cells of the whole school, by working day id, as stored.
    using WeekCells = std::map<int, std::vector<Schedule>>;
    // The sheet's rows, each one cell per working day and period and the
    // label last (see row_html).
    virtual QString rows_html(const WeekCells& week, const std::map<int, std::string>& days,
                              scheduler::v1::ScheduleValidator& validator) = 0;

    // One row: `cells` in reading order (Saturday's first period first) are
    // written from the last, and the label cell last, so that the row reads
    // from the right as its header does.
    static QString row_html(const QString& label, const QStringList& cells);
    // The tooltip mark for these issue texts (escaped here); empty for none.
    QString marker(const std::vector<std::string>& issues) const;
    // The checker's texts for the cell; none is an empty list.
    static std::vector<std::string> issues_of(scheduler::v1::ScheduleValidator& validator,
                                              const Schedule& cell);

    // Names read once per page; empty for no id (none or 0).
    QString subject_name(std::optional<int> subject_id);
    QString teacher_name(std::optional<int> teacher_id);
    // "نامشخص" for an id that names no class.
    QString classroom_name(std::optional<int> classroom_id);

private:
    Look look_;
    std::map<int, QString> subject_names_, teacher_names_, classroom_names_;
};

}  // namespace tavirel
