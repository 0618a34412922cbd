#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTabWidget;

namespace tavirel {

class ClassroomsContactsTab;
class ExcelImportWidget;
class ManualNumberInputWidget;
class StudentsContactsTab;
class TeachersContactsTab;

// The modal picker of SMS recipients: students, teachers, whole classes,
// typed numbers or a workbook; in pattern mode the students alone, one of
// them. On OK only the tab showing is asked.
class SelectRecipientsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectRecipientsDialog(QWidget* parent = nullptr, bool is_pattern_mode = false);

    // Test seam: when set, runs instead of the modal loop and gives its result.
    static std::function<int(SelectRecipientsDialog&)>& exec_hook();
    int exec() override;

    std::vector<std::string> selected_numbers;
    std::vector<std::string> selected_names;
    std::optional<std::string> first_item_student_code = std::string();
    bool is_pattern_mode;

    QTabWidget* tabs;
    TeachersContactsTab* teachers_tab;
    StudentsContactsTab* students_tab;
    ClassroomsContactsTab* classrooms_tab;
    ManualNumberInputWidget* manual_tab;
    ExcelImportWidget* manual_file;

public slots:
    void handle_accept();
};

}  // namespace tavirel
