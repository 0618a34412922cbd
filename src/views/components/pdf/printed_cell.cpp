#include "views/components/pdf/printed_cell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "models/school.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/addresses.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/reading_order.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

constexpr char16_t no_break_space = 0x00A0;

// A left-to-right isolate, the one form every left-to-right run of a cell
// takes: a stretch of its text, a number, a field's numbers.
const QString left_to_right_isolate = QStringLiteral("<bdi dir=\"ltr\">");
// The same that also sets each of its units left to right, as a run that
// holds a break chance beside a number takes it: the page reads a <wbr> as
// a neutral, which between two numbers (or a letter and an Arabic-Indic
// number) would part them into runs read from the right. It puts no
// character into the page's text, as a zero-width space would.
const QString left_to_right_override =
    QStringLiteral("<bdi dir=\"ltr\" style=\"unicode-bidi: isolate-override\">");

QString left_to_right(const QString& markup, const QString& style = {}) {
    return (style.isEmpty() ? left_to_right_isolate
                            : QStringLiteral("<bdi dir=\"ltr\" style=\"") + style + QStringLiteral("\">")) +
           markup + QStringLiteral("</bdi>");
}

QString left_to_right_overridden(const QString& markup) {
    return left_to_right_override + markup + QStringLiteral("</bdi>");
}

QString unwrapped_number(const QString& text) {
    return left_to_right(escape_html(text), QStringLiteral("white-space: nowrap"));
}

// A break chance as the page's markup, which puts no character into its
// text. Where it stands among units read left to right beside a number,
// their run is overridden (Layout).
const QString break_chance = QStringLiteral("<wbr>");

// How wide a stretch without blanks is set where nothing parts it but the
// page's long-word chances.
double unbroken(PrintedText& text, const QString& stretch, double px, bool bold) {
    return text.widest_unbroken({{with_chances_in_long_words(stretch), px, bold}});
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
        if (!latin_character(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && latin_character(text[end])) ++end;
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

// Each piece of a code still wider than the cap parted between its Latin
// letters, or where its digits end and letters follow, in even parts each
// within the cap where such places allow. Letters keep the digits after
// them, as an account's «IR» its number. Where `words` are kept whole, a
// word of letters alone, in any script, and an address's pieces between
// its marks are words, kept whole as a Persian word is: «Παπαδόπουλος»,
// «kermanshahi1403@»; but not one the page would part as a long word.
QString with_chances_in_letters(const QString& text, double cap, PrintedText& measure, double px, bool bold,
                                PrintedCell::Words words) {
    std::vector<qsizetype> at;
    const auto may_cut = [&](qsizetype k) {
        const QChar a = text[k - 1], b = text[k];
        return latin_character(a) && latin_character(b) && a.isLetterOrNumber() && b.isLetterOrNumber() &&
               !b.isDigit();
    };
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.indexOf(QChar(zero_width_space), from);
        if (to < 0) to = text.size();
        const QString piece = text.mid(from, to - from);
        const bool word = words == PrintedCell::Words::kept_whole && long_word_breaks(piece).empty() &&
                          (std::none_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); }) ||
                           std::any_of(piece.begin(), piece.end(), address_mark) ||
                           (from >= 2 && address_mark(text[from - 2])));
        const double width = word ? 0 : measure.width(piece, px, bold);
        if (!word && unbroken(measure, piece, px, bold) > cap)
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
QString with_chances_under(const QString& stretch, double cap, PrintedText& text, double px, bool bold,
                           PrintedCell::Words words) {
    if (unbroken(text, stretch, px, bold) <= cap) return stretch;
    const auto too_wide = [&](QStringView part) { return unbroken(text, part.toString(), px, bold) > cap; };
    QString out = with_break_chances(stretch, too_wide);
    out = with_chances_in_addresses(out, too_wide);
    out = with_chances_in_digits(out, cap, text, px, bold);
    return with_chances_in_letters(out, cap, text, px, bold, words);
}

// The chances a stretch without blanks takes whatever its width: a Latin
// address's after its marks, a run of digits' between the numbers it holds.
QString with_seams(const QString& stretch) {
    // A stretch of Persian letters alone, as most are, has none.
    if (std::none_of(stretch.begin(), stretch.end(),
                     [](QChar c) { return latin_character(c) || c.isDigit(); }))
        return stretch;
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
        const QStringList parts = with_chances_under(stretch, cap, text, px, bold, PrintedCell::Words::cut)
                                      .split(QChar(zero_width_space));
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k > 0) between << QString();
            pieces << parts[k];
        }
    });
}

// What a word is printed as: its texts, and a break chance at each
// zero-width space. A joint ends the page's count of a long word between
// two digits, with no chance.
struct WordNode {
    enum Kind { plain, chance, joint, line_end } kind;
    QString text;
};

std::vector<WordNode> word_nodes(QStringView word) {
    std::vector<WordNode> out;
    for (qsizetype i = 0; i <= word.size();) {
        qsizetype end = i;
        while (end < word.size() && word[end].unicode() != zero_width_space &&
               word[end] != QChar::LineSeparator)
            ++end;
        if (end > i) {
            const QStringView plain = word.mid(i, end - i);
            qsizetype cut = 0;
            for (const qsizetype joint : digit_joints(plain)) {
                out.push_back({WordNode::plain, plain.mid(cut, joint - cut).toString()});
                out.push_back({WordNode::joint, {}});
                cut = joint;
            }
            out.push_back({WordNode::plain, plain.mid(cut).toString()});
        }
        if (end < word.size())
            out.push_back({word[end] == QChar::LineSeparator ? WordNode::line_end : WordNode::chance, {}});
        i = end + 1;
    }
    return out;
}

