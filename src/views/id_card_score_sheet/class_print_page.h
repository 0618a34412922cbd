#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "models/classroom.h"
#include "views/components/message_card.h"

class QLabel;
class QShowEvent;
class QTableWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class SchoolViewModel;

// A tab that prints one document per class: the classes the students carry,
// brought in step at every show, one row and one button each, and below
// them the editor of the classes' grades and majors. A print runs only
// when every class has its grade and major.
class ClassPrintPage : public QWidget, public MessageHost {
    Q_OBJECT
public:
    struct Captions {
        QString info;           // the blue information strip
        QString column;         // the header of the button column
        QString row_button;     // each row's button
        QString editor_button;  // the bottom button
    };

    void _refresh();
    void _load_data();
    void _refresh_table();
    void _add_class_to_table(const Classroom& cls);
    void show_group_assign_dialog();

    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    QVBoxLayout* layout = nullptr;
    QLabel* empty_label = nullptr;
    QTableWidget* table = nullptr;
    std::vector<Classroom> all_classes;

protected:
    ClassPrintPage(Captions captions, QWidget* parent);

    // Lays the page out; the derived page calls it once its fields are set.
    void _setup_ui_skeleton(int margin, int spacing);
    virtual void _setup_header() = 0;
    // The print of one class, once its readiness was checked.
    virtual void print_class(const Classroom& classroom) = 0;
    // The row's button: the readiness check, then the print; an error ends
    // in an error card.
    void print_checked(const Classroom& classroom);
    void show_error(const std::exception& e);

    QLabel* _build_info_label() const;
    QLabel* _build_title(const QString& text) const;
    QLabel* _build_empty_label() const;
    QTableWidget* _build_table() const;
    QHBoxLayout* _build_action_buttons();

    void showEvent(QShowEvent* event) override;

    const Captions captions;
};

}  // namespace tavirel
