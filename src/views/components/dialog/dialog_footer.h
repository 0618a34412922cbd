#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

// The foot of an option dialog: its confirming button (object name
// "ok-button", which the dialogs' style sheets colour) and, when
// `with_cancel`, "❌ انصراف" rejecting the dialog, gathered at the end of
// the line. The caller connects the returned confirming button.
QPushButton* add_dialog_footer(QVBoxLayout* layout, QDialog* dialog, const QString& ok_text,
                               bool with_cancel = true);

}  // namespace tavirel
