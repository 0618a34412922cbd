#pragma once

#include <QString>
#include <QWidget>

namespace tavirel {

// The body of a page whose own content is not in this version yet: its
// name in a card, with a short line that the part is on its way.
class PendingPage : public QWidget {
    Q_OBJECT
public:
    PendingPage(const QString& icon, const QString& title, const QString& line, QWidget* parent = nullptr);
};

}  // namespace tavirel
