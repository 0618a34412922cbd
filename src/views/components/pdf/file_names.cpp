/*
 * Cleans a name in a fixed order: characters first, then runs of dots, the ends, reserved names
 * and the empty result.
 */
#include "views/components/pdf/file_names.h"

#include <QRegularExpression>

namespace tavirel {

QString clean_file_name(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0)) continue;
        if (QStringLiteral("/\\<>:\"|?*").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    out.replace(dots, QStringLiteral("."));
    while (!out.isEmpty() && (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))) out.chop(1);
    while (!out.isEmpty() && out.startsWith(QLatin1Char(' '))) out.remove(0, 1);
    // Matched with or without an extension and in either case: "con.txt" becomes "_con.txt",
    // "console" stays. The ends are trimmed before this, so "CON." is caught as "CON".
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(out).hasMatch()) out.prepend(QLatin1Char('_'));
    if (out.isEmpty() || out == QLatin1String(".")) out = QStringLiteral("_");
    return out;
}

}  // namespace tavirel
