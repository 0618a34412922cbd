#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace tavirel {

// What the register is printed with.
struct TeacherAttendanceSettings {
    int column_min_height = 30;  // millimetres of each teacher's row
    bool show_mobile = true;
    bool operator==(const TeacherAttendanceSettings&) const = default;
};

// Asks, before the teachers' attendance register is printed, for the least
// height of its rows and whether mobile numbers are printed.
class ExportTeacherAttendanceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportTeacherAttendanceDialog(QWidget* parent = nullptr);

    TeacherAttendanceSettings get_settings() const;

    QSpinBox* column_height_spin;
    QCheckBox* show_mobile_checkbox;

public slots:
    void accepted_clicked();
};

}  // namespace tavirel
