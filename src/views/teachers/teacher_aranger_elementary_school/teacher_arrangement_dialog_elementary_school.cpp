/*
 * Fits the elementary panes into the shared arrangement dialog. The constructor sets the variant
 * options and then runs the base setup, make_panes builds and connects the two panes, and
 * hand_counts_to_panes passes each set of counts on to both.
 */
#include "views/teachers/teacher_aranger_elementary_school/teacher_arrangement_dialog_elementary_school.h"

#include <QHBoxLayout>

#include "views/teachers/teacher_aranger_elementary_school/subject_analysis_widget.h"
#include "views/teachers/teacher_aranger_elementary_school/teacher_analysis_widget.h"

namespace tavirel::elementary {

TeacherArrangementDialogElementarySchool::TeacherArrangementDialogElementarySchool(const School& school,
                                                                                   QWidget* parent)
    : TeacherArrangementDialog(school, parent, DeferSetup{}) {
    variant.empty_item = QStringLiteral("— انتخاب —");
    variant.auto_button = QStringLiteral("پیشنهاد اولیه خودکار");
    variant.new_teacher_button = false;
    variant.busy_solver = QStringLiteral("در حال چینش معلمان مقطع ابتدائی است. لطفاً صبر کنید.");
    variant.narrow_rows_after_build = true;
    // Runs last so that it sees the variant values above. Called from this body, virtual calls
    // reach this class's overrides; from the base constructor they would not.
    setup();
}

void TeacherArrangementDialogElementarySchool::make_panes(QHBoxLayout* analysis_layout) {
    elementary_teacher_pane = new TeacherAnalysisWidget(nullptr, hours_per_day);
    connect(elementary_teacher_pane, &TeacherAnalysisWidget::teacher_hovered, this,
            &TeacherArrangementDialogElementarySchool::highlight_teacher_now);
    connect(elementary_teacher_pane, &TeacherAnalysisWidget::teacher_updated, this,
            [this](int) { update_analysis(); });
    connect(elementary_teacher_pane, &TeacherAnalysisWidget::data_changed, this,
            &TeacherArrangementDialog::rebuild_table);
    // The panes are created without a parent, and the layout gives them one. Stretch factors 2 and
    // 3 split spare width two fifths to three fifths.
    analysis_layout->addWidget(elementary_teacher_pane, 2);
    elementary_subject_pane = new SubjectAnalysisWidget(nullptr, hours_per_day);
    analysis_layout->addWidget(elementary_subject_pane, 3);
}

// Needs both panes, so make_panes has to come first.
void TeacherArrangementDialogElementarySchool::hand_counts_to_panes(const Counts& counts) {
    elementary_teacher_pane->update_days_allocation(counts.allocation_counter);
    elementary_subject_pane->update_subject_allocation(teachers, counts.allocation_counter,
                                                       counts.temp_assignments);
}

void TeacherArrangementDialogElementarySchool::highlight_teacher_now(int teacher_id) {
    // Set before the call, which takes no argument of its own.
    last_teacher_id = teacher_id;
    _do_highlight_teacher();
}

}  // namespace tavirel::elementary
