#include "views/components/pdf/printed_cell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "models/school.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

constexpr char16_t zero_width_space = 0x200B, no_break_space = 0x00A0;

// A left-to-right run as typed: an isolate that sets each of its
// characters left to right, Arabic-Indic digits and the neutrals between
// them too. Only Latin text and digits go in one.
const QString left_to_right_isolate =
    QStringLiteral("<bdi dir=\"ltr\" style=\"unicode-bidi: isolate-override\">");

QString unwrapped_number(const QString& text) {
    return QStringLiteral("<bdi dir=\"ltr\" style=\"white-space: nowrap\">") + escape_html(text) +
           QStringLiteral("</bdi>");
}

// How wide a stretch without blanks is set where nothing parts it but the
// page's long-word chances.
double unbroken(PrintedText& text, const QString& stretch, double px, bool bold) {
    return text.widest_unbroken({{with_chances_in_long_words(stretch), px, bold}});
}

bool latin(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; }
bool latin_letter(QChar c) { return latin(c) && c.isLetter(); }
// Where a Latin address or code is broken in print: after these.
bool address_mark(QChar c) { return QStringView(u"/.@-_?&=").contains(c); }

// Where a stretch without blanks reads left to right: [from, to) from its
// first letter or digit to its last, all of it Latin or digits; empty
// where another script's letter stands there.
std::pair<qsizetype, qsizetype> left_to_right_core(QStringView stretch) {
    qsizetype a = 0, b = stretch.size();
    while (a < b && !stretch[a].isLetterOrNumber()) ++a;
    while (b > a && !stretch[b - 1].isLetterOrNumber()) --b;
    for (qsizetype i = a; i < b; ++i)
        if (!latin(stretch[i]) && !stretch[i].isDigit()) return {0, 0};
    return {a, b};
}

int letters_in(QStringView text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }));
}

// The text with a zero-width space before each of `at`, ascending places
// of `text`, but for none beside one already there.
QString with_chances_at(const QString& text, const std::vector<qsizetype>& at) {
    QString out;
    qsizetype cut = 0;
    for (const qsizetype a : at) {
        if (a <= cut || a >= text.size() || text[a - 1].unicode() == zero_width_space ||
            text[a].unicode() == zero_width_space)
            continue;
        out += QStringView(text).mid(cut, a - cut);
        out += QChar(zero_width_space);
        cut = a;
    }
    return out + text.mid(cut);
}

// The places that part [from, to) of `text` into `parts` even pieces, each
// place one `may_cut` allows, at least two letters or digits on each side.
std::vector<qsizetype> even_cuts(QStringView text, qsizetype from, qsizetype to, qsizetype parts,
                                 const std::function<bool(qsizetype)>& may_cut) {
    std::vector<qsizetype> out;
    qsizetype last = from;
    for (qsizetype k = 1; k < parts; ++k) {
        const qsizetype target = from + (to - from) * k / parts;
        // The allowed place nearest the even one.
        qsizetype best = -1;
        for (qsizetype at = last + 1; at < to; ++at) {
            if (!may_cut(at) || letters_in(text.mid(last, at - last)) < 2 ||
                letters_in(text.mid(at, to - at)) < 2)
                continue;
            if (best < 0 || std::abs(at - target) < std::abs(best - target)) best = at;
            if (at > target) break;
        }
        if (best < 0) break;
        out.push_back(best);
        last = best;
    }
    return out;
}

// The places in `digits` before which a chance goes so that no piece is
// wider than `cap`: between the numbers it holds, then each piece still too
// wide in even parts of at least two digits.
std::vector<qsizetype> digit_chances(const QString& digits, double cap, PrintedText& text, double px,
                                     bool bold) {
    std::vector<qsizetype> cuts = numbers_in_digits(digits);
    cuts.push_back(digits.size());
    std::vector<qsizetype> out;
    qsizetype from = 0;
    for (const qsizetype to : cuts) {
        const QString piece = digits.mid(from, to - from);
        const double width = text.width(piece, px, bold);
        const qsizetype length = to - from;
        const auto parts = std::min<qsizetype>(static_cast<qsizetype>(std::ceil(width / cap)), length / 2);
        for (qsizetype k = 1; k < parts; ++k) out.push_back(from + length * k / parts);
        if (to < digits.size()) out.push_back(to);
        from = to;
    }
    return out;
}

