#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "models/classroom.h"

class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class ClassroomViewModel;
class GradeViewModel;
class MajorViewModel;

// Lets the user pick one timetable class from a table of names, grades and
// majors; accepted, the pick is in selected_classroom.
class SelectClassroomDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectClassroomDialog(QWidget* parent = nullptr);

    void display_classrooms();
    void select_classroom(const Classroom& classroom);
    void add_cancel_button();

    std::optional<Classroom> selected_classroom;
    std::shared_ptr<ClassroomViewModel> view_model;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    QVBoxLayout* layout;
    QLabel* total_label;
    QTableWidget* table;
};

}  // namespace tavirel
