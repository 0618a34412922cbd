#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "models/school.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace tavirel {

class TeacherViewModel;
class SubjectViewModel;
class ScheduleViewModel;
class ClassroomViewModel;
class SchoolViewModel;

// The frame the printable timetables share: a title, a search row, a list on
// the right and a stack of placeholder, loading and content pages beside it.
// It reads the school once; without a school record the periods count as 0.
class SchedulePrintWindow : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString title_style;
        QString search_placeholder;
        QString list_label;  // empty for none
        QString placeholder;
        QString placeholder_style;
        QString loading;
        QString loading_style;
        int list_width = 260;
        int container_spacing = 12;
    };

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    bool can_use_half_assign_strategy = false;
    int total_slots = 0;

    QLineEdit* search_input = nullptr;
    QPushButton* reset_btn = nullptr;
    QListWidget* item_list = nullptr;
    QStackedLayout* stack = nullptr;
    QLabel* placeholder_label = nullptr;
    QLabel* loading_label = nullptr;

    QString get_subject_name(std::optional<int> subject_id);
    void _filter_list();
    void _reset_search();

protected:
    explicit SchedulePrintWindow(QWidget* parent);
    // Builds the frame; the content page is added to `stack` by the caller.
    void build_frame(const Texts& texts, QVBoxLayout* preview_area);
    // The school record, or an empty one (five days) when there is none.
    School school_or_empty() const;
    // Reports a failed build or print; the window keeps the page it shows.
    void report_failure(const char* what, const std::exception& e);
};

}  // namespace tavirel
