#include "views/components/pdf/planned_paragraph.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/recent_results.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

// `at` among the ascending `chances`.
void add_chance(std::vector<qsizetype>& chances, qsizetype at) {
    chances.insert(std::upper_bound(chances.begin(), chances.end(), at), at);
}

// The pieces lines ending at some places leave alone (WordReading): the
// endings alone on a line, or apart from the part before them where the
// line before holds the two, the pieces read with their neighbour apart
// from it, the endings that begin a line with what follows them, and the
// parts typed between non-joiners alone on one where the piece of a line
// beside it up to a seam would fit with it. Endings first: one alone
// reads as a broken name; then the fewest lines, which alone part what
// reads as one: «زین‌العابدین‌» / «پور‌کرمانی», not «زین‌» /
// «العابدین‌پور‌» / «کرمانی».
struct LeftAlone {
    int endings = 0;
    std::size_t lines = 0;
    int read_as_one = 0, led = 0, typed = 0;
    bool operator<(const LeftAlone& other) const {
        return std::tie(endings, lines, read_as_one, led, typed) <
               std::tie(other.endings, other.lines, other.read_as_one, other.led, other.typed);
    }
    bool none() const { return endings + read_as_one + led + typed == 0; }
};

// A table's word alone in its paragraph with what its reader reads at each
// chance, and the lines its plan ends as the page sets them: where other
// lines may end, and what each way of ending them leaves alone.
class WordReading {
public:
    // The word's runs from `from`, a chance at `to` (none at its end).
    using Runs = std::function<std::vector<PrintedText::Run>(qsizetype from, qsizetype to)>;

    WordReading(PrintedText& measure, const QString& text, const std::vector<WordChance>& read, double px,
                bool bold, double width, double indent, std::vector<qsizetype> ends, Runs runs)
        : planned_ends(std::move(ends)),
          measure_(measure),
          text_(text),
          read_(read),
          px_(px),
          bold_(bold),
          width_(width),
          indent_(indent),
          runs_(std::move(runs)) {
        // Where the planned lines end, at the seams typed between the parts,
        // and between the two names of a part typed together.
        usable_ = {0};
        for (const WordChance& c : read_)
            if (planned_end(c.at) || c.typed || c.between_names) usable_.push_back(c.at);
        for (const qsizetype at : planned_ends)
            if (!chance(at)) usable_.push_back(at);
        std::sort(usable_.begin(), usable_.end());
        usable_.erase(std::unique(usable_.begin(), usable_.end()), usable_.end());
        usable_.push_back(text_.size());
    }

    const std::vector<qsizetype> planned_ends;

    // What lines ending at `ends` leave alone.
    LeftAlone left_alone(const std::vector<qsizetype>& ends) const;
    // Of every way of ending the lines at usable places on no more lines,
    // each line held however the page differs from the measure and no two
    // held as one (the page would set them so), one that leaves less alone
    // than `planned`: the least, then the fewest line ends at chances the
    // rules of reading drop, then the first found, the fullest lines
    // first.
    std::optional<std::vector<qsizetype>> leaving_less_alone(const LeftAlone& planned) const;

private:
    // What its reader reads at `at`, where a chance may stand there.
    const WordChance* chance(qsizetype at) const {
        const auto found =
            std::find_if(read_.begin(), read_.end(), [&](const WordChance& c) { return c.at == at; });
        return found == read_.end() ? nullptr : &*found;
    }
    bool typed(qsizetype at) const {
        const WordChance* c = chance(at);
        return at == 0 || at == text_.size() || (c && c->typed);
    }
    bool planned_end(qsizetype at) const {
        return std::find(planned_ends.begin(), planned_ends.end(), at) != planned_ends.end();
    }
    // Where the piece that begins at `at` ends: the next chance, or the word's end.
    qsizetype piece_end(qsizetype at) const {
        const auto next =
            std::find_if(read_.begin(), read_.end(), [&](const WordChance& c) { return c.at > at; });
        return next == read_.end() ? text_.size() : next->at;
    }
    // Whether a line `room` wide from `from` holds the word up to `to`, as
    // the page sets it with a chance there and the rest after it.
    bool holds(qsizetype from, qsizetype to, double room) const;
    // The usable places after `from` (an index into them) where a line
    // from there may end, the fullest first: up to where its piece passes
    // the line, not before a rest it holds whole, which the page holds on
    // past the chance, but past it again.
    std::vector<std::size_t> line_ends_after(std::size_t from) const;
    // How many of `ends` stand at chances the rules of reading drop.
    int dropped(const std::vector<qsizetype>& ends) const {
        return static_cast<int>(std::count_if(ends.begin(), ends.end(), [&](qsizetype at) {
            const WordChance* c = chance(at);
            return c && !c->kept;
        }));
    }

    PrintedText& measure_;
    const QString& text_;
    const std::vector<WordChance>& read_;
    double px_;
    bool bold_;
    double width_, indent_;
    Runs runs_;
    std::vector<qsizetype> usable_;
    // Each line laid out once: the search asks of the same ones again.
    mutable std::map<std::tuple<qsizetype, qsizetype, double>, bool> held_lines_;
};

bool WordReading::holds(qsizetype from, qsizetype to, double room) const {
    const auto [known, fresh] = held_lines_.try_emplace({from, to, room}, false);
    if (!fresh) return known->second;
    const double indent = from == 0 ? indent_ : 0;
    const std::vector<PrintedText::Line> lines = measure_.lines(runs_(from, to), room, indent);
    return known->second = !lines.empty() && lines.front().width <= line_room(room, indent_, from == 0) &&
                           (lines.size() > 1 || to == text_.size());
}

LeftAlone WordReading::left_alone(const std::vector<qsizetype>& ends) const {
    std::vector<qsizetype> edges = {0};
    edges.insert(edges.end(), ends.begin(), ends.end());
    edges.push_back(text_.size());
    LeftAlone out;
    out.lines = edges.size() - 1;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const qsizetype from = edges[k], to = edges[k + 1];
        const WordChance* begins = k > 0 ? chance(from) : nullptr;
        if (begins && begins->ending) {
            const qsizetype end = piece_end(from);
            ++(to <= end || holds(edges[k - 1], end, width_) ? out.endings : out.led);
            continue;
        }
        if (begins && begins->read_as_one) {
            ++out.read_as_one;
            continue;
        }
        if (edges.size() == 2 || !typed(from) || !typed(to) ||
            std::any_of(read_.begin(), read_.end(),
                        [&](const WordChance& c) { return c.at > from && c.at < to && c.typed; }))
            continue;
        if (std::any_of(usable_.begin(), usable_.end(), [&](qsizetype seam) {
                return (k > 0 && seam >= edges[k - 1] && seam < from && holds(seam, to, width_)) ||
                       (k + 2 < edges.size() && seam > to && seam <= edges[k + 2] &&
                        holds(from, seam, width_));
            }))
            ++out.typed;
    }
    return out;
}

