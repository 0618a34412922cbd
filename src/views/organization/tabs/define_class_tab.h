#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "models/school.h"
#include "views/components/message_card.h"

class QLabel;
class QPushButton;
class QShowEvent;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class ClassroomForm;
class ClassroomFromStudentsViewModel;
class ClassroomViewModel;
class GradeViewModel;
class MajorViewModel;
class SchoolViewModel;

// The second tab of the organization page: the classes the timetable is
// planned for, with their grade and major. They are independent of the
// classes derived from the students, which can be copied in here. The whole
// content is built again every time the tab is shown.
class DefineClassTab : public QWidget, public MessageHost {
    Q_OBJECT
public:
    DefineClassTab();

    QVBoxLayout* layout;
    std::shared_ptr<ClassroomViewModel> classroom_view_model;
    std::shared_ptr<ClassroomFromStudentsViewModel> from_student_classroom_view_model;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    QLabel* total_label = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* btn_import_from_students_classroom = nullptr;
    QPushButton* add_button = nullptr;
    QPointer<ClassroomForm> form_page;

    void show_no_school_view();
    void init_ui();
    void init_btn();
    void display_classrooms();
    void refresh_tab();
    // The printed class list (Persian digits, values escaped).
    QString print_html();

public slots:
    void import_classroom_from_students_classroom();
    void show_classroom_form();
    void edit_classroom(int classroom_id);
    void delete_classroom(int classroom_id);
    void refresh_classrooms();
    void print_table();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString grade_text(const std::optional<int>& grade_id);
    QString major_text(const std::optional<int>& major_id);
};

}  // namespace tavirel
