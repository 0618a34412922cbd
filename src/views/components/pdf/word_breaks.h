#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace tavirel {

// Where a printed word may go on to a further line without changing a
// letter's form: between two letters of the Arabic script that do not join
// anyway (after ا د ر ز ژ و and the like, or a non-joiner between them).
// The page engine itself breaks only at blanks and would, squeezed, break
// anywhere; these are the chances it gets instead. A chance that would leave
// a piece of one letter is dropped, that piece going with the shorter of its
// neighbours, so no lone letter of a longer word stands on a line. Other
// scripts' words get none.

// The text with a zero-width space at each chance: what PrintedText
// measures as the page sets it.
QString with_break_chances(const QString& text);

// The text escaped for a page with <wbr> at the chances, each word that
// keeps one set as an inline block: such a word goes on to a further line
// whole where a line holds it, and breaks only where none does. `fits`
// tells whether a stretch fits the narrowest line its column may have: a
// word that does keeps no chance; of one that does not, the chances after
// a non-joiner stay, and those inside a part between them only where the
// part does not fit. Without `fits` every chance stays.
QString escaped_with_break_chances(const QString& text, const std::function<bool(QStringView)>& fits = {});

}  // namespace tavirel