std::vector<std::size_t> WordReading::line_ends_after(std::size_t from) const {
    const qsizetype start = usable_[from];
    const double room = line_room(width_, indent_, start == 0);
    std::vector<std::size_t> held;
    for (std::size_t k = from + 1;
         k < usable_.size() && measure_.width(text_.mid(start, usable_[k] - start), px_, bold_) <= room; ++k)
        if (holds(start, usable_[k], width_)) held.push_back(k);
    std::reverse(held.begin(), held.end());
    return held;
}

std::optional<std::vector<qsizetype>> WordReading::leaving_less_alone(const LeftAlone& planned) const {
    // A depth-first walk over the ways, a line a step: `ends` holds the
    // line ends so far, and each step the places its next line may end at
    // and how many of them were tried.
    struct Step {
        std::vector<std::size_t> to;
        std::size_t tried = 0;
    };
    std::vector<qsizetype> ends, best;
    std::optional<std::pair<LeftAlone, int>> best_cost;
    std::vector<Step> steps = {{line_ends_after(0)}};
    while (!steps.empty()) {
        Step& step = steps.back();
        if (step.tried == step.to.size()) {
            steps.pop_back();
            if (!steps.empty()) ends.pop_back();
            continue;
        }
        const std::size_t to = step.to[step.tried++];
        if (!ends.empty() && holds(ends.size() > 1 ? ends[ends.size() - 2] : 0, usable_[to], width_))
            continue;
        if (to + 1 == usable_.size()) {
            const LeftAlone left = left_alone(ends);
            if (!(left < planned)) continue;
            // A line ends between two names only where fewer endings, or
            // pieces read as one, go apart for it.
            if (left.endings + left.read_as_one >= planned.endings + planned.read_as_one &&
                std::any_of(ends.begin(), ends.end(), [&](qsizetype at) {
                    const WordChance* c = chance(at);
                    return c && c->between_names && !planned_end(at);
                }))
                continue;
            const std::pair<LeftAlone, int> cost{left, dropped(ends)};
            if (!best_cost || cost.first < best_cost->first ||
                (!(best_cost->first < cost.first) && cost.second < best_cost->second)) {
                best_cost = cost;
                best = ends;
            }
            continue;
        }
        if (ends.size() == planned_ends.size()) continue;
        ends.push_back(usable_[to]);
        steps.push_back({line_ends_after(to)});
    }
    if (!best_cost) return std::nullopt;
    return best;
}

// What the markup sets where a planned line ends, so that the page ends
// the line there too and sets no word's marks on the line's other side.
enum class LineEnd {
    blank,       // the typed blank, where the page parts the line itself
    chance,      // a break chance: <wbr>, a zero-width space
    line_break,  // a line's end the page cannot pass: <br>, U+2028
};

// How a chance the plan takes at a line's end is told. A running name's
// is a line's end where the page would draw the letters beside it apart
// mid-line (draws_apart), and stays a chance where they part unseen. A
// table's word's is a line's end beside a Persian letter or after a
// non-joiner: in a word read left to right (an address) one would set its
// marks on the line's other side.
enum class EndTold { drawn_apart, by_script };

// Where a planned line ends at `at` in `text`: at a chance the plan takes
// there, told as `told` says; where it takes none, at the blank before
// it, else at a chance where the measure breaks by its own rules (after a
// hyphen): the page never parts two boxes side by side.
LineEnd planned_line_end(const QString& text, qsizetype at, bool chance, EndTold told,
                         const LetterFace& face) {
    if (!chance) return text[at - 1].isSpace() ? LineEnd::blank : LineEnd::chance;
    switch (told) {
        case EndTold::drawn_apart:
            return draws_apart(text, at, face) ? LineEnd::line_break : LineEnd::chance;
        case EndTold::by_script:
            return text[at].script() == QChar::Script_Arabic ||
                           text[at - 1].script() == QChar::Script_Arabic || text[at - 1].unicode() == 0x200C
                       ? LineEnd::line_break
                       : LineEnd::chance;
    }
    return LineEnd::chance;
}

QString end_markup(LineEnd end) {
    switch (end) {
        case LineEnd::blank:
            return {};
        case LineEnd::chance:
            return QStringLiteral("<wbr>");
        case LineEnd::line_break:
            return QStringLiteral("<br>");
    }
    return {};
}

}  // namespace

// A place in the paragraph: an item and a place in its text.
struct PlannedParagraph::Place {
    std::size_t item = 0;
    qsizetype at = 0;
    auto operator<=>(const Place&) const = default;
};

PlannedParagraph::PlannedParagraph(double width, double indent) : width_(width), indent_(indent) {
    // A paragraph's texts and names come with their markup before and
    // after each: room for a few of them at once.
    items_.reserve(8);
}

PlannedParagraph& PlannedParagraph::markup(const QString& html) {
    plan_.reset();
    items_.push_back({Item::Kind::markup, html});
    return *this;
}

PlannedParagraph& PlannedParagraph::text(const QString& text, double px, bool bold) {
    plan_.reset();
    if (!text.isEmpty()) items_.push_back({Item::Kind::text, text, px, bold});
    return *this;
}

PlannedParagraph& PlannedParagraph::measured(const QString& html, std::vector<PrintedText::Run> runs) {
    plan_.reset();
    items_.push_back({Item::Kind::measured, html, 0, false, Name::running, std::move(runs)});
    return *this;
}

PlannedParagraph& PlannedParagraph::name(const QString& name, double px, bool bold, Name kind) {
    plan_.reset();
    if (!name.isEmpty()) items_.push_back({Item::Kind::name, name, px, bold, kind});
    return *this;
}

PlannedParagraph& PlannedParagraph::word(const QString& text, std::vector<qsizetype> chances, double px,
                                         bool bold) {
    plan_.reset();
    if (!text.isEmpty())
        items_.push_back({Item::Kind::name, text, px, bold, Name::running, {}, std::move(chances)});
    return *this;
}