// A Latin address or code too wide for the cap goes on after its marks, as
// such words are broken in print («madreseh-shahid.example.ir/» /
// «gavahi/»): after the last of marks side by side, and never leaving a
// piece of less than two letters or digits.
QString with_chances_in_addresses(const QString& text, const std::function<bool(QStringView)>& too_wide) {
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < text.size();) {
        if (!latin(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && latin(text[end])) ++end;
        const QStringView run = QStringView(text).mid(i, end - i);
        if (std::any_of(run.begin(), run.end(), latin_letter) && too_wide(run)) {
            qsizetype last = i;
            for (qsizetype k = i + 1; k < end; ++k)
                if (address_mark(text[k - 1]) && !address_mark(text[k]) &&
                    letters_in(QStringView(text).mid(last, k - last)) >= 2 &&
                    letters_in(QStringView(text).mid(k, end - k)) >= 2) {
                    at.push_back(k);
                    last = k;
                }
        }
        i = end;
    }
    return with_chances_at(text, at);
}

// The text with a chance at each place `cuts` gives in each of its digit
// runs, counted from the run's start.
QString with_chances_in_digit_runs(const QString& text,
                                   const std::function<std::vector<qsizetype>(const QString&)>& cuts) {
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isDigit()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit()) ++end;
        for (const qsizetype cut : cuts(text.mid(i, end - i))) at.push_back(i + cut);
        i = end;
    }
    return with_chances_at(text, at);
}

// Each digit run wider than the cap parted (digit_chances).
QString with_chances_in_digits(const QString& text, double cap, PrintedText& measure, double px, bool bold) {
    return with_chances_in_digit_runs(text, [&](const QString& digits) {
        return measure.width(digits, px, bold) > cap ? digit_chances(digits, cap, measure, px, bold)
                                                     : std::vector<qsizetype>{};
    });
}

// Each piece still wider than the cap parted between its Latin letters, or
// where its digits end and letters follow, in even parts each within the
// cap where such places allow. Letters keep the digits after them, as an
// account's «IR» its number.
QString with_chances_in_letters(const QString& text, double cap, PrintedText& measure, double px, bool bold) {
    std::vector<qsizetype> at;
    const auto may_cut = [&](qsizetype k) {
        const QChar a = text[k - 1], b = text[k];
        return latin(a) && latin(b) && a.isLetterOrNumber() && b.isLetterOrNumber() && !b.isDigit();
    };
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.indexOf(QChar(zero_width_space), from);
        if (to < 0) to = text.size();
        const QString piece = text.mid(from, to - from);
        const double width = measure.width(piece, px, bold);
        if (unbroken(measure, piece, px, bold) > cap)
            for (auto parts = static_cast<qsizetype>(std::ceil(width / cap)); parts <= letters_in(piece);
                 ++parts) {
                const std::vector<qsizetype> cuts = even_cuts(text, from, to, parts, may_cut);
                qsizetype last = from;
                double widest = 0;
                for (qsizetype c : cuts) {
                    widest = std::max(widest, unbroken(measure, text.mid(last, c - last), px, bold));
                    last = c;
                }
                widest = std::max(widest, unbroken(measure, text.mid(last, to - last), px, bold));
                if (widest <= cap || static_cast<qsizetype>(cuts.size()) + 1 < parts) {
                    at.insert(at.end(), cuts.begin(), cuts.end());
                    break;
                }
            }
        from = to + 1;
    }
    return with_chances_at(text, at);
}

// A stretch without blanks with a zero-width space at each chance it takes
// to be no wider than `cap`; as it is where it is no wider. Its names'
// chances first, then its addresses', its digit runs' between the numbers
// they hold, and what is still too wide between its Latin letters.
QString with_chances_under(const QString& stretch, double cap, PrintedText& text, double px, bool bold) {
    if (unbroken(text, stretch, px, bold) <= cap) return stretch;
    const auto too_wide = [&](QStringView part) { return unbroken(text, part.toString(), px, bold) > cap; };
    QString out = with_break_chances(stretch, too_wide);
    out = with_chances_in_addresses(out, too_wide);
    out = with_chances_in_digits(out, cap, text, px, bold);
    return with_chances_in_letters(out, cap, text, px, bold);
}

// The chances a stretch without blanks takes whatever its width: a Latin
// address's after its marks, a run of digits' between the numbers it holds.
QString with_seams(const QString& stretch) {
    return with_chances_in_digit_runs(with_chances_in_addresses(stretch, [](QStringView) { return true; }),
                                      [](const QString& digits) { return numbers_in_digits(digits); });
}

