#pragma once

#include <QWidget>

namespace tavirel {

// The fees and payments page. Until its content exists it shows its name, and sets the header for itself.
class StudentPymentManagerTab : public QWidget {
    Q_OBJECT
public:
    explicit StudentPymentManagerTab(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
