#pragma once

#include <QString>

namespace tavirel::testing {

// A title a Persian reader can read: not empty and not made of Latin
// letters alone (a code name such as a class name or a key).
inline bool reads_persian(const QString& title) {
    for (const QChar c : title)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

}  // namespace tavirel::testing
