#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <utility>

#include "models/support/json_writer.h"

class QTableWidget;

namespace tavirel {

class AttendanceViewModel;

// One student's absences over the nine school months مهر to خرداد: a row
// per month, a check box per day 1 to 31 (ticked = absent). Saving writes
// the boxes that differ from what was shown at opening, after the user
// confirmed the list of them.
class AttendanceByStudentDialog : public QDialog {
    Q_OBJECT
public:
    // `student` holds at least student_id, name and last_name.
    explicit AttendanceByStudentDialog(json::Json student, QWidget* parent = nullptr);

    json::Json student;
    std::shared_ptr<AttendanceViewModel> attendance_vm;
    // (month name, day) -> absent when the grid was filled.
    std::map<std::pair<QString, int>, bool> initial_state;
    QTableWidget* table = nullptr;

public slots:
    void save_changes();

private:
    void _setup_ui();
    void _populate_table();
    int student_id() const;
    QString full_name() const;
};

}  // namespace tavirel
