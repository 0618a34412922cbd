#include "views/components/dialog/dialog_enter_keys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

namespace tavirel {

namespace {

constexpr char discarding_property[] = "tavirel_discards_input";

// The button QDialog::keyPressEvent presses on Enter: the first visible
// default one among its descendants.
QPushButton* default_button(const QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible()) return button;
    return nullptr;
}

// isSignalConnected is protected; taken through a subclass it may be asked
// of any object.
struct SignalPeek : QObject {
    static bool connected(const QObject& object, const QMetaMethod& signal) {
        return (object.*(&SignalPeek::isSignalConnected))(signal);
    }
};

// A line edit whose returnPressed is listened to has acted on the Enter
// already: QLineEdit emits it and then lets the key go on up.
bool acted_on_enter(const QWidget* focus) {
    const auto* edit = qobject_cast<const QLineEdit*>(focus);
    return edit && SignalPeek::connected(*edit, QMetaMethod::fromSignal(&QLineEdit::returnPressed));
}

}  // namespace

void DialogEnterKeys::mark_discarding(QPushButton* button) { button->setProperty(discarding_property, true); }

bool DialogEnterKeys::is_discarding(const QPushButton* button) {
    return button->property(discarding_property).toBool();
}

bool DialogEnterKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Seen here once the key has come up to the dialog itself: the widget
    // that had the focus left it.
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog) return false;
    if (!acted_on_enter(dialog->focusWidget())) {
        QPushButton* button = default_button(*dialog);
        if (!button || !is_discarding(button)) return false;
    }
    key->accept();
    return true;
}

}  // namespace tavirel
