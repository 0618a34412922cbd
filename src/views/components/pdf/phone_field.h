#pragma once

#include <QString>
#include <vector>

#include "views/components/pdf/printed_cell.h"

namespace tavirel {

// A phone field as schools type it: one number or several, each whole
// («09121234567») or in groups («0912 123 4567», «+98 912 123 4567»), with
// words between them («-», «/», «،»). Groups of digits make one number
// until it has ten digits, and a group of ten or more is a number of its
// own («88776655 09121234567» is two), unless it follows a country code
// alone («+98 9121234567»); what has no digit stands between numbers. Each
// stretch is [from, to) of the field.
struct FieldStretch {
    qsizetype from, to;
    bool number;
};
std::vector<FieldStretch> phone_numbers(const QString& field);

// The field as a cell of a page. In a right-to-left line the page would
// set a number's groups right to left and a «+» after its digits: each
// number that is more than digits is one left-to-right run kept on one
// line (PrintedCell::number), so that it reads as typed, and its cell goes
// on only between numbers.
PrintedCell phone_cell(const QString& field);
// That cell's markup, escaped.
QString mobile_markup(const QString& field);

// The widest number of a field as `text` sets it at `px`: its cell is at
// least that wide.
double widest_number(const QString& field, double px, PrintedText& text);

// The field for a widget's right-to-left line: each number that is more than
// digits a left-to-right isolate that no line breaks.
QString isolated_numbers(const QString& field);

// Whether the field holds nothing but blanks, as an empty one.
bool blank_field(const QString& field);

}  // namespace tavirel
