/*
 * Decodes UTF-8 into code points through QString, works on those, and encodes the result again.
 * The character tests at the centre (is_space, is_decimal, is_word) carry the text functions:
 * strip() builds on the first, the digit functions on the second.
 */
#include "utils/unicode_text.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>

namespace tavirel::text {

std::u32string to_u32(std::string_view utf8) {
    // Malformed bytes are decoded as replacement characters, so a round trip through to_utf8()
    // gives back the same bytes only for valid UTF-8.
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::u32string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (uint c : s.toUcs4()) out.push_back(static_cast<char32_t>(c));
    return out;
}

std::string to_utf8(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::string to_utf8(char32_t c) { return to_utf8(std::u32string_view(&c, 1)); }

std::size_t length(std::string_view utf8) { return to_u32(utf8).size(); }

QString first_code_points(const QString& text, qsizetype n) {
    const QList<uint> points = text.toUcs4();
    if (points.size() <= n) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                             std::max<qsizetype>(n, 0));
}

bool is_space(char32_t c) {
    if (c >= 0x09 && c <= 0x0D) return true;
    if (c >= 0x1C && c <= 0x20) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    switch (c) {
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return false;
    }
}

bool is_decimal(char32_t c) {
    return QChar::category(static_cast<char32_t>(c)) == QChar::Number_DecimalDigit;
}

int decimal_value(char32_t c) { return is_decimal(c) ? QChar::digitValue(static_cast<char32_t>(c)) : -1; }

bool is_word(char32_t c) {
    // The underscore is punctuation in Unicode, so the categories below would not let it in.
    // Combining marks are not among them either, so a vowel sign is no word character.
    if (c == U'_') return true;
    switch (QChar::category(static_cast<char32_t>(c))) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
            return true;
        default:
            return false;
    }
}

std::u32string strip(std::u32string_view text) {
    // The text kept is the half-open range [b, e). For nothing but white space b reaches e, and
    // the result is empty.
    std::size_t b = 0, e = text.size();
    while (b < e && is_space(text[b])) ++b;
    while (e > b && is_space(text[e - 1])) --e;
    return std::u32string(text.substr(b, e - b));
}

std::string strip(std::string_view utf8) { return to_utf8(strip(to_u32(utf8))); }

std::string to_latin_digits(std::string_view utf8) {
    std::u32string t = to_u32(utf8);
    // ASCII is skipped, as its digits are already Latin. U+06F3 has the value 3 and becomes '3';
    // characters that are not digits stay as they are.
    for (auto& c : t)
        if (c >= 0x80 && is_decimal(c)) c = static_cast<char32_t>(U'0' + decimal_value(c));
    return to_utf8(t);
}

bool is_all_decimal(std::u32string_view text) {
    // Without this test an empty text would pass the loop and count as a number.
    if (text.empty()) return false;
    for (char32_t c : text)
        if (!is_decimal(c)) return false;
    return true;
}

// Expects a text that is_all_decimal() accepts, since any other character would add -1. "۴۲" runs
// 0*10+4 = 4, then 4*10+2 = 42.
long long decimal_number(std::u32string_view text) {
    long long v = 0;
    for (char32_t c : text) v = v * 10 + decimal_value(c);
    return v;
}

}  // namespace tavirel::text
