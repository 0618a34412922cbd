#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/classroom.h"
#include "models/school.h"
#include "models/student.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

class QObject;
class QWidget;

namespace tavirel {

// The windows and tab contents that the students pages open and that come
// with their own modules. An empty opener means the window is not in this
// version yet: the caller then says so (notice_for_missing_window) or shows
// a pending page. The module that builds a window installs its opener.

// What the SMS send dialog is given for one student's father.
struct StudentSmsRequest {
    std::vector<std::optional<std::string>> preselected_recipients;
    std::string recipient_name;
    bool auto_generate_body = true;
    std::optional<std::string> student_code;
};
using StudentSmsOpener = std::function<void(const StudentSmsRequest& request, QWidget* parent)>;
StudentSmsOpener& student_sms_opener();

// The editor of the derived classes' grades and majors, run modally.
using ClassroomEditorOpener = std::function<void(QWidget* parent, bool dismissable)>;
ClassroomEditorOpener& classroom_editor_opener();

// A window about one student, run modally: the score grid, the discipline
// ladder, the absence grid.
using StudentWindowOpener = std::function<void(const Student& student, QWidget* parent)>;
StudentWindowOpener& student_score_opener();
StudentWindowOpener& discipline_steps_opener();
StudentWindowOpener& student_attendance_opener();

// The batch score entry for one class and subject, run modally.
using WindowOpener = std::function<void(QWidget* parent)>;
WindowOpener& batch_score_opener();

// Records one payment of the student; true when one was stored.
using PaymentDialogOpener = std::function<bool(const Student& student, QWidget* parent)>;
PaymentDialogOpener& student_payment_opener();

// An exporter of the student's report card that is already rendering and
// emits finished(QStringList).
using ReportCardExporterMaker = std::function<QObject*(const Student& student, QObject* parent)>;
ReportCardExporterMaker& report_card_exporter_maker();

// The class-list settings window; what it gave when it was confirmed.
using ClassListConfigOpener = std::function<std::optional<StudentListConfig>(
    const StudentListConfigDialog::Options& options, QWidget* parent)>;
ClassListConfigOpener& class_list_config_opener();
// An exporter of one class's list that is already rendering.
using ClassListExporterMaker =
    std::function<QObject*(const School& school, const Classroom& classroom, const StudentListConfig& config,
                           int font_size, int max_rows, QObject* parent)>;
ClassListExporterMaker& class_list_exporter_maker();

// Deletes whole classes with their students; true when one was deleted.
using GroupDeleteOpener = std::function<bool(QWidget* parent)>;
GroupDeleteOpener& group_delete_opener();

// Contents of the students page's tabs that come with other modules.
using TabContentMaker = std::function<QWidget*()>;
TabContentMaker& attendance_tab_maker();
TabContentMaker& discipline_tab_maker();
TabContentMaker& classroom_editor_tab_maker();

// Tells the user that a window is not in this version yet.
void notice_for_missing_window(QWidget* parent = nullptr);

class ClassroomFromStudentsViewModel;
class GradeViewModel;
class MajorViewModel;

// Brings the derived classes in step with the students and, when one lacks
// its grade or major (or there are none), says so and opens the class
// editor. Whether they were ready; database errors reach the caller.
bool check_classrooms_grade(ClassroomFromStudentsViewModel& classroom_from_student_vm);

// The grade and major names of the student's derived class (looked up by
// the class name as stored), which the enrollment certificate needs. When
// the class, its grade or its major is missing it tells the user (an alert
// over parent) and gives nothing; database errors reach the caller.
struct CertificateClassNames {
    std::string grade_name;
    std::string major_name;
};
std::optional<CertificateClassNames> certificate_class_names(
    const Student& student, ClassroomFromStudentsViewModel& classroom_from_student_vm,
    GradeViewModel& grade_vm, MajorViewModel& major_vm, QWidget* parent = nullptr);

}  // namespace tavirel
