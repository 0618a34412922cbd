#include "views/components/pdf/word_breaks.h"

#include <QChar>
#include <algorithm>
#include <string>
#include <vector>

#include "utils/name_splitter_heuristic.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/recent_results.h"

namespace tavirel {

namespace {

constexpr char16_t non_joiner = 0x200C, joiner = 0x200D;

// Whether the page gives the text a long word's chance (long_words.h),
// which falls wherever its count ends, between two joined letters as well.
bool long_for_the_page(QStringView text) {
    return with_chances_in_long_words(text.toString()).contains(QChar(zero_width_space));
}

bool alef(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x0627 || u == 0x0622 || u == 0x0623 || u == 0x0625;
}

// Pieces between the places where letters part, with their letters;
// `seam` for one that begins after a non-joiner.
struct Piece {
    qsizetype start;
    int letters;
    bool seam;
    QChar first;  // its first Arabic letter
};

std::vector<Piece> pieces_in(const QString& text, qsizetype from, qsizetype to) {
    std::vector<Piece> pieces{{from, 0, false, {}}};
    qsizetype last_letter = -1;  // an Arabic letter the next one may follow
    bool parted = false;         // a non-joiner since it
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (arabic_letter(c)) {
            if (last_letter >= 0 && (parted || !joins_next(text[last_letter]) || !joins_previous(c)))
                pieces.push_back({i, 0, parted, {}});
            if (pieces.back().first.isNull()) pieces.back().first = c;
            last_letter = i;
            parted = false;
        } else if (c.unicode() == non_joiner) {
            parted = true;
        } else if (c.unicode() == joiner || c.category() == QChar::Mark_NonSpacing ||
                   c.category() == QChar::Mark_Enclosing || c.category() == QChar::Mark_SpacingCombining) {
            // Marks and joiners go with their letter.
        } else {
            last_letter = -1;
        }
        if (c.isLetterOrNumber()) ++pieces.back().letters;
    }
    return pieces;
}

// The chances inside [from, to) where its letters part, at least three
// letters on each side, and not after an alef that stands alone, which
// goes with what follows it, as «الوهاب» does.
void letter_chances(const QString& text, qsizetype from, qsizetype to, std::vector<qsizetype>& out) {
    const std::vector<Piece> pieces = pieces_in(text, from, to);
    int since = 0, left = 0;
    for (const Piece& piece : pieces) left += piece.letters;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const bool after_lone_alef = k > 0 && pieces[k - 1].letters == 1 && alef(pieces[k - 1].first);
        if (k > 0 && since >= 3 && left >= 3 && !after_lone_alef) {
            out.push_back(pieces[k].start);
            since = 0;
        }
        since += pieces[k].letters;
        left -= pieces[k].letters;
    }
}

// The import's name splitter, which knows the parts a reader sees.
const NameSplitterHeuristic& splitter() {
    static const NameSplitterHeuristic the_splitter;
    return the_splitter;
}

// A piece's code points as the name splitter reads them, and where each
// begins in the piece.
std::u32string points_of(QStringView piece, std::vector<qsizetype>* at = nullptr) {
    std::u32string points;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (at) at->push_back(i);
        if (piece[i].isHighSurrogate() && i + 1 < piece.size() && piece[i + 1].isLowSurrogate()) {
            points += static_cast<char32_t>(QChar::surrogateToUcs4(piece[i], piece[i + 1]));
            ++i;
        } else {
            points += static_cast<char32_t>(piece[i].unicode());
        }
    }
    return points;
}

// Whether a part between chances is a family-name ending, as the name
// splitter knows them («زاده», «پور»).
bool is_name_ending(QStringView text) { return splitter().is_ending(points_of(text)); }

// Where in `part` the part of the article it begins with ends («السلطان»
// in «السلطانامامقلی»), or 0.
qsizetype article_end(QStringView part) {
    std::vector<qsizetype> at;
    const std::size_t end = splitter().article_part(points_of(part, &at));
    return end < at.size() ? at[end] : end == 0 ? 0 : part.size();
}

