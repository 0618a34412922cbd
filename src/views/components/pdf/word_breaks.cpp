#include "views/components/pdf/word_breaks.h"

#include <QChar>
#include <vector>

#include "views/components/pdf/long_words.h"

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

// Whether the page gives the text a long word's chance (long_words.h),
// which falls wherever its count ends, between two joined letters as well.
bool long_for_the_page(QStringView text) {
    return with_chances_in_long_words(text.toString()).contains(QChar(zero_width_space));
}

bool alef(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x0627 || u == 0x0622 || u == 0x0623 || u == 0x0625;
}

// The chances of one run without blanks, as the positions before which a
// zero-width space goes.
std::vector<qsizetype> chances_in(const QString& text, qsizetype from, qsizetype to,
                                  const PartTest& too_long) {
    // Pieces between the places where letters part, with their letters;
    // `seam` for one that begins after a non-joiner.
    struct Piece {
        qsizetype start;
        int letters;
        bool seam;
        QChar first;  // its first Arabic letter
    };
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
    std::vector<qsizetype> out;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        const qsizetype start = pieces[part.first].start;
        if (p > 0) out.push_back(start);
        const qsizetype end = part.last < pieces.size() ? pieces[part.last].start : to;
        const QStringView whole = QStringView(text).mid(start, end - start);
        if (!long_for_the_page(whole) && (!too_long || !too_long(whole))) continue;
        // Not after an alef that stands alone, which goes with what follows
        // it, as «الوهاب» does.
        int since = 0, left = part.letters;
        for (std::size_t k = part.first; k < part.last; ++k) {
            const bool after_lone_alef =
                k > part.first && pieces[k - 1].letters == 1 && alef(pieces[k - 1].first);
            if (k > part.first && since >= 3 && left >= 3 && !after_lone_alef) {
                out.push_back(pieces[k].start);
                since = 0;
            }
            since += pieces[k].letters;
            left -= pieces[k].letters;
        }
    }
    return out;
}

// The runs of blanks and of other characters, each with its chances.
template <class Put>
void for_each_run(const QString& text, const PartTest& too_long, Put put) {
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && text[end].isSpace() == text[i].isSpace()) ++end;
        put(i, end, text[i].isSpace() ? std::vector<qsizetype>{} : chances_in(text, i, end, too_long));
        i = end;
    }
}

}  // namespace

QString with_break_chances(const QString& text, const PartTest& too_long) {
    QString out;
    for_each_run(text, too_long, [&](qsizetype from, qsizetype to, const std::vector<qsizetype>& chances) {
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

PrintedCell name_cell(const QString& text) {
    return cell_with_break_chances(text, [](QStringView) { return true; });
}

PrintedCell cell_with_break_chances(const QString& text, const PartTest& fits, const PartTest& too_long) {
    PrintedCell cell;
    for_each_run(text, too_long, [&](qsizetype from, qsizetype to, const std::vector<qsizetype>& chances) {
        const QStringView run = QStringView(text).mid(from, to - from);
        if (chances.empty() || (fits && fits(run) && !long_for_the_page(run))) {
            cell.text(text.mid(from, to - from));
            return;
        }
        QString word;
        qsizetype cut = from;
        for (const qsizetype at : chances) {
            word += QStringView(text).mid(cut, at - cut);
            word += QChar(zero_width_space);
            cut = at;
        }
        cell.word(word + text.mid(cut, to - cut));
    });
    return cell;
}

}  // namespace tavirel
