#pragma once

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QString>

namespace tavirel::testing {

// Keys and menus as a user works a line box, sent as the keyboard and the
// window system send them.

inline void press(QLineEdit* box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(box, &event);
}

inline void type(QLineEdit* box, const QString& text) {
    for (QChar c : text) press(box, Qt::Key_unknown, Qt::NoModifier, c);
}

// The first key this platform binds to a standard action.
inline void press(QLineEdit* box, QKeySequence::StandardKey action) {
    const QKeyCombination key = QKeySequence::keyBindings(action).value(0)[0];
    press(box, key.key(), key.keyboardModifiers());
}

// The arrow that moves back (or on) in the box's reading direction.
inline void arrow(QLineEdit* box, bool back, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press(box, back != box->text().isRightToLeft() ? Qt::Key_Left : Qt::Key_Right, modifiers);
}

inline void paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    press(box, QKeySequence::Paste);
}

// Chooses an entry of the box's context menu ("&Undo", "&Copy", ...).
inline void choose(QLineEdit* box, const char* entry) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &event);
    for (QMenu* menu : box->findChildren<QMenu*>()) {
        if (!menu->isVisible()) continue;
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr(entry) && action->isEnabled())
                action->trigger();
        menu->close();
    }
}

}  // namespace tavirel::testing
