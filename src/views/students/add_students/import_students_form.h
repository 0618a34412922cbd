#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class FileDropTextEdit;
class StudentViewModel;

// Brings in a whole class list: the statistics page of the school-information
// system (dropped from the browser or as an HTML file) or a spreadsheet,
// dropped or chosen. The students are stored by the view-model; the classes
// met get the grade and major found in the list.
class ImportStudentsForm : public QWidget {
    Q_OBJECT
public:
    ImportStudentsForm();

    void handle_file(const QString& file_path);
    void select_excel_file();
    void import_html(const QString& file_path);
    void import_excel(const QString& file_path);
    void reset_ui();
    void check_classrooms_grade();

    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    QVBoxLayout* layout;
    QLabel* info_label;
    FileDropTextEdit* drop_area;
    QPushButton* file_btn;
    QLabel* status_label;
    QProgressBar* progress;
    QPushButton* cancel_btn;
    QPushButton* finish_btn;

    static QString info_text();

private:
    void run_import(const QString& file_path, bool from_sheet);
};

}  // namespace tavirel
