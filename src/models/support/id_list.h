#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavirel {

// A list of record ids as one text field stores it: decimal ids joined by ","
// (a teacher's days, main subjects, grade and class bans, a subject group's
// ids, a subject's grades). It keeps the stored text as it is and owns every
// way the program reads and writes such a text.
//
// Written form: ASCII ids joined by "," with no blanks and no empty piece;
// the empty list is the empty text.
class IdList {
public:
    // What a blank text (absent or "") stands for where a field gives it a
    // meaning: no id at all, or every id (a teacher with no days recorded is
    // at school every day for some checks and on no day for others).
    enum class Blank { no_id, every_id };

    IdList() = default;
    explicit IdList(std::optional<std::string> text) : text_(std::move(text)) {}

    // The written form of the ids, in the given order.
    static IdList of(const std::vector<int>& ids);
    // The pieces joined by ",", untouched.
    static IdList of_pieces(const std::vector<std::string>& pieces);
    // The ids as decimal texts sorted as text (12 before 3), the key under
    // which a subject group is stored and compared.
    static IdList sorted_as_text(const std::vector<int>& ids);

    const std::optional<std::string>& stored() const { return text_; }
    // The stored text, "" when absent.
    std::string text() const { return text_.value_or(std::string()); }
    // Absent or "" (a text of blanks is not blank).
    bool blank() const { return !text_ || text_->empty(); }

    // The text cut at every ",", untrimmed; none for a blank text, and a
    // trailing comma gives a last empty piece.
    std::vector<std::string> pieces() const;
    // The same pieces sorted as text, joined again.
    IdList sorted_pieces() const;

    // Lenient reading: pieces trimmed of white space, those then made only
    // of decimal digits (of any script) and within int read as ids, in text
    // order with repeats; the rest is passed over.
    std::vector<int> ids() const;
    std::set<int> id_set() const;
    // The trimmed pieces of the lenient reading, kept as text ("07" stays).
    std::vector<std::string> digit_pieces() const;
    // Strict reading: every piece a whole number (blanks around it and a
    // sign allowed); any other piece, an empty one included, throws
    // std::invalid_argument. A blank text gives none.
    std::vector<int> strict_ids() const;

    // Whether one untrimmed piece is exactly the id's decimal text.
    bool has_piece(int id) const;
    // Whether the lenient reading holds the id, a blank text read as `blank`.
    bool includes(int id, Blank blank) const;

private:
    std::optional<std::string> text_;
};

// A whole number as a plain integer conversion reads it: blanks around it
// and a sign allowed, digits of any script; absent for anything else.
std::optional<int> whole_number(const std::string& text);

}  // namespace tavirel
