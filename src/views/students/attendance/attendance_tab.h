#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tavirel {

class StudentsWithAbsent;

// The attendance page of the students window: a short explanation card
// above the absence list, through which everything on the page is done.
class AttendanceTab : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceTab(QWidget* parent = nullptr);

    QVBoxLayout* layout_;
    StudentsWithAbsent* students_list_widget = nullptr;

private:
    void _setup_ui();
    void _setup_header();
};

}  // namespace tavirel
