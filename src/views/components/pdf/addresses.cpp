/*
 * Tells Latin addresses and codes from other text, character by character or for a whole stretch.
 */
#include "views/components/pdf/addresses.h"

#include "views/components/pdf/reading_order.h"

namespace tavirel {

bool latin_character(QChar c) {
    return (c.unicode() > 0x20 && c.unicode() < 0x7F) || left_to_right_letter(c);
}

bool latin_letter(QChar c) { return c.isLetter() && left_to_right_letter(c); }

bool address_mark(QChar c) { return QStringView(u"/.@-_?&=").contains(c); }

bool is_address(QStringView stretch) {
    if (stretch.contains(u'@') || stretch.contains(u"://")) return true;
    // Only inner dots are tried, so both neighbours exist: «t.me» passes, «3.5» does not, as
    // digits are no letters.
    for (qsizetype i = 1; i + 1 < stretch.size(); ++i)
        if (stretch[i] == u'.' && latin_letter(stretch[i - 1]) && latin_letter(stretch[i + 1])) return true;
    return false;
}

}  // namespace tavirel
