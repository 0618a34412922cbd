#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;

namespace tavirel::detail {

// The window, message label and empty button row that the alert and the
// confirm dialog share; returns the button row.
QHBoxLayout* build_message_dialog(QDialog* dialog, const QString& message);

}  // namespace tavirel::detail
