#pragma once

#include <QDialog>
#include <QFont>
#include <memory>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/subject.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tavirel {

class GradeViewModel;
class MajorViewModel;
class SubjectViewModel;

// The dialog that adds a subject to the curriculum (no subject) or edits a
// stored one. Run modally by its opener; a successful save emits
// form_closed() once the success message is closed, then the dialog closes.
class SubjectForm : public QDialog {
    Q_OBJECT
public:
    SubjectForm(std::optional<Subject> subject, std::optional<School> school);

    std::optional<Subject> subject;
    std::optional<School> school;
    std::optional<int> stage_id;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<GradeViewModel> grade_vm;

    QLineEdit* name_input = nullptr;
    QComboBox* major_combo = nullptr;
    QSpinBox* hours_input = nullptr;
    QCheckBox* specialized_checkbox = nullptr;
    QComboBox* difficulty_combo = nullptr;
    std::vector<QCheckBox*> grade_checkboxes;
    QCheckBox* cb_human = nullptr;
    QCheckBox* cb_math = nullptr;
    QCheckBox* cb_experimental = nullptr;

signals:
    void form_closed();

public slots:
    void submit_form();

private:
    void init_ui();
    QLabel* _label(const QString& text, const QFont& font);
    void load_majors();
    void load_subject_data();

    QFont label_font_;
    QFont input_font_;
};

}  // namespace tavirel
