#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/school.h"
#include "views/components/message_card.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class TeacherViewModel;
class StudyMajorViewModel;
class SubjectViewModel;
class ClassroomViewModel;
class SchoolViewModel;
class TeachersPdfExporter;
class TeachersAttendancePDFExporter;

// The teachers tab of the school organization window: the searchable table
// of the school's teachers, where they are added, edited and deleted, and
// the way to the weekly arrangement, the staff-list import and the two
// printouts. It rebuilds itself from the stored data every time it is shown.
class DefineTeacherTab : public QWidget, public MessageHost {
    Q_OBJECT
public:
    DefineTeacherTab();
    ~DefineTeacherTab() override;

    void show_no_school_view();
    void init_ui();
    void init_btn();
    void refresh_tab();

    // Shows the weekly arrangement dialog of the school (the elementary one
    // when `elementary`) modally. The arrangement tools install it.
    using ArrangeDialogOpener = std::function<void(const School& school, bool elementary)>;
    static ArrangeDialogOpener& arrange_dialog_opener();

    QVBoxLayout* layout;
    std::shared_ptr<TeacherViewModel> teacher_view_model;
    std::shared_ptr<StudyMajorViewModel> major_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::unique_ptr<TeachersAttendancePDFExporter> teacher_attendance_exporter;
    std::optional<School> school;
    bool is_elementary_school = false;

    QLineEdit* search_input = nullptr;
    QPushButton* search_button = nullptr;
    QPushButton* arrange_button = nullptr;
    QLabel* total_label = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* import_teacher_button = nullptr;
    QPushButton* print_button = nullptr;
    QPushButton* teacher_attendance_export_button = nullptr;
    QPointer<QDialog> form_page;
    QPointer<TeachersPdfExporter> exporter;

    static constexpr const char* no_school_text =
        "⚠️ لطفاً ابتدا مدرسه را از بخش 'تعریف مدرسه' ثبت کنید.";

public slots:
    void load_teachers();
    void refresh_teachers();
    void show_teacher_form();
    void edit_teacher(int teacher_id);
    void delete_teacher(int teacher_id);
    void display_arrange_dialog();
    void show_import_teacher_dialog();
    void print_table();
    void export_teacher_attendance();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void _on_search_text_changed();

private:
    void open_form(std::optional<int> teacher_id);
    void show_error(const QString& what, const std::exception& e);
};

}  // namespace tavirel
