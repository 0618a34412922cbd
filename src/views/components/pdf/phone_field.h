#pragma once

#include <QString>
#include <vector>

#include "views/components/pdf/printed_cell.h"

namespace tavirel {

// A phone field as schools type it: one number or several, each whole
// («09121234567») or in groups («0912 123 4567», «+98 912 100 20 51»,
// «(+98) 912-123-4567»), with marks or words between them («،», «-», «/»).
// Where a number begins and ends is what the phone-number library finds
// (Iran's numbering), wherever it is sure. Digit groups in which it finds
// none stay one run: one number where their whole is a possible one
// («0925 879 54 82»), else read as the numbers that cover most digits with
// valid numbers, then with possible ones, in as few numbers as that allows:
// «8877 6655 0912 123 4567» is «8877 6655» and «0912 123 4567» of one run,
// and a group of digits alone that is no possible number is the numbers it
// holds typed together (numbers_in_digits).
// What has no digit, a comma («،», «,») wherever it stands, and a mark
// before or after a number's digits, stands between numbers; so does a web
// or e-mail address, whatever digits it holds («t.me/+98…»): it prints as
// typed. Each stretch
// is [from, to) of the field.
struct FieldStretch {
    qsizetype from, to;
    bool number;
    // The number goes on the run of the number before it: the field's text
    // between them (a blank, or a hyphen or slash they were typed with) is
    // the run's, and only there may the run go on to a further line.
    bool joined = false;
};
std::vector<FieldStretch> phone_numbers(const QString& field);

// The field as a cell of a page. In a right-to-left line the page would
// set a number's groups right to left and a «+» after its digits: each
// number that is more than digits is one left-to-right run kept on one
// line (PrintedCell::number), the numbers of one run a left-to-right run
// in the typed order (PrintedCell::numbers), and its cell goes on only
// between numbers; a mark typed between two numbers ends the first one's
// line. Its numbers' Arabic-Indic digits print as Persian ones, as the
// paper prints Latin ones.
PrintedCell phone_cell(const QString& field);
// That cell's markup, escaped.
QString mobile_markup(const QString& field);

// The widest number of a field, with the mark that goes on its line, as
// `text` sets it at `px`: its cell is at least that wide.
double widest_number(const QString& field, double px, PrintedText& text);

// The field for a widget's right-to-left line, its digits as typed: each
// number that is more than digits, and each run of numbers, a
// left-to-right isolate that no line breaks but between the numbers of a
// run; a mark typed between two numbers stays on the first one's line.
QString isolated_numbers(const QString& field);

// Where a run of digits typed with no mark between the numbers it holds
// («0912123456709351234567», «8877665509121234567») parts into them: the
// places before which each number after the first begins, in the reading
// of fewest numbers, each a valid one or a landline without its code
// («8877665588776655» is two of eight digits); only where none reads so,
// one possible number among valid ones. None where the whole is one
// possible number, or the run does not read as two or more numbers and
// nothing else.
std::vector<qsizetype> numbers_in_digits(QStringView digits);

// Whether the field holds nothing but blanks, as an empty one.
bool blank_field(const QString& field);

}  // namespace tavirel
