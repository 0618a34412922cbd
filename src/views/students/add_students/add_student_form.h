#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/student.h"
#include "models/support/json_writer.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class StudentViewModel;

// Enters one student by hand (no student given) or corrects a stored one,
// with an optional photo that is stored under the saved code once the
// record is saved.
class AddStudentForm : public QWidget {
    Q_OBJECT
public:
    explicit AddStudentForm(std::optional<Student> student = std::nullopt,
                            std::function<void()> on_save = {});

    void submit_student();
    void check_classrooms_grade();

    void _setup_ui();
    void _fill_form();
    void _clear_form();
    void _toggle_additional_section();
    void _select_image();
    QVBoxLayout* _make_labeled_field(const QString& label_text, QWidget* widget, bool required = false);
    QLabel* _section_title(const QString& text);

    // The fourteen fields as the view-model takes them.
    json::Json form_data() const;
    // The photo file for a saved code, when the code may name one (digits
    // only).
    static std::optional<QString> photo_target(const std::optional<std::string>& code);

    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::optional<Student> student;
    std::function<void()> on_save;
    std::optional<QString> selected_image_path;

    QLineEdit* name_input;
    QLineEdit* last_name_input;
    QLineEdit* code_input;
    QLineEdit* father_name_input;
    QLineEdit* class_name_input;
    QLineEdit* father_mobile_input;
    QLineEdit* mother_mobile_input;
    QLineEdit* student_mobile_input;
    QLineEdit* birthday_input;
    QLineEdit* home_phone_input;
    QLineEdit* health_status_input;
    QLineEdit* address_input;
    QLineEdit* important_notes_input;
    QLineEdit* sort_input;

    QLabel* image_label;
    QPushButton* select_image_btn;
    QPushButton* submit_btn = nullptr;
    QFrame* card = nullptr;
    QFrame* additional_content = nullptr;
    QPushButton* toggle_btn = nullptr;
    bool is_expanded = false;

private:
    void show_preview(const QString& path);
    // Copies the chosen picture to the saved student's photo file.
    void store_photo(const std::optional<std::string>& saved_code);
};

}  // namespace tavirel
