#pragma once

#include <QWidget>

namespace tavirel {

// The weekly timetable page. Until its content exists it shows its name, and sets the header for itself.
class GenerateSchedulePage : public QWidget {
    Q_OBJECT
public:
    explicit GenerateSchedulePage(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