QString word_markup(QStringView word) {
    QString out;
    for (const WordNode& node : word_nodes(word)) {
        switch (node.kind) {
            case WordNode::plain:
                out += escape_html(node.text);
                break;
            case WordNode::chance:
                out += break_chance;
                break;
            case WordNode::joint:
                out += QStringLiteral("<span></span>");
                break;
            case WordNode::line_end:
                out += QStringLiteral("<br>");
                break;
        }
    }
    return out;
}

// The order in which a line sets the units of levels `levels` (the
// bidirectional algorithm's last step): from the left, each unit's place.
std::vector<std::size_t> visual_order(const std::vector<int>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    for (int level = highest; level >= 1; --level)
        for (std::size_t k = 0; k < order.size();) {
            if (levels[order[k]] < level) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < order.size() && levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(k),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            k = end;
        }
    return order;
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
            add_word(seamed, colour);
        }
    });
    end_plain();
    return changed();
}

void PrintedCell::add_text(const QString& text, const QString& colour) {
    if (text.isEmpty()) return;
    if (!pieces_.empty() && pieces_.back().kind == Kind::text && pieces_.back().colour == colour)
        pieces_.back().text += text;
    else
        pieces_.push_back({Kind::text, text, colour});
}

void PrintedCell::add_word(const QString& with_chances, const QString& colour) {
    // A box goes on to a further line whole where a line holds it: where the
    // page parts the plain text of itself (after a hyphen before a letter,
    // «Wąsowski-» / «Øberg»), a box would take the whole word to the next
    // line instead. Parted there, each part is a box only where it has
    // chances the plain text lacks, and the chance at the part is the page's.
    const auto add_part = [&](const QString& part) {
        if (part.isEmpty()) return;
        if (part.contains(QChar(zero_width_space)) || !digit_joints(part).empty())
            pieces_.push_back({Kind::word, part, colour});
        else
            add_text(part, colour);
    };
    const QString letters = QString(with_chances).remove(QChar(zero_width_space));
    std::vector<qsizetype> parts = plain_text_breaks(letters);
    if (parts.empty()) {
        add_part(with_chances);
        return;
    }
    // The parts' places in the word with its chances, each chance at a part
    // left out.
    QString part;
    qsizetype letter = 0;
    auto next = parts.begin();
    for (qsizetype k = 0; k < with_chances.size(); ++k) {
        if (with_chances[k].unicode() == zero_width_space) {
            if (next == parts.end() || *next != letter) part += with_chances[k];
            continue;
        }
        if (next != parts.end() && *next == letter) {
            if (part.endsWith(QChar(zero_width_space))) part.chop(1);
            add_part(part);
            part.clear();
            ++next;
        }
        part += with_chances[k];
        ++letter;
    }
    add_part(part);
}

PrintedCell& PrintedCell::chance() {
    pieces_.push_back({Kind::chance, {}, {}});
    return changed();
}

PrintedCell& PrintedCell::number(const QString& text) {
    pieces_.push_back({Kind::number, text, {}});
    return changed();
}

PrintedCell& PrintedCell::numbers(const QStringList& numbers, const QStringList& between) {
    pieces_.push_back({Kind::numbers, {}, {}, numbers, between});
    return changed();
}

PrintedCell& PrintedCell::mark(const QString& text, bool spaced) {
    pieces_.push_back({Kind::mark, (spaced ? QString(QChar(no_break_space)) : QString()) + text, {}});
    return changed();
}

PrintedCell& PrintedCell::amount(const QString& text) {
    pieces_.push_back({Kind::amount, text, {}});
    return changed();
}

PrintedCell& PrintedCell::word(const QString& with_chances) {
    add_word(with_chances, {});
    return changed();
}

PrintedCell& PrintedCell::running(const QString& with_chances) {
    if (!with_chances.isEmpty()) pieces_.push_back({Kind::running, with_chances, {}});
    return changed();
}

PrintedCell PrintedCell::narrowed(double cap, PrintedText& text, double px, bool bold, Words words) const {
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
                    const QString chances = p.text[from].isSpace()
                                                ? stretch
                                                : with_chances_under(stretch, cap, text, px, bold, words);
                    if (chances == stretch) {
                        plain += stretch;
                    } else {
                        end_plain();
                        out.add_word(chances, p.colour);
                    }
                });
                end_plain();
                break;
            }
            case Kind::word:
            case Kind::running: {
                QStringList parts = p.text.split(QChar(zero_width_space));
                for (QString& part : parts) part = with_chances_under(part, cap, text, px, bold, words);
                const QString chances = parts.join(QChar(zero_width_space));
                if (p.kind == Kind::word)
                    out.add_word(chances, p.colour);
                else
                    out.pieces_.push_back({Kind::running, chances, p.colour});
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

PrintedCell PrintedCell::with_words(const std::function<QString(const QString&)>& change) const {
    PrintedCell out = *this;
    out.changed();
    for (Piece& p : out.pieces_)
        if (p.kind == Kind::word) p.text = change(p.text);
    return out;
}

namespace {

// Whether a column `inside` wide keeps a piece of a name whole at `px`.
PartTest kept_whole_in(double inside, PrintedText& text, double px, bool bold) {
    return [inside, &text, px, bold](QStringView piece) {
        return text.widest_unbroken(PrintedCell().word(piece.toString()).runs(px, bold)) <= inside;
    };
}

}  // namespace

PrintedCell PrintedCell::with_reading_kept(double inside, PrintedText& text, double px, bool bold) const {
    return with_words([&](const QString& word) {
        return tavirel::with_reading_kept(word, kept_whole_in(inside, text, px, bold));
    });
}

PrintedCell PrintedCell::with_lines_read(double inside, PrintedText& text, double px, bool bold,
                                         double padding) const {
    PrintedCell out;
    // A stretch of plain text the page would give a long word's chance, a
    // run of names no seam parts, is a word planned with the rest: the
    // page's count would part it between two joined letters.
    for (const Piece& p : pieces_) {
        if (p.kind != Kind::text || !p.colour.isEmpty() || long_word_breaks(p.text).empty()) {
            out.pieces_.push_back(p);
            continue;
        }
        for_each_stretch(p.text, [&](qsizetype from, qsizetype to) {
            const QString stretch = p.text.mid(from, to - from);
            if (!stretch.front().isSpace() && !long_word_breaks(stretch).empty())
                out.pieces_.push_back({Kind::word, stretch, {}});
            else
                out.add_text(stretch, {});
        });
    }
    LinesBefore before;
    for (std::size_t i = 0; i < out.pieces_.size(); ++i) {
        if (out.pieces_[i].kind != Kind::word) continue;
        QString letters;
        const std::vector<WordChance> chances =
            chances_read(out.pieces_[i].text, kept_whole_in(inside, text, px, bold), letters);
        out.plan_word(i, letters, chances, inside, text, px, bold, padding, before);
    }
    return out;
}

PrintedCell PrintedCell::with_joins_planned(double inside, PrintedText& text, double px, bool bold,
                                            double padding) const {
    // A cell with no such word stays as it is, its layout and runs kept.
    std::optional<PrintedCell> out;
    LinesBefore before;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        if (p.kind != Kind::word || p.planned) continue;
        QString letters;
        std::vector<WordChance> chances;
        for (const QChar c : p.text)
            if (c.unicode() == zero_width_space)
                chances.push_back({letters.size()});
            else
                letters += c;
        if (std::none_of(chances.begin(), chances.end(),
                         [&](const WordChance& c) { return draws_apart(letters, c.at, text.face()); }))
            continue;
        if (!out) out.emplace(*this).changed();
        out->plan_word(i, letters, chances, inside, text, px, bold, padding, before);
    }
    return out ? *out : *this;
}

