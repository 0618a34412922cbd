#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class FileDropTextEdit;
class ProgressView;
class StudentImportWorker;
class StudentViewModel;

// Brings in a whole class list: the statistics page of the school-information
// system (dropped from the browser or as an HTML file) or a spreadsheet,
// dropped or chosen. The students are stored by the view-model on a worker
// thread while the progress view shows how far it got; the cancel button
// stops it there, keeping the rows stored before. The classes met get the
// grade and major found in the list.
class ImportStudentsForm : public QWidget {
    Q_OBJECT
public:
    ImportStudentsForm();
    ~ImportStudentsForm() override;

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
    ProgressView* progress;
    QPushButton* cancel_btn;
    QPushButton* finish_btn;

    static QString info_text();
    // The import running, or null.
    StudentImportWorker* running_import() const { return worker_; }

signals:
    // An import ended (done, stopped or failed) and was reported.
    void import_ended();

private:
    void run_import(const QString& file_path, bool from_sheet);
    void on_import_finished();
    void cancel();

    StudentImportWorker* worker_ = nullptr;
};

}  // namespace tavirel