// Whether a line of its column holds `piece` whole: the page gives it no
// long word's chance, which falls wherever its count ends, and `too_long`,
// where given, does not say it is wider than any line of its column.
bool line_holds(QStringView piece, const PartTest& too_long) {
    return !long_for_the_page(piece) && !(too_long && too_long(piece));
}

// Where a part typed without its non-joiners goes from one part to the
// next as its reader sees them, by the name splitter; `looser`, with every
// seam its looser reading sees as well («پهلوان|زاده», which the reader's
// own reading takes as one name).
std::vector<qsizetype> reader_seams(QStringView part, bool looser) {
    // A paper reads the same names over thousands of rows. Each reading
    // keeps its own: no text of one can stand for a text of the other.
    static Recent<std::vector<qsizetype>> known_strictly, known_loosely;
    Recent<std::vector<qsizetype>>& known = looser ? known_loosely : known_strictly;
    const QString key = part.toString();
    if (std::vector<qsizetype> found; known.find(key, found)) return found;
    std::vector<qsizetype> at;  // where each code point begins in the part
    const std::u32string points = points_of(part, &at);
    std::vector<std::size_t> places = splitter().part_seams(points);
    if (looser) {
        const std::vector<std::size_t> more = splitter().part_seams(points, true);
        places.insert(places.end(), more.begin(), more.end());
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
    }
    std::vector<qsizetype> seams;
    for (const std::size_t k : places) seams.push_back(at[k]);
    known.keep(key, seams);
    return seams;
}

// The chances of [from, to) but each that `dropped(at, next)` says a rule
// of reading drops, the piece from `at` to the next chance, where a line
// `holds` the longer piece it then makes: from the last chance kept, not
// the last one, else two pieces kept whole could pass the line together.
// The longer piece runs to `reach(k, next)`, past the next chance where a
// rule drops several together.
template <class Dropped, class Holds, class Reach>
std::vector<qsizetype> kept_where_held(const QString& text, qsizetype from, qsizetype to,
                                       const std::vector<qsizetype>& chances, const Dropped& dropped,
                                       const Holds& holds, const Reach& reach) {
    std::vector<qsizetype> kept;
    for (std::size_t k = 0; k < chances.size(); ++k) {
        const qsizetype at = chances[k], next = k + 1 < chances.size() ? chances[k + 1] : to,
                        before = kept.empty() ? from : kept.back(), end = reach(k, next);
        if (dropped(at, next) && holds(QStringView(text).mid(before, end - before))) continue;
        kept.push_back(at);
    }
    return kept;
}
template <class Dropped, class Holds>
std::vector<qsizetype> kept_where_held(const QString& text, qsizetype from, qsizetype to,
                                       const std::vector<qsizetype>& chances, const Dropped& dropped,
                                       const Holds& holds) {
    return kept_where_held(text, from, to, chances, dropped, holds,
                           [](std::size_t, qsizetype next) { return next; });
}

// How a run's chances are read.
struct Reading {
    // A name's: a part of three names or more typed together goes on at
    // their seams whatever the width.
    bool seamed = false;
    // At every seam a looser reading sees too, as a planned table shares its
    // widths, and a part no line holds before it breaks where its letters
    // part: a run the reader's own reading does not read keeps its seams.
    bool looser = false;
    // Each ending without the chance before it where a line holds it with
    // the piece before, which a reader takes for a broken name on a line of
    // its own («…فرزانه» / «پور»).
    bool endings_kept = true;
    // Its chances in the running text, not in a box of its own: the line
    // it stands in fills with it as with plain text.
    bool running = false;
    // A part that begins with the article («السلطانامامقلی») ends a name
    // there whatever its width.
    bool compounds = false;
    // Where endings are kept, the places of these that part two pieces
    // read as one (reads_as_one) go as an ending's do.
    const std::vector<qsizetype>* together = nullptr;
    // Only the chances the page's count of a long word needs, each at the
    // last seam before the count would end: every piece as long as the
    // page lets a word run, as its plain text's pieces are. An ending's
    // chance goes first, where the line holds it with its part.
    bool fewest = false;
    // Whether the page's count of a long word parts a piece: not where the
    // lines are planned, which stop the count (planned_paragraph.h).
    bool counted = true;
};

