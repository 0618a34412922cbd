#include "views/components/pdf/planned_paragraph.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

// How far the page may set a line from where the measure sets it: the
// two agree within a pixel.
constexpr double tolerance = 1;

// A place in the paragraph: an item and a place in its text.
struct Place {
    std::size_t item = 0;
    qsizetype at = 0;
    auto operator<=>(const Place&) const = default;
};

// A place a line may end at: whether the letters part unseen there,
// whether its line ends there still a tolerance narrower and wider, and
// whether the line must be ended there.
struct End {
    Place at;
    bool unseen = false, narrower = false, wider = false, forced = false;
};

// `at` among the ascending `chances`.
void add_chance(std::vector<qsizetype>& chances, qsizetype at) {
    chances.insert(std::upper_bound(chances.begin(), chances.end(), at), at);
}

}  // namespace

PlannedParagraph::PlannedParagraph(double width, double indent) : width_(width), indent_(indent) {}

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
    const std::vector<qsizetype>& chances = plan.chances[name];
    const std::vector<qsizetype>& forced = plan.forced[name];
    std::vector<qsizetype> counted;
    const std::vector<qsizetype> ends = count_joints(item.text, from, chances, &counted);
    std::vector<PrintedText::Run> out;
    QString text;
    auto chance = std::upper_bound(chances.begin(), chances.end(), from);
    auto count = counted.begin();
    auto joint = ends.begin();
    for (qsizetype i = from; i < item.text.size(); ++i) {
        if (joint != ends.end() && *joint == i) {
            out.push_back({text, item.px, item.bold});
            text.clear();
            ++joint;
        }
        if (chance != chances.end() && *chance == i)
            text += std::binary_search(forced.begin(), forced.end(), i) ? QChar(QChar::LineSeparator)
                                                                        : QChar(zero_width_space);
        else if (count != counted.end() && *count == i)
            text += QChar(zero_width_space);
        while (chance != chances.end() && *chance <= i) ++chance;
        while (count != counted.end() && *count <= i) ++count;
        text += item.text[i];
    }
    if (!text.isEmpty()) out.push_back({text, item.px, item.bold});
    return out;
}

