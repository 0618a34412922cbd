#pragma once

#include <QDialog>
#include <QPointer>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logic/scheduler/arrangement/presence_model.h"
#include "models/classroom.h"
#include "models/school.h"
#include "models/teacher.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace tavirel {

class ProgressView;
class SubjectAnalysisWidget;
class TeacherAnalysisWidget;
class TeacherArrangementWorker;

// The weekly arrangement: one row per work day, teacher columns of combos,
// the two analysis panes that follow the unsaved table, the automatic
// proposal and saving every teacher's presence days.
class TeacherArrangementDialog : public QDialog {
    Q_OBJECT
public:
    explicit TeacherArrangementDialog(const School& school, QWidget* parent = nullptr);
    ~TeacherArrangementDialog() override;

    static constexpr const char* empty_item_text = "— خالی —";

    // What a variant of the dialog words and does its own way.
    struct Variant {
        QString empty_item = QString::fromUtf8(empty_item_text);
        QString auto_button = QStringLiteral("چینش اولیه خودکار معلمان");
        bool new_teacher_button = true;
        QString busy_fixed_rule = QStringLiteral("چینش معلمان در حال انجام است. لطفاً صبر کنید.");
        QString busy_solver = QStringLiteral("چینش معلمان در حال انجام است. لطفاً صبر کنید.");
        // Narrow every day row once the table is built, so that a restored
        // teacher can't be chosen a second time on his day.
        bool narrow_rows_after_build = false;
    };
    Variant variant;

    // What the unsaved table holds: days per teacher (each row once) and
    // the day ids, top to bottom.
    struct Counts {
        std::map<int, int> allocation_counter;
        std::map<int, std::vector<int>> temp_assignments;
    };
    Counts count_table() const;
    // The teacher column count that a build makes.
    int needed_columns();

    School school;
    bool is_generating = false;
    QTimer* highlight_timer = nullptr;
    std::optional<int> last_teacher_id;
    QTimer* analysis_timer = nullptr;
    std::vector<Classroom> classrooms;
    std::map<int, std::string> days;
    std::vector<Teacher> teachers;
    int hours_per_day = 0;
    // One step of the warm-up before the solver starts.
    int warmup_step_ms = 500;

    QVBoxLayout* main_layout = nullptr;
    QWidget* content_container = nullptr;
    QVBoxLayout* content_layout = nullptr;
    QTableWidget* table = nullptr;
    TeacherAnalysisWidget* teacher_analysis_widget = nullptr;
    SubjectAnalysisWidget* subject_anl_widget = nullptr;
    QPushButton* btn_add_col = nullptr;
    QPushButton* btn_remove_col = nullptr;
    QPushButton* btn_new_teacher = nullptr;
    QPushButton* btn_auto = nullptr;
    QPushButton* btn_save = nullptr;
    QPushButton* btn_cancel = nullptr;
    QPointer<TeacherArrangementWorker> worker;
    QPointer<QWidget> progress_container;
    QHBoxLayout* progress_layout = nullptr;
    QPointer<ProgressView> progress_view;
    QPointer<QDialog> form_page;

    void init_ui();
    void build_table();
    void update_teacher_analysis_initial();
    void show_progress_view();
    void hide_progress_view();
    void simulate_fake_progress();
    void auto_arrange_primary_school();
    void auto_arrange_cp_sat();
    void add_column_internal();
    void highlight_teacher(QComboBox* combo);
    void reset_highlight();
    void update_combo_style(QComboBox* combo);
    void apply_styles();
    void update_day_row(int row);
    void on_combo_changed(int row, int col, QComboBox* combo);
    // False when storing failed (the failure was shown).
    bool save_arrangement(bool not_close_after_save = false);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void auto_arrange();
    void rebuild_table();
    void update_progress(int percent, const QString& message);
    void on_arrangement_completed(const tavirel::scheduler::arrangement::DayAssignments& assignments_per_day,
                                  bool success, const QString& message);
    void on_error_occurred(const QString& error_message);
    void highlight_teacher_in_arrangement(int teacher_id);
    void _do_highlight_teacher();
    void update_analysis();
    void _do_update_analysis();
    void add_column();
    void remove_column();
    void show_teacher_form();
    void done(int result) override;

protected:
    struct DeferSetup {};
    // For a variant: the subclass sets `variant` and then calls setup().
    TeacherArrangementDialog(const School& school, QWidget* parent, DeferSetup);
    void setup();
    virtual void make_panes(QHBoxLayout* analysis_layout);
    virtual void hand_counts_to_panes(const Counts& counts);
    QComboBox* combo_at(int row, int col) const;

private:
    QComboBox* make_combo(int row, int col);
    void fill_combo(QComboBox* combo, const std::vector<int>& hidden_ids, std::optional<int> keep);
    void run_analysis();
    void stop_worker();
    bool closing_ = false;
};

}  // namespace tavirel
