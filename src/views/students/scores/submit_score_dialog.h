#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "models/student.h"
#include "models/subject.h"

class QLabel;
class QHBoxLayout;
class QTableWidget;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class HoverableImageLabel;
class ScoreViewModel;
class TooltipSpinBox;

// One student's monthly scores: a row per subject of the student's class
// and, for each month from مهر to اردیبهشت, four whole-number slots. 0 ("-")
// is no score, and saving a cell at 0 deletes its stored score. Scores of
// other months and slots are neither shown nor touched.
class SubmitScoreDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int scores_per_month = 4;

    explicit SubmitScoreDialog(const Student& student, QWidget* parent = nullptr, bool dismissable = true);

    void init_ui();
    void load_student_image();
    QTableWidget* build_score_table();
    TooltipSpinBox* create_spinbox(int row, int col, const QString& subject_name, const QString& month,
                                   int score_index);
    QHBoxLayout* build_action_buttons();
    static QString get_styles();

    // The grid's column of a month (from 0) and a slot (from 1).
    static int column_of(int month_index, int score_index) {
        return 1 + month_index * scores_per_month + score_index - 1;
    }

    Student student;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_students_vm;
    std::shared_ptr<ScoreViewModel> score_vm;
    bool dismissable;
    std::vector<Subject> subjects;
    QStringList months;
    HoverableImageLabel* image_label = nullptr;
    QLabel* lbl_selected_subject = nullptr;
    QTableWidget* score_table = nullptr;

public slots:
    // Writes every changed cell: a value is stored, a 0 deletes the stored
    // score. A cell left as it was shown keeps its stored value as it is,
    // fractions included.
    void save_score();
    void select_row(int row);

public:
    // Enter in a cell: the next cell of the row, then the first of the next
    // row; the last cell keeps the focus.
    void focus_next_cell(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write_changed_cells(std::vector<std::pair<std::size_t, std::size_t>>& written);
    // The whole number each cell showed when it was last loaded or saved.
    std::vector<std::vector<int>> shown_;
};

}  // namespace tavirel
