#pragma once

#include <QWidget>

namespace tavirel {

class StudentsWithDisciplinaryStepsView;

// The discipline tab of the students window: a card that explains the
// section, above the list of students with recorded steps.
class DisciplineTab : public QWidget {
    Q_OBJECT
public:
    explicit DisciplineTab(QWidget* parent = nullptr);

    StudentsWithDisciplinaryStepsView* students_list_widget = nullptr;

private:
    void _setup_ui();
    void _setup_header();
};

}  // namespace tavirel
