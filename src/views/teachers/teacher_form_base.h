#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "models/study_major.h"
#include "models/support/insertion_ordered_map.h"
#include "models/teacher.h"
#include "views/teachers/teacher_encodings.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace tavirel {

class TeacherViewModel;
class ClassroomViewModel;
class GradeViewModel;
class SchoolViewModel;

// A box with a bold title above its content, as the teacher forms show their
// parts; `extra_widget` stands beside the title.
QFrame* create_teacher_form_section(const QString& title, QWidget* content_widget,
                                    QWidget* extra_widget = nullptr);

// The grey explanation at the top of a teacher form.
QLabel* create_teacher_form_intro(const QString& text, QWidget* parent);

// What both teacher forms (the regular one and the elementary one) have: the
// window, the identity fields, the study-major choice, the presence days and
// the forbidden grades, how a stored teacher's identity is shown again, and
// how missing entries and errors are reported.
class TeacherFormBase : public QDialog {
    Q_OBJECT
public:
    void move_to_center();
    QWidget* create_days_section(const QFont& label_font);
    QWidget* create_forbidden_grades(const QFont& label_font);

    static constexpr const char* placeholder = teacher_encoding::choose_placeholder;

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    std::optional<int> teacher_id;

    QComboBox* gender_dropdown = nullptr;
    QLineEdit* first_name_input = nullptr;
    QLineEdit* last_name_input = nullptr;
    QLineEdit* mobile_input = nullptr;
    QComboBox* major_dropdown = nullptr;
    InsertionOrderedMap<QString, int> major_id_map;
    std::vector<QCheckBox*> day_checkboxes;
    std::vector<QCheckBox*> forbidden_grade_checkboxes;

signals:
    void form_closed();

protected:
    // No id (or 0): a new teacher.
    TeacherFormBase(std::optional<int> teacher_id, int minimum_width, int minimum_height, QWidget* parent);

    // Gender, first name, last name and mobile, each with its label before
    // it, added to `row`; `label` makes a form's label.
    void add_identity_fields(QHBoxLayout* row, const QFont& input_font,
                             const std::function<QLabel*(const QString&)>& label);
    // The study-major choice, empty, and the study majors listed in it.
    void create_major_dropdown(QWidget* parent, const QFont& input_font);
    void fill_study_majors(const std::vector<StudyMajor>& majors);

    // Shows the stored teacher's identity, study major and days. No value
    // when the teacher was deleted meanwhile: the form then saves a new one.
    std::optional<Teacher> load_identity();

    // The entries every teacher form checks, trimmed where typed.
    struct IdentityEntries {
        QString gender;
        QString study_major;
        QString first_name;
        QString last_name;
        QString mobile;
        std::vector<int> days;
    };
    IdentityEntries read_identity() const;
    // The missing names and mobile, in the forms' order.
    static QStringList missing_identity(const IdentityEntries& entries);
    // The typed mobile as the program keeps mobiles (Latin digits, "09..."),
    // by the same rule as the school's; any other text, and the bare
    // placeholder, as it was typed.
    static std::string normalized_mobile(const QString& typed);
    static constexpr const char* kMobilePlaceholder = "09";
    // The choices left at the placeholder, in the forms' order.
    static QStringList missing_choices(const IdentityEntries& entries);
    // The stored form of the chosen study major.
    std::string study_major_id_text(const QString& study_major) const;

    // Shows the list of missing entries; false when there were none.
    bool warn_missing(const QStringList& missing);
    void report_load_error(const std::exception& e);
    void report_save_error(const std::exception& e);
};

}  // namespace tavirel