std::vector<PrintedText::Run> PlannedParagraph::runs_from(std::size_t first, qsizetype offset,
                                                          const Plan& plan) const {
    std::vector<PrintedText::Run> out;
    std::size_t name_index = names_before(first);
    for (std::size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const qsizetype from = i == first ? offset : 0;
        switch (item.kind) {
            case Item::Kind::markup:
                break;
            case Item::Kind::text:
                out.push_back({with_chances_in_long_words(item.text.mid(from)), item.px, item.bold});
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
                    out.push_back(std::move(rest));
                }
                break;
            }
            case Item::Kind::name: {
                const std::vector<PrintedText::Run> name = name_runs(item, from, plan, name_index++);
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
    // Each name's chances, in paragraph order.
    std::vector<std::pair<Place, std::size_t>> candidates;  // with the name's index
    std::size_t names = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.kind != Item::Kind::name) continue;
        // A part the page may hold on a line it measures a little too long
        // for is no wider than the line: it is cut inside nowhere.
        const auto wider = [&](QStringView piece) {
            return measure.width(piece.toString(), item.px, item.bold) > width_ + tolerance;
        };
        if (item.given)
            for (const qsizetype at : *item.given) candidates.push_back({{i, at}, names});
        else if (item.name == Name::running || wider(item.text))
            for (const qsizetype at : running_name_chances(item.text, wider))
                candidates.push_back({{i, at}, names});
        ++names;
    }
    Plan plan{std::vector<std::vector<qsizetype>>(names), std::vector<std::vector<qsizetype>>(names)};
    if (candidates.empty()) return plan;

    // Where a line from `start` ends, with `trial` a chance too, in lines
    // `width` wide: the place the next line begins, or none.
    using Candidate = std::pair<Place, std::size_t>;
    const auto line_end_with = [&](Place start, const std::vector<const Candidate*>& trials, double width) {
        Plan tried = plan;
        for (const Candidate* trial : trials) add_chance(tried.chances[trial->second], trial->first.at);
        const std::vector<PrintedText::Run> runs = runs_from(start.item, start.at, tried);
        const std::vector<qsizetype> starts =
            measure.line_starts(runs, width, start == Place{} ? indent_ : 0);
        if (starts.empty()) return std::optional<Place>{};
        // A line that runs past its room where nothing parts it ends nowhere
        // the page would take.
        const double indent = start == Place{} ? indent_ : 0;
        if (measure.lines(runs, width, indent).front().width > width - indent) return std::optional<Place>{};
        // From a place in the runs' texts back to the items': each run's
        // text is its item's from where it starts, with a zero-width space
        // put in before each chance.
        qsizetype flat = starts.front();
        std::size_t name_index = names_before(start.item);
        for (std::size_t i = start.item; i < items_.size(); ++i) {
            const Item& item = items_[i];
            const qsizetype from = i == start.item ? start.at : 0;
            qsizetype length = 0;
            switch (item.kind) {
                case Item::Kind::markup:
                    continue;
                case Item::Kind::text:
                    length = with_chances_in_long_words(item.text.mid(from)).size();
                    if (flat < length) {
                        // Back past the count's chances put in: the k-th
                        // stands at its place plus k.
                        const std::vector<qsizetype> put = long_word_breaks(QStringView(item.text).mid(from));
                        qsizetype at = flat;
                        for (std::size_t k = 0; k < put.size(); ++k)
                            if (put[k] + static_cast<qsizetype>(k) < flat) --at;
                        return std::optional<Place>{Place{i, from + at}};
                    }
                    break;
                case Item::Kind::measured:
                    for (const PrintedText::Run& run : item.runs) length += run.text.size();
                    length -= from;
                    if (flat < length) return std::optional<Place>{Place{i, from + flat}};
                    break;
                case Item::Kind::name: {
                    const std::vector<PrintedText::Run> runs = name_runs(item, from, tried, name_index++);
                    qsizetype at = from;
                    for (const PrintedText::Run& run : runs)
                        for (const QChar c : run.text) {
                            if (flat == 0) return std::optional<Place>{Place{i, at}};
                            --flat;
                            if (c.unicode() != zero_width_space && c != QChar::LineSeparator) ++at;
                        }
                    continue;
                }
            }
            flat -= length;
        }
        return std::optional<Place>{};
    };
    const auto line_end = [&](Place start, const Candidate* trial, double width) {
        return line_end_with(
            start, trial ? std::vector<const Candidate*>{trial} : std::vector<const Candidate*>{}, width);
    };

    const auto take = [&](Place at, bool forced = false) {
        for (const auto& candidate : candidates)
            if (candidate.first == at) {
                add_chance(plan.chances[candidate.second], at.at);
                if (forced) add_chance(plan.forced[candidate.second], at.at);
            }
    };
    const auto unseen = [&](Place at) { return parts_unseen(items_[at.item].text, at.at); };
    // Whether the letters beside `at` are drawn as wide with a chance
    // between them as without.
    const auto drawn_alike = [&](Place at) {
        if (unseen(at)) return true;
        const Item& item = items_[at.item];
        const QString around =
            item.text.mid(std::max<qsizetype>(0, at.at - 2), std::min<qsizetype>(at.at, 2) + 2);
        const qsizetype seam = std::min<qsizetype>(at.at, 2);
        return std::abs(measure.width(around, item.px, item.bold) -
                        measure.width(QString(around).insert(seam, QChar(zero_width_space)), item.px,
                                      item.bold)) < 0.01;
    };
    // Whether the paragraph from `start` is one line `width` wide.
    const auto one_line = [&](double width, Place start = {}) {
        if (line_end(start, nullptr, width)) return false;
        const double indent = start == Place{} ? indent_ : 0;
        const std::vector<PrintedText::Line> lines =
            measure.lines(runs_from(start.item, start.at, plan), width, indent);
        return lines.size() <= 1 && (lines.empty() || lines.front().width <= width - indent);
    };
    // The last place of `ends` where the letters part unseen, before
    // `before`, whose line the page holds however it differs.
    const auto safe_before = [&](const std::vector<End>& ends, Place before) {
        std::optional<Place> out;
        for (const End& end : ends)
            if (end.at < before && end.unseen && end.narrower) out = end.at;
        return out;
    };
    // A rest its line holds whole takes no chance, but one at a place where
    // its letters part unseen where the page may set the line a pixel too
    // long for it. Asked before the chances are: a chance the line does not
    // take would set its letters apart, and the line wider than the page
    // sets it.
    const auto rest_held_whole = [&](Place start) {
        if (!one_line(width_, start)) return false;
        if (!one_line(width_ - tolerance, start)) {
            std::vector<End> ends;
            for (const auto& candidate : candidates)
                if (start < candidate.first)
                    ends.push_back({candidate.first, unseen(candidate.first),
                                    line_end(start, &candidate, width_ - tolerance) == candidate.first});
            if (const std::optional<Place> safe = safe_before(ends, Place{items_.size(), 0})) take(*safe);
        }
        return true;
    };
    Place start;
    for (std::size_t guard = 0; guard < 10000; ++guard) {
        if (rest_held_whole(start)) break;
        // The places the line from `start` may end at, in order.
        std::vector<End> ends;
        // The first chance at which the rest holds on the line only with
        // its letters set apart there.
        std::optional<Place> held_apart;
        for (const auto& candidate : candidates) {
            if (candidate.first <= start) continue;
            const std::optional<Place> end = line_end(start, &candidate, width_);
            if (!end) {
                if (!held_apart) held_apart = candidate.first;
                continue;
            }
            if (*end < candidate.first) break;
            if (*end > candidate.first) continue;
            const bool parts_unseen = unseen(candidate.first);
            ends.push_back(
                {candidate.first, parts_unseen,
                 line_end(start, &candidate, width_ - tolerance) == candidate.first,
                 parts_unseen || line_end(start, &candidate, width_ + tolerance) == candidate.first});
        }
        // Where the line ends at no chance and goes on nowhere the page
        // takes, but the rest holds on it with its letters set apart at a
        // chance, the page holds it so: the line must end there (without a
        // chance the page would cut a word where it picks). Where they part
        // unseen it goes on there or nowhere.
        if (ends.empty() && held_apart && !line_end(start, nullptr, width_)) {
            const bool parts_unseen = unseen(*held_apart);
            ends.push_back({*held_apart, parts_unseen, false, false, !parts_unseen});
        }
        // The last end whose chance the page takes however it differs from
        // the measure; where the page may set that line too long for its
        // room, a chance where the letters part unseen before it as well,
        // else the last end the page holds; and where the page may hold on
        // past every end, the last.
        std::optional<Place> best, sure;
        for (const End& end : ends)
            if (end.wider) {
                best = end.at;
                if (end.narrower) sure = end.at;
            }
        if (best && best != sure) {
            if (const std::optional<Place> safe = safe_before(ends, *best))
                take(*safe);
            else if (sure)
                best = sure;
        }
        bool forced = false;
        if (!best && !ends.empty()) {
            best = ends.back().at;
            forced = ends.back().forced;
        }
        // Where the page, given the chances after the end as well, would
        // hold the line on past it, the line must end there: the letters
        // beside an end not taken would be drawn apart mid-line. Not where
        // they are drawn alike apart, which the measure tells by the width.
        if (best && !forced) {
            std::vector<const Candidate*> from_the_end;
            for (const auto& candidate : candidates)
                if (candidate.first >= *best) from_the_end.push_back(&candidate);
            const std::optional<Place> end = line_end_with(start, from_the_end, width_);
            forced = end && *end > *best && !drawn_alike(*best);
        }
        if (best) {
            take(*best, forced);
            start = *best;
            continue;
        }
        const std::optional<Place> end = line_end(start, nullptr, width_);
        if (!end || *end <= start) break;
        start = *end;
    }
    return plan;
}

