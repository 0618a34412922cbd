#pragma once

#include <QWidget>

namespace tavirel {

// The score-book, file-cover and ID-card page. Until its content exists it shows its name, and sets the header for itself.
class IDCardScoreSheetMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit IDCardScoreSheetMainWindow(QWidget* parent = nullptr);

    void set_header();
};

}  // namespace tavirel
