#include "views/components/dialog/dialog_enter_keys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <cstring>

namespace tavirel {

namespace {

// A plain QDialog or one of ours, not one of Qt's ready-made dialogs.
bool is_own_dialog(const QDialog* dialog) {
    for (const QMetaObject* m = dialog->metaObject(); m; m = m->superClass()) {
        if (m == &QDialog::staticMetaObject) return true;
        if (std::strncmp(m->className(), "tavirel::", 9) != 0) return false;
    }
    return false;
}

}  // namespace

bool DialogEnterKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Seen here only once the key has come up to the dialog itself: the
    // widget that had the focus left it, and QDialog would press its
    // default button.
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !is_own_dialog(dialog)) return false;
    key->accept();
    return true;
}

}  // namespace tavirel
