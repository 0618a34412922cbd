#pragma once

#include <QWidget>

namespace tavirel {

// The school SMS page. Until its content exists it shows its name, and sets the header for itself.
class SmsMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit SmsMainWindow(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
