#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/schedule.h"
#include "models/school.h"
#include "views/schedule/pages/edit/schedule_edit_dialog.h"

class QTextBrowser;
class QVBoxLayout;

namespace tavirel {

class TeacherViewModel;
class SubjectViewModel;
class ScheduleViewModel;
class ClassroomViewModel;
class SchoolViewModel;
namespace scheduler::v1 {
class ScheduleValidator;
}

// The values one period is stored with, turned from a dialog answer: a
// subject's -1 becomes the half's free flag, a teacher's -1 no teacher, so
// no -1 ever reaches the foreign-key columns.
struct PeriodValues {
    std::optional<int> subject_id_1, subject_id_2, teacher_id_1, teacher_id_2;
    bool is_forbidden_slot_1 = false;
    bool is_forbidden_slot_2 = false;
    bool operator==(const PeriodValues&) const = default;
};

PeriodValues normalise_period_answer(const PeriodAnswer& answer, bool half_mode, bool is_elementary_school);

// The whole school's timetable as one clickable grid (a row per class, a
// column per period of each day) beside the check panel. A click on a cell
// edits or creates that cell; the grid and the panel are then rebuilt from
// the database. Needs the school record (throws without one).
class EditableFullScheduleHtmlView : public QWidget {
    Q_OBJECT
public:
    explicit EditableFullScheduleHtmlView(QWidget* parent = nullptr, bool show_teacher = true,
                                          std::function<void()> on_close_callback = {});

    void refresh_html();
    std::pair<QString, QString> build_full_schedule_html();
    std::pair<QString, QString> render_cell_content(const std::optional<Schedule>& s,
                                                    scheduler::v1::ScheduleValidator& schedule_validator);
    QString get_html_styles() const;
    QString get_subject_name(std::optional<int> subject_id);
    void handle_link_click(const QUrl& url);

    std::function<void()> _on_close_callback;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    School school;
    bool can_use_half_assign_strategy = false;
    std::vector<Classroom> classrooms;
    int total_slots = 0;
    bool is_elementary_school = false;
    bool show_teacher = true;
    QWidget* right_panel_widget = nullptr;
    QVBoxLayout* right_panel = nullptr;
    QTextBrowser* info_browser = nullptr;
    QString font_family;
    QTextBrowser* browser = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void _setup_ui();
    void _setup_browser();
    // Writes the dialog's answer for a stored cell or a new position;
    // returns false when nothing was written.
    bool edit_cell(int schedule_id);
    bool add_cell(int classroom_id, int day_id, int slot);
    // Reports a failure and redraws, so that the grid shows what is stored.
    void report_and_redraw(const QString& text);
    QString teacher_name(std::optional<int> teacher_id);

    // Names read during one build; every build starts them afresh.
    std::map<int, QString> subject_names_;
    std::map<int, QString> teacher_names_;
};

}  // namespace tavirel
