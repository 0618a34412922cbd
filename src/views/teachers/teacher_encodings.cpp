#include "views/teachers/teacher_encodings.h"

#include <QString>
#include <algorithm>
#include <charconv>

namespace tavirel::teacher_encoding {
namespace {

bool all_ascii_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A run of digits too long for an int names no stored id.
std::optional<int> to_int(const std::string& digits) {
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

std::vector<std::string> raw_pieces(const std::optional<std::string>& text) {
    std::vector<std::string> pieces;
    if (!text || text->empty()) return pieces;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = text->find(',', start);
        pieces.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::vector<int> read_ids_lenient(const std::optional<std::string>& text) {
    std::vector<int> ids;
    for (const auto& piece : raw_pieces(text)) {
        const std::string t = trimmed(piece);
        if (!all_ascii_digits(t)) continue;
        if (const auto v = to_int(t)) ids.push_back(*v);
    }
    return ids;
}

std::vector<int> read_ids_trimming(const std::optional<std::string>& text) {
    // The forms and the import never store a piece that is not a number, so
    // for stored data this equals the lenient reading.
    return read_ids_lenient(text);
}

bool contains_exact(const std::optional<std::string>& text, int id) {
    const std::string wanted = std::to_string(id);
    const auto pieces = raw_pieces(text);
    return std::find(pieces.begin(), pieces.end(), wanted) != pieces.end();
}

std::string join_texts(const std::vector<std::string>& pieces) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += ',';
        out += pieces[i];
    }
    return out;
}

std::string join_ids(const std::vector<int>& ids) {
    std::vector<std::string> pieces;
    pieces.reserve(ids.size());
    for (int id : ids) pieces.push_back(std::to_string(id));
    return join_texts(pieces);
}

std::string subject_group_ids_text(const std::vector<int>& ids) {
    std::vector<std::string> pieces;
    pieces.reserve(ids.size());
    for (int id : ids) pieces.push_back(std::to_string(id));
    std::sort(pieces.begin(), pieces.end());
    return join_texts(pieces);
}

std::string sorted_pieces_text(const std::optional<std::string>& text) {
    auto pieces = raw_pieces(text);
    std::sort(pieces.begin(), pieces.end());
    return join_texts(pieces);
}

}  // namespace tavirel::teacher_encoding