PlannedParagraph& PlannedParagraph::word(const QString& text, const std::vector<WordChance>& chances,
                                         double px, bool bold) {
    std::vector<qsizetype> kept;
    for (const WordChance& chance : chances)
        if (chance.kept) kept.push_back(chance.at);
    word(text, std::move(kept), px, bold);
    if (!text.isEmpty()) items_.back().read = chances;
    return *this;
}

std::vector<PrintedText::Run> PlannedParagraph::name_runs(const Item& item, qsizetype from, const Plan& plan,
                                                          std::size_t name) const {
    // The page's count of a long word gives a planned name no chance
    // (planned_box): its lines end where the plan ends them.
    const std::vector<qsizetype>& chances = plan.chances[name];
    const std::vector<qsizetype>& forced = plan.forced[name];
    QString text;
    text.reserve(item.text.size() - from + static_cast<qsizetype>(chances.size()));
    auto chance = std::upper_bound(chances.begin(), chances.end(), from);
    for (qsizetype i = from; i < item.text.size(); ++i) {
        if (chance != chances.end() && *chance == i) {
            text += std::binary_search(forced.begin(), forced.end(), i) ? QChar(QChar::LineSeparator)
                                                                        : QChar(zero_width_space);
            ++chance;
        }
        text += item.text[i];
    }
    if (text.isEmpty()) return {};
    return {{text, item.px, item.bold}};
}

std::vector<PrintedText::Run> PlannedParagraph::runs_from(std::size_t first, qsizetype offset,
                                                          const Plan& plan,
                                                          std::vector<Place>* places) const {
    std::vector<PrintedText::Run> out;
    std::size_t name_index = names_before(first);
    // Each character of the runs' texts, laid end to end, at its place in
    // its item from `at` on: a chance put in at the letter's after it, where
    // `put_in` (a measured run's characters are all its item's own).
    const auto place = [&](std::size_t item, qsizetype& at, const QString& text, bool put_in = true) {
        if (!places) return;
        for (const QChar c : text) {
            places->push_back({item, at});
            if (!put_in || (c.unicode() != zero_width_space && c != QChar::LineSeparator)) ++at;
        }
    };
    for (std::size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const qsizetype from = i == first ? offset : 0;
        qsizetype at = from;
        switch (item.kind) {
            case Item::Kind::markup:
                break;
            case Item::Kind::text:
                out.push_back({with_chances_in_long_words(item.text.mid(from), long_word_letters, *plan.face),
                               item.px, item.bold});
                place(i, at, out.back().text);
                break;
            case Item::Kind::measured: {
                qsizetype skip = from;
                for (const PrintedText::Run& run : item.runs) {
                    if (skip >= run.text.size()) {
                        skip -= run.text.size();
                        continue;
                    }
                    PrintedText::Run rest = run;
                    rest.text = run.text.mid(skip);
                    skip = 0;
                    place(i, at, rest.text, false);
                    out.push_back(std::move(rest));
                }
                break;
            }
            case Item::Kind::name: {
                const std::vector<PrintedText::Run> name = name_runs(item, from, plan, name_index++);
                for (const PrintedText::Run& run : name) place(i, at, run.text);
                out.insert(out.end(), name.begin(), name.end());
                break;
            }
        }
    }
    return out;
}

std::size_t PlannedParagraph::names_before(std::size_t item) const {
    return static_cast<std::size_t>(std::count_if(items_.begin(),
                                                  items_.begin() + static_cast<std::ptrdiff_t>(item),
                                                  [](const Item& i) { return i.kind == Item::Kind::name; }));
}

