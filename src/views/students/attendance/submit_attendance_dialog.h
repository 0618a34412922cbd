#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/student.h"

class QComboBox;
class QHBoxLayout;
class QTableWidget;

namespace tavirel {

class AttendanceViewModel;
class ClassroomFromStudentsViewModel;
class StudentViewModel;

// The absences of one class for one school month: a row per student, a
// check box per day 1 to 31 (ticked = absent). Only the boxes that differ
// from what was loaded are saved, after the user confirmed the list of them.
class AttendanceDialog : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceDialog(QWidget* parent = nullptr);

    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<AttendanceViewModel> attendance_vm;
    std::vector<Classroom> classrooms;
    QStringList classrooms_names;
    std::optional<QString> selected_classroom_name;
    std::vector<Student> students;
    QString selected_month;
    // (student id, day) -> the absent flag as loaded.
    std::map<std::pair<int, int>, bool> initial_absence_state;
    QTableWidget* table = nullptr;
    QComboBox* cmb_classroom = nullptr;
    QComboBox* cmb_month = nullptr;

public slots:
    void on_class_changed(const QString& class_name);
    void on_month_changed(const QString& month_name);
    void save_attendance();

private:
    void _setup_ui();
    QHBoxLayout* _build_controls();
    QHBoxLayout* _build_action_buttons();
    void _populate_table();
    void _load_class(const QString& class_name);
    void _on_checkbox_changed(int row, int col, int state);
};

}  // namespace tavirel
