#pragma once

#include <QFont>
#include <QMetaObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/support/insertion_ordered_map.h"
#include "views/teachers/teacher_form_base.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;

namespace tavirel {

class MajorViewModel;
class StudyMajorViewModel;
class SubjectViewModel;
class TeacherSubjectsViewModel;
class SubjectHoursWidget;

// The teacher form of a school that is not elementary: identity, weekly
// hours per subject group of each major, presence days and forbidden grades.
// It writes the teacher and one subject-group row per group with hours.
class TeacherForm : public TeacherFormBase {
    Q_OBJECT
public:
    // No id (or 0): a new teacher.
    explicit TeacherForm(std::optional<int> teacher_id = std::nullopt, QWidget* parent = nullptr);

    void init_ui();
    QFrame* _create_section(const QString& title, QWidget* content_widget, QWidget* extra_widget = nullptr);
    QLabel* _create_label(const QString& text, const QFont& font);
    QWidget* create_identity_section(const QFont& label_font, const QFont& input_font);
    void load_study_majors();

    // The subject groups: the section widget and the total-hours label.
    std::pair<QWidget*, QLabel*> create_subject_section(const QFont& label_font, const QFont& input_font);
    void load_majors_for_subjects();

    void load_teacher_data();

    // Texts that two places compare.
    static constexpr const char* total_hours_prefix =
        "مجموع ساعات تخصیص داده شده در تمام رشته\u200cها و پایه\u200cها: ";

    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<StudyMajorViewModel> studey_major_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<TeacherSubjectsViewModel> teacher_subjects_vm;
    QFont input_font;

    QComboBox* major_combo = nullptr;
    InsertionOrderedMap<int, QString> major_map;
    QWidget* subject_container = nullptr;
    QGridLayout* subject_layout = nullptr;
    InsertionOrderedMap<int, InsertionOrderedMap<QString, SubjectHoursWidget*>> subject_hours_widgets;
    InsertionOrderedMap<int, InsertionOrderedMap<QString, std::vector<int>>> subject_display_to_ids;
    QLabel* total_hours_label = nullptr;

public slots:
    void open_restriction_form();
    void on_restriction_form_closed();
    void update_subject_list();
    void update_total_hours();
    void submit_form();

private:
    void connect_major_combo();
    void disconnect_major_combo();
    QMetaObject::Connection major_combo_connection_;
};

}  // namespace tavirel