PlannedParagraph::Plan PlannedParagraph::plan(PrintedText& measure) const {
    const auto names = static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [](const Item& i) { return i.kind == Item::Kind::name; }));
    Plan plan{std::vector<std::vector<qsizetype>>(names), std::vector<std::vector<qsizetype>>(names),
              std::vector<std::vector<qsizetype>>(names), &measure.face()};
    // A name with no chance is still planned: its lines end at its blanks,
    // and one set whole on its line is printed as one box.
    if (names == 0) return plan;

    const auto indent_at = [&](Place start) { return start == Place{} ? indent_ : 0; };
    const auto room_at = [&](Place start) { return line_room(width_, indent_, start == Place{}); };
    // Whether `runs`, the rest from `start`, which ends on its line
    // nowhere, is one line: else its first line runs past its room where
    // nothing parts it.
    const auto on_one_line = [&](const std::vector<PrintedText::Run>& runs, Place start) {
        const std::vector<PrintedText::Line> lines = measure.lines(runs, width_, indent_at(start));
        return lines.size() <= 1 && (lines.empty() || lines.front().width <= room_at(start));
    };
    const auto one_line = [&](Place start) {
        return on_one_line(runs_from(start.item, start.at, plan), start);
    };
    // A paragraph that is one line, as most are, is planned as it stands:
    // its line ends nowhere, whatever chances its names have.
    if (std::vector<PrintedText::Run> runs = runs_from(0, 0, plan); on_one_line(runs, Place{})) {
        plan.laid = std::move(runs);
        return plan;
    }

    // Each name's chances, in paragraph order.
    std::vector<std::pair<Place, std::size_t>> candidates;  // with the name's index
    for (std::size_t i = 0, name = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.kind != Item::Kind::name) continue;
        // A part no line holds is cut inside; a field's value a line holds
        // takes no chance at all.
        const auto wider = [&](QStringView piece) {
            return measure.width(piece.toString(), item.px, item.bold) > width_;
        };
        if (item.given)
            for (const qsizetype at : *item.given) candidates.push_back({{i, at}, name});
        else if (item.name == Name::running || wider(item.text))
            for (const qsizetype at : running_name_chances(item.text, wider))
                candidates.push_back({{i, at}, name});
        ++name;
    }
    // Where the line from `start` ends, with a line's end at `trial` where
    // given: the place the next line begins, or none where the rest is one
    // line or its first line runs past its room where nothing parts it.
    using Candidate = std::pair<Place, std::size_t>;
    const auto line_end = [&](Place start, const Candidate* trial) -> std::optional<Place> {
        Plan tried = plan;
        if (trial) {
            add_chance(tried.chances[trial->second], trial->first.at);
            add_chance(tried.forced[trial->second], trial->first.at);
        }
        std::vector<Place> places;
        const std::vector<PrintedText::Run> runs = runs_from(start.item, start.at, tried, &places);
        const double indent = indent_at(start);
        const std::vector<qsizetype> starts = measure.line_starts(runs, width_, indent);
        if (starts.empty()) return std::nullopt;
        if (measure.lines(runs, width_, indent).front().width > room_at(start)) return std::nullopt;
        const qsizetype flat = starts.front();
        if (flat < static_cast<qsizetype>(places.size())) return places[static_cast<std::size_t>(flat)];
        return std::nullopt;
    };
    // The piece of a name from `start` up to `to`, in the same name.
    const auto piece_to = [&](Place start, const Candidate& to) {
        std::vector<PrintedText::Run> piece = name_runs(items_[start.item], start.at, plan, to.second);
        qsizetype letters = to.first.at - start.at;
        for (auto run = piece.begin(); run != piece.end(); ++run) {
            qsizetype k = 0;
            for (; k < run->text.size() && letters > 0; ++k)
                if (run->text[k].unicode() != zero_width_space && run->text[k] != QChar::LineSeparator)
                    --letters;
            if (letters == 0) {
                run->text.truncate(k);
                piece.erase(std::next(run), piece.end());
                break;
            }
        }
        return piece;
    };
    // Whether the line from `start` holds the paragraph up to `to`, its
    // line ended there. Within one name, only the piece between the two is
    // set: the rest of a long name would be set afresh chance after chance.
    const auto holds_to = [&](Place start, const Candidate& to) {
        if (start.item != to.first.item) {
            const std::optional<Place> end = line_end(start, &to);
            return end && *end == to.first;
        }
        const double indent = indent_at(start);
        const std::vector<PrintedText::Line> lines = measure.lines(piece_to(start, to), width_, indent);
        return lines.size() == 1 && lines.front().width <= room_at(start);
    };
    // Whether the page holds the piece from `start` up to `to` on its line
    // as it counts a line, by its letters' advance: only a last letter's
    // tail runs into the padding, and the piece is no line past its room
    // but for what the cell's padding holds.
    const auto page_holds_to = [&](Place start, const Candidate& to) {
        return start.item == to.first.item &&
               measure.advance(piece_to(start, to)) <= room_at(start) + padding_;
    };
    // A line's end inside a name, where it must stand: a line's end where
    // the letters beside it are drawn otherwise apart (a chance the page
    // did not take would draw them so mid-line), else a chance.
    const auto end_line = [&](Place at, std::size_t name, bool chance) {
        plan.ends[name].push_back(at.at);
        if (!chance) return;
        add_chance(plan.chances[name], at.at);
        if (planned_line_end(items_[at.item].text, at.at, true, EndTold::drawn_apart, *plan.face) ==
            LineEnd::line_break)
            add_chance(plan.forced[name], at.at);
    };
    // Where a line from `start` that holds its piece up to no chance ends
    // inside the name's piece before `next` (the name's end where none): at
    // the last place the line holds where the letters part unseen, else
    // between the last two letters it holds, as the page cuts a word; none
    // where it holds not one letter of it. It leaves no letter alone on a
    // line: two at least on either side of it.
    const auto cut_inside = [&](Place start, const Candidate* next) -> std::optional<Candidate> {
        std::size_t item = start.item;
        while (item < items_.size() && items_[item].kind != Item::Kind::name) ++item;
        if (item == items_.size() || (next && next->first.item < item)) return std::nullopt;
        const QString& letters = items_[item].text;
        const qsizetype from = item == start.item ? start.at : 0;
        const qsizetype to = next && next->first.item == item ? next->first.at : letters.size();
        const std::size_t name = names_before(item);
        const auto letter = [&](qsizetype at) {
            const QChar c = letters[at];
            return !(c.category() == QChar::Mark_NonSpacing || c.isLowSurrogate() || c.unicode() == 0x200C ||
                     c.unicode() == 0x200D);
        };
        // The places between the piece's letters, up to its first blank.
        std::vector<qsizetype> places;
        qsizetype end = from;
        while (end < to && !letters[end].isSpace()) ++end;
        for (qsizetype at = from + 1; at < end; ++at)
            if (letter(at)) places.push_back(at);
        if (places.size() < 3) return std::nullopt;
        places.erase(places.begin());
        places.pop_back();
        // The line holds the piece up to a place, and so up to every place
        // before it: the last it holds is found in as few layouts as that
        // needs.
        const auto held = std::partition_point(places.begin(), places.end(), [&](qsizetype at) {
            return holds_to(start, Candidate{{item, at}, name});
        });
        if (held == places.begin()) return std::nullopt;
        const qsizetype last = *std::prev(held);
        for (auto at = std::prev(held);; --at) {
            if (parts_unseen(letters, *at, *plan.face)) return Candidate{{item, *at}, name};
            if (at == places.begin()) break;
        }
        return Candidate{{item, last}, name};
    };
    // One of several lines, each within its room, ends them where the
    // measure ends them, read from one layout.
    if (candidates.empty()) {
        std::vector<Place> places;
        const std::vector<PrintedText::Run> runs = runs_from(0, 0, plan, &places);
        const std::vector<PrintedText::Line> lines = measure.lines(runs, width_, indent_);
        bool held = !lines.empty();
        for (std::size_t k = 0; k < lines.size() && held; ++k)
            held = lines[k].width <= line_room(width_, indent_, k == 0);
        if (held) {
            for (const qsizetype flat : measure.line_starts(runs, width_, indent_)) {
                if (flat >= static_cast<qsizetype>(places.size())) continue;
                const Place at = places[static_cast<std::size_t>(flat)];
                if (items_[at.item].kind == Item::Kind::name)
                    plan.ends[names_before(at.item)].push_back(at.at);
            }
            return plan;
        }
    }
    // Each line as full as the measure holds it: a line the measure holds
    // at its room is taken, and ends where the plan ends it, so that the
    // page sets it so whatever fraction of a pixel the two differ by.
    Place start;
    for (std::size_t guard = 0; guard < 10000; ++guard) {
        // Where the page ends the line with no chance: at a blank.
        const std::optional<Place> natural = line_end(start, nullptr);
        if (!natural && one_line(start)) break;
        // The last chance the line holds the name up to.
        const Candidate* best = nullptr;
        for (const Candidate& candidate : candidates) {
            if (candidate.first <= start) continue;
            if (!holds_to(start, candidate)) break;
            best = &candidate;
        }
        if (natural && *natural > start && (!best || *natural > best->first)) {
            if (items_[natural->item].kind == Item::Kind::name)
                plan.ends[names_before(natural->item)].push_back(natural->at);
            start = *natural;
            continue;
        }
        // Where nothing holds on the line, the line ends inside the name's
        // piece where the room ends; only where the page holds the piece up
        // to its first chance, or not a letter of it fits, does it go on to
        // that chance.
        const auto first = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const Candidate& c) { return start < c.first; });
        if (!best && !(first != candidates.end() && page_holds_to(start, *first))) {
            const Candidate* next = first == candidates.end() ? nullptr : &*first;
            // Nor where the page holds the name's rest on its line, its
            // last chance behind it: the line ends with the name.
            if (items_[start.item].kind == Item::Kind::name && (!next || next->first.item != start.item)) {
                const Candidate rest{{start.item, items_[start.item].text.size()}, names_before(start.item)};
                if (page_holds_to(start, rest)) {
                    start = rest.first;
                    continue;
                }
            }
            if (const std::optional<Candidate> cut = cut_inside(start, next)) {
                end_line(cut->first, cut->second, true);
                start = cut->first;
                continue;
            }
        }
        if (!best) {
            if (first == candidates.end()) break;
            best = &*first;
        }
        end_line(best->first, best->second, true);
        start = best->first;
    }
    return plan;
}

