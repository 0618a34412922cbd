#pragma once

#include <QString>

class QLineEdit;

namespace tavirel {

// A phone box reads left to right, its numbers' groups in the typed order.
// Numbers typed in Arabic-Indic digits («+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧») are what a
// line sets otherwise in any direction: between blanks the bidirectional
// algorithm runs Arabic numbers from the right. Such a field is shown after
// a left-to-right mark, with one after each of its numbers and one before a
// number that follows right-to-left letters; the marks are no one's
// typing: the box gives its text without them (also to the clipboard), its
// cursor never stands before one, so each key does what it shows, and its
// undo and redo work as a plain box's do. A phone number holds no such
// mark, whatever its digits: one that a paste, a drop, a key, an input
// method or the program's own text brings in is dropped.
void keep_left_to_right(QLineEdit* box);

// The text of the box as typed: without the marks it is shown with.
QString typed_text(const QLineEdit* box);

// A field as such a box shows it, and the field of a shown text (without
// any mark).
QString shown_phone(const QString& typed);
QString typed_phone(const QString& shown);

}  // namespace tavirel
