#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "views/teachers/insertion_ordered_map.h"
#include "views/teachers/teacher_encodings.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace tavirel {

class TeacherViewModel;
class StudyMajorViewModel;
class SubjectViewModel;
class ClassroomViewModel;
class GradeViewModel;
class SchoolViewModel;

// The teacher form of an elementary school: identity, study major with the
// official weekly hours, the subjects taught, presence days and the classes
// the teacher is limited to. It writes the teacher record only.
class TeacherFormElementarySchool : public QDialog {
    Q_OBJECT
public:
    // No id (or 0): a new teacher.
    explicit TeacherFormElementarySchool(std::optional<int> teacher_id = std::nullopt,
                                         QWidget* parent = nullptr);

    void move_to_center();
    void init_ui();
    QFrame* _create_section(const QString& title, QWidget* content_widget);
    QLabel* _create_label(const QString& text, const QFont& font);
    QWidget* create_identity_section(const QFont& label_font, const QFont& input_font);
    QWidget* create_major_and_hours(const QFont& label_font, const QFont& input_font);
    void load_study_majors();
    QWidget* create_days_section(const QFont& label_font);
    QWidget* create_forbidden_grades(const QFont& label_font);
    QScrollArea* create_subject_section(const QFont& label_font);
    QWidget* create_limited_classrooms_section(const QFont& label_font);
    void load_teacher_data();

    static constexpr const char* placeholder = teacher_encoding::choose_placeholder;
    static constexpr const char* elementary_subject_title =
        "دروسی که معلم باید تدریس کند را انتخاب کنید. در مورد معلمان تربیتبدنی، فقط درس ورزش را انتخاب "
        "نمایید. ";

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<StudyMajorViewModel> major_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    bool is_elementary_school = false;
    std::optional<int> teacher_id;

    QComboBox* gender_dropdown = nullptr;
    QLineEdit* first_name_input = nullptr;
    QLineEdit* last_name_input = nullptr;
    QLineEdit* mobile_input = nullptr;
    QComboBox* major_dropdown = nullptr;
    InsertionOrderedMap<QString, int> major_id_map;
    QSpinBox* hours_input = nullptr;
    std::vector<QCheckBox*> day_checkboxes;
    std::vector<QCheckBox*> forbidden_grade_checkboxes;
    std::vector<QCheckBox*> subject_checkboxes;
    InsertionOrderedMap<std::string, std::vector<int>> subject_name_to_ids;
    std::vector<QCheckBox*> limited_classroom_checkboxes;

public slots:
    void submit_form();

signals:
    void form_closed();
};

}  // namespace tavirel
