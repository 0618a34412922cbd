#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "models/school.h"
#include "models/student.h"

class QLabel;
class QLayout;
class QPushButton;

namespace tavirel {

class DisciplineStepViewModel;
class DisciplineStepsPdfExporter;
class HoverableImageLabel;

// The modal window that follows one student through the eight-step
// discipline ladder: a card per step, open or recorded, with the actions to
// record a step with a note and a date, cancel it, read its note and print
// the recorded steps. After every change it is built again from the
// database, never updated in place.
class DisciplineStepView : public QDialog {
    Q_OBJECT
public:
    explicit DisciplineStepView(std::optional<Student> student = std::nullopt);
    ~DisciplineStepView() override;

    void set_selected_student(const Student& student);
    void build_ui();
    void setup_student_label();
    void select_student();
    void build_steps_area();

    void confirm_and_save(const QString& title, const QString& description, int step);
    void show_note_for_step(const QString& title);
    void cancel_step(const QString& title);
    void refresh();
    void print_steps();

    std::optional<Student> selected_student;
    std::shared_ptr<DisciplineStepViewModel> discipline_line_vm;
    std::optional<School> school;
    QPointer<DisciplineStepsPdfExporter> exporter;

    QLabel* student_label = nullptr;
    HoverableImageLabel* image_label = nullptr;
    QPushButton* select_student_btn = nullptr;
    QPushButton* print_btn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a card's or a button's action; a database error is shown, not thrown.
    void guarded(const std::function<void()>& action);
    void warn_no_student();
};

}  // namespace tavirel
