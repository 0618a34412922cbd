#pragma once

#include <QWidget>

namespace tavirel {

// The students page. Until its content exists it shows its name, and sets the header for itself.
class StudentsMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit StudentsMainWindow(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