double PrintedCell::last_line_before(std::size_t i, double inside, PrintedText& text, double px, bool bold,
                                     LinesBefore& kept) const {
    PrintedCell before;
    before.pieces_.assign(pieces_.begin(), pieces_.begin() + static_cast<std::ptrdiff_t>(i));
    std::vector<PrintedText::Run> runs = before.runs(px, bold);
    const auto same = [](const PrintedText::Run& a, const PrintedText::Run& b) {
        return a.text == b.text && a.px == b.px && a.bold == b.bold && a.whole == b.whole &&
               a.wraps == b.wraps && a.isolate == b.isolate && a.uncut == b.uncut;
    };
    // The words planned since change what stands on the last line; where
    // they change a run before it too (an isolate read anew), the lines are
    // laid out from the first again.
    std::size_t from = kept.from;
    if (from > runs.size() || from > kept.runs.size() ||
        !std::equal(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(from), kept.runs.begin(), same))
        from = 0;
    std::vector<PrintedText::Run> after;
    if (from > 0) after.assign(runs.begin() + static_cast<std::ptrdiff_t>(from), runs.end());
    const std::vector<PrintedText::Run>& rest = from > 0 ? after : runs;
    const std::vector<PrintedText::Line> lines = text.lines(rest, inside);
    // The next word lays the lines out from the last that begins with a run.
    if (lines.size() > 1) {
        const std::vector<qsizetype> starts = text.line_starts(rest, inside);
        std::vector<qsizetype> run_starts;
        qsizetype at = 0;
        for (const PrintedText::Run& run : rest) {
            run_starts.push_back(at);
            at += run.text.size();
        }
        for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
            const auto run = std::find(run_starts.begin() + 1, run_starts.end(), *start);
            if (run == run_starts.end()) continue;
            from += static_cast<std::size_t>(run - run_starts.begin());
            break;
        }
    }
    kept = {std::move(runs), from};
    return lines.empty() ? 0 : lines.back().width;
}

void PrintedCell::plan_word(std::size_t i, const QString& letters, const std::vector<WordChance>& chances,
                            double inside, PrintedText& text, double px, bool bold, double padding,
                            LinesBefore& before) {
    Piece& p = pieces_[i];
    // A word goes on in the line that what stands before it ends, as its
    // plain text would; a blank as the line sets it between two letters
    // that join nothing.
    double indent = 0;
    if (i > 0) {
        const double last_line = last_line_before(i, inside, text, px, bold, before);
        const Piece& last = pieces_[i - 1];
        if (last_line > 0)
            indent = indent_after(text, last_line,
                                  last.kind == Kind::text && last.text.endsWith(QLatin1Char(' ')), px, bold);
    }
    bool shares_line = false;
    p.text =
        tavirel::with_chances_taken(letters, chances, inside, text, px, bold, indent, &shares_line, padding);
    // The blank before a word whose first line goes on in its line is a
    // no-break blank: a page a fraction of a pixel narrower would part the
    // line there, and set the word's lines each a line lower. The page's
    // text still reads it as the typed blank.
    if (shares_line && i > 0) {
        Piece& before = pieces_[i - 1];
        if (before.kind == Kind::text && before.colour.isEmpty() && before.text.endsWith(QLatin1Char(' '))) {
            before.text.back() = QChar(QChar::Nbsp);
            p.held_on = true;
        }
    }
    // A word planned from a line of its own goes on there: the page would
    // set its first line beside what is before it where that line fits
    // there, parting it where its reading does not (after a title, «بردیا
    // میر» / «محمدحسین…»).
    p.own_line = !shares_line && indent > 0 && p.text.contains(QChar(QChar::LineSeparator));
    // A word left with no chance stays a box too: set whole on its line by
    // the plan, it is never cut where the page needs a fraction of a pixel
    // more than the measure.
    p.planned = true;
}