// The chances of one run without blanks, as the positions before which a
// zero-width space goes, as `reading` reads it; a part that a line of its
// column holds, as `too_long` says, stays whole but for a name's seams.
std::vector<qsizetype> chances_in(const QString& text, qsizetype from, qsizetype to, const PartTest& too_long,
                                  const Reading& reading) {
    const std::vector<Piece> pieces = pieces_in(text, from, to);
    // The parts, as runs of pieces [first, last).
    struct Part {
        std::size_t first, last;
        int letters;
    };
    std::vector<Part> parts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i == 0 || pieces[i].seam)
            parts.push_back({i, i + 1, pieces[i].letters});
        else
            parts.back() = {parts.back().first, i + 1, parts.back().letters + pieces[i].letters};
    }
    // A part of one letter goes with its shorter neighbour (the one before
    // when they are even), until none is left or the run is one part.
    for (std::size_t i = 0; i < parts.size() && parts.size() > 1;) {
        if (parts[i].letters >= 2) {
            ++i;
            continue;
        }
        const bool with_previous =
            i + 1 == parts.size() || (i > 0 && parts[i - 1].letters <= parts[i + 1].letters);
        const std::size_t kept = with_previous ? i - 1 : i;
        parts[kept] = {parts[kept].first, parts[kept + 1].last,
                       parts[kept].letters + parts[kept + 1].letters};
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(kept) + 1);
        i = kept;
    }
    const auto holds = [&](QStringView stretch) {
        return reading.counted ? line_holds(stretch, too_long) : !(too_long && too_long(stretch));
    };
    std::vector<qsizetype> out;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        const qsizetype start = pieces[part.first].start;
        if (p > 0) out.push_back(start);
        const qsizetype end = part.last < pieces.size() ? pieces[part.last].start : to;
        const QStringView whole = QStringView(text).mid(start, end - start);
        const bool too_long_whole = !holds(whole);
        if (!reading.seamed && !too_long_whole) continue;
        // It goes on first where the parts its reader sees in it meet, even
        // between two joined letters, which the page shapes anew at a
        // line's end; only a piece of it that no line holds either breaks
        // where its letters part as well. In a name, three parts or more
        // are names typed together whatever the width; two («حسینعلی»,
        // «خیرآبادی») are one name to its reader, parted only where too
        // long, but for a part of the article that ends the name before it
        // («امین‌السلطان|امامقلی»).
        const std::vector<qsizetype> seams = reader_seams(whole, reading.looser);
        const bool article_first = reading.compounds && !seams.empty() && seams.front() == article_end(whole);
        if (!too_long_whole && seams.size() < 2 && !article_first) continue;
        if (seams.empty()) {
            letter_chances(text, start, end, out);
            continue;
        }
        qsizetype cut = start;
        for (std::size_t k = 0; k <= seams.size(); ++k) {
            const qsizetype next = k < seams.size() ? start + seams[k] : end;
            if (k > 0) out.push_back(cut);
            if (!holds(QStringView(text).mid(cut, next - cut))) letter_chances(text, cut, next, out);
            cut = next;
        }
    }
    if (!reading.endings_kept) return out;
    const auto ending = [&](qsizetype at, qsizetype next) {
        return is_name_ending(QStringView(text).mid(at, next - at));
    };
    // A piece read with its neighbour goes with it only where the endings
    // after it go too: else one would stand apart from its part.
    const auto together = [&](qsizetype at) {
        return reading.together &&
               std::find(reading.together->begin(), reading.together->end(), at) != reading.together->end() &&
               reads_as_one(text, at);
    };
    const auto piece_end = [&](std::size_t k) { return k + 1 < out.size() ? out[k + 1] : to; };
    out = kept_where_held(
        text, from, to, out, [&](qsizetype at, qsizetype next) { return ending(at, next) || together(at); },
        holds,
        [&](std::size_t k, qsizetype next) {
            if (!together(out[k])) return next;
            while (k + 1 < out.size() && ending(out[k + 1], piece_end(k + 1))) ++k;
            return piece_end(k);
        });
    if (!reading.fewest) return out;
    std::vector<qsizetype> fewest = kept_where_held(
        text, from, to, out, [](qsizetype, qsizetype) { return true; }, holds);
    // A chance the line does not take draws the letters beside it apart:
    // each goes back to an earlier seam where they part unseen, where the
    // piece it then begins still holds and is no ending.
    for (std::size_t k = 0; k < fewest.size(); ++k) {
        if (parts_unseen(text, fewest[k])) continue;
        const qsizetype before = k == 0 ? from : fewest[k - 1],
                        next = k + 1 < fewest.size() ? fewest[k + 1] : to;
        for (auto seam = std::lower_bound(out.rbegin(), out.rend(), fewest[k], std::greater<>());
             seam != out.rend() && *seam > before; ++seam)
            if (*seam < fewest[k] && parts_unseen(text, *seam) &&
                !ending(*seam, seam == out.rbegin() ? to : *(seam - 1)) &&
                holds(QStringView(text).mid(*seam, next - *seam))) {
                fewest[k] = *seam;
                break;
            }
    }
    return fewest;
}