PlannedParagraph::Plan PlannedParagraph::reread(PrintedText& measure, Plan planned) const {
    if (items_.size() != 1 || items_.front().read.empty()) {
        // A running name parts two pieces read as one (reads_as_one) only
        // where no other way at its seams holds the paragraph on as few
        // lines: of the ways of keeping such pieces together where a line
        // holds them, the one whose lines part the fewest, on no more
        // lines, none set past its room. Every way where a name has few
        // such places, else one place more at a time.
        const auto lines = [&](const Plan& plan) {
            const std::vector<PrintedText::Line> set = measure.lines(runs_from(0, 0, plan), width_, indent_);
            double widest = 0;
            for (std::size_t k = 0; k < set.size(); ++k)
                widest = std::max(widest, set[k].width + (k == 0 ? indent_ : 0) - width_);
            return std::pair{set.size(), widest};
        };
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
                return measure.width(piece.toString(), item.px, item.bold) > width_ + tolerance;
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
        return planned;
    }
    const Item& word = items_.front();
    const QString& text = word.text;
    const std::vector<WordChance>& read = word.read;
    // Where the lines of a plan end as the page sets them: a chance kept
    // only in case the page sets a line a pixel longer ends none.
    const auto line_ends = [&](const Plan& plan) {
        return line_ends_among_letters(measure, name_runs(word, 0, plan, 0), width_, indent_);
    };
    const auto chance_at = [&](qsizetype at) {
        return std::find_if(read.begin(), read.end(), [&](const WordChance& c) { return c.at == at; });
    };
    const auto typed = [&](qsizetype at) {
        const auto c = chance_at(at);
        return at == 0 || at == text.size() || (c != read.end() && c->typed);
    };
    const auto ending = [&](qsizetype at) {
        const auto c = chance_at(at);
        return c != read.end() && c->ending;
    };
    const auto read_as_one = [&](qsizetype at) {
        const auto c = chance_at(at);
        return c != read.end() && c->read_as_one;
    };
    const std::vector<qsizetype> planned_ends = line_ends(planned);
    const auto planned_end = [&](qsizetype at) {
        return std::find(planned_ends.begin(), planned_ends.end(), at) != planned_ends.end();
    };
    // A chance a plan of `given` keeps only in case the page sets a line a
    // pixel longer stands nowhere it parts what reads as one, where the
    // lines end alike without it: the page would end a line there.
    const auto settled = [&](Plan plan, std::vector<qsizetype> given) {
        const std::vector<qsizetype> ends = line_ends(plan);
        const auto spare = [&](qsizetype at) {
            return read_as_one(at) && std::find(ends.begin(), ends.end(), at) == ends.end() &&
                   std::binary_search(plan.chances.front().begin(), plan.chances.front().end(), at);
        };
        if (std::erase_if(given, spare) == 0) return plan;
        PlannedParagraph again(width_, indent_);
        again.word(text, given, word.px, word.bold);
        Plan replanned = again.plan(measure);
        return line_ends(replanned) == ends ? replanned : plan;
    };
    // Where other lines may end: where the planned ones do, at the seams
    // typed between the parts, and between the two names of a part typed
    // together. A line moved so parts no ending from its part that the
    // plan keeps with it.
    std::vector<qsizetype> usable = {0};
    for (const WordChance& c : read)
        if (planned_end(c.at) || (c.typed && !c.ending) || c.between_names) usable.push_back(c.at);
    for (const qsizetype at : planned_ends)
        if (chance_at(at) == read.end()) usable.push_back(at);
    std::sort(usable.begin(), usable.end());
    usable.erase(std::unique(usable.begin(), usable.end()), usable.end());
    usable.push_back(text.size());
    // Whether a line `room` wide from `from` holds the word up to `to`, as
    // the page sets it with a chance there and the rest after it.
    const auto holds = [&](qsizetype from, qsizetype to, double room) {
        Plan trial{{{}}, {{}}};
        if (to < text.size()) trial.chances.front().push_back(to);
        const std::vector<PrintedText::Line> lines = measure.lines(name_runs(word, from, trial, 0), room);
        return !lines.empty() && lines.front().width <= room && (lines.size() > 1 || to == text.size());
    };
    // The pieces lines ending at `ends` leave alone: the endings on a line
    // apart from the part before them, the pieces read with their
    // neighbour apart from it, and the parts typed between non-joiners
    // alone on one where the piece of a line beside it up to a seam would
    // fit with it. Endings first: one apart reads as a broken name; then
    // the fewest lines, which alone part what reads as one.
    struct Alone {
        int endings = 0;
        std::size_t lines = 0;
        int read_as_one = 0, typed = 0;
        bool operator<(const Alone& other) const {
            return std::tie(endings, lines, read_as_one, typed) <
                   std::tie(other.endings, other.lines, other.read_as_one, other.typed);
        }
        bool none() const { return endings + read_as_one + typed == 0; }
    };
    const auto alone = [&](const std::vector<qsizetype>& ends) {
        std::vector<qsizetype> edges = {0};
        edges.insert(edges.end(), ends.begin(), ends.end());
        edges.push_back(text.size());
        Alone out;
        out.lines = edges.size() - 1;
        for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
            const qsizetype from = edges[k], to = edges[k + 1];
            if (k > 0 && (ending(from) || read_as_one(from))) {
                ++(ending(from) ? out.endings : out.read_as_one);
                continue;
            }
            if (edges.size() == 2 || !typed(from) || !typed(to) ||
                std::any_of(read.begin(), read.end(),
                            [&](const WordChance& c) { return c.at > from && c.at < to && c.typed; }))
                continue;
            if (std::any_of(usable.begin(), usable.end(), [&](qsizetype seam) {
                    return (k > 0 && seam >= edges[k - 1] && seam < from &&
                            holds(seam, to, width_ - tolerance)) ||
                           (k + 2 < edges.size() && seam > to && seam <= edges[k + 2] &&
                            holds(from, seam, width_ - tolerance));
                }))
                ++out.typed;
        }
        return out;
    };
    const Alone planned_alone = alone(planned_ends);
    if (planned_alone.none()) return settled(planned, *word.given);
    // Every way of ending the lines at usable places on no more lines,
    // each line held however the page differs from the measure and no two
    // held as one (the page would set them so): of those that leave less
    // alone, the least, then the fewest line ends at chances the rules of
    // reading drop.
    const auto dropped = [&](const std::vector<qsizetype>& ends) {
        return static_cast<int>(std::count_if(ends.begin(), ends.end(), [&](qsizetype at) {
            const auto c = chance_at(at);
            return c != read.end() && !c->kept;
        }));
    };
    std::vector<qsizetype> ends, best;
    std::optional<std::pair<Alone, int>> best_cost;
    const auto search = [&](auto&& self, std::size_t from) -> void {
        const qsizetype start = usable[from];
        // Where the line may end, up to where its piece passes it: not
        // before a rest it holds whole, which the page holds on past the
        // chance, but past it again.
        std::vector<std::size_t> held;
        for (std::size_t k = from + 1; k < usable.size() && measure.width(text.mid(start, usable[k] - start),
                                                                          word.px, word.bold) <= width_;
             ++k)
            if (holds(start, usable[k], width_ - tolerance)) held.push_back(k);
        // The fullest line first: of the same cost, the first found.
        for (auto line = held.rbegin(); line != held.rend(); ++line) {
            const std::size_t to = *line;
            if (!ends.empty() &&
                holds(ends.size() > 1 ? ends[ends.size() - 2] : 0, usable[to], width_ + tolerance))
                continue;
            if (to + 1 == usable.size()) {
                const Alone left_alone = alone(ends);
                if (!(left_alone < planned_alone)) continue;
                // A line ends between two names only where fewer endings,
                // or pieces read as one, go apart for it.
                if (left_alone.endings + left_alone.read_as_one >=
                        planned_alone.endings + planned_alone.read_as_one &&
                    std::any_of(ends.begin(), ends.end(), [&](qsizetype at) {
                        const auto c = chance_at(at);
                        return c != read.end() && c->between_names && !planned_end(at);
                    }))
                    continue;
                const std::pair<Alone, int> cost{left_alone, dropped(ends)};
                if (!best_cost || cost.first < best_cost->first ||
                    (!(best_cost->first < cost.first) && cost.second < best_cost->second)) {
                    best_cost = cost;
                    best = ends;
                }
                continue;
            }
            if (ends.size() == planned_ends.size()) continue;
            ends.push_back(usable[to]);
            self(self, to);
            ends.pop_back();
        }
    };
    search(search, 0);
    if (!best_cost) return settled(planned, *word.given);
    PlannedParagraph again(width_, indent_);
    again.word(text, best, word.px, word.bold);
    Plan replanned = again.plan(measure);
    return alone(line_ends(replanned)) < planned_alone ? settled(replanned, best)
                                                       : settled(planned, *word.given);
}