QString PrintedCell::key() const {
    QString key;
    for (const Piece& p : pieces_) {
        key += QChar(u'0' + static_cast<int>(p.kind) + (p.held_on ? 16 : 0) + (p.own_line ? 32 : 0) +
                     (p.planned ? 64 : 0)) +
               p.colour + QChar(u'\x1F') + p.text;
        for (qsizetype i = 0; i < p.numbers.size(); ++i)
            key += QChar(u'\x1F') + p.numbers[i] + QChar(u'\x1E') + p.between.value(i);
        key += QChar(u'\x1D');
    }
    return key;
}

struct PrintedCell::Layout {
    // The text as it prints plain, a zero-width space for each chance, and
    // where each piece begins in it (and the last ends).
    QString plain;
    std::vector<qsizetype> start;
    // Per piece: a word set as an inline block, and how many marks that
    // begin the text after it go in its box.
    std::vector<bool> boxed;
    std::vector<qsizetype> glued;
    // The isolates, [from, to) of the plain text, in order.
    std::vector<std::pair<qsizetype, qsizetype>> isolates;
    // Within a box that holds text read from the right too, each stretch
    // read left to right is an isolate of its own: the box is a paragraph
    // of its own, and its runs read as the plain text's. (Without one, the
    // page would also wrap «ab-c.)» after its hyphen in a box wide enough.)
    std::vector<std::pair<qsizetype, qsizetype>> inner;
    // Where a break chance stands beside a number among units read left to
    // right, its run is one override: per piece, whether its box's text is;
    // where each isolate that is one begins, and each inner isolate of a
    // box that is one.
    std::vector<bool> box_overridden;
    std::vector<qsizetype> overridden_isolates, overridden_inner_isolates;

    qsizetype from(std::size_t i) const { return start[i] + (i > 0 ? glued[i - 1] : 0); }
    qsizetype to(std::size_t i) const { return start[i + 1]; }
    // Whether piece i, of `kind`, is set in the line as plain text is, cut
    // where isolates open and close: a running word, or a word set as no box.
    bool in_the_line(std::size_t i, Kind kind) const {
        return kind == Kind::running || (kind == Kind::word && !boxed[i]);
    }
    // Where an isolate opens or closes in (from, to), in order.
    std::vector<qsizetype> cuts(qsizetype from, qsizetype to) const {
        std::vector<qsizetype> out;
        for (const auto& [a, b] : isolates)
            for (const qsizetype at : {a, b})
                if (at > from && at < to) out.push_back(at);
        return out;
    }
    std::vector<std::pair<qsizetype, qsizetype>> inner_of(qsizetype from, qsizetype to) const {
        std::vector<std::pair<qsizetype, qsizetype>> out;
        for (const auto& r : inner)
            if (r.first >= from && r.second <= to) out.push_back(r);
        return out;
    }
    bool opens(qsizetype at) const {
        return std::any_of(isolates.begin(), isolates.end(), [&](const auto& r) { return r.first == at; });
    }
    bool closes(qsizetype at) const {
        return std::any_of(isolates.begin(), isolates.end(), [&](const auto& r) { return r.second == at; });
    }
    bool isolate_overridden(qsizetype at) const {
        return std::find(overridden_isolates.begin(), overridden_isolates.end(), at) !=
               overridden_isolates.end();
    }
    bool inner_isolate_overridden(qsizetype at) const {
        return std::find(overridden_inner_isolates.begin(), overridden_inner_isolates.end(), at) !=
               overridden_inner_isolates.end();
    }
    bool inside(qsizetype at) const {
        return std::any_of(isolates.begin(), isolates.end(),
                           [&](const auto& r) { return r.first <= at && at < r.second; });
    }
};

