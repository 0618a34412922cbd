#pragma once

#include "views/teachers/teacher_aranger/teacher_arrangement_dialog.h"

namespace tavirel::elementary {

class SubjectAnalysisWidget;
class TeacherAnalysisWidget;

// The weekly arrangement of an elementary school: the regular day table,
// worker and solver model, with the elementary panes and wording.
class TeacherArrangementDialogElementarySchool : public tavirel::TeacherArrangementDialog {
    Q_OBJECT
public:
    explicit TeacherArrangementDialogElementarySchool(const School& school, QWidget* parent = nullptr);

    TeacherAnalysisWidget* elementary_teacher_pane = nullptr;
    SubjectAnalysisWidget* elementary_subject_pane = nullptr;

public slots:
    // Follows the pane's pointer at once, without a delay.
    void highlight_teacher_now(int teacher_id);

protected:
    void make_panes(QHBoxLayout* analysis_layout) override;
    void hand_counts_to_panes(const Counts& counts) override;
};

}  // namespace tavirel::elementary