const PlannedParagraph::Plan& PlannedParagraph::planned(PrintedText& text) const {
    if (!plan_) plan_ = reread(text, plan(text));
    return *plan_;
}

const std::vector<std::vector<qsizetype>>& PlannedParagraph::chances(PrintedText& text) const {
    return planned(text).chances;
}

const std::vector<std::vector<qsizetype>>& PlannedParagraph::forced(PrintedText& text) const {
    return planned(text).forced;
}

std::vector<PrintedText::Run> PlannedParagraph::runs(PrintedText& text) const {
    return runs_from(0, 0, planned(text));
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
            case Item::Kind::name: {
                const std::vector<qsizetype>& chances = plan.chances[name_index];
                const std::vector<qsizetype>& forced = plan.forced[name_index++];
                const std::vector<qsizetype> ends = count_joints(item.text, 0, chances);
                std::vector<std::pair<qsizetype, QString>> cuts;
                for (const qsizetype at : chances)
                    cuts.push_back({at, std::binary_search(forced.begin(), forced.end(), at)
                                            ? QStringLiteral("<br>")
                                            : QStringLiteral("<wbr>")});
                for (const qsizetype at : ends) cuts.push_back({at, QStringLiteral("<span></span>")});
                std::sort(cuts.begin(), cuts.end());
                qsizetype from = 0;
                for (const auto& [at, tag] : cuts) {
                    out += escape_html(item.text.mid(from, at - from)) + tag;
                    from = at;
                }
                out += escape_html(item.text.mid(from));
                break;
            }
        }
    }
    return out;
}

