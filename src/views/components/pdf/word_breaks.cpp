#include "views/components/pdf/word_breaks.h"

#include <QChar>
#include <algorithm>
#include <vector>

#include "views/components/pdf/html_escape.h"

namespace tavirel {

namespace {

constexpr char16_t zero_width_space = 0x200B, non_joiner = 0x200C, joiner = 0x200D;

bool arabic_letter(QChar c) { return c.isLetter() && c.script() == QChar::Script_Arabic; }

// Whether a letter joins the one after it, and the one after joins back.
bool joins_next(QChar c) {
    const auto t = c.joiningType();
    return t == QChar::Joining_Dual || t == QChar::Joining_Causing;
}
bool joins_previous(QChar c) {
    const auto t = c.joiningType();
    return t == QChar::Joining_Dual || t == QChar::Joining_Right || t == QChar::Joining_Causing;
}

// The chances of one run without blanks, as the positions before which a
// zero-width space goes.
std::vector<qsizetype> chances_in(const QString& text, qsizetype from, qsizetype to) {
    // Pieces between the places where letters part, with their letters.
    struct Piece {
        qsizetype start;
        int letters;
    };
    std::vector<Piece> pieces{{from, 0}};
    qsizetype last_letter = -1;  // an Arabic letter the next one may follow
    bool parted = false;         // a non-joiner since it
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (arabic_letter(c)) {
            if (last_letter >= 0 && (parted || !joins_next(text[last_letter]) || !joins_previous(c)))
                pieces.push_back({i, 0});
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
    // A piece of one letter goes with its shorter neighbour (the one before
    // when they are even), until none is left or the run is one piece.
    for (std::size_t i = 0; i < pieces.size() && pieces.size() > 1;) {
        if (pieces[i].letters >= 2) {
            ++i;
            continue;
        }
        const bool with_previous =
            i + 1 == pieces.size() || (i > 0 && pieces[i - 1].letters <= pieces[i + 1].letters);
        const std::size_t kept = with_previous ? i - 1 : i;
        pieces[kept].letters += pieces[kept + 1].letters;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(kept) + 1);
        i = kept;
    }
    std::vector<qsizetype> out;
    for (std::size_t i = 1; i < pieces.size(); ++i) out.push_back(pieces[i].start);
    return out;
}

// The runs of blanks and of other characters, each with its chances.
template <class Put>
void for_each_run(const QString& text, Put put) {
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && text[end].isSpace() == text[i].isSpace()) ++end;
        put(i, end, text[i].isSpace() ? std::vector<qsizetype>{} : chances_in(text, i, end));
        i = end;
    }
}

}  // namespace

QString with_break_chances(const QString& text) {
    QString out;
    for_each_run(text, [&](qsizetype from, qsizetype to, const std::vector<qsizetype>& chances) {
        qsizetype cut = from;
        for (const qsizetype at : chances) {
            out += QStringView(text).mid(cut, at - cut);
            out += QChar(zero_width_space);
            cut = at;
        }
        out += QStringView(text).mid(cut, to - cut);
    });
    return out;
}

QString escaped_with_break_chances(const QString& text, const std::function<bool(QStringView)>& fits) {
    QString out;
    for_each_run(text, [&](qsizetype from, qsizetype to, const std::vector<qsizetype>& chances) {
        const auto whole = [&](qsizetype a, qsizetype b) {
            return fits && fits(QStringView(text).mid(a, b - a));
        };
        if (chances.empty() || whole(from, to)) {
            out += escape_html(text.mid(from, to - from));
            return;
        }
        // After a non-joiner always, between the parts it parts (as
        // «عبدالله‌» / «زاده»); inside a part only where a line cannot
        // hold it whole.
        std::vector<qsizetype> kept;
        qsizetype start = from;
        for (std::size_t i = 0; i <= chances.size(); ++i) {
            const qsizetype at = i < chances.size() ? chances[i] : to;
            if (at != to && text[at - 1].unicode() != non_joiner) continue;
            if (!whole(start, at))
                for (const qsizetype inside : chances)
                    if (inside > start && inside < at) kept.push_back(inside);
            if (at != to) kept.push_back(at);
            start = at;
        }
        std::sort(kept.begin(), kept.end());
        // Set as an inline block, the word goes on to a further line whole
        // where a line holds it, rather than breaking at the end of one.
        out += QStringLiteral("<span style=\"display: inline-block\">");
        qsizetype cut = from;
        for (const qsizetype at : kept) {
            out += escape_html(text.mid(cut, at - cut)) + QStringLiteral("<wbr>");
            cut = at;
        }
        out += escape_html(text.mid(cut, to - cut)) + QStringLiteral("</span>");
    });
    return out;
}

}  // namespace tavirel
