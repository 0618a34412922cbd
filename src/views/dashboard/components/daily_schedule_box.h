#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "models/classroom.h"

class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class AccurateDateTimeService;
class ScheduleViewModel;
class ClassroomViewModel;
class SubjectViewModel;
class TeacherViewModel;
class SchoolViewModel;

// Today's lessons of every class, one row per period and one column per
// class, with buttons under it that open the printable timetables; or, while
// the school has no timetable to show, one card that says why. Everything is
// read once, when the box is built.
class DailyScheduleBox : public QWidget {
    Q_OBJECT
public:
    explicit DailyScheduleBox(bool highlight = false, QWidget* parent = nullptr,
                              AccurateDateTimeService* datetime_service = nullptr);

    // The printable-timetable windows by report key ("type_all_class",
    // "type_all_teacher", "type_all_subject", "for_teacher", "for_student",
    // "for_class"), filled by the pages that build them. A key without a
    // window opens a notice in its place.
    using ReportWindowFactory = std::function<QWidget*()>;
    static std::map<QString, ReportWindowFactory>& report_windows();

    scheduler::v1::ScheduleStatusResult get_schedule_status();
    void no_schedule(const std::vector<std::string>& reasons);
    int get_today_day_id();
    static QString get_day_name_by_index(int day_id);
    void build_table();
    QString get_subject_name(std::optional<int> subject_id);
    QString get_teacher_name(std::optional<int> teacher_id);
    void add_footer_buttons();
    void open_report_view(const QString& report_key);

    AccurateDateTimeService* dt;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    bool can_use_half_assign_strategy = false;
    std::optional<int> day_id;
    std::optional<int> total_slots;
    std::vector<Classroom> classrooms;
    // The window the footer opened last; it has no parent.
    QPointer<QWidget> report_window;
    QTableWidget* table = nullptr;

private:
    QVBoxLayout* layout_;
};

}  // namespace tavirel
