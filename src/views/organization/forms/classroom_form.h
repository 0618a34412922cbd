#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class ClassroomViewModel;
class GradeViewModel;
class MajorViewModel;
class SchoolViewModel;

// The window that adds one timetable class (no id) or edits one: its name,
// grade and major. Shown without modality by its opener; a successful save
// emits form_closed() and closes the window.
class ClassroomForm : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* placeholder_text = "-- انتخاب کنید --";

    explicit ClassroomForm(std::optional<int> classroom_id = std::nullopt);

    std::optional<int> classroom_id;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<MajorViewModel> major_vm;

    QLineEdit* name_input;
    QComboBox* grade_dropdown;
    QComboBox* major_dropdown;
    QPushButton* submit_btn;
    QFrame* card = nullptr;
    // Text shown in a list to its id, in the order the items were added; a
    // repeated text keeps the id of the item added last.
    std::vector<std::pair<QString, int>> grade_id_map;
    std::vector<std::pair<QString, int>> major_id_map;

signals:
    void form_closed();

public slots:
    void submit_form();

private:
    bool is_edit() const;
    void _setup_ui();
    void _load_data();
    void _load_classroom_data();
    QVBoxLayout* _make_field(const QString& label_text, QWidget* widget, bool wrap = true);
};

}  // namespace tavirel
