#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/school.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "views/components/message_card.h"
#include "views/components/teacher/teacher_select_dialog.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class SubjectViewModel;
class ClassroomViewModel;
class ClassroomFromStudentsViewModel;
class TeacherViewModel;
class ExamPaperDeliveryViewModel;
class SchoolViewModel;
class ExamPaperDeliveryPDFExporter;

// The paper-delivery tab of the exams page: for the chosen major, a grid of
// its subjects by its classrooms in which each cell names the teacher who
// takes that subject's exam papers for that class and brings them back.
// The grid is saved, filled from the weekly timetable, cleared per major
// and printed as a signature list.
class ExamPaperDeliveryPage : public QWidget, public MessageHost {
    Q_OBJECT
public:
    using TeacherChoice = tavirel::TeacherChoice;
    using TeacherPicker = tavirel::CellTeacherPicker;
    static TeacherPicker& teacher_picker();
    // Opens the dialog that gives the derived classes their grade and major.
    using ClassroomEditorOpener = std::function<void(QWidget* parent)>;
    static ClassroomEditorOpener& classroom_editor_opener();

    explicit ExamPaperDeliveryPage(QWidget* parent = nullptr);
    ~ExamPaperDeliveryPage() override;

    void _setup_ui();
    void _setup_footer();
    void _load_major_data();
    void _on_major_changed(int idx);
    // Builds the grid of the major shown in the drop-down from the store.
    void _setup_table_area();
    static QString _btn_style(bool selected = false);
    // The major of the drop-down's text; shows why not and gives no value
    // while none is chosen.
    std::optional<int> _get_selected_major_id();

    void open_teacher_dialog();
    void save_assignments();
    void handle_auto_fill();
    void delete_all_assignments();
    void refresh_list();
    void print_delivery_list();

    // The cell at (subject id, classroom id), none when not on screen.
    QPushButton* cell(int subject_id, int classroom_id) const;

    QVBoxLayout* page_layout = nullptr;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ExamPaperDeliveryViewModel> delivery_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    std::vector<Teacher> teachers;
    // The cells on screen, in the order made: row by row, then by column.
    std::vector<std::pair<std::pair<int, int>, QPushButton*>> combo_map;
    std::unique_ptr<ExamPaperDeliveryPDFExporter> exporter;
    std::map<QString, int> major_id_map;
    QComboBox* major_dropdown = nullptr;
    std::optional<int> major_id;
    std::vector<Subject> subjects;
    std::vector<Classroom> classrooms;
    QPointer<QScrollArea> scroll;
    QWidget* wrapper = nullptr;
    QVBoxLayout* wrapper_layout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* frame_layout = nullptr;
    QGridLayout* table = nullptr;

private:
    // Runs an action; a database failure is shown instead of leaving the slot.
    void guarded(const std::function<void()>& action);
    // Takes the grid off the page, so that nothing of another major can be
    // saved or printed.
    void remove_grid();
    void build(QWidget* parent);
    static QLabel* _header_cell(const QString& text);
    void set_cell(QPushButton* button, const std::optional<int>& teacher_id, const QString& name);
};

}  // namespace tavirel
