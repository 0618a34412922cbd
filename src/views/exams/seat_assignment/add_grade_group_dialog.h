#pragma once

#include <QDialog>
#include <vector>

#include "models/grade.h"

class QCheckBox;

namespace tavirel {

// Picks the grades whose exams are held at the same hour, among the grades
// that are in no group yet.
class AddGradeGroupDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddGradeGroupDialog(const std::vector<Grade>& remaining_grades, QWidget* parent = nullptr);

    void init_ui();
    // The chosen grade ids in check-box order; empty until accepted.
    const std::vector<int>& get_selected_ids() const { return selected_grades; }

    const std::vector<Grade>& remaining_grades;
    std::vector<int> selected_grades;
    std::vector<QCheckBox*> checkboxes;

    static const QString instruction_text;

public slots:
    void accept_selection();
};

}  // namespace tavirel
