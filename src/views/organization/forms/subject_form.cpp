/*
 * Shows the fields of a subject in a dialog and saves them through the subject view model, as a
 * new record or as a change to the stored one. The constructor builds the widgets, fills the major
 * list and, for an existing subject, copies its values in; submit_form() then reads everything
 * back from the widgets. Ids travel with the widgets, as item data in the major list and as
 * dynamic properties on the checkboxes. Grades and substitute study fields are stored as
 * comma-separated ids, so loading splits such a text and saving joins it again.
 */
#include "views/organization/forms/subject_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <exception>
#include <iostream>
#include <set>

#include "di/viewmodel_providers.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/support/subject_applicability.h"
#include "views/components/dialog/message_box.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

const char* const checkbox_style = "QCheckBox { font-size: 10pt; }";

// The ids of a comma-separated text, read as the applicability rule reads
// them (trimmed pieces, whole numbers, the rest skipped).
std::set<int> ids_in(const std::optional<std::string>& text) { return applicability::grade_ids(text); }

// The counterpart of ids_in(): {1, 3} becomes "1,3" and an empty list becomes an empty text. The
// order of the ids is kept.
QString joined(const std::vector<int>& ids) {
    QStringList parts;
    for (int id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

}  // namespace

SubjectForm::SubjectForm(std::optional<Subject> subject, std::optional<School> school) : QDialog(nullptr) {
    setWindowTitle(QStringLiteral("فرم تعریف درس"));
    setMinimumWidth(700);
    setLayoutDirection(Qt::RightToLeft);
    // Without a school there is no stage and no major list to work with, so the dialog stays empty
    // and its widget pointers stay null. submit_form() must not be called in that state.
    if (!school) return;

    // Read before the move two lines below. From there on the members are used through this->,
    // since the parameters of the same names have been moved from.
    stage_id = school->stage_id;
    this->subject = std::move(subject);
    this->school = std::move(school);
    subject_vm = get_subject_viewmodel();
    major_vm = get_major_viewmodel();
    grade_vm = get_grade_viewmodel();

    // Both fonts must be ready before init_ui(), which passes them to the labels and the name
    // field.
    label_font_ = QFont(QStringLiteral("Tahoma"), 10, QFont::Bold);
    input_font_ = QFont(QStringLiteral("Tahoma"), 10);

    // The order matters: load_majors() needs the combo box made by init_ui(), and
    // load_subject_data() searches the majors and the grade checkboxes that are in place by then.
    init_ui();
    load_majors();
    if (this->subject) load_subject_data();
}

QLabel* SubjectForm::_label(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setFont(font);
    return label;
}

void SubjectForm::init_ui() {
    auto* layout = new QVBoxLayout(this);

    auto* first_row = new QHBoxLayout();
    auto* name_column = new QVBoxLayout();
    name_input = new QLineEdit();
    name_input->setFont(input_font_);
    name_input->setPlaceholderText(QStringLiteral("مثلاً ریاضی 1"));
    name_input->setStyleSheet(QStringLiteral("QLineEdit { padding: 5px; font-size: 10pt; }"));
    name_column->addWidget(_label(QStringLiteral("عنوان درس:"), label_font_));
    name_column->addWidget(name_input);
    auto* major_column = new QVBoxLayout();
    major_combo = new QComboBox();
    major_combo->setStyleSheet(QStringLiteral("QComboBox { padding: 5px; font-size: 10pt; }"));
    major_column->addWidget(_label(QStringLiteral("رشته:"), label_font_));
    major_column->addWidget(major_combo);
    // Equal stretch factors give the name and the major the same share of the row.
    first_row->addLayout(name_column, 3);
    first_row->addLayout(major_column, 3);
    layout->addLayout(first_row);

    auto* second_row = new QHBoxLayout();
    auto* hours_column = new QVBoxLayout();
    hours_input = new QSpinBox();
    // The spin box itself keeps the hours between 1 and 10, which is why submit_form() reads them
    // without a check of its own.
    hours_input->setRange(1, 10);
    hours_input->setValue(2);
    hours_column->addWidget(_label(QStringLiteral("تعداد ساعات:"), label_font_));
    hours_column->addWidget(hours_input);
    auto* specialized_column = new QVBoxLayout();
    specialized_checkbox = new QCheckBox(QStringLiteral("بله"));
    specialized_checkbox->setStyleSheet(QString::fromLatin1(checkbox_style));
    specialized_column->addWidget(_label(QStringLiteral("درس تخصصی:"), label_font_));
    specialized_column->addWidget(specialized_checkbox);
    auto* difficulty_column = new QVBoxLayout();
    difficulty_combo = new QComboBox();
    difficulty_combo->setStyleSheet(QStringLiteral("QComboBox { padding: 5px; font-size: 10pt; }"));
    for (int level = 1; level <= 5; ++level) difficulty_combo->addItem(QString::number(level));
    // Index 1 is level 2, as the levels start at 1. load_subject_data() falls back to the same
    // level when none is stored.
    difficulty_combo->setCurrentIndex(1);
    difficulty_column->addWidget(_label(QStringLiteral("سطح سختی (1 آسان - 5 سخت):"), label_font_));
    difficulty_column->addWidget(difficulty_combo);
    second_row->addLayout(hours_column);
    second_row->addLayout(specialized_column);
    second_row->addLayout(difficulty_column);
    layout->addLayout(second_row);

    layout->addWidget(_label(QStringLiteral("برای چه پایه\u200cهایی است؟"), label_font_));
    auto* grades_grid = new QGridLayout();
    int i = 0;
    for (const auto& grade : grade_vm->get_school_all_grades()) {
        auto* box = new QCheckBox(QString::fromStdString(grade.name.value_or("")));
        box->setStyleSheet(QString::fromLatin1(checkbox_style));
        // The property name is read again in load_subject_data() and submit_form(); all three
        // places must agree, because a missing property would read as 0.
        box->setProperty("grade_id", grade.id.value_or(0));
        // Fills rows of three: the fifth grade has i = 4 and lands in row 1, column 1.
        grades_grid->addWidget(box, i / 3, i % 3);
        grade_checkboxes.push_back(box);
        ++i;
    }
    layout->addLayout(grades_grid);

    layout->addWidget(_label(
        QStringLiteral("در صورت نبود معلم تخصصی معلمان مرتبط با چه رشته\u200cای تدریس کنند؟"), label_font_));
    auto* study_row = new QHBoxLayout();
    cb_human = new QCheckBox(QStringLiteral("علوم انسانی"));
    cb_math = new QCheckBox(QStringLiteral("علوم ریاضی"));
    cb_experimental = new QCheckBox(QStringLiteral("علوم تجربی"));
    // Numbers the boxes by their place in the list below: human 1, math 2, experimental 3. These
    // numbers are what gets saved, and load_subject_data() tests for the same ones, so reordering
    // the list would change the meaning of subjects already stored.
    int value = 1;
    for (QCheckBox* box : {cb_human, cb_math, cb_experimental}) {
        box->setStyleSheet(QString::fromLatin1(checkbox_style));
        box->setProperty("value", value++);
        study_row->addWidget(box);
    }
    layout->addLayout(study_row);

    auto* submit = new QPushButton(QStringLiteral("ثبت نهایی"));
    submit->setObjectName(QStringLiteral("submit_button"));
    submit->setStyleSheet(button_style(ButtonStyleOptions{.background_color = QStringLiteral("#28a745")}));
    submit->setFixedWidth(120);
    submit->setCursor(Qt::PointingHandCursor);
    connect(submit, &QPushButton::clicked, this, &SubjectForm::submit_form);
    layout->addWidget(submit, 0, Qt::AlignRight);
}

void SubjectForm::load_majors() {
    major_combo->clear();
    // The id goes in as item data, so two majors with the same name stay distinct. The first item
    // added becomes the current one, which preselects it for a new subject.
    for (const auto& major : major_vm->get_school_majors(*school))
        major_combo->addItem(QString::fromStdString(major.name.value_or("")), major.id.value_or(0));
}

void SubjectForm::load_subject_data() {
    const Subject& s = *subject;
    name_input->setText(QString::fromStdString(s.name.value_or("")));

    // A stored major outside the school's list is offered as an item of its
    // own, so that a save keeps it instead of moving the subject.
    if (s.major_id && *s.major_id != 0) {
        int index = major_combo->findData(*s.major_id);
        if (index < 0) {
            major_combo->addItem(QString::fromStdString(major_vm->get_major_name_by_id(*s.major_id)),
                                 *s.major_id);
            // addItem() appends, so the new entry is the last one.
            index = major_combo->count() - 1;
        }
        major_combo->setCurrentIndex(index);
    }

    // Missing hours and a stored 0 both show as 2, the value a new subject starts with.
    hours_input->setValue(s.hours && *s.hours != 0 ? *s.hours : 2);
    specialized_checkbox->setChecked(s.is_specialized);

    // A stored level outside 1 to 5 is added to the list as it is, so that
    // a save writes it back unchanged.
    const int level = s.difficulty_level && *s.difficulty_level != 0 ? *s.difficulty_level : 2;
    // Levels are matched by their text, as the items carry no data. A stored 7 is not found,
    // becomes the sixth item at index 5 and is read back as 7 on saving.
    int level_index = difficulty_combo->findText(QString::number(level));
    if (level_index < 0) {
        difficulty_combo->addItem(QString::number(level));
        level_index = difficulty_combo->count() - 1;
    }
    difficulty_combo->setCurrentIndex(level_index);

    if (s.study_major_priorities && !s.study_major_priorities->empty()) {
        // A stored "1,3" ticks human and experimental and leaves math clear. A missing or empty
        // text skips this block, and the boxes stay unticked as they were created.
        const auto values = ids_in(s.study_major_priorities);
        cb_human->setChecked(values.count(1) > 0);
        cb_math->setChecked(values.count(2) > 0);
        cb_experimental->setChecked(values.count(3) > 0);
    }
    if (s.applicable_grades && !s.applicable_grades->empty()) {
        const auto grades = ids_in(s.applicable_grades);
        for (QCheckBox* box : grade_checkboxes)
            box->setChecked(grades.count(box->property("grade_id").toInt()) > 0);
    }
}

// Reads all widgets first, then checks name, major and grades in that order; the first one missing
// gives a warning and leaves the dialog open. The study fields are optional.
void SubjectForm::submit_form() {
    const QString name = name_input->text().trimmed();
    // An empty major list gives an invalid variant, which the check below turns into a warning
    // instead of saving an id of 0.
    const QVariant major_data = major_combo->count() > 0 ? major_combo->currentData() : QVariant();
    const int hours = hours_input->value();
    const bool specialized = specialized_checkbox->isChecked();
    bool level_ok = false;
    const int level = difficulty_combo->currentText().toInt(&level_ok);
    std::vector<int> study_values;
    for (QCheckBox* box : {cb_human, cb_math, cb_experimental})
        if (box->isChecked()) study_values.push_back(box->property("value").toInt());
    std::vector<int> grade_values;
    for (QCheckBox* box : grade_checkboxes)
        if (box->isChecked()) grade_values.push_back(box->property("grade_id").toInt());

    if (name.isEmpty()) {
        message_box::warning(this, QStringLiteral("خطا"), QStringLiteral("نام درس را وارد کنید."));
        return;
    }
    if (!major_data.isValid()) {
        message_box::warning(this, QStringLiteral("خطا"), QStringLiteral("رشته را انتخاب کنید."));
        return;
    }
    if (grade_values.empty()) {
        message_box::warning(this, QStringLiteral("خطا"), QStringLiteral("حداقل یک پایه را انتخاب کنید."));
        return;
    }

    const std::optional<int> major_id = major_data.toInt();
    // A level text that is not a number is passed on as no level rather than as the 0 that toInt()
    // returns on failure.
    const std::optional<int> difficulty = level_ok ? std::optional<int>(level) : std::nullopt;
    const std::string study = joined(study_values).toStdString();
    const std::string grades = joined(grade_values).toStdString();
    try {
        // A subject that carries no id is treated as new. In both cases the stage comes from the
        // school given to the constructor, not from the subject.
        if (subject && subject->id) {
            subject_vm->update_subject(*subject->id, stage_id, major_id, name.toStdString(), hours,
                                       specialized, difficulty, study, grades);
            message_box::information(this, QStringLiteral("ویرایش شد"),
                                     QStringLiteral("اطلاعات درس با موفقیت ویرایش شد."));
        } else {
            subject_vm->add_subject(stage_id, major_id, name.toStdString(), hours, specialized, difficulty,
                                    study, grades);
            message_box::information(this, QStringLiteral("ثبت شد"),
                                     QStringLiteral("درس جدید با موفقیت افزوده شد."));
        }
    } catch (const std::exception& e) {
        // A storage error keeps the dialog open with its input.
        std::cerr << "SubjectForm: " << e.what() << std::endl;
        return;
    }
    // close() ends a dialog by rejecting it, so exec() does not return Accepted even after a save.
    // The signal is what tells the opener that something was stored.
    emit form_closed();
    close();
}

}  // namespace tavirel