// Where the page would give a long word a chance between two digits
// (long_words.h), which parts a number where it holds none: the places, in
// a text without chances, after which its count is to start afresh.
std::vector<qsizetype> digit_joints(QStringView text) {
    std::vector<qsizetype> out = long_word_breaks(text);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](qsizetype at) { return !text[at - 1].isDigit() || !text[at].isDigit(); }),
              out.end());
    return out;
}

// A number's pieces, parted where it is wider than `cap`: at its blanks
// and at the chances its digit runs take. `between[i]` stands before
// `pieces[i + 1]`: its blanks, or nothing at a chance.
void number_pieces(const QString& number, double cap, PrintedText& text, double px, bool bold,
                   QStringList& pieces, QStringList& between) {
    if (text.width(number, px, bold) <= cap) {
        pieces << number;
        return;
    }
    for_each_stretch(number, [&](qsizetype from, qsizetype to) {
        const QString stretch = number.mid(from, to - from);
        if (number[from].isSpace()) {
            between << stretch;
            return;
        }
        const QStringList parts =
            with_chances_under(stretch, cap, text, px, bold).split(QChar(zero_width_space));
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k > 0) between << QString();
            pieces << parts[k];
        }
    });
}

// What a word set as an inline block is printed as: its texts, a break
// chance at each zero-width space, and each stretch of left-to-right text
// that a chance parts (digits, a Latin address) in one left-to-right
// isolate that sets each of its characters left to right. In a
// right-to-left line the bidirectional algorithm would set the parts of a
// number that share a line right to left («۲۰۰۰» before «۰۹۱»), and in
// any line a chance between Arabic-Indic digits, a neutral between two
// Arabic numbers, reads right to left, so that the pieces change places.
struct WordNode {
    // A joint ends the page's count of a long word, with no chance.
    enum Kind { plain, chance, opens, closes, joint } kind;
    QString text;
};

