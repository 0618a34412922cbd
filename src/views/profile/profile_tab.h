#pragma once

#include <QWidget>

namespace tavirel {

// The web-account page. Until its content exists it shows its name, and sets the header for itself.
class ProfileTab : public QWidget {
    Q_OBJECT
public:
    explicit ProfileTab(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
