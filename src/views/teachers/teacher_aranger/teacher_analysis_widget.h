#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/teacher.h"

class QTableWidget;
class QTableWidgetItem;
class QDialog;

namespace tavirel {

class ClassroomViewModel;
class TeacherViewModel;

// The teacher pane of the arrangement dialog: every teacher's official
// hours against the days the unsaved table gives him, with edit and delete
// buttons per row.
class TeacherAnalysisWidget : public QWidget {
    Q_OBJECT
public:
    explicit TeacherAnalysisWidget(QWidget* parent = nullptr, int hours_per_day = 6);

    // Remaining hours: text and background of column 3.
    struct Remaining {
        QString text;
        QString background;
    };
    static Remaining remaining_text(int remaining, int hours_per_day);
    static int _safe_int_from_item(const QTableWidgetItem* item, int default_value = 0);

    void update_days_allocation(const std::map<int, int>& allocation_counter);
    void update_remaining_hours(const std::optional<std::map<int, int>>& allocation_counter = std::nullopt);
    void init_table();

    std::vector<Teacher> teachers;
    int hours_per_day;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<TeacherViewModel> teacher_view_model;
    QTableWidget* table = nullptr;
    QPointer<QDialog> form_page;

public slots:
    void refresh_teachers();
    void edit_teacher(int teacher_id);
    void delete_teacher(int teacher_id);
    void show_teacher_form();
    void on_cell_hovered(int row, int column);

signals:
    void teacher_hovered(int teacher_id);
    void teacher_updated(int teacher_id);
    void data_changed();
};

}  // namespace tavirel