// The runs of blanks and of other characters, each with its chances.
template <class Put>
void for_each_run(const QString& text, const PartTest& too_long, const Reading& reading, Put put) {
    for_each_stretch(text, [&](qsizetype from, qsizetype to) {
        put(from, to,
            text[from].isSpace() ? std::vector<qsizetype>{} : chances_in(text, from, to, too_long, reading));
    });
}

// `text[from, to)` with a zero-width space before each of `chances`.
QString with_chances(const QString& text, qsizetype from, qsizetype to,
                     const std::vector<qsizetype>& chances) {
    QString out;
    qsizetype cut = from;
    for (const qsizetype at : chances) {
        out += QStringView(text).mid(cut, at - cut);
        out += QChar(zero_width_space);
        cut = at;
    }
    return out + text.mid(cut, to - cut);
}

// The text as a cell, each word that keeps a chance set as an inline block
// (PrintedCell::word), as `reading` reads it: such a word goes on to a
// further line whole where a line holds it, and breaks only where none
// does. A word that `fits` the narrowest line its column may have keeps no
// chance, unless the page would give it a long word's chance, which a
// line's end may fall on.
PrintedCell cell_of(const QString& text, const PartTest& fits, const Reading& reading) {
    PrintedCell cell;
    for_each_run(text, {}, reading, [&](qsizetype from, qsizetype to, const std::vector<qsizetype>& chances) {
        const QStringView run = QStringView(text).mid(from, to - from);
        if (chances.empty() || (fits && fits(run) && !long_for_the_page(run))) {
            cell.text(text.mid(from, to - from));
            return;
        }
        if (reading.running)
            cell.running(with_chances(text, from, to, chances));
        else
            cell.word(with_chances(text, from, to, chances));
    });
    return cell;
}

// A word's chances (zero-width spaces), as the places in `text`, the word
// without them, before which they stand.
std::vector<qsizetype> chances_of(const QString& word, QString& text) {
    text.clear();
    std::vector<qsizetype> chances;
    for (const QChar c : word)
        if (c.unicode() == zero_width_space)
            chances.push_back(text.size());
        else
            text += c;
    return chances;
}