std::pair<std::size_t, double> PlannedParagraph::lines_past_room(PrintedText& measure,
                                                                 const Plan& plan) const {
    const std::vector<PrintedText::Line> set = measure.lines(runs_from(0, 0, plan), width_, indent_);
    double widest = 0;
    for (std::size_t k = 0; k < set.size(); ++k)
        widest = std::max(widest, set[k].width - line_room(width_, indent_, k == 0));
    return {set.size(), widest};
}

PlannedParagraph::Plan PlannedParagraph::reread_running(PrintedText& measure, Plan planned) const {
    // A running name parts two pieces read as one (reads_as_one) only
    // where no other way at its seams holds the paragraph on as few
    // lines: of the ways of keeping such pieces together where a line
    // holds them, the one whose lines part the fewest, on no more
    // lines, none set past its room. Every way where a name has few
    // such places, else one place more at a time.
    const auto lines = [&](const Plan& plan) { return lines_past_room(measure, plan); };
    std::optional<std::pair<std::size_t, double>> most;
    std::optional<PlannedParagraph> again;
    for (std::size_t i = 0, name = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.kind != Item::Kind::name) continue;
        const std::size_t index = name++;
        const auto parted = [&](const Plan& plan) {
            const std::vector<qsizetype>& taken = plan.chances[index];
            return std::count_if(taken.begin(), taken.end(),
                                 [&](qsizetype at) { return reads_as_one(item.text, at); });
        };
        auto fewest = parted(planned);
        if (item.given || fewest == 0) continue;
        const auto wider = [&](QStringView piece) {
            return measure.width(piece.toString(), item.px, item.bold) > width_;
        };
        if (!most) {
            most = lines(planned);
            again.emplace(*this);
            again->plan_.reset();
        }
        std::vector<qsizetype> places, together;
        for (const qsizetype at : running_name_chances(item.text, wider))
            if (reads_as_one(item.text, at)) places.push_back(at);
        // Whether keeping `kept` together parts fewer, and so planned.
        const auto better = [&](const std::vector<qsizetype>& kept) {
            again->items_[i].given = running_name_chances(item.text, wider, kept);
            Plan replanned = again->plan(measure);
            const auto [count, past] = lines(replanned);
            if (count > most->first || past > std::max(0.0, most->second) || parted(replanned) >= fewest)
                return false;
            fewest = parted(replanned);
            planned = std::move(replanned);
            together = kept;
            return true;
        };
        if (places.size() <= 6) {
            for (unsigned ways = 1; ways < (1u << places.size()) && fewest > 0; ++ways) {
                std::vector<qsizetype> kept;
                for (std::size_t k = 0; k < places.size(); ++k)
                    if (ways & (1u << k)) kept.push_back(places[k]);
                better(kept);
            }
        } else {
            for (bool moved = true; moved && fewest > 0;) {
                moved = false;
                for (const qsizetype at : places) {
                    if (std::find(together.begin(), together.end(), at) != together.end()) continue;
                    std::vector<qsizetype> kept = together;
                    kept.push_back(at);
                    if ((moved = better(kept))) break;
                }
            }
        }
        again->items_[i].given = running_name_chances(item.text, wider, together);
    }
    return held_on(measure, std::move(planned), again ? *again : *this);
}

PlannedParagraph::Plan PlannedParagraph::with_breaks(PrintedText& measure, const PlannedParagraph& base,
                                                     std::vector<Place> breaks, bool blanks_forced) const {
    std::sort(breaks.begin(), breaks.end());
    // Each name with breaks set as names apart, a line's end between them,
    // each with its chances there.
    PlannedParagraph split(width_, indent_);
    for (std::size_t i = 0; i < base.items_.size(); ++i) {
        const Item& item = base.items_[i];
        std::vector<qsizetype> at;
        for (const Place& b : breaks)
            if (b.item == i) at.push_back(b.at);
        if (at.empty()) {
            split.items_.push_back(item);
            continue;
        }
        const auto wider = [&](QStringView piece) {
            return measure.width(piece.toString(), item.px, item.bold) > width_;
        };
        const std::vector<qsizetype> chances =
            item.given ? *item.given : running_name_chances(item.text, wider);
        at.push_back(item.text.size());
        qsizetype from = 0;
        for (std::size_t k = 0; k < at.size(); ++k) {
            Item piece = item;
            piece.text = item.text.mid(from, at[k] - from);
            piece.given.emplace();
            for (const qsizetype c : chances)
                if (c > from && c < at[k]) piece.given->push_back(c - from);
            split.items_.push_back(std::move(piece));
            if (k + 1 < at.size())
                split.items_.push_back({Item::Kind::measured,
                                        QString(),
                                        0,
                                        false,
                                        Name::running,
                                        {{QString(QChar(QChar::LineSeparator)), item.px, item.bold}}});
            from = at[k];
        }
    }
    const Plan parts = split.plan(measure);
    // Back to the names of the paragraph: a line's end at each break.
    const std::size_t names = static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [](const Item& item) { return item.kind == Item::Kind::name; }));
    Plan out{std::vector<std::vector<qsizetype>>(names), std::vector<std::vector<qsizetype>>(names),
             std::vector<std::vector<qsizetype>>(names), parts.face};
    for (std::size_t i = 0, name = 0, part = 0; i < base.items_.size(); ++i) {
        if (base.items_[i].kind != Item::Kind::name) continue;
        std::vector<qsizetype> at = {0};
        for (const Place& b : breaks)
            if (b.item == i) at.push_back(b.at);
        for (std::size_t k = 0; k < at.size(); ++k, ++part) {
            for (const qsizetype c : parts.chances[part]) out.chances[name].push_back(at[k] + c);
            for (const qsizetype c : parts.forced[part]) out.forced[name].push_back(at[k] + c);
            for (const qsizetype c : parts.ends[part]) out.ends[name].push_back(at[k] + c);
            if (k == 0) continue;
            // At a blank the page parts the line itself, where it must: in
            // a room wider than planned the name goes on as its plain text.
            out.ends[name].push_back(at[k]);
            if (!blanks_forced && base.items_[i].text[at[k] - 1].isSpace()) continue;
            out.chances[name].push_back(at[k]);
            out.forced[name].push_back(at[k]);
        }
        for (auto* list : {&out.chances[name], &out.forced[name], &out.ends[name]}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
            std::erase(*list, 0);
        }
        ++name;
    }
    return out;
}

