#pragma once

#include <QWidget>

namespace tavirel {

// The exams page. Until its content exists it shows its name, and sets the header for itself.
class ExamsMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExamsMainWindow(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
