#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/exam/seat_assignment/room_config.h"
#include "models/exam/seat_assignment/seat_assignment_config.h"
#include "models/grade.h"
#include "models/school.h"
#include "views/components/message_card.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class GradeViewModel;
class StudentViewModel;
class ClassroomFromStudentsViewModel;
class SeatAssignmentViewModel;
class MajorViewModel;
class SchoolViewModel;
class SeatCardPDFExporter;
class SeatAssignmentPDFExporter;
class AttendanceListPDFExporter;

// The seat-number tab of the exams page: the school's exam rooms, the way
// the exams are held (all grades at once, or groups of grades that share
// the seats at different hours), the major and first number of a run, and
// the three printouts of the last run. Rooms, groups and the method are one
// saved setting, written at every change of rooms or groups and restored at
// every show.
class SeatAssignmentMainView : public QWidget, public MessageHost {
    Q_OBJECT
public:
    static constexpr const char* SIMULTANEOUS_METHOD = "simultaneous";
    static constexpr const char* GROUPED_METHOD = "grouped";

    // Opens the dialog that gives the derived classes their grade and major.
    using ClassroomEditorOpener = std::function<void(QWidget* parent)>;
    static ClassroomEditorOpener& classroom_editor_opener();

    SeatAssignmentMainView();
    ~SeatAssignmentMainView() override;

    void init_ui();
    // The setting of the tab; rooms handed on largest first, so that room 1
    // is always the largest.
    SeatAssignmentConfig get_config() const;
    void save_config();
    void load_config();
    bool validate_config();
    void handle_assign();
    void clear_error_messages();
    void handle_export_table_pdf();
    void handle_export_attendance_pdf();
    void handle_export_pdf();

    QVBoxLayout* build_method_selection();
    void _load_major_data();
    // Any change of method, major or first number discards the last run.
    void on_method_changed();
    QVBoxLayout* build_room_section();
    void open_add_room_dialog();
    // The room is already in room_configs at the new row's position.
    void add_room_row(const std::shared_ptr<RoomConfig>& room);
    // Does nothing for a room that is no longer listed.
    void remove_room_row(const std::shared_ptr<RoomConfig>& room);
    void update_room_section_count();

    QVBoxLayout* build_grade_group_section();
    void add_grade_group();
    // The group of the pressed delete button.
    void remove_group_row();
    void update_group_section_count();
    void add_grade_group_row(const std::vector<int>& group_ids, const std::vector<Grade>& group_grades);

    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<SeatAssignmentViewModel> seat_assign_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    std::vector<Grade> all_grades;
    std::vector<std::vector<int>> grouped_grades;
    // Rooms are told apart by identity: two equal rooms are two rooms.
    std::vector<std::shared_ptr<RoomConfig>> room_configs;
    std::vector<Grade> remaining_grades;
    std::unique_ptr<SeatCardPDFExporter> exporter;
    std::unique_ptr<SeatAssignmentPDFExporter> table_exporter;
    std::unique_ptr<AttendanceListPDFExporter> attendance_exporter;

    QVBoxLayout* scroll_layout = nullptr;
    QWidget* method_section = nullptr;
    QWidget* room_section = nullptr;
    QWidget* grade_group_section = nullptr;
    QPushButton* assign_button = nullptr;
    QPushButton* export_table_pdf_button = nullptr;
    QPushButton* export_pdf_button = nullptr;
    QPushButton* export_pdf_attendance_list = nullptr;

    QRadioButton* simultaneous_radio = nullptr;
    QRadioButton* grouped_radio = nullptr;
    QButtonGroup* method_group = nullptr;
    QComboBox* major_dropdown = nullptr;
    std::map<QString, int> major_id_map;
    QSpinBox* start_seat_spin = nullptr;
    QTableWidget* room_table = nullptr;
    QLabel* empty_label = nullptr;
    QPushButton* add_room_btn = nullptr;

    QTableWidget* group_table = nullptr;
    QLabel* group_empty_label = nullptr;
    QPushButton* add_group_btn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a handler; a database failure is shown instead of leaving the slot.
    void guarded(const std::function<void()>& action);
    // Common start of the three prints; false when there is nothing to print.
    bool ready_to_print();
    void follow(QObject* exporter);
    void reset_from_storage();
};

}  // namespace tavirel