PlannedParagraph::Plan PlannedParagraph::held_on(PrintedText& measure, Plan planned,
                                                 const PlannedParagraph& base) const {
    // A name alone in its paragraph: beside other text its lines are a
    // sentence's, or a title's that shows its first line only.
    if (std::count_if(items_.begin(), items_.end(),
                      [](const Item& item) { return item.kind == Item::Kind::name; }) != 1 ||
        std::any_of(items_.begin(), items_.end(), [](const Item& item) {
            return item.kind == Item::Kind::text || item.kind == Item::Kind::measured;
        }))
        return planned;
    // Nothing to read where no later word of the name goes on in a line
    // before it and ends that line inside itself.
    const std::size_t name = static_cast<std::size_t>(
        std::find_if(items_.begin(), items_.end(),
                     [](const Item& item) { return item.kind == Item::Kind::name; }) -
        items_.begin());
    if (items_[name].given || items_[name].name != Name::running) return planned;
    {
        const QString& text = items_[name].text;
        std::vector<qsizetype> ends = planned.ends.front();
        std::sort(ends.begin(), ends.end());
        bool goes_on = false;
        for (qsizetype s = 1; s < text.size() && !goes_on; ++s) {
            if (!text[s - 1].isSpace() || text[s].isSpace() ||
                std::binary_search(ends.begin(), ends.end(), s))
                continue;
            qsizetype t = s;
            while (t < text.size() && !text[t].isSpace()) ++t;
            const auto end = std::upper_bound(ends.begin(), ends.end(), s);
            goes_on = end != ends.end() && *end < t;
        }
        if (!goes_on) return planned;
    }
    const auto lines = [&](const Plan& plan) { return lines_past_room(measure, plan); };
    std::vector<Place> breaks;
    bool blanks_forced = false;
    for (std::size_t i = 0, name = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.kind != Item::Kind::name) continue;
        const std::size_t index = name++;
        if (item.given || item.name != Name::running) continue;
        const QString& text = item.text;
        for (qsizetype s = 1; s < text.size(); ++s) {
            if (!text[s - 1].isSpace() || text[s].isSpace()) continue;
            qsizetype t = s;
            while (t < text.size() && !text[t].isSpace()) ++t;
            // The word goes on in the line before it where that line ends
            // inside it.
            std::vector<qsizetype> ends = planned.ends[index];
            std::sort(ends.begin(), ends.end());
            if (std::binary_search(ends.begin(), ends.end(), s)) continue;
            const auto end = std::upper_bound(ends.begin(), ends.end(), s);
            if (end == ends.end() || *end >= t) continue;
            const qsizetype at = *end - s;
            const QString word = text.mid(s, t - s);
            const auto wider = [&](QStringView piece) {
                return measure.width(piece.toString(), item.px, item.bold) > width_;
            };
            const std::vector<qsizetype> chances = running_name_chances(word, wider);
            // The name's last word set on one line after the one it goes on
            // in: where a line holds it whole, begun on a line of its own it
            // takes as many, and else one more.
            const std::size_t before =
                static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), s) - ends.begin());
            if (t == text.size() && breaks.empty() && ends.size() == before + 1) {
                if (!wider(word)) {
                    Plan out = planned;
                    std::erase_if(out.chances[index], [&](qsizetype c) { return c > s; });
                    std::erase_if(out.forced[index], [&](qsizetype c) { return c > s; });
                    std::erase_if(out.ends[index], [&](qsizetype c) { return c > s; });
                    out.ends[index].push_back(s);
                    std::sort(out.ends[index].begin(), out.ends[index].end());
                    planned = std::move(out);
                    continue;
                }
                if (reading_ends_a_line(word, chances, at)) continue;
            }
            const PlannedParagraph own_lines = PlannedParagraph(width_).name(word, item.px, item.bold);
            const std::vector<qsizetype> own_ends =
                line_ends_among_letters(measure, own_lines.runs(measure), width_);
            const std::vector<qsizetype> seams = word_seams(word);
            const auto reads_there = [&](qsizetype x) {
                return reading_ends_a_line(word, chances, x) ||
                       (!own_ends.empty() && own_ends.front() == x &&
                        std::binary_search(seams.begin(), seams.end(), x));
            };
            // The name's last word that goes on where its reading ends a
            // line: begun on a line of its own, it would take the lines
            // before it and its own.
            const auto [now, now_past] = lines(planned);
            if (t == text.size() && reads_there(at) && now < before + 1 + own_ends.size() + 1) continue;
            std::vector<Place> own = breaks;
            own.push_back({i, s});
            // The name's last word begun on a line of its own: the lines
            // before it as planned, its own after them.
            const auto own_line = [&](bool forced) {
                if (t < text.size() || !breaks.empty()) return with_breaks(measure, base, own, forced);
                Plan out = planned;
                const Plan& word_plan = own_lines.planned(measure);
                const auto with_word = [&](std::vector<qsizetype> list, const std::vector<qsizetype>& of_word,
                                           bool there) {
                    std::erase_if(list, [&](qsizetype c) { return c >= s; });
                    if (there) list.push_back(s);
                    for (const qsizetype c : of_word) list.push_back(s + c);
                    std::sort(list.begin(), list.end());
                    return list;
                };
                out.chances[index] = with_word(planned.chances[index], word_plan.chances.front(), forced);
                out.forced[index] = with_word(planned.forced[index], word_plan.forced.front(), forced);
                out.ends[index] = with_word(planned.ends[index], word_plan.ends.front(), true);
                return out;
            };
            Plan alone = own_line(blanks_forced);
            // Where the measure would set the word's first line beside the
            // given name there (its own first line ends at no seam), a
            // line's end.
            if (const std::vector<qsizetype> set =
                    line_ends_among_letters(measure, runs_from(0, 0, alone), width_, indent_);
                !blanks_forced && !std::binary_search(set.begin(), set.end(), s)) {
                blanks_forced = true;
                alone = own_line(blanks_forced);
            }
            const auto [apart, apart_past] = lines(alone);
            if (reads_there(at) && now < apart) continue;
            // The fullest line before that ends where the word's reading
            // does and takes fewer lines, else a line of its own; never a
            // line more than the plan, which takes no more than the name's
            // plain text, nor one past its room where the plan had none.
            std::optional<std::pair<Plan, std::vector<Place>>> taken;
            for (auto seam = std::lower_bound(seams.rbegin(), seams.rend(), at, std::greater<>());
                 seam != seams.rend() && !taken; ++seam) {
                if (*seam >= at || !reads_there(*seam)) continue;
                std::vector<Place> tried = breaks;
                tried.push_back({i, s + *seam});
                Plan plan = with_breaks(measure, base, tried, blanks_forced);
                std::vector<qsizetype> tried_ends = plan.ends[index];
                if (std::any_of(tried_ends.begin(), tried_ends.end(),
                                [&](qsizetype e) { return e >= s && e < s + *seam; }))
                    continue;
                const auto [count, past] = lines(plan);
                if (count < apart && count <= now && past <= std::max(0.0, now_past))
                    taken.emplace(std::move(plan), tried);
            }
            if (!taken && apart <= now && apart_past <= std::max(0.0, now_past))
                taken.emplace(std::move(alone), own);
            if (!taken) continue;
            planned = std::move(taken->first);
            breaks = std::move(taken->second);
        }
    }
    return planned;
}

