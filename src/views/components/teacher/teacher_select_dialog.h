#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/teacher.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tavirel {

class TeacherViewModel;

// Picks one teacher of the school, or none (the first row), for the caller
// to use; teachers the caller marks as taken can be hidden with a check box.
// Accepted after "تایید" and after "ویرایش لیست معلمان", which also moves
// the main window to the school's organisation page 100 ms later; rejected
// after "انصراف" or closing the window.
class TeacherSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit TeacherSelectDialog(QWidget* parent = nullptr,
                                 std::optional<int> current_teacher_id = std::nullopt,
                                 std::vector<int> exclude_ids = {},
                                 const QString& filter_text = QStringLiteral("فقط نمایش معلمان قابل انتخاب"));

    // Refills the list from the teachers read at the start and selects the
    // current teacher again, or the first row.
    void populate_combo();
    static QString _button_style(const QString& color, const QString& hover_color);
    // None for the first row.
    std::optional<int> selected_teacher_id() const;
    QString selected_teacher_name() const;
    void edit_teacher_list();

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::vector<Teacher> all_teachers;
    std::vector<int> exclude_ids;
    std::optional<int> current_teacher_id;
    QCheckBox* filter_checkbox = nullptr;  // only with exclusions
    QComboBox* combo = nullptr;
    QPushButton* edit_btn = nullptr;
    QPushButton* cancel_btn = nullptr;
    QPushButton* ok_btn = nullptr;
};

// A teacher picked for a grid cell; no id when the picker's empty row was
// chosen, which empties the cell.
struct TeacherChoice {
    std::optional<int> id;
    QString name;
};
// Asks for a cell's teacher, the current one preselected; no value when the
// picker was closed without accepting. The exam grids ask through it, and
// tests put their own answers here.
using CellTeacherPicker =
    std::function<std::optional<TeacherChoice>(QWidget* parent, std::optional<int> current)>;
CellTeacherPicker& cell_teacher_picker();

}  // namespace tavirel
