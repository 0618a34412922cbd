#pragma once

#include <QString>
#include <concepts>
#include <optional>
#include <string>

namespace tavirel {

// A stored text for a widget, "" when absent.
QString qtext(const std::optional<std::string>& text);

// The value's ordinary text with the ASCII digits 0-9 turned into Persian
// digits; every other character, Arabic-Indic digits included, is kept.
QString to_farsi_number(const QString& text);
QString to_farsi_number(const std::string& text);
QString to_farsi_number(const char* text);
// Reals are written in their shortest round-trip form, ".0" on whole values.
QString to_farsi_number(double number);
template <std::integral T>
QString to_farsi_number(T number) {
    return to_farsi_number(QString::number(number));
}

// A path or file name set inside right-to-left text: isolated as a
// left-to-right run (U+2066 ... U+2069), so "x.xlsx" keeps its order.
QString ltr_isolated(const QString& text);

// The text as no line breaks it: its blanks made no-break spaces and a word
// joiner at every other place where a line may break (after a slash, a
// hyphen and the like).
QString unbreakable(const QString& text);

// A message for a label that wraps its lines, with each run that
// ltr_isolated made (a path) on a line of its own and held whole: a label
// breaks a path at its slashes and blanks, and the broken-off rest reads
// out of order. Word joiners hold it; they show nothing.
QString isolated_runs_on_own_lines(const QString& message);

// Lengthens every word of a heading with stretch characters after its first
// letter that joins forward; words come back separated by single spaces.
QString stretch_farsi_text(const QString& text, const QString& stretch_char = QStringLiteral("\u0640"),
                           int stretch_count = 5);

}  // namespace tavirel
