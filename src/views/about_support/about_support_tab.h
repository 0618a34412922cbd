#pragma once

#include <QWidget>

namespace tavirel {

// The about and support page. Until its content exists it shows its name, and sets the header for itself.
class AboutSupportTab : public QWidget {
    Q_OBJECT
public:
    explicit AboutSupportTab(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
