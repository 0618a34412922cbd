#pragma once

#include <QWidget>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class StudentsList;

// Scores and class report cards: the batch entry for one class and subject
// behind the classes-ready check, above a compact student table whose rows
// lead to one student's scores and report card.
class ScoreTab : public QWidget {
    Q_OBJECT
public:
    explicit ScoreTab(QWidget* parent = nullptr);

    void _setup_ui();
    void _setup_header();
    void open_batch_score_submit();

    QVBoxLayout* layout;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    QPushButton* btn_batch = nullptr;
    StudentsList* students_list_widget = nullptr;
};

}  // namespace tavirel
