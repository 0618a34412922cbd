#pragma once

#include <QChar>
#include <QStringView>

namespace tavirel {

// Web and e-mail addresses and the codes typed like them: what reads as
// one, and where one parts in print.

// A character of a Latin address or code: printable ASCII, or what reads
// left to right of itself («é», «ß»), as left_to_right_letter says.
bool latin_character(QChar c);
// A letter of one, whatever its script: a letter that reads left to right
// of itself.
bool latin_letter(QChar c);

// Where a Latin address or code parts in print: after these marks
// («madreseh-shahid.example.ir/» / «gavahi/»).
bool address_mark(QChar c);

// Whether a stretch between blanks is a web or e-mail address
// («t.me/+98…», «…1362@gmail.com»): it holds «@», «://» or a dot between
// two Latin letters.
bool is_address(QStringView stretch);

}  // namespace tavirel
