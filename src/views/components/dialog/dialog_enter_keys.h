#pragma once

#include <QObject>

class QPushButton;

namespace tavirel {

// Return and Enter that come up to a dialog from one of its fields (a line
// edit, a spin box, a date field, a combo box) press the dialog's default
// button, as QDialog does, unless that button is marked with
// `mark_discarding`; then they press nothing. When no button asks to be the
// default, Qt takes the first one of the focus chain, which in several of
// our dialogs is the cancel button: a note typed, then Enter in the date
// field, would close the dialog and store nothing. A line edit that acts
// on Enter itself (its returnPressed is connected) presses nothing more:
// else a search field would run its search, and then the dialog's search
// button run it again. A focused button still answers Enter itself, and Escape is
// QDialog's.
class DialogEnterKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Set where a dialog is built on each button that throws away what was
    // typed or chosen, or closes the dialog without its action (cancel,
    // close, back, clear, remove).
    static void mark_discarding(QPushButton* button);
    static bool is_discarding(const QPushButton* button);
};

}  // namespace tavirel
