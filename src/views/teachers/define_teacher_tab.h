#pragma once

#include <QWidget>

namespace tavirel {

// The teachers tab of the organization window. Until its content exists it shows its name.
class DefineTeacherTab : public QWidget {
    Q_OBJECT
public:
    explicit DefineTeacherTab(QWidget* parent = nullptr);
};

}  // namespace tavirel