// Whether a chance at `at` parts two letters of a name, at a seam or after
// a non-joiner, not a Latin address or a number.
bool in_a_name(const QString& text, qsizetype at) {
    if (at <= 0 || at >= text.size() || !arabic_letter(text[at])) return false;
    const QChar before = text[at - 1];
    return arabic_letter(before) || before.unicode() == non_joiner || before.unicode() == joiner ||
           before.category() == QChar::Mark_NonSpacing;
}

// The places of `text` (the word without its chances, which stand before
// `chances`) where the rules of reading keep a chance (with_reading_kept).
std::vector<qsizetype> kept_by_reading(const QString& text, const std::vector<qsizetype>& chances,
                                       const PartTest& holds) {
    // What the name's own reading keeps whatever the width (name_cell).
    const std::vector<qsizetype> own = chances_in(text, 0, text.size(), {}, {.seamed = true});
    const auto owned = [&](qsizetype at) { return std::find(own.begin(), own.end(), at) != own.end(); };
    const auto held = [&](QStringView piece) { return !long_for_the_page(piece) && holds(piece); };
    const auto piece_end = [&](std::size_t k) {
        return k + 1 < chances.size() ? chances[k + 1] : text.size();
    };
    const auto ending_at = [&](std::size_t k) {
        return is_name_ending(QStringView(text).mid(chances[k], piece_end(k) - chances[k]));
    };
    // A seam only the looser reading sees, parting two letters of one name.
    const auto looser_seam = [&](std::size_t k) {
        const qsizetype at = chances[k];
        return in_a_name(text, at) && !owned(at) && text[at - 1].unicode() != non_joiner && !ending_at(k);
    };
    // An ending's chance goes where the line holds it with the piece before,
    // from the last chance kept; the looser seams of one name go where the
    // line holds the whole name from there: it is kept whole or read at its
    // seams, never at one of them alone («…میرمحمد» / «صادقی»).
    const auto dropped = [&](qsizetype at) { return in_a_name(text, at) && !owned(at); };
    const auto reach = [&](std::size_t k) {
        if (!looser_seam(k)) return piece_end(k);
        while (k + 1 < chances.size() && looser_seam(k + 1)) ++k;
        return piece_end(k);
    };
    // Where an ending's chance cannot go, the line holding the piece before
    // it with the ending no more, the ending would stand alone on the next
    // line («میرزاآقازاده‌» / «ای»). An earlier place goes instead, since
    // the chance kept last, from which a line holds the rest with the
    // ending, and the piece before it: the last chance that no ending
    // follows (a looser seam with the seams of its name before it), else
    // the last seam a looser reading sees before an ending inside a part
    // («میرزاآقا» / «زاده‌ای»). A chance before an ending would have stayed
    // with the piece before it; a part parts nowhere else.
    std::vector<qsizetype> places = chances;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.indexOf(QChar(non_joiner), from);
        to = to < 0 ? text.size() : to + 1;
        for (const qsizetype at : reader_seams(QStringView(text).mid(from, to - from), true))
            if (in_a_name(text, from + at)) places.push_back(from + at);
        from = to;
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    const auto instead = [&](std::size_t k, qsizetype before) {
        std::vector<qsizetype> out;
        if (!ending_at(k)) return out;
        const qsizetype end = piece_end(k);
        for (const bool before_an_ending : {false, true})
            for (auto p = places.rbegin(); p != places.rend() && *p > before; ++p) {
                const bool a_chance = std::find(chances.begin(), chances.end(), *p) != chances.end();
                if (*p >= chances[k] || before_an_ending == a_chance) continue;
                const auto after = std::upper_bound(places.begin(), places.end(), *p);
                const qsizetype piece_to = after == places.end() ? text.size() : *after;
                if (is_name_ending(QStringView(text).mid(*p, piece_to - *p)) != before_an_ending ||
                    !held(QStringView(text).mid(*p, end - *p)) ||
                    !held(QStringView(text).mid(before, *p - before)))
                    continue;
                out.push_back(*p);
                const auto planned = std::find(chances.begin(), chances.end(), *p);
                if (a_chance && looser_seam(static_cast<std::size_t>(planned - chances.begin())))
                    for (auto j = planned; j != chances.begin() && *(j - 1) > before &&
                                           looser_seam(static_cast<std::size_t>(j - 1 - chances.begin()));
                         --j)
                        out.insert(out.begin(), *(j - 1));
                return out;
            }
        return out;
    };
    std::vector<qsizetype> kept;
    for (std::size_t k = 0; k < chances.size(); ++k) {
        const qsizetype at = chances[k], before = kept.empty() ? 0 : kept.back();
        if (!dropped(at)) {
            kept.push_back(at);
            continue;
        }
        if (held(QStringView(text).mid(before, reach(k) - before))) continue;
        const std::vector<qsizetype> earlier = instead(k, before);
        if (earlier.empty()) kept.push_back(at);
        kept.insert(kept.end(), earlier.begin(), earlier.end());
    }
    return kept;
}

}  // namespace

