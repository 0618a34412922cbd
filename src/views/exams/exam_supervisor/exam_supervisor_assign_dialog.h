#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/teacher.h"
#include "viewmodels/exam/exam_schedule_view_model.h"
#include "viewmodels/exam/exam_supervisors_view_model.h"
#include "views/components/message_card.h"
#include "views/exams/exam_supervisor/exam_supervisor_letter_exporter.h"
#include "views/exams/exam_supervisor/exam_supervisor_table_pdf_exporter.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class QWidget;

namespace tavirel {

class TeacherViewModel;

// What the teacher picker answered: nothing when cancelled; else the chosen
// teacher's id and name, or no id for "no teacher".
struct TeacherPick {
    std::optional<int> id;
    QString name;
};

// Asks the user for one teacher: parent, the slot's teacher, the teachers to
// hide while the filter box is checked and the box's caption.
using TeacherPicker = std::function<std::optional<TeacherPick>(
    QWidget* parent, std::optional<int> current_teacher_id, const std::vector<int>& exclude_ids,
    const QString& filter_text)>;

// The modal dialog in which the supervisors of every exam of one exam
// timetable are chosen: a grid of exams by supervisor slots, filled by hand
// or by the suggestion from the weekly timetable, a summary of each
// teacher's load with the term and note of the letters, and the printed
// table and letters.
class ExamSupervisorAssignDialog : public QDialog, public MessageHost {
    Q_OBJECT
public:
    explicit ExamSupervisorAssignDialog(std::optional<int> exam_schedule_id, QWidget* parent = nullptr);
    ~ExamSupervisorAssignDialog() override;

    // Actions
    void open_teacher_dialog();
    void add_column();
    void remove_column(int index_to_remove);
    void auto_assign();
    void save_supervisors();
    void save_and_close_supervisors();
    void print_table();
    void print_letter();
    SupervisorExamMap build_supervisor_exam_map() const;

    // View
    void render_table();
    void _render_summary();
    QString summary_markup() const;

    // The picker every slot opens; tests put their own here.
    static TeacherPicker& teacher_picker();

    static constexpr int default_columns = 7;
    static constexpr const char* filter_text = "عدم نمایش معلمان انتخاب شده روز جاری";

    std::optional<int> exam_schedule_id;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ExamScheduleViewModel> exam_schedule_vm;
    std::shared_ptr<ExamSupervisorsViewModel> supervisor_vm;
    std::vector<ExamRow> exams;
    std::vector<Teacher> supervisors;
    SupervisorGrid supervisor_data;
    int supervisors_required = default_columns;
    std::map<std::pair<int, int>, QPushButton*> combo_map;
    QPointer<ExamSupervisorPDFExporter> table_exporter;
    QPointer<ExamSupervisorLetterHTMLExporter> letter_exporter;

    QVBoxLayout* layout_ = nullptr;
    QGridLayout* table = nullptr;
    QWidget* summary_card = nullptr;
    QVBoxLayout* summary_layout = nullptr;
    QLineEdit* exam_type_edit = nullptr;
    QTextEdit* extra_note_edit = nullptr;
    QLabel* summary_label = nullptr;
    QPushButton* letter_button = nullptr;
    QPushButton* add_column_button = nullptr;
    QPushButton* auto_assign_button = nullptr;
    QPushButton* print_table_button = nullptr;
    QPushButton* save_and_close_button = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _load_data();
    void _prepare_data();
    void _setup_ui();
    void _add_header();
    void _setup_scroll_area();
    void _add_buttons();
    QWidget* _header_cell(const QString& text, bool removable = false, int col_index = -1, int height = 32,
                          std::optional<int> width = std::nullopt);
    QWidget* _data_cell(const QString& text);
    static QString _btn_style(bool selected);
    void choose_for_slot(QPushButton* button);
    // Runs an action; a failing store ends it with its message.
    void guarded(const std::function<void()>& step);
};

}  // namespace tavirel
