#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "models/student.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class StudentViewModel;

// Asks for one student (a "انتخاب" button per row) or several (check boxes
// and "تأیید"), with a search over names, national code and class. The list
// is read once, when the dialog is built.
class StudentSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit StudentSelectionDialog(bool multi_select = false, QWidget* parent = nullptr);

    // The dialog's own result list; empty means no student was chosen.
    std::vector<Student>& get_selected_students() { return selected_students; }

    bool multi_select;
    std::shared_ptr<StudentViewModel> viewmodel;
    std::vector<Student> all_students;
    std::vector<Student> filtered_students;
    std::vector<Student> selected_students;

    QVBoxLayout* layout = nullptr;
    QLineEdit* search_input = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* select_all_btn = nullptr;
    QPushButton* ok_btn = nullptr;
    QPushButton* cancel_btn = nullptr;
    QPushButton* go_students_btn = nullptr;

public slots:
    void _on_search(const QString& text);
    void _select_all();
    void _accept_selection();
    void _select_single(const tavirel::Student& student);
    void _navigate_to_students_import();

private:
    void _setup_ui();
    void _populate_table();
};

}  // namespace tavirel