QString with_reading_kept(const QString& word, const PartTest& holds) {
    QString text;
    const std::vector<qsizetype> chances = chances_of(word, text);
    return with_chances(text, 0, text.size(), kept_by_reading(text, chances, holds));
}

std::vector<WordChance> chances_read(const QString& word, const PartTest& holds, QString& text) {
    const std::vector<qsizetype> chances = chances_of(word, text);
    std::vector<qsizetype> kept = kept_by_reading(text, chances, holds);
    std::sort(kept.begin(), kept.end());
    std::vector<qsizetype> all = chances;
    all.insert(all.end(), kept.begin(), kept.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<WordChance> out;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const qsizetype at = all[k], next = k + 1 < all.size() ? all[k + 1] : text.size();
        WordChance c{at, std::binary_search(kept.begin(), kept.end(), at),
                     is_name_ending(QStringView(text).mid(at, next - at)),
                     at > 0 && text[at - 1].unicode() == non_joiner};
        c.read_as_one = reads_as_one(text, at);
        if (!c.typed && !c.ending && in_a_name(text, at)) {
            // The only seam its part's looser reading sees but before an
            // ending: a seam of three names or more goes with the others.
            const qsizetype from = text.lastIndexOf(QChar(non_joiner), at - 1) + 1;
            qsizetype to = text.indexOf(QChar(non_joiner), at);
            to = to < 0 ? text.size() : to;
            std::vector<qsizetype> seams;
            for (const qsizetype seam : reader_seams(QStringView(text).mid(from, to - from), true)) {
                const auto after = std::upper_bound(all.begin(), all.end(), from + seam);
                const qsizetype end = after == all.end() ? to : std::min(*after, to);
                if (!is_name_ending(QStringView(text).mid(from + seam, end - from - seam)))
                    seams.push_back(from + seam);
            }
            c.between_names = seams.size() == 1 && seams.front() == at;
        }
        out.push_back(c);
    }
    return out;
}

QString with_break_chances(const QString& text, const PartTest& too_long) {
    QString out;
    for_each_run(text, too_long, {.looser = true},
                 [&](qsizetype from, qsizetype to, const std::vector<qsizetype>& chances) {
                     out += with_chances(text, from, to, chances);
                 });
    return out;
}

PrintedCell name_cell(const QString& text) { return cell_of(text, {}, {.seamed = true}); }

PrintedCell planned_name_cell(const QString& text) {
    // A paper names the same students and fathers over and over; a cell
    // kept shares its layout and runs with each copy.
    static Recent<PrintedCell> known;
    if (PrintedCell found; known.find(text, found)) return found;
    const PrintedCell cell =
        cell_of(text, {}, {.seamed = true, .looser = true, .endings_kept = false, .compounds = true});
    known.keep(text, cell);
    return cell;
}

