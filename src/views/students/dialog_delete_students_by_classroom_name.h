#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "models/classroom.h"

class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class StudentViewModel;

// Deletes one whole class: every student who carries its name, with their
// scores, discipline steps, payments and absences, after a confirmation.
// Accepted after a deletion; the class list is read once when it is built.
class DeleteStudentsByClassroomNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteStudentsByClassroomNameDialog(QWidget* parent = nullptr);

    std::shared_ptr<ClassroomFromStudentsViewModel> class_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::vector<Classroom> all_classes;
    QVBoxLayout* layout_ = nullptr;
    QTableWidget* table = nullptr;

public slots:
    void _confirm_delete(const Classroom& classroom);

private:
    void _load_data();
    void _setup_ui();
    void _add_class_to_table(const Classroom& classroom);
};

}  // namespace tavirel