// The plain text decides what reads left to right: each stretch of it
// that the bidirectional algorithm sets left to right (an even level),
// where markup would read otherwise, is one left-to-right isolate. To the
// algorithm an inline block and an isolate are each one neutral, so a box
// among that text could change sides with it, and a box beside it draw the
// neutrals between into it. A field's numbers are isolates in the plain
// text too: each reads left to right, the numbers from the right.
PrintedCell::Layout PrintedCell::layout() const {
    Layout out;
    std::vector<bool> box;  // the units of a number's isolate
    const std::size_t n = pieces_.size();
    out.boxed.assign(n, false);
    out.box_overridden.assign(n, false);
    out.glued.assign(n, 0);
    // The units of the plain text at which the markup writes a chance.
    std::vector<qsizetype> chances;
    bool words = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Piece& p = pieces_[i];
        out.start.push_back(out.plain.size());
        switch (p.kind) {
            case Kind::chance:
                chances.push_back(out.plain.size());
                out.plain += QChar(zero_width_space);
                break;
            case Kind::numbers:
                for (qsizetype k = 0; k < p.numbers.size(); ++k) {
                    if (k > 0) {
                        const QString& between = p.between.value(k - 1);
                        out.plain += between;
                        if (!has_blank(between)) out.plain += QChar(zero_width_space);
                    }
                    out.plain += p.numbers[k];
                }
                break;
            default:
                out.plain += p.text;
        }
        box.resize(static_cast<std::size_t>(out.plain.size()),
                   p.kind == Kind::number || p.kind == Kind::numbers);
        if (p.kind == Kind::word || p.kind == Kind::running)
            for (qsizetype k = out.start[i]; k < out.plain.size(); ++k)
                if (out.plain[k].unicode() == zero_width_space) chances.push_back(k);
        if (p.kind == Kind::word) {
            words = true;
            out.boxed[i] = true;
            // A mark typed after the word goes in its box: the page would
            // begin a line with it after the box.
            if (i + 1 < n && pieces_[i + 1].kind == Kind::text) {
                const QString& next = pieces_[i + 1].text;
                qsizetype k = 0;
                while (k < next.size() && !next[k].isSpace() && !next[k].isLetterOrNumber()) ++k;
                out.glued[i] = k;
            }
        }
    }
    out.start.push_back(out.plain.size());
    const auto number_beside = [&](qsizetype k) {
        return k >= 0 && k < out.plain.size() && !box[static_cast<std::size_t>(k)] &&
               number_unit(out.plain[k]);
    };
    const bool numbered_chance = std::any_of(chances.begin(), chances.end(), [&](qsizetype z) {
        return number_beside(z - 1) || number_beside(z + 1);
    });
    // Without a box or a chance beside a number, or without anything read
    // left to right, the markup reads as the plain text.
    if ((!words && !numbered_chance) || reads_from_the_right(out.plain)) return out;

    const std::vector<int> levels = reading_levels(out.plain, box);
    const auto size = static_cast<std::size_t>(out.plain.size());
    // The stretches read left to right, without the units the algorithm
    // leaves out at their ends.
    std::vector<std::pair<qsizetype, qsizetype>> stretches;
    for (qsizetype i = 0; i < out.plain.size();) {
        if (levels[static_cast<std::size_t>(i)] % 2 == 1) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < out.plain.size() && levels[static_cast<std::size_t>(end)] % 2 == 0) ++end;
        qsizetype a = i, b = end;
        while (a < b && left_out_of_order(out.plain[a])) ++a;
        while (b > a && left_out_of_order(out.plain[b - 1])) --b;
        if (a < b) stretches.push_back({a, b});
        i = end;
    }
    // A box that a stretch runs into from outside, while more of it reads
    // otherwise, is no box: a mark in it after the stretch, read from the
    // right after all of the stretch, would stand beside the word.
    const auto box_of = [&](std::size_t i) {
        return std::pair(out.start[i], out.start[i + 1] + out.glued[i]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!out.boxed[i]) continue;
        const auto [a, b] = box_of(i);
        for (const auto& [from, to] : stretches)
            if (from < b && to > a && (from < a || to > b) && (from > a || to < b)) {
                out.boxed[i] = false;
                out.glued[i] = 0;
            }
    }
    // A chance beside a number, between two units read left to right: the
    // page would read its <wbr> as a neutral there. Its run is overridden:
    // a box's text whole, unless the box also holds text read from the
    // right; else its stretch, an isolate.
    const auto piece_at = [&](qsizetype at) {
        return static_cast<std::size_t>(std::upper_bound(out.start.begin(), out.start.end(), at) -
                                        out.start.begin() - 1);
    };
    const auto holds_right_to_left = [&](qsizetype a, qsizetype b) {
        for (qsizetype u = a; u < b; ++u)
            if (levels[static_cast<std::size_t>(u)] % 2 == 1) return true;
        return false;
    };
    std::vector<qsizetype> in_boxes_read_from_the_right;
    std::vector<std::pair<qsizetype, qsizetype>> flow_overrides;
    for (const qsizetype z : chances) {
        if (!number_beside(z - 1) && !number_beside(z + 1)) continue;
        const auto stretch = std::find_if(stretches.begin(), stretches.end(),
                                          [&](const auto& r) { return r.first < z && z + 1 < r.second; });
        if (stretch == stretches.end()) continue;
        const std::size_t i = piece_at(z);
        if (out.boxed[i]) {
            const auto [a, b] = box_of(i);
            if (holds_right_to_left(a, b))
                in_boxes_read_from_the_right.push_back(z);
            else
                out.box_overridden[i] = true;
        } else if (std::find(flow_overrides.begin(), flow_overrides.end(), *stretch) ==
                   flow_overrides.end()) {
            flow_overrides.push_back(*stretch);
        }
    }
    // Whether the page, reading each box and each isolate as one neutral,
    // sets the boxes, the isolates and the units between them in the order
    // the plain text sets them; `atom` gives each unit of the plain text its
    // box or isolate, else itself.
    std::vector<qsizetype> box_end(size, -1);  // of the box that begins at a unit
    for (std::size_t i = 0; i < n; ++i)
        if (out.start[i + 1] > out.start[i] &&
            (out.boxed[i] || pieces_[i].kind == Kind::number || pieces_[i].kind == Kind::numbers))
            box_end[static_cast<std::size_t>(out.start[i])] =
                out.boxed[i] ? box_of(i).second : out.start[i + 1];
    const auto reads_as_typed = [&](const std::vector<std::pair<qsizetype, qsizetype>>& isolates) {
        std::vector<std::size_t> atom(size), of_stand_in;
        std::vector<bool> unseen;  // an atom the algorithm leaves out
        QString stand_in;
        for (qsizetype u = 0; u < out.plain.size();) {
            qsizetype end = u + 1;
            bool whole = false;
            for (const auto& [from, to] : isolates)
                if (from == u) {
                    end = to;
                    whole = true;
                }
            if (!whole && box_end[static_cast<std::size_t>(u)] >= 0) {
                end = box_end[static_cast<std::size_t>(u)];
                whole = true;
            }
            const std::size_t id = unseen.size();
            unseen.push_back(!whole && left_out_of_order(out.plain[u]));
            stand_in += whole ? QChar(box_stand_in) : out.plain[u];
            of_stand_in.push_back(id);
            for (qsizetype k = u; k < end; ++k) atom[static_cast<std::size_t>(k)] = id;
            u = end;
        }
        std::vector<std::size_t> plain, printed;
        for (const std::size_t u : visual_order(levels))
            if (!unseen[atom[u]] && (plain.empty() || plain.back() != atom[u])) plain.push_back(atom[u]);
        for (const std::size_t k : visual_order(reading_levels(stand_in)))
            if (!unseen[of_stand_in[k]]) printed.push_back(of_stand_in[k]);
        return plain == printed;
    };
    // The stretches that hold a box beside more text; where that is not
    // enough, every stretch that is more than one box.
    const auto one_box = [&](qsizetype from, qsizetype to) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!out.boxed[i] && pieces_[i].kind != Kind::number && pieces_[i].kind != Kind::numbers)
                continue;
            const auto [a, b] = out.boxed[i] ? box_of(i) : std::pair(out.start[i], out.start[i + 1]);
            if (a <= from && b >= to) return true;
        }
        return false;
    };
    for (const auto& [from, to] : stretches) {
        if (one_box(from, to)) continue;
        for (std::size_t i = 0; i < n; ++i)
            if (out.boxed[i] && box_of(i).first >= from && box_of(i).second <= to) {
                out.isolates.push_back({from, to});
                break;
            }
    }
    for (const auto& r : flow_overrides)
        if (std::find(out.isolates.begin(), out.isolates.end(), r) == out.isolates.end())
            out.isolates.push_back(r);
    std::sort(out.isolates.begin(), out.isolates.end());
    if (!reads_as_typed(out.isolates)) {
        out.isolates.clear();
        for (const auto& [from, to] : stretches)
            if (!one_box(from, to)) out.isolates.push_back({from, to});
    }
    for (const auto& r : flow_overrides) out.overridden_isolates.push_back(r.first);
    for (std::size_t i = 0; i < n; ++i) {
        if (!out.boxed[i]) continue;
        const auto [a, b] = box_of(i);
        if (holds_right_to_left(a, b))
            for (const auto& [from, to] : stretches)
                if (from >= a && to <= b) {
                    out.inner.push_back({from, to});
                    for (const qsizetype z : in_boxes_read_from_the_right)
                        if (from < z && z < to) out.overridden_inner_isolates.push_back(from);
                }
    }
    return out;
}

