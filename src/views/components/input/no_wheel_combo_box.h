#pragma once

#include <QComboBox>

namespace tavirel {

// A combo box that the mouse wheel never changes; the wheel scrolls the
// surrounding table or page instead.
class NoWheelComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace tavirel
