#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/school.h"
#include "viewmodels/exam/exam_schedule_view_model.h"
#include "views/components/message_card.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

namespace tavirel {

// The exam-timetable tab: one exam timetable per major of the school, kept
// as a table of rows (day, date, subject, short note) with a description,
// printed large or as students' cards, and the door to its supervisors.
// The table is a working copy: only saving stores it.
class ExamSchedulePage : public QWidget, public MessageHost {
    Q_OBJECT
public:
    explicit ExamSchedulePage(QWidget* parent = nullptr);

    // Rows
    void add_row();
    void delete_row(int row_index);
    void renumber_rows();
    // The table's rows top first; a row read from the store keeps its id,
    // so saving updates it in place and its supervisors stay.
    std::vector<ExamRow> collect_table_data() const;
    void save_schedule(bool notify = false);
    void create_schedule();
    void populate_table(const std::vector<ExamRow>& rows);
    void print_for_students();
    void print_large_version();

    void create_or_save();
    void load_schedule_for_selected_major();
    void open_supervisor_manager_dialog();

    static constexpr int note_length = 6;
    static constexpr const char* no_major = "انتخاب رشته...";
    static constexpr const char* stored_title = "exam schedule";

    QVBoxLayout* layout_ = nullptr;
    std::shared_ptr<ExamScheduleViewModel> exam_schedule_vm;
    std::optional<School> school;
    std::optional<int> selected_schedule_id;
    QMap<QString, int> major_id_map;
    QTextEdit* description_input = nullptr;
    QComboBox* major_dropdown = nullptr;
    QPushButton* btn_create_or_save = nullptr;
    QPushButton* btn_add_row = nullptr;
    QPushButton* btn_print_students = nullptr;
    QPushButton* btn_print_large = nullptr;
    QPushButton* btn_manager_supervisor = nullptr;
    QTableWidget* table = nullptr;

private:
    void init_message_card();
    void _setup_header();
    void _load_major_data();
    void _setup_table();
    void build_row(std::optional<int> id, std::optional<int> day_index, const QString& date,
                   const QString& subject, const QString& note);
    QWidget* delete_control(int row);
    std::optional<int> shown_major_id() const;
    static QString today();
};

}  // namespace tavirel