PrintedCell unplanned_name_cell(const QString& text) {
    return cell_of(text, [](QStringView) { return true; }, {.running = true, .fewest = true});
}

std::vector<qsizetype> running_name_chances(const QString& text, const PartTest& wider_than_a_line,
                                            const std::vector<qsizetype>& kept_together) {
    std::vector<qsizetype> out;
    for_each_run(
        text, wider_than_a_line,
        {.seamed = true, .running = true, .compounds = true, .together = &kept_together, .counted = false},
        [&](qsizetype, qsizetype, const std::vector<qsizetype>& chances) {
            out.insert(out.end(), chances.begin(), chances.end());
        });
    return out;
}

std::vector<qsizetype> word_seams(const QString& word) {
    std::vector<qsizetype> out = chances_in(
        word, 0, word.size(), {}, {.seamed = true, .looser = true, .endings_kept = false, .counted = false});
    for (qsizetype at = 1; at < word.size(); ++at)
        if (word[at - 1].unicode() == non_joiner) out.push_back(at);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool reads_as_one(const QString& text, qsizetype at) {
    if (at <= 0 || at >= text.size() || text[at - 1].unicode() != non_joiner) return false;
    const auto bound = [](QChar c) { return c.isSpace() || c.unicode() == non_joiner; };
    qsizetype end = at, begin = at - 1;
    while (end < text.size() && !bound(text[end])) ++end;
    while (begin > 0 && !bound(text[begin - 1])) --begin;
    return splitter().reads_with_article(points_of(QStringView(text).mid(at, end - at))) ||
           splitter().is_title(points_of(QStringView(text).mid(begin, at - 1 - begin)));
}

bool reading_ends_a_line(const QString& word, const std::vector<WordChance>& chances, qsizetype at) {
    const auto chance =
        std::find_if(chances.begin(), chances.end(), [&](const WordChance& c) { return c.at == at; });
    if (chance == chances.end() || !chance->kept || chance->ending || chance->read_as_one) return false;
    // The pieces on either side, between this chance and its neighbours.
    const qsizetype before = chance == chances.begin() ? 0 : std::prev(chance)->at;
    const qsizetype after = std::next(chance) == chances.end() ? word.size() : std::next(chance)->at;
    QString left = word.mid(before, at - before);
    left.remove(QChar(non_joiner));
    const QStringView right = QStringView(word).mid(at, after - at);
    return !splitter().is_title(points_of(left)) &&
           !(word[at - 1].unicode() == non_joiner ? splitter().reads_with_article(points_of(right))
                                                  : article_end(right) > 0);
}

bool reading_ends_a_line(const QString& word, const std::vector<qsizetype>& chances, qsizetype at) {
    const std::vector<qsizetype> seams = word_seams(word);
    if (!std::binary_search(seams.begin(), seams.end(), at)) return false;
    std::vector<WordChance> read;
    for (std::size_t k = 0; k < chances.size(); ++k) {
        const qsizetype c = chances[k], next = k + 1 < chances.size() ? chances[k + 1] : word.size();
        if (c <= 0 || c >= word.size()) continue;
        read.push_back({c, true, is_name_ending(QStringView(word).mid(c, next - c)),
                        word[c - 1].unicode() == non_joiner, reads_as_one(word, c)});
    }
    return reading_ends_a_line(word, read, at);
}

bool draws_apart(const QString& text, qsizetype at, const LetterFace& face) {
    if (at <= 0 || at >= text.size() || parts_unseen(text, at, face) || !arabic_letter(text[at]))
        return false;
    // A non-joiner the font kerns across stands between two letters too.
    qsizetype before = at - 1;
    while (before > 0 &&
           (text[before].category() == QChar::Mark_NonSpacing || text[before].unicode() == non_joiner))
        --before;
    return arabic_letter(text[before]);
}

}  // namespace tavirel
