#pragma once

#include <QDialog>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "models/student.h"
#include "models/subject.h"
#include "views/components/input/tooltip_spin_box.h"

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class ScoreViewModel;
class StudentViewModel;

// The batch grid: Return and Enter move to the next cell of the row and, at
// its end, to the first score of the next row.
class CustomTableWidget : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The score editor of a batch cell; the arrow keys go on to the table, so
// that they move between cells instead of changing the score.
class CustomTooltipSpinBox : public TooltipSpinBox {
    Q_OBJECT
public:
    using TooltipSpinBox::TooltipSpinBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Edits and paints the score columns (from 2) of the batch grid: whole
// scores 0 to 20, "-" for none, every second month shaded.
class ScoreDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ScoreDelegate(QObject* parent, std::vector<Student> students, Subject selected_subject,
                  QStringList months, int scores_per_month);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // "#f2f2f2" for the odd months (from 0), "#ffffff" for the even ones.
    QString month_colour(int column) const;

    std::vector<Student> students;
    Subject selected_subject;
    QStringList months;
    int scores_per_month;
};

// The scores of one class in one subject: a row per student, four slots for
// each month from مهر to اردیبهشت, typed cell after cell from the keyboard.
// Saving writes the cells that changed: a score is stored, a "-" deletes the
// stored one; a cell left as shown keeps its stored value as it is.
class SubmitScoresBySubjectDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int scores_per_month = 4;
    // The whole number a score cell showed when the grid was built.
    static constexpr int shown_role = Qt::UserRole + 1;

    explicit SubmitScoresBySubjectDialog(QWidget* parent = nullptr);

    void init_ui();
    void on_class_changed(const QString& class_name);
    void on_subject_changed(const QString& subject_name);
    void build_table();
    void on_current_cell_changed(int current_row, int current_col, int previous_row, int previous_col);
    void save_scores();
    QHBoxLayout* build_action_buttons();
    static QString get_styles();
    static QString get_combobox_styles();

    QStringList months;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<ScoreViewModel> score_vm;
    std::vector<std::string> classrooms_names;
    std::vector<Student> students;
    std::vector<Subject> subjects;
    std::optional<Subject> selected_subject;
    QComboBox* cmb_classroom = nullptr;
    QComboBox* cmb_subject = nullptr;
    QLabel* lbl_selected_subject = nullptr;
    CustomTableWidget* table = nullptr;
    // What the combos showed when the grid was built.
    QString shown_class;
    QString shown_subject;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void write_changed_cells(int subject_id);
    void show_failure(const QString& what, const std::exception& e);
};

}  // namespace tavirel
