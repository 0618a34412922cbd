#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>

namespace tavirel::testing {

// The box's text replaced by a paste of `text` (Ctrl+V), as text copied
// from another program comes in.
inline void paste_into(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->clear();
    box->paste();
}

// "a", a NUL, then "b".
inline QString with_nul(const QString& a, const QString& b = {}) { return a + QChar(u'\0') + b; }

}  // namespace tavirel::testing
