#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/grade.h"
#include "models/school.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "views/components/message_card.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class AlertDialog;
class ClassroomViewModel;
class ClassroomFromStudentsViewModel;
class GradeViewModel;
class SubjectViewModel;
class TeacherViewModel;
class QuestionDesignerViewModel;
class SchoolViewModel;
class MajorViewModel;
class QuestionDesignerPDFExporter;
class QuestionDesignerLetterHTMLExporter;
struct DesignerAssignment;
struct DesignerTableEntry;

// The question-designer tab of the exams page: for the chosen major, a grid
// of its subjects by the school's grades in which each cell names the
// teacher who designs that written exam. The grid is a working copy until
// it is saved; it can be filled from the weekly timetable, cleared per
// major, printed as a table and turned into letters to the designers, with
// the exam type, deadline and note of the header.
class QuestionDesignerPage : public QWidget, public MessageHost {
    Q_OBJECT
public:
    explicit QuestionDesignerPage(QWidget* parent = nullptr);
    ~QuestionDesignerPage() override;

    // How long after a suggestion or a clearing the grid is read again.
    static int& reload_delay_ms();

    void _check_classrooms();
    void _setup_ui();
    void _setup_header();
    void _load_major_data();
    void _on_major_changed(int idx);

    void _setup_table_area();
    static QLabel* _header_cell(const QString& text);
    static QString _btn_style(bool selected = false);
    void open_teacher_dialog();
    void refresh_list();
    void save_assignments(bool not_show_alert = false);
    void handle_auto_fill();
    void delete_all_assignments();
    void print_letter();
    void export_table_to_pdf();

    // The cells as the letters and the table take them, in grid order.
    std::vector<DesignerAssignment> letter_results() const;
    std::vector<DesignerTableEntry> table_results() const;
    // The cell at (subject id, grade id), none when not on screen.
    QPushButton* cell(int subject_id, int grade_id) const;

    QVBoxLayout* layout_ = nullptr;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<QuestionDesignerViewModel> designer_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::optional<School> school;
    std::vector<Teacher> teachers;
    std::vector<Subject> subjects;
    std::vector<Grade> grades;
    // The cells on screen, in grid order: subject rows, then grades.
    std::vector<std::pair<std::pair<int, int>, QPushButton*>> combo_map;
    QPointer<QuestionDesignerPDFExporter> table_exporter;
    QPointer<QuestionDesignerLetterHTMLExporter> letter_exporter;
    std::map<QString, int> major_id_map;
    std::optional<int> major_id;
    QLineEdit* exam_type_edit = nullptr;
    QLineEdit* exam_deadline_edit = nullptr;
    QLineEdit* extra_note_edit = nullptr;
    QComboBox* major_dropdown = nullptr;
    QPointer<QScrollArea> scroll;
    // The notice that no class exists, open beside the page.
    QPointer<AlertDialog> no_class_alert;

private:
    // Runs an action; an error of the store is shown in a card instead of
    // leaving the slot.
    void guarded(const std::function<void()>& action);
    // The major the selector shows; says so and gives none at its prompt.
    std::optional<int> selected_major_id();
    void set_cell(QPushButton* button, const std::optional<int>& teacher_id, const QString& name);
    void reload_later();
};

}  // namespace tavirel
