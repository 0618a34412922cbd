#pragma once

#include <QObject>

namespace tavirel {

// Return and Enter that no widget of one of the program's dialogs took (a
// line edit, a spin box, a date field, a combo box) press none of its
// buttons. Qt presses the dialog's default button, which, when no button
// asks to be the default, is the first one of the button row; in most of
// our dialogs that is the cancel button, so a note typed and then Enter
// pressed in the date field was thrown away. A button is pressed by a
// click, by Space, or by Enter while it has the focus; a field that acts on
// Enter does so through its own signal (returnPressed). Qt's own dialogs
// (files, messages, printing) keep their keys.
class DialogEnterKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavirel
