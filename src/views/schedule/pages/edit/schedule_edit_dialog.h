#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/schedule.h"

class QCheckBox;
class QComboBox;

namespace tavirel {

class ScheduleViewModel;
class SubjectViewModel;
class TeacherViewModel;

// Key and chosen value of each list: absent = nothing chosen, -1 = the free
// entry, else the subject's or teacher's id.
using PeriodAnswer = std::vector<std::pair<std::string, std::optional<int>>>;

// What one period of one class holds: a subject and a teacher, in half mode
// for each half. A position without a stored cell is given as a cell without
// an id, so that its class and day still drive the lists.
class ScheduleEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScheduleEditDialog(QWidget* parent = nullptr, std::optional<Schedule> schedule = std::nullopt,
                                bool can_use_half_assign_strategy = true);

    PeriodAnswer get_data() const;

    void populate_subjects();
    void populate_teachers();
    void set_initial_selection();
    void clear_fields();

    // exec(), or the test hook when one is set.
    int run();
    // Test seam: runs instead of exec() and returns the dialog's result.
    static std::function<int(ScheduleEditDialog&)>& exec_hook();

    static constexpr int kFree = -1;

    std::optional<Schedule> schedule;
    bool can_use_half_assign_strategy = true;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    QCheckBox* only_remaining_subjects_cb = nullptr;
    QCheckBox* only_remaining_teachers_cb = nullptr;
    QCheckBox* only_available_today_cb = nullptr;
    QComboBox* sub1_cb = nullptr;
    QComboBox* teach1_cb = nullptr;
    QComboBox* sub2_cb = nullptr;
    QComboBox* teach2_cb = nullptr;

private:
    std::vector<QComboBox*> subject_lists() const;
    std::vector<QComboBox*> teacher_lists() const;
};

}  // namespace tavirel