std::vector<WordNode> word_nodes(const QString& word) {
    const auto ltr = [](QChar c) { return latin(c) || c.isDigit() || c.unicode() == zero_width_space; };
    std::vector<WordNode> out;
    const auto put = [&](QStringView part) {
        for (qsizetype i = 0; i < part.size();) {
            qsizetype end = part.indexOf(QChar(zero_width_space), i);
            if (end < 0) end = part.size();
            if (end > i) {
                const QStringView plain = part.mid(i, end - i);
                qsizetype cut = 0;
                for (const qsizetype joint : digit_joints(plain)) {
                    out.push_back({WordNode::plain, plain.mid(cut, joint - cut).toString()});
                    out.push_back({WordNode::joint, {}});
                    cut = joint;
                }
                out.push_back({WordNode::plain, plain.mid(cut).toString()});
            }
            if (end < part.size()) out.push_back({WordNode::chance, {}});
            i = end + 1;
        }
    };
    qsizetype done = 0;
    for (qsizetype i = 0; i < word.size();) {
        if (!ltr(word[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < word.size() && ltr(word[end])) ++end;
        // From its first letter or digit to its last.
        qsizetype a = i, b = end;
        while (a < b && !word[a].isLetterOrNumber()) ++a;
        while (b > a && !word[b - 1].isLetterOrNumber()) --b;
        if (QStringView(word).mid(a, b - a).contains(QChar(zero_width_space))) {
            put(QStringView(word).mid(done, a - done));
            out.push_back({WordNode::opens, {}});
            put(QStringView(word).mid(a, b - a));
            out.push_back({WordNode::closes, {}});
            done = b;
        }
        i = end;
    }
    put(QStringView(word).mid(done));
    return out;
}

QString word_markup(const QString& word) {
    QString out;
    for (const WordNode& node : word_nodes(word)) {
        switch (node.kind) {
            case WordNode::plain:
                out += escape_html(node.text);
                break;
            case WordNode::chance:
                out += QStringLiteral("<wbr>");
                break;
            case WordNode::opens:
                out += left_to_right_isolate;
                break;
            case WordNode::closes:
                out += QStringLiteral("</bdi>");
                break;
            case WordNode::joint:
                out += QStringLiteral("<span></span>");
                break;
        }
    }
    return out;
}

}  // namespace

bool has_blank(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString on_one_line(const QString& text) { return markup_on_one_line(escape_html(text)); }

QString markup_on_one_line(const QString& markup) {
    return QStringLiteral("<span style=\"white-space: nowrap\">") + markup + QStringLiteral("</span>");
}

QString labelled_school_year(const School& school) {
    return on_one_line(QStringLiteral("سال تحصیلی: ") + qtext(school.get_reversed_academic_year()));
}

PrintedCell::PrintedCell(const QString& text) { this->text(text); }

PrintedCell& PrintedCell::text(const QString& text) { return this->text(text, {}); }

PrintedCell& PrintedCell::text(const QString& text, const QString& colour) {
    // Its stretches between blanks, each one with seams, or whose digits
    // the page would part, a word.
    QString plain;
    const auto end_plain = [&] {
        if (!plain.isEmpty()) pieces_.push_back({Kind::text, plain, colour});
        plain.clear();
    };
    for_each_stretch(text, [&](qsizetype from, qsizetype to) {
        const QString stretch = text.mid(from, to - from);
        const QString seamed = text[from].isSpace() ? stretch : with_seams(stretch);
        if (seamed == stretch && digit_joints(stretch).empty()) {
            plain += stretch;
        } else {
            end_plain();
            pieces_.push_back({Kind::word, seamed, colour});
        }
    });
    end_plain();
    return *this;
}

PrintedCell& PrintedCell::chance() {
    pieces_.push_back({Kind::chance, {}, {}});
    return *this;
}

PrintedCell& PrintedCell::number(const QString& text) {
    pieces_.push_back({Kind::number, text, {}});
    return *this;
}

PrintedCell& PrintedCell::numbers(const QStringList& numbers, const QStringList& between) {
    pieces_.push_back({Kind::numbers, {}, {}, numbers, between});
    return *this;
}

PrintedCell& PrintedCell::mark(const QString& text, bool spaced) {
    pieces_.push_back({Kind::mark, (spaced ? QString(QChar(no_break_space)) : QString()) + text, {}});
    return *this;
}

PrintedCell& PrintedCell::amount(const QString& text) {
    pieces_.push_back({Kind::amount, text, {}});
    return *this;
}

PrintedCell& PrintedCell::word(const QString& with_chances) {
    pieces_.push_back({Kind::word, with_chances, {}});
    return *this;
}

PrintedCell PrintedCell::narrowed(double cap, PrintedText& text, double px, bool bold) const {
    PrintedCell out;
    for (const Piece& p : pieces_) {
        switch (p.kind) {
            case Kind::text: {
                // Its stretches between blanks, each too wide one a word with
                // its chances.
                QString plain;
                const auto end_plain = [&] {
                    if (!plain.isEmpty()) out.pieces_.push_back({Kind::text, plain, p.colour});
                    plain.clear();
                };
                for_each_stretch(p.text, [&](qsizetype from, qsizetype to) {
                    const QString stretch = p.text.mid(from, to - from);
                    const QString chances =
                        p.text[from].isSpace() ? stretch : with_chances_under(stretch, cap, text, px, bold);
                    if (chances == stretch) {
                        plain += stretch;
                    } else {
                        end_plain();
                        out.pieces_.push_back({Kind::word, chances, p.colour});
                    }
                });
                end_plain();
                break;
            }
            case Kind::word: {
                QStringList parts = p.text.split(QChar(zero_width_space));
                for (QString& part : parts) part = with_chances_under(part, cap, text, px, bold);
                out.pieces_.push_back({Kind::word, parts.join(QChar(zero_width_space)), p.colour});
                break;
            }
            case Kind::number:
            case Kind::numbers: {
                const QStringList numbers = p.kind == Kind::number ? QStringList{p.text} : p.numbers;
                Piece run{Kind::numbers, {}, {}, {}, {}};
                for (qsizetype i = 0; i < numbers.size(); ++i) {
                    if (i > 0) run.between << p.between.value(i - 1);
                    QStringList pieces, between;
                    number_pieces(numbers[i], cap, text, px, bold, pieces, between);
                    run.numbers << pieces;
                    run.between << between;
                }
                if (run.numbers.size() == numbers.size())
                    out.pieces_.push_back(p);
                else
                    out.pieces_.push_back(std::move(run));
                break;
            }
            case Kind::chance:
            case Kind::mark:
            case Kind::amount:
                out.pieces_.push_back(p);
                break;
        }
    }
    return out;
}

PrintedCell PrintedCell::with_reading_kept(double inside, PrintedText& text, double px, bool bold) const {
    PrintedCell out = *this;
    for (Piece& p : out.pieces_) {
        if (p.kind != Kind::word) continue;
        p.text = tavirel::with_reading_kept(p.text, [&](QStringView piece) {
            return text.widest_unbroken(PrintedCell().word(piece.toString()).runs(px, bold)) <= inside;
        });
    }
    return out;
}

QString PrintedCell::key() const {
    QString key;
    for (const Piece& p : pieces_) {
        key += QChar(u'0' + static_cast<int>(p.kind)) + p.colour + QChar(u'\x1F') + p.text;
        for (qsizetype i = 0; i < p.numbers.size(); ++i)
            key += QChar(u'\x1F') + p.numbers[i] + QChar(u'\x1E') + p.between.value(i);
        key += QChar(u'\x1D');
    }
    return key;
}

qsizetype PrintedCell::glued_after(std::size_t i) const {
    if (i + 1 >= pieces_.size() || pieces_[i].kind != Kind::word || pieces_[i + 1].kind != Kind::text)
        return 0;
    const QString& next = pieces_[i + 1].text;
    qsizetype n = 0;
    while (n < next.size() && !next[n].isSpace() && !next[n].isLetterOrNumber()) ++n;
    return n;
}

std::vector<PrintedCell::Part> PrintedCell::parts() const {
    std::vector<Part> out;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        switch (p.kind) {
            case Kind::text: {
                const qsizetype skip = i > 0 ? glued_after(i - 1) : 0;
                for_each_stretch(QStringView(p.text).mid(skip), [&](qsizetype from, qsizetype to) {
                    from += skip;
                    to += skip;
                    if (p.text[from].isSpace()) return out.push_back({i, from, to, Part::blank});
                    // Its marks before and after stay the line's: a closing
                    // bracket reads as the right-to-left line's.
                    const auto [a, b] = left_to_right_core(QStringView(p.text).mid(from, to - from));
                    if (a == b) return out.push_back({i, from, to, Part::other});
                    if (a > 0) out.push_back({i, from, from + a, Part::other});
                    out.push_back({i, from + a, from + b, Part::ltr, false, true});
                    if (from + b < to) out.push_back({i, from + b, to, Part::other});
                });
                break;
            }
            case Kind::word: {
                // A run begins and ends at a letter or digit of it.
                QString letters = p.text;
                letters.remove(QChar(zero_width_space));
                const auto [a, b] = left_to_right_core(letters);
                const bool ltr = std::all_of(letters.begin(), letters.end(),
                                             [](QChar c) { return latin(c) || c.isDigit(); });
                out.push_back({i, 0, 0, ltr && b > a ? Part::ltr : Part::other, true, true, a == 0,
                               b == letters.size() && glued_after(i) == 0});
                break;
            }
            case Kind::number:
            case Kind::numbers:
                out.push_back({i, 0, 0, Part::ltr, true, false});
                break;
            case Kind::chance:
                out.push_back({i, 0, 0, Part::ltr, false, false, false, false});
                break;
            case Kind::mark:
            case Kind::amount:
                out.push_back({i, 0, 0, Part::other});
                break;
        }
    }
    // The left-to-right runs that hold a box the page sets as a neutral (an
    // inline block, an isolate) beside more of their text: each one
    // isolate, from its first part to its last. Parts side by side run on,
    // as do texts and words across their blanks; a number does not run on
    // over a blank, as a field's numbers read from the right.
    for (std::size_t i = 0; i < out.size();) {
        if (out[i].kind != Part::ltr) {
            ++i;
            continue;
        }
        std::size_t last = i;
        for (std::size_t k = i + 1; k < out.size(); ++k) {
            if (out[k].kind == Part::ltr) {
                last = k;
                continue;
            }
            if (out[k].kind != Part::blank || !out[last].runs_on || k + 1 >= out.size() ||
                out[k + 1].kind != Part::ltr || !out[k + 1].runs_on)
                break;
        }
        const std::size_t next = last + 1;
        std::size_t first = i;
        while (first < last && (out[first].kind != Part::ltr || !out[first].begins)) ++first;
        while (last > first && (out[last].kind != Part::ltr || !out[last].ends)) --last;
        std::size_t boxes = 0, pieces = 0;
        for (std::size_t k = first; k <= last; ++k)
            if (out[k].kind == Part::ltr) {
                boxes += out[k].box;
                ++pieces;
            }
        if (boxes > 0 && pieces > 1 && out[first].begins && out[last].ends)
            out[first].opens = out[last].closes = true;
        i = next;
    }
    return out;
}

QString PrintedCell::html() const {
    const std::vector<Part> parts = this->parts();
    QString out;
    // Where the last unit the page would not break began: a mark goes on
    // with it. In a run's isolate, where the run began.
    qsizetype unit = 0, run = -1;
    std::size_t at = 0;  // the first part of the piece
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const qsizetype begun = out.size();
        std::size_t end = at;
        while (end < parts.size() && parts[end].piece == i) ++end;
        const auto open = [&](std::size_t k) {
            if (!parts[k].opens) return;
            run = out.size();
            out += left_to_right_isolate;
        };
        qsizetype closed = -1, after_blank = -1;  // in this piece
        const auto close = [&](std::size_t k) {
            if (!parts[k].closes) return;
            out += QStringLiteral("</bdi>");
            closed = run;
            after_blank = -1;
            run = -1;
        };
        const auto coloured = [&](const QString& markup) {
            return p.colour.isEmpty() ? markup
                                      : QStringLiteral("<span style=\"color: ") + p.colour +
                                            QStringLiteral(";\">") + markup + QStringLiteral("</span>");
        };
        const bool parted = p.kind == Kind::text && parted_at(parts, at, end);
        if (parted) {
            // Each part on its own, an isolate opened or closed between.
            for (std::size_t k = at; k < end; ++k) {
                open(k);
                out += coloured(escape_html(p.text.mid(parts[k].from, parts[k].to - parts[k].from)));
                if (parts[k].kind == Part::blank) after_blank = out.size();
                close(k);
            }
            at = end;
            if (run < 0) unit = after_blank >= 0 ? after_blank : closed >= 0 ? closed : begun;
            continue;
        }
        if (at < end) open(at);
        switch (p.kind) {
            case Kind::amount:
                out += escape_html(p.text);
                break;
            case Kind::text:
                out += coloured(escape_html(p.text.mid(i > 0 ? glued_after(i - 1) : 0)));
                break;
            case Kind::chance:
                out += QStringLiteral("<wbr>");
                break;
            case Kind::number:
                out += unwrapped_number(p.text);
                break;
            case Kind::numbers:
                out += QStringLiteral("<bdi dir=\"ltr\">");
                for (qsizetype n = 0; n < p.numbers.size(); ++n) {
                    if (n > 0) {
                        const QString& between = p.between.value(n - 1);
                        out += escape_html(between);
                        // A hyphen or slash before digits gives no chance.
                        if (!has_blank(between)) out += QStringLiteral("<wbr>");
                    }
                    out += unwrapped_number(p.numbers[n]);
                }
                out += QStringLiteral("</bdi>");
                break;
            case Kind::mark:
                // Every page lets a cell break anywhere in a line that
                // would overflow (overflow-wrap: break-word), also before a
                // no-break blank where a narrow column cannot hold the two:
                // a span that breaks only where its text lets it holds them.
                // A run before the mark goes on between its numbers.
                out.insert(unit, QStringLiteral("<span style=\"overflow-wrap: normal\">"));
                out += escape_html(p.text) + QStringLiteral("</span>");
                break;
            case Kind::word: {
                // A mark typed after the word goes in its box: the page
                // would begin a line with it after the box.
                const qsizetype glued = glued_after(i);
                const QString& colour = p.colour;
                if (glued == 0) {
                    out += QStringLiteral("<span style=\"display: inline-block") +
                           (colour.isEmpty() ? QString() : QStringLiteral("; color: ") + colour) +
                           QStringLiteral("\">") + word_markup(p.text) + QStringLiteral("</span>");
                    break;
                }
                const Piece& next = pieces_[i + 1];
                const QString mark = escape_html(next.text.left(glued));
                out +=
                    QStringLiteral("<span style=\"display: inline-block\">") +
                    (colour.isEmpty()
                         ? word_markup(p.text)
                         : QStringLiteral("<span style=\"color: ") + colour + QStringLiteral(";\">") +
                               word_markup(p.text) + QStringLiteral("</span>")) +
                    (next.colour.isEmpty() ? mark
                                           : QStringLiteral("<span style=\"color: ") + next.colour +
                                                 QStringLiteral(";\">") + mark + QStringLiteral("</span>")) +
                    QStringLiteral("</span>");
                break;
            }
        }
        if (at < end) close(at);
        at = end;
        // In a run, the run is the unit.
        if (run >= 0) continue;
        if (closed >= 0) {
            unit = closed;
        } else if ((p.kind == Kind::text && p.colour.isEmpty()) || p.kind == Kind::amount) {
            // Its last word, after its last blank.
            qsizetype blank = out.size();
            while (blank > begun && !out[blank - 1].isSpace()) --blank;
            unit = blank;
        } else if (p.kind != Kind::chance && p.kind != Kind::mark) {
            unit = begun;
        }
    }
    return out;
}