// Its copies keep what was worked out of the pieces they still hold.
PrintedCell& PrintedCell::changed() {
    if (worked_.use_count() == 1) {
        worked_->layout.store(nullptr);
        worked_->runs.store(nullptr);
        worked_->html.store(nullptr);
    } else {
        worked_ = std::make_shared<Worked>();
    }
    return *this;
}

std::shared_ptr<const PrintedCell::Layout> PrintedCell::laid_out() const {
    std::shared_ptr<const Layout> cached = worked_ ? worked_->layout.load() : nullptr;
    if (cached) return cached;
    cached = std::make_shared<const Layout>(layout());
    if (worked_) worked_->layout.store(cached);
    return cached;
}

bool PrintedCell::held_after_a_box(std::size_t i, const Layout& layout) const {
    return i >= 2 && pieces_[i - 1].kind == Kind::text && pieces_[i - 1].colour.isEmpty() &&
           pieces_[i - 1].text == QString(QChar(QChar::Nbsp)) && pieces_[i - 2].kind == Kind::word &&
           layout.boxed[i - 2] && !layout.box_overridden[i - 2] && pieces_[i - 2].colour.isEmpty() &&
           layout.glued[i - 2] == 0;
}

namespace {

// The page takes no chance at a zero-width space right before an inline
// element («محمدرضا&#8203;<bdi>۱۲۳۴</bdi>» stays one line) but takes one at
// the element's first letter: such a space goes inside. Not into a box,
// which would begin with an empty line, nor where the element keeps its
// text on one line.
// Where the text held on with a word (Piece::held_on) begins in `text`,
// which ends in the no-break blank before the word: after the last blank
// before it, and in markup (`tags`) after the last tag, as the measure's
// plain text begins there.
qsizetype held_from(QStringView text, bool tags) {
    qsizetype unit = text.size() - 1;
    while (unit > 0 && !text[unit - 1].isSpace() && !(tags && text[unit - 1] == u'>')) --unit;
    return unit;
}

QString with_chances_inside_tags(QString html) {
    for (qsizetype at = html.indexOf(QChar(zero_width_space)); at >= 0;
         at = html.indexOf(QChar(zero_width_space), at + 1)) {
        while (at + 2 < html.size() && html[at + 1] == u'<' && html[at + 2] != u'/') {
            const qsizetype end = html.indexOf(u'>', at + 1);
            const QStringView tag = QStringView(html).mid(at + 1, end - at);
            if (end < 0 || tag.startsWith(u"<wbr") || tag.contains(u"inline-block") ||
                tag.contains(u"nowrap"))
                break;
            html.remove(at, 1);
            html.insert(end, QChar(zero_width_space));
            at = end;
        }
    }
    return html;
}

}  // namespace

QString PrintedCell::html() const {
    if (!worked_) return markup();
    if (const auto cached = worked_->html.load()) return *cached;
    auto made = std::make_shared<const QString>(markup());
    worked_->html.store(made);
    return *made;
}

