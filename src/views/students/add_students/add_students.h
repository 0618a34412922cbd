#pragma once

#include <QWidget>

namespace tavirel {

// Where students are added: the group import in the first tab, one student
// by hand in the second.
class AddStudents : public QWidget {
    Q_OBJECT
public:
    AddStudents();
};

}  // namespace tavirel
