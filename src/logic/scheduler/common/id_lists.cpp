/*
 * Reads comma-separated id texts with differing strictness and prints ids and names as bracketed
 * lists. The readers split with pieces, then compare the raw text, drop what is not a number, or
 * throw. digits_value decides what counts as a number for those that parse.
 */
#include "logic/scheduler/common/id_lists.h"

#include <QString>
#include <stdexcept>

#include "utils/logging/log_value.h"

namespace tavirel::scheduler::id_lists {

namespace {

// The value of a text made only of decimal digits, or absent.
std::optional<int> digits_value(const QString& piece) {
    if (piece.isEmpty()) return std::nullopt;
    long long value = 0;
    for (const QChar c : piece) {
        // isDigit accepts decimal digits of other scripts too, so Persian digits are read like
        // Latin ones.
        if (!c.isDigit()) return std::nullopt;
        value = value * 10 + c.digitValue();
        // Checked after each digit, so a long text cannot overflow the sum: 2147483647 passes,
        // 2147483648 is absent.
        if (value > 0x7fffffff) return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

// Empty pieces are kept: "3,,5" gives "3", "" and "5", and an empty text gives one empty piece.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Blanks count: "12, 34" holds 12 but not 34, whose piece is " 34".
bool has_exact_piece(const std::optional<std::string>& text, int id) {
    if (!text || text->empty()) return false;
    const std::string wanted = std::to_string(id);
    for (const auto& piece : pieces(*text))
        if (piece == wanted) return true;
    return false;
}

std::vector<int> lenient(const std::optional<std::string>& text) {
    std::vector<int> out;
    if (!text || text->empty()) return out;
    for (const auto& piece : pieces(*text)) {
        if (auto value = digits_value(QString::fromStdString(piece).trimmed())) out.push_back(*value);
    }
    return out;
}

std::optional<int> to_int(const std::string& text) {
    QString t = QString::fromStdString(text).trimmed();
    bool negative = false;
    // Takes one sign only: "-5" gives -5, while "+-5" and "- 5" are absent because digits must
    // follow directly.
    if (!t.isEmpty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t = t.mid(1);
    }
    auto value = digits_value(t);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

// Only an absent text gives an empty list. An empty text, or the end of "3,", yields an empty
// piece and throws.
std::vector<int> strict(const std::optional<std::string>& text) {
    std::vector<int> out;
    if (!text) return out;
    for (const auto& piece : pieces(*text)) {
        auto value = to_int(piece);
        if (!value) throw std::invalid_argument("invalid literal for int() with base 10: '" + piece + "'");
        out.push_back(*value);
    }
    return out;
}

std::vector<std::string> trimmed_digit_pieces(const std::optional<std::string>& text) {
    std::vector<std::string> out;
    if (!text || text->empty()) return out;
    for (const auto& piece : pieces(*text)) {
        const QString t = QString::fromStdString(piece).trimmed();
        // Keeps the trimmed text instead of the number, so "007" stays "007".
        if (digits_value(t)) out.push_back(t.toStdString());
    }
    return out;
}

// The ids 3 and 5 give "[3, 5]", no ids "[]".
std::string ids_text(const std::vector<int>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(ids[i]);
    }
    return out + "]";
}

// The blank stays even when a name is absent.
std::string full_name(const Teacher& teacher) {
    return teacher.first_name.value_or("") + " " + teacher.last_name.value_or("");
}

std::string names_text(const std::vector<Teacher>& teachers) {
    std::string out = "[";
    for (std::size_t i = 0; i < teachers.size(); ++i) {
        if (i) out += ", ";
        out += logging::make_log_value(full_name(teachers[i])).repr();
    }
    return out + "]";
}

}  // namespace tavirel::scheduler::id_lists
