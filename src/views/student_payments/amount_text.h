#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;
class QObject;
class QValidator;

namespace tavirel {

// Amounts are whole toman, shown with "," between groups of three ASCII
// digits (1200000 as 1,200,000).
QString format_amount(std::int64_t amount);

// The decimal digits of the text in any script (Persian, Arabic-Indic,
// ASCII), as ASCII digits, in order; everything else dropped.
QString amount_digits(const QString& text);

// A typed amount: digits of any script with optional thousands separators
// ("," "٬" "،") and blanks around them. Absent for anything else, for an
// empty text and for more than max_digits digits.
std::optional<std::int64_t> read_amount(const QString& text, int max_digits);

// Lets through digits of any script and the separators the field puts in.
QValidator* amount_validator(QObject* parent);

// Rewrites an amount field as grouped ASCII digits without leading zeros,
// keeping its first max_digits digits; the cursor stays after the digit it
// followed, so typing in the middle of a grouped number works.
void regroup_amount_field(QLineEdit* field, int max_digits);

}  // namespace tavirel