PlannedParagraph::Plan PlannedParagraph::reread(PrintedText& measure, Plan planned) const {
    if (items_.size() != 1 || items_.front().read.empty()) return reread_running(measure, std::move(planned));
    const Item& word = items_.front();
    // Where the lines of a plan end as the page sets them.
    const auto line_ends = [&](const Plan& plan) {
        return line_ends_among_letters(measure, name_runs(word, 0, plan, 0), width_, indent_);
    };
    const WordReading reading(measure, word.text, word.read, word.px, word.bold, width_, indent_,
                              line_ends(planned), [&](qsizetype from, qsizetype to) {
                                  Plan trial{{{}}, {{}}, {{}}, &measure.face()};
                                  if (to < word.text.size()) trial.chances.front().push_back(to);
                                  return name_runs(word, from, trial, 0);
                              });
    const LeftAlone planned_alone = reading.left_alone(reading.planned_ends);
    if (planned_alone.none()) return planned;
    const std::optional<std::vector<qsizetype>> ends = reading.leaving_less_alone(planned_alone);
    if (!ends) return planned;
    PlannedParagraph again(width_, indent_);
    again.within_padding(padding_).word(word.text, *ends, word.px, word.bold);
    Plan replanned = again.plan(measure);
    return reading.left_alone(line_ends(replanned)) < planned_alone ? replanned : planned;
}

const PlannedParagraph::Plan& PlannedParagraph::planned(PrintedText& text) const {
    if (plan_) return *plan_;
    // A paper names the same people over and over, in the same room: a
    // running name alone in its paragraph is planned once.
    const auto name = std::find_if(items_.begin(), items_.end(),
                                   [](const Item& item) { return item.kind == Item::Kind::name; });
    if (name == items_.end() || name->given ||
        std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
            return item.kind == Item::Kind::text || item.kind == Item::Kind::measured ||
                   (item.kind == Item::Kind::name && &item != &*name);
        })) {
        plan_ = reread(text, plan(text));
        return *plan_;
    }
    struct Kept {
        std::vector<std::vector<qsizetype>> chances, forced, ends;
    };
    static Recent<Kept> known;
    // The face and its blanks tell two measures apart; each number goes in
    // as its bits.
    QString key;
    const auto put = [&](auto value) {
        char16_t units[sizeof(value) / 2];
        std::memcpy(units, &value, sizeof(value));
        key.append(reinterpret_cast<const QChar*>(units), std::size(units));
    };
    put(reinterpret_cast<quintptr>(&text.face()));
    put(text.width(QStringLiteral("\u0627 \u0627"), 16));
    put(width_);
    put(indent_);
    for (const Item& item : items_) {
        put(static_cast<std::int32_t>(item.kind) * 4 + (item.bold ? 2 : 0) +
            (item.name == Name::field ? 1 : 0));
        put(item.px);
        put(static_cast<std::int32_t>(item.text.size()));
        key += item.text;
    }
    if (Kept found; known.find(key, found)) {
        plan_ = Plan{std::move(found.chances), std::move(found.forced), std::move(found.ends), &text.face()};
        return *plan_;
    }
    plan_ = reread(text, plan(text));
    known.keep(key, {plan_->chances, plan_->forced, plan_->ends});
    return *plan_;
}

const std::vector<std::vector<qsizetype>>& PlannedParagraph::chances(PrintedText& text) const {
    return planned(text).chances;
}

const std::vector<std::vector<qsizetype>>& PlannedParagraph::forced(PrintedText& text) const {
    return planned(text).forced;
}

