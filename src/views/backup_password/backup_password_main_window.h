#pragma once

#include <QWidget>

namespace tavirel {

// The backup and app-lock page. Until its content exists it shows its name, and sets the header for itself.
class BackupPasswordMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackupPasswordMainWindow(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