namespace {

// A word's letters with a chance before each of `chances` (a line's end
// where `forced`), and an empty element where the page's count of a long
// word would give it one of its own.
QString with_planned_chances(const QString& letters, const std::vector<qsizetype>& chances,
                             const std::vector<qsizetype>& forced) {
    const std::vector<qsizetype> joints = count_joints(letters, 0, chances);
    QString out;
    auto chance = chances.begin();
    auto joint = joints.begin();
    for (qsizetype i = 0; i <= letters.size(); ++i) {
        for (; joint != joints.end() && *joint == i; ++joint) out += QChar(count_joint);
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
            if (c.unicode() != zero_width_space && c != QChar::LineSeparator && c.unicode() != count_joint)
                ++at;
        }
    return ends;
}

QString with_chances_taken(const QString& letters, const std::vector<WordChance>& chances, double inside,
                           PrintedText& text, double px, bool bold) {
    if (chances.empty()) return with_planned_chances(letters, {}, {});
    const PlannedParagraph planned = PlannedParagraph(inside).word(letters, chances, px, bold);
    return with_planned_chances(letters, planned.chances(text).front(), planned.forced(text).front());
}

QString unparted_name(const QString& name) {
    QString out;
    qsizetype from = 0;
    for (const qsizetype at : count_joints(name, 0, {})) {
        out += escape_html(name.mid(from, at - from)) + QStringLiteral("<span></span>");
        from = at;
    }
    return out + escape_html(name.mid(from));
}

}  // namespace tavirel