QString PrintedCell::markup() const {
    const auto laid = laid_out();
    const Layout& layout = *laid;
    const QString& plain = layout.plain;
    QString out;
    // Where the last unit the page would not break began: a mark goes on
    // with it. After an isolate, where the isolate began; `opened` is how
    // long the open isolate's tag is.
    qsizetype unit = 0, run = -1, closed = -1, opened = 0;
    const auto close = [&](qsizetype at) {
        if (run < 0 || !layout.closes(at)) return;
        out += QStringLiteral("</bdi>");
        closed = run;
        run = -1;
    };
    const auto open = [&](qsizetype at) {
        close(at);
        if (run >= 0 || !layout.opens(at)) return;
        run = out.size();
        const QString& opening =
            layout.isolate_overridden(at) ? left_to_right_override : left_to_right_isolate;
        opened = opening.size();
        out += opening;
    };
    const auto coloured = [](const QString& markup, const QString& colour) {
        return colour.isEmpty() ? markup
                                : QStringLiteral("<span style=\"color: ") + colour + QStringLiteral(";\">") +
                                      markup + QStringLiteral("</span>");
    };
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const qsizetype from = layout.from(i), to = layout.to(i);
        open(from);
        const qsizetype begun = out.size();
        closed = -1;
        qsizetype after_blank = -1;
        const bool in_the_line = layout.in_the_line(i, p.kind);
        if (p.kind == Kind::text || p.kind == Kind::amount || in_the_line) {
            // Each stretch on its own, an isolate opened or closed between.
            std::vector<qsizetype> cuts = layout.cuts(from, to);
            cuts.push_back(to);
            qsizetype at = from;
            for (const qsizetype cut : cuts) {
                open(at);
                const QStringView text = QStringView(plain).mid(at, cut - at);
                if (!text.isEmpty())
                    out += coloured(in_the_line ? word_markup(text) : escape_html(text.toString()), p.colour);
                if (!in_the_line && p.colour.isEmpty() && has_blank(text)) {
                    after_blank = out.size();
                    while (!out[after_blank - 1].isSpace()) --after_blank;
                }
                close(cut);
                if (closed >= 0 && after_blank < closed) after_blank = -1;
                at = cut;
            }
        } else {
            switch (p.kind) {
                case Kind::chance:
                    out += break_chance;
                    break;
                case Kind::number:
                    out += unwrapped_number(p.text);
                    break;
                case Kind::numbers: {
                    QString run;
                    for (qsizetype k = 0; k < p.numbers.size(); ++k) {
                        if (k > 0) {
                            const QString& between = p.between.value(k - 1);
                            run += escape_html(between);
                            // A hyphen or slash before digits gives no chance.
                            if (!has_blank(between)) run += break_chance;
                        }
                        run += unwrapped_number(p.numbers[k]);
                    }
                    out += left_to_right(run);
                    break;
                }
                case Kind::mark:
                    // Every page lets a cell break anywhere in a line that
                    // would overflow (overflow-wrap: break-word), also
                    // before a no-break blank where a narrow column cannot
                    // hold the two: a span that breaks only where its text
                    // lets it holds them. A run before the mark goes on
                    // between its numbers.
                    out.insert(unit, QStringLiteral("<span style=\"overflow-wrap: normal\">"));
                    out += escape_html(p.text) + QStringLiteral("</span>");
                    break;
                case Kind::word: {
                    QString word;
                    qsizetype at = from;
                    for (const auto& [a, b] : layout.inner_of(from, to)) {
                        if (a > at) word += word_markup(QStringView(plain).mid(at, a - at));
                        const QString inner = word_markup(QStringView(plain).mid(a, b - a));
                        word += layout.inner_isolate_overridden(a) ? left_to_right_overridden(inner)
                                                                   : left_to_right(inner);
                        at = b;
                    }
                    if (to > at) word += word_markup(QStringView(plain).mid(at, to - at));
                    const QString mark =
                        layout.glued[i] > 0
                            ? coloured(escape_html(plain.mid(to, layout.glued[i])), pieces_[i + 1].colour)
                            : QString();
                    // The box is as wide as its text is set, and a cell's
                    // overflow-wrap would cut a word whose cut line is
                    // wider than that («لنگرودیپورن» / «یا») in any column:
                    // nothing in the box is cut. A line's end the plan sets
                    // parts it into a box a line: a box of two lines would
                    // stand on its last line beside what is before it.
                    const QStringList lines = word.split(QStringLiteral("<br>"));
                    // A first line that goes on in the line before it, after
                    // a no-break blank (with_lines_read): the page would
                    // part the line before a box even there, but for a box
                    // that keeps the blank, and the text before it, with it.
                    const bool held_on = p.held_on && out.endsWith(QChar(QChar::Nbsp));
                    if (held_on) {
                        // With the text since the last blank, as measured;
                        // after a box, with the box.
                        qsizetype unit = held_from(out, true);
                        if (held_after_a_box(i, layout))
                            unit =
                                out.lastIndexOf(QStringLiteral("<span style=\"display: inline-block"), unit);
                        out.insert(unit, QStringLiteral("<span style=\"white-space: nowrap\">"));
                    }
                    for (qsizetype k = 0; k < lines.size(); ++k) {
                        QString line = lines[k];
                        if (layout.box_overridden[i]) line = left_to_right_overridden(line);
                        line = coloured(line, layout.glued[i] > 0 ? p.colour : QString());
                        if (p.line_end_before(k)) out += QStringLiteral("<br>");
                        const QString style = QStringLiteral("display: inline-block; overflow-wrap: normal") +
                                              (p.colour.isEmpty() || layout.glued[i] > 0
                                                   ? QString()
                                                   : QStringLiteral("; color: ") + p.colour);
                        out +=
                            (p.planned ? planned_box(style)
                                       : QStringLiteral("<span style=\"") + style + QStringLiteral("\">")) +
                            line + (k + 1 == lines.size() ? mark : QString()) + QStringLiteral("</span>");
                        if (held_on && k == 0) out += QStringLiteral("</span>");
                    }
                    break;
                }
                case Kind::text:
                case Kind::amount:
                case Kind::running:
                    break;
            }
            close(to + layout.glued[i]);
        }
        if (after_blank >= 0) {
            unit = after_blank;
        } else if (closed >= 0) {
            unit = closed;
        } else if (p.kind != Kind::chance && p.kind != Kind::mark) {
            unit = begun;
        }
        // Within an open isolate, a mark's span opens inside it.
        if (run >= 0) unit = std::max(unit, run + opened);
    }
    close(plain.size());
    return with_chances_inside_tags(out);
}

// The page's long words get their chances between tags: plain texts side
// by side count on together, a tag or a chance ends the count.
std::vector<PrintedText::Run> PrintedCell::runs(double px, bool bold) const {
    if (!worked_) return measured_runs(px, bold);
    if (const auto cached = worked_->runs.load(); cached && cached->px == px && cached->bold == bold)
        return cached->runs;
    auto measured = std::make_shared<const Measured>(Measured{px, bold, measured_runs(px, bold)});
    worked_->runs.store(measured);
    return measured->runs;
}

