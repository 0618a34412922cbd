#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "models/teacher.h"

class QDialog;
class QPushButton;
class QTableWidget;

namespace tavirel::elementary {

// The teacher pane of the elementary arrangement: official hours (editable,
// stored on the save button) against the days the unsaved table gives.
class TeacherAnalysisWidget : public QWidget {
    Q_OBJECT
public:
    explicit TeacherAnalysisWidget(QWidget* parent = nullptr, int hours_per_day = 6);

    void init_table();
    void update_days_allocation(const std::map<int, int>& allocation_counter);
    // The day counts always come from column 2; the argument is not read.
    void update_remaining_hours(const std::optional<std::map<int, int>>& allocation_counter = std::nullopt);
    void on_hours_changed(const Teacher& teacher, int row, int hours);
    int official_hours_at(int row) const;

    std::vector<Teacher> teachers;
    int hours_per_day;
    // Unsaved official hours, in the order first changed.
    std::vector<std::pair<int, int>> changed_hours;
    QTableWidget* table = nullptr;
    QPushButton* btn_save = nullptr;
    QPointer<QDialog> form_page;

public slots:
    void on_cell_hovered(int row, int column);
    void refresh_teachers();
    void edit_teacher(int teacher_id);
    void save_changes();

signals:
    void teacher_hovered(int teacher_id);
    void teacher_updated(int teacher_id);
    void data_changed();
};

}  // namespace tavirel::elementary
