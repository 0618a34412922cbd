#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace tavirel {

// Where a printed name may go on to a further line with no piece of it
// reading as another word: at its blanks, and after a non-joiner, between
// the parts it parts (as «نعمت‌» / «الله»). A part (what stands between
// blanks and non-joiners) stays whole: the page engine itself breaks only at
// blanks and would, squeezed, break anywhere. Only a part that `too_long`
// says no line of its column holds, such as a compound typed without its
// non-joiners, breaks inside, where its letters part anyway, leaving at
// least three letters on each side and before an «ا» rather than after it
// («…عبد» / «الوهاب…»). No chance leaves one letter of a longer word alone
// on a line. Words of other scripts get none.
using PartTest = std::function<bool(QStringView part)>;

// The text with a zero-width space at each chance: what PrintedText
// measures as the page sets it.
QString with_break_chances(const QString& text, const PartTest& too_long = {});

// The text escaped for a page with <wbr> at the chances, each word that
// keeps one set as an inline block: such a word goes on to a further line
// whole where a line holds it, and breaks only where none does. A word
// that `fits` the narrowest line its column may have keeps no chance.
QString escaped_with_break_chances(const QString& text, const PartTest& fits = {},
                                   const PartTest& too_long = {});

}  // namespace tavirel