std::vector<PrintedText::Run> PrintedCell::measured_runs(double px, bool bold) const {
    std::vector<PrintedText::Run> out;
    QString plain;
    bool isolated = false;  // in a left-to-right isolate
    const auto put = [&](const QString& text, bool whole = false, bool wraps = false) {
        if (!text.isEmpty()) out.push_back({text, px, bold, whole, wraps, isolated && !whole});
    };
    const auto end_plain = [&] {
        put(with_chances_in_long_words(plain));
        plain.clear();
    };
    // A word's texts among plain ones, each joint a tag.
    const auto word = [&](QStringView text) {
        for (const WordNode& node : word_nodes(text))
            if (node.kind == WordNode::plain)
                plain += node.text;
            else if (node.kind == WordNode::chance)
                plain += QChar(zero_width_space);
            else if (node.kind == WordNode::line_end)
                plain += QChar(QChar::LineSeparator);
            else
                end_plain();
    };
    const auto laid = laid_out();
    const Layout& layout = *laid;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const qsizetype from = layout.from(i), to = layout.to(i);
        if (layout.opens(from) || layout.closes(from)) end_plain();
        const bool in_the_line = layout.in_the_line(i, p.kind);
        if (p.kind == Kind::text || p.kind == Kind::amount || in_the_line) {
            std::vector<qsizetype> cuts = layout.cuts(from, to);
            cuts.push_back(to);
            qsizetype at = from;
            for (const qsizetype cut : cuts) {
                // An isolate's tag ends the count, as does each coloured part's.
                if (layout.opens(at) || layout.closes(at) || !p.colour.isEmpty()) end_plain();
                isolated = layout.inside(at);
                const QStringView text = QStringView(layout.plain).mid(at, cut - at);
                if (in_the_line)
                    word(text);
                else
                    plain += text;
                if (!p.colour.isEmpty()) end_plain();
                at = cut;
            }
            continue;
        }
        // A mark is measured with the box before it, which it goes on with;
        // else with the text since the last blank, which its span holds
        // uncut with it (markup()).
        if (p.kind == Kind::mark) {
            if (plain.isEmpty() && !out.empty() && out.back().whole) {
                out.back().text += p.text;
                continue;
            }
            qsizetype unit = plain.size();
            while (unit > 0 && !plain[unit - 1].isSpace()) --unit;
            const QString held = plain.mid(unit) + p.text;
            plain.truncate(unit);
            end_plain();
            out.push_back({with_chances_in_long_words(held), px, bold, false, false, isolated, true});
            continue;
        }
        // A word whose first line goes on in the line before it, after a
        // no-break blank, holds the text since the last blank in its box
        // (markup()).
        QString held_on;
        if (p.held_on && plain.endsWith(QChar(QChar::Nbsp))) {
            const qsizetype unit = held_from(plain, false);
            held_on = plain.mid(unit);
            plain.truncate(unit);
            // After a box, the box's last line too: else the line would
            // part between the two where the measure finds it full a
            // fraction of a pixel before the page does.
            if (held_after_a_box(i, layout) && plain.isEmpty() && !out.empty() && out.back().whole) {
                held_on.prepend(out.back().text);
                out.pop_back();
            }
        }
        end_plain();
        switch (p.kind) {
            case Kind::chance:
                put(QString(QChar(zero_width_space)));
                break;
            case Kind::number:
                put(with_chances_in_long_words(p.text), true);
                break;
            case Kind::numbers: {
                // Its marks and blanks are in its isolate.
                const bool outside = std::exchange(isolated, true);
                for (qsizetype k = 0; k < p.numbers.size(); ++k) {
                    if (k > 0) {
                        const QString& between = p.between.value(k - 1);
                        put(between);
                        if (!has_blank(between)) put(QString(QChar(zero_width_space)));
                    }
                    put(with_chances_in_long_words(p.numbers[k]), true);
                }
                isolated = outside;
                break;
            }
            case Kind::word: {
                // The page counts a long word afresh after each tag. Each
                // isolate in the box is marked in its text, which the
                // measure sets apart as the page does.
                QString text;
                std::vector<qsizetype> cuts;
                for (const auto& [a, b] : layout.inner_of(from, to)) cuts.insert(cuts.end(), {a, b});
                cuts.push_back(to);
                qsizetype at = from;
                for (std::size_t k = 0; k < cuts.size(); ++k) {
                    const bool inner = k % 2 == 1;
                    if (inner) text += QChar(left_to_right_isolate_mark);
                    for (const WordNode& node : word_nodes(QStringView(layout.plain).mid(at, cuts[k] - at)))
                        if (node.kind == WordNode::plain)
                            text += p.planned ? node.text : with_chances_in_long_words(node.text);
                        else if (node.kind == WordNode::chance)
                            text += QChar(zero_width_space);
                        else if (node.kind == WordNode::line_end)
                            text += QChar(QChar::LineSeparator);
                    if (inner) text += QChar(pop_isolate_mark);
                    at = cuts[k];
                }
                // A box a line the plan ends (markup()), the mark glued to
                // the word in the last; a box may stand in an isolate,
                // which the measure reads.
                const QStringList lines = text.split(QChar(QChar::LineSeparator));
                for (qsizetype k = 0; k < lines.size(); ++k) {
                    QString line = lines[k];
                    if (layout.box_overridden[i])
                        line = QChar(left_to_right_isolate_mark) + line + QChar(pop_isolate_mark);
                    if (k + 1 == lines.size() && layout.glued[i] > 0)
                        line += with_chances_in_long_words(layout.plain.mid(to, layout.glued[i]));
                    if (k == 0) line.prepend(held_on);
                    if (p.line_end_before(k)) put(QString(QChar(QChar::LineSeparator)));
                    if (!line.isEmpty()) out.push_back({line, px, bold, true, true, layout.inside(from)});
                }
                break;
            }
            case Kind::text:
            case Kind::mark:
            case Kind::amount:
            case Kind::running:
                break;
        }
    }
    end_plain();
    return out;
}

}  // namespace tavirel
