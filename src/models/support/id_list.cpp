/*
 * Reads and writes comma-joined id texts. Reading cuts the text at commas and then follows one of
 * two paths, a lenient one that skips pieces which are not ids and a strict one that throws on
 * them. digits_value decides what a number is for both, with ascii_value giving the same answer
 * more directly for ASCII pieces in ids. Nothing here changes a stored text: sorting returns a new
 * IdList.
 */
#include "models/support/id_list.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace tavirel {

namespace {

// The value of a text made only of decimal digits (of any script), or
// absent (also when it does not fit an int).
std::optional<int> digits_value(const QString& piece) {
    // Whole code points are needed because some scripts have digits outside the 16-bit range,
    // which a QString holds as two units.
    const auto code_points = piece.toUcs4();
    if (code_points.isEmpty()) return std::nullopt;
    long long value = 0;
    for (char32_t c : code_points) {
        if (!QChar::isDigit(c)) return std::nullopt;
        value = value * 10 + QChar::digitValue(c);
        // Checked at each digit, so value stays small enough for long long however long the piece
        // is: 2147483648 stops here, and so does a run of a hundred nines.
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

QString trimmed(const std::string& piece) { return QString::fromStdString(piece).trimmed(); }

// digits_value(trimmed(piece)) without Qt for a piece of ASCII only (the
// written form), where the blanks are those QChar::isSpace names and the
// digits 0 to 9; nothing (not even absent) for any other piece.
bool ascii_value(std::string_view piece, std::optional<int>& value) {
    if (std::any_of(piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
    value.reset();
    // true means the piece is settled, not that it is an id: value stays absent for an empty
    // piece, a stray character or an overflow, and ids does not try Qt for it.
    if (piece.empty()) return true;
    long long v = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return true;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int>::max()) return true;
    }
    value = static_cast<int>(v);
    return true;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += ',';
        out += pieces[i];
    }
    return out;
}

std::vector<std::string> decimal_texts(const std::vector<int>& ids) {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (int id : ids) out.push_back(std::to_string(id));
    return out;
}

}  // namespace

IdList IdList::of(const std::vector<int>& ids) { return IdList(joined(decimal_texts(ids))); }

IdList IdList::of_pieces(const std::vector<std::string>& pieces) { return IdList(joined(pieces)); }

IdList IdList::sorted_as_text(const std::vector<int>& ids) {
    auto pieces = decimal_texts(ids);
    std::sort(pieces.begin(), pieces.end());
    return of_pieces(pieces);
}

std::vector<std::string> IdList::pieces() const {
    std::vector<std::string> out;
    if (blank()) return out;
    std::size_t start = 0;
    // The part after the last comma is pushed even when empty, so "7,,9," gives "7", "", "9" and
    // "".
    while (true) {
        const std::size_t comma = text_->find(',', start);
        if (comma == std::string::npos) {
            out.push_back(text_->substr(start));
            return out;
        }
        out.push_back(text_->substr(start, comma - start));
        start = comma + 1;
    }
}

IdList IdList::sorted_pieces() const {
    auto all = pieces();
    std::sort(all.begin(), all.end());
    return of_pieces(all);
}

std::vector<int> IdList::ids() const {
    std::vector<int> out;
    if (blank()) return out;
    const std::string_view text(*text_);
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const auto piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        std::optional<int> value;
        if (!ascii_value(piece, value)) value = digits_value(trimmed(std::string(piece)));
        if (value) out.push_back(*value);
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

std::set<int> IdList::id_set() const {
    const auto all = ids();
    return {all.begin(), all.end()};
}

std::vector<std::string> IdList::digit_pieces() const {
    std::vector<std::string> out;
    for (const auto& piece : pieces()) {
        const QString t = trimmed(piece);
        if (digits_value(t)) out.push_back(t.toStdString());
    }
    return out;
}

std::vector<int> IdList::strict_ids() const {
    std::vector<int> out;
    for (const auto& piece : pieces()) {
        // The first bad piece ends the reading, so no partial list is returned.
        auto value = whole_number(piece);
        if (!value) throw std::invalid_argument("invalid literal for int() with base 10: '" + piece + "'");
        out.push_back(*value);
    }
    return out;
}

bool IdList::has_piece(int id) const {
    const auto all = pieces();
    // Compares text, not numbers: "07" or " 7" does not match id 7 here, though includes finds it.
    return std::find(all.begin(), all.end(), std::to_string(id)) != all.end();
}

bool IdList::includes(int id, Blank blank_reading) const {
    // blank_reading matters only for an absent or empty text; a text such as "x" holds no readable
    // id and gives false even with Blank::every_id.
    if (blank()) return blank_reading == Blank::every_id;
    const auto all = ids();
    return std::find(all.begin(), all.end(), id) != all.end();
}

std::optional<int> whole_number(const std::string& piece) {
    QString t = trimmed(piece);
    bool negative = false;
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
        negative = t[0] == u'-';
        // One sign is removed and the rest is not trimmed again, so "+7" gives 7 while "- 7" and
        // "--7" give nothing.
        t.remove(0, 1);
    }
    const auto value = digits_value(t);
    if (!value) return std::nullopt;
    // digits_value yields 0 to the largest int, so the negation cannot overflow.
    return negative ? -*value : *value;
}

}  // namespace tavirel