// The page's long words get their chances between tags: plain texts side
// by side count on together, a tag ends the count.
std::vector<PrintedText::Run> PrintedCell::runs(double px, bool bold) const {
    std::vector<PrintedText::Run> out;
    QString plain;
    bool isolated = false;  // in a run's isolate
    const auto put = [&](const QString& text, bool whole = false, bool wraps = false) {
        if (!text.isEmpty()) out.push_back({text, px, bold, whole, wraps, isolated && !whole});
    };
    const auto end_plain = [&] {
        put(with_chances_in_long_words(plain));
        plain.clear();
    };
    const std::vector<Part> parts = this->parts();
    std::size_t at = 0;  // the first part of the piece
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        std::size_t end = at;
        while (end < parts.size() && parts[end].piece == i) ++end;
        const std::size_t first = std::exchange(at, end);
        // A mark after a word is measured in its box.
        const QString text = p.kind == Kind::text && i > 0 ? p.text.mid(glued_after(i - 1)) : p.text;
        if (p.kind == Kind::text && parted_at(parts, first, end)) {
            // An isolate's tag ends the count, as does each coloured part's.
            for (std::size_t k = first; k < end; ++k) {
                if (parts[k].opens || !p.colour.isEmpty()) end_plain();
                isolated = isolated || parts[k].opens;
                plain += p.text.mid(parts[k].from, parts[k].to - parts[k].from);
                if (parts[k].closes || !p.colour.isEmpty()) end_plain();
                isolated = isolated && !parts[k].closes;
            }
            continue;
        }
        if (first < end && parts[first].opens) {
            end_plain();
            isolated = true;
        }
        const bool closes = first < end && parts[first].closes;
        if ((p.kind == Kind::text && p.colour.isEmpty()) || p.kind == Kind::amount) {
            plain += text;
            if (closes) {
                end_plain();
                isolated = false;
            }
            continue;
        }
        // A mark is measured with the box before it, which it goes on with.
        if (p.kind == Kind::mark) {
            if (plain.isEmpty() && !out.empty() && out.back().whole)
                out.back().text += p.text;
            else
                plain += p.text;
            continue;
        }
        end_plain();
        switch (p.kind) {
            case Kind::text:
                put(with_chances_in_long_words(text));
                break;
            case Kind::chance:
                put(QString(QChar(zero_width_space)));
                break;
            case Kind::number:
                put(with_chances_in_long_words(p.text), true);
                break;
            case Kind::numbers: {
                // Its marks and blanks are in its isolate.
                const bool outside = std::exchange(isolated, true);
                for (qsizetype i = 0; i < p.numbers.size(); ++i) {
                    if (i > 0) {
                        const QString& between = p.between.value(i - 1);
                        put(between);
                        if (!has_blank(between)) put(QString(QChar(zero_width_space)));
                    }
                    put(with_chances_in_long_words(p.numbers[i]), true);
                }
                isolated = outside;
                break;
            }
            case Kind::mark:
            case Kind::amount:
                break;
            case Kind::word: {
                // The page counts a long word afresh after each tag.
                QString word;
                for (const WordNode& node : word_nodes(p.text))
                    if (node.kind == WordNode::plain)
                        word += with_chances_in_long_words(node.text);
                    else if (node.kind == WordNode::chance)
                        word += QChar(zero_width_space);
                if (const qsizetype glued = glued_after(i))
                    word += with_chances_in_long_words(pieces_[i + 1].text.left(glued));
                put(word, true, true);
                break;
            }
        }
        isolated = isolated && !closes;
    }
    end_plain();
    return out;
}

}  // namespace tavirel
