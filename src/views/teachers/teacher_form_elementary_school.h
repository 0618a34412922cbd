#pragma once

#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/support/insertion_ordered_map.h"
#include "views/teachers/teacher_form_base.h"

class QCheckBox;
class QFrame;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace tavirel {

class StudyMajorViewModel;
class SubjectViewModel;

// The teacher form of an elementary school: identity, study major with the
// official weekly hours, the subjects taught, presence days and the classes
// the teacher is limited to. It writes the teacher record only.
class TeacherFormElementarySchool : public TeacherFormBase {
    Q_OBJECT
public:
    // No id (or 0): a new teacher.
    explicit TeacherFormElementarySchool(std::optional<int> teacher_id = std::nullopt,
                                         QWidget* parent = nullptr);

    void init_ui();
    QFrame* _create_section(const QString& title, QWidget* content_widget);
    QLabel* _create_label(const QString& text, const QFont& font);
    QWidget* create_identity_section(const QFont& label_font, const QFont& input_font);
    QWidget* create_major_and_hours(const QFont& label_font, const QFont& input_font);
    void load_study_majors();
    QScrollArea* create_subject_section(const QFont& label_font);
    QWidget* create_limited_classrooms_section(const QFont& label_font);
    void load_teacher_data();

    static constexpr const char* elementary_subject_title =
        "دروسی که معلم باید تدریس کند را انتخاب کنید. در مورد معلمان تربیتبدنی، فقط درس ورزش را انتخاب "
        "نمایید. ";

    std::shared_ptr<StudyMajorViewModel> major_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    bool is_elementary_school = false;

    QSpinBox* hours_input = nullptr;
    std::vector<QCheckBox*> subject_checkboxes;
    InsertionOrderedMap<std::string, std::vector<int>> subject_name_to_ids;
    std::vector<QCheckBox*> limited_classroom_checkboxes;

public slots:
    void submit_form();
};

}  // namespace tavirel