QString PlannedParagraph::name_html(const Item& item, const Plan& plan, std::size_t name) const {
    const std::vector<qsizetype>& chances = plan.chances[name];
    const std::vector<qsizetype>& forced = plan.forced[name];
    const auto letters = [&](qsizetype from, qsizetype to) {
        return escape_html(item.text.mid(from, to - from));
    };
    // Each planned line a box the page never parts, ended where the plan
    // ends it: a line the measure holds a fraction of a pixel short of its
    // room runs on into the padding rather than onto a line more. A name
    // the plan sets whole on its line is such a box too.
    std::vector<qsizetype> ends = plan.ends[name];
    std::sort(ends.begin(), ends.end());
    ends.push_back(item.text.size());
    const QString& box_opened = planned_line_box();
    const auto box = [&](qsizetype from, qsizetype to) {
        return from < to ? box_opened + letters(from, to) + QStringLiteral("</span>") : QString();
    };
    QString out;
    qsizetype from = 0;
    for (const qsizetype end : ends) {
        // A line that ends at a blank keeps it between the boxes, where the
        // page parts them.
        const bool chance = std::binary_search(chances.begin(), chances.end(), end);
        qsizetype blank = end;
        while (!chance && blank > from && item.text[blank - 1].isSpace()) --blank;
        out += box(from, blank) + escape_html(item.text.mid(blank, end - blank));
        if (chance)
            out += end_markup(std::binary_search(forced.begin(), forced.end(), end) ? LineEnd::line_break
                                                                                    : LineEnd::chance);
        else if (from < end && end < item.text.size())
            out += end_markup(planned_line_end(item.text, end, false, EndTold::drawn_apart, *plan.face));
        from = end;
    }
    return out;
}

std::vector<PrintedText::Run> PlannedParagraph::runs(PrintedText& text) const {
    const Plan& plan = planned(text);
    const auto none = [](const std::vector<std::vector<qsizetype>>& each) {
        return std::all_of(each.begin(), each.end(), [](const auto& at) { return at.empty(); });
    };
    if (plan.laid && none(plan.chances) && none(plan.forced)) return *plan.laid;
    return runs_from(0, 0, plan);
}

QString PlannedParagraph::html(PrintedText& text) const {
    const Plan& plan = planned(text);
    QString out;
    std::size_t name_index = 0;
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::Kind::markup:
            case Item::Kind::measured:
                out += item.text;
                break;
            case Item::Kind::text:
                out += escape_html(item.text);
                break;
            case Item::Kind::name:
                out += name_html(item, plan, name_index++);
                break;
        }
    }
    return out;
}

namespace {

// A word's letters with a chance before each of `chances` (a line's end
// where `forced`).
QString with_planned_chances(const QString& letters, const std::vector<qsizetype>& chances,
                             const std::vector<qsizetype>& forced) {
    QString out;
    auto chance = chances.begin();
    for (qsizetype i = 0; i <= letters.size(); ++i) {
        for (; chance != chances.end() && *chance == i; ++chance)
            out += std::binary_search(forced.begin(), forced.end(), i) ? QChar(QChar::LineSeparator)
                                                                       : QChar(zero_width_space);
        if (i < letters.size()) out += letters[i];
    }
    return out;
}

}  // namespace

std::vector<qsizetype> line_ends_among_letters(PrintedText& measure,
                                               const std::vector<PrintedText::Run>& runs, double width,
                                               double indent) {
    const std::vector<qsizetype> starts = measure.line_starts(runs, width, indent);
    std::vector<qsizetype> ends;
    qsizetype flat = 0, at = 0;
    auto start = starts.begin();
    for (const PrintedText::Run& run : runs)
        for (const QChar c : run.text) {
            for (; start != starts.end() && *start <= flat; ++start)
                if (at > 0 && (ends.empty() || ends.back() != at)) ends.push_back(at);
            ++flat;
            if (c.unicode() != zero_width_space && c != QChar::LineSeparator) ++at;
        }
    return ends;
}

double indent_after(PrintedText& text, double before, bool blank, double px, bool bold) {
    // A blank as the line sets it between two letters that join nothing.
    return before + (blank ? text.width(QStringLiteral("\u0627 \u0627"), px, bold) -
                                 text.width(QStringLiteral("\u0627\u0627"), px, bold)
                           : 0);
}

QString with_chances_taken(const QString& letters, const std::vector<WordChance>& chances, double inside,
                           PrintedText& text, double px, bool bold, double indent, bool* shares_line,
                           double padding) {
    // A word of no chance that a line holds; one no line holds is planned
    // as any, ending its lines where the room ends.
    if (chances.empty() && text.width(letters, px, bold) <= inside) {
        if (shares_line) *shares_line = indent > 0;
        return with_planned_chances(letters, {}, {});
    }
    // After what stands before it on its line where a piece of it up to a
    // seam fits there, on fewer lines than set from a line of its own, and
    // a line of its own would not hold it whole (as its plain text goes on
    // whole to the next line), that line ending where the word's own
    // reading ends one, or where its own first line ends too; else whole
    // on lines of its own.
    PlannedParagraph planned =
        PlannedParagraph(inside).within_padding(padding).word(letters, chances, px, bold);
    std::vector<qsizetype> taken = planned.chances(text).front();
    bool shared = false;
    if (indent > 0 && !taken.empty()) {
        const std::vector<PrintedText::Run> own = planned.runs(text);
        const std::vector<qsizetype> own_ends = line_ends_among_letters(text, own, inside);
        const std::size_t own_lines = text.lines(own, inside).size();
        // Such an end, the rest planned from a line of its own.
        const std::vector<qsizetype> seams = word_seams(letters);
        // A shorter first line leaves no fewer after it: the fullest such
        // line only, of the seams up to the last the line holds.
        const auto held = std::partition_point(seams.begin(), seams.end(), [&](qsizetype at) {
            return text.width(letters.left(at), px, bold) <= line_room(inside, indent);
        });
        for (auto seam = std::make_reverse_iterator(held); seam != seams.rend(); ++seam) {
            const qsizetype at = *seam;
            if (!reading_ends_a_line(letters, chances, at) && (own_ends.empty() || own_ends.front() != at))
                continue;
            std::vector<WordChance> after;
            for (WordChance c : chances)
                if (c.at > at) {
                    c.at -= at;
                    after.push_back(c);
                }
            const PlannedParagraph rest =
                PlannedParagraph(inside).within_padding(padding).word(letters.mid(at), after, px, bold);
            if (text.lines(rest.runs(text), inside).size() < own_lines) {
                shared = true;
                taken = {at};
                for (const qsizetype end : rest.chances(text).front()) taken.push_back(at + end);
            }
            break;
        }
    }
    if (shares_line) *shares_line = shared;
    // Each line a box of its own, ended where the plan ends it.
    std::vector<qsizetype> ends;
    for (const qsizetype at : taken)
        if (planned_line_end(letters, at, true, EndTold::by_script, text.face()) == LineEnd::line_break)
            ends.push_back(at);
    return with_planned_chances(letters, taken, ends);
}

}  // namespace tavirel
