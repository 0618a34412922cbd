#include "views/components/pdf/printed_cell.h"

#include <algorithm>
#include <cmath>

#include "models/school.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/word_breaks.h"

namespace tavirel {

namespace {

constexpr char16_t zero_width_space = 0x200B, no_break_space = 0x00A0;

QString unwrapped_number(const QString& text) {
    return QStringLiteral("<bdi dir=\"ltr\" style=\"white-space: nowrap\">") + escape_html(text) +
           QStringLiteral("</bdi>");
}

// How wide a stretch without blanks is set where nothing parts it but the
// page's long-word chances.
double unbroken(PrintedText& text, const QString& stretch, double px, bool bold) {
    return text.widest_unbroken({{with_chances_in_long_words(stretch), px, bold}});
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

// A stretch without blanks with a zero-width space at each chance it takes
// to be no wider than `cap`; as it is where it is no wider.
QString with_chances_under(const QString& stretch, double cap, PrintedText& text, double px, bool bold) {
    if (unbroken(text, stretch, px, bold) <= cap) return stretch;
    const auto too_wide = [&](QStringView part) { return unbroken(text, part.toString(), px, bold) > cap; };
    QString out;
    // Its names' chances, then its digit runs' between them.
    const QString named = with_break_chances(stretch, too_wide);
    for (qsizetype i = 0; i < named.size();) {
        if (!named[i].isDigit()) {
            out += named[i++];
            continue;
        }
        qsizetype end = i;
        while (end < named.size() && named[end].isDigit()) ++end;
        const QString digits = named.mid(i, end - i);
        qsizetype cut = 0;
        if (text.width(digits, px, bold) > cap)
            for (const qsizetype at : digit_chances(digits, cap, text, px, bold)) {
                out += digits.mid(cut, at - cut) + QChar(zero_width_space);
                cut = at;
            }
        out += digits.mid(cut);
        i = end;
    }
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
    for (qsizetype i = 0; i < number.size();) {
        qsizetype end = i;
        while (end < number.size() && number[end].isSpace() == number[i].isSpace()) ++end;
        const QString stretch = number.mid(i, end - i);
        if (number[i].isSpace()) {
            between << stretch;
        } else {
            const QStringList parts =
                with_chances_under(stretch, cap, text, px, bold).split(QChar(zero_width_space));
            for (qsizetype k = 0; k < parts.size(); ++k) {
                if (k > 0) between << QString();
                pieces << parts[k];
            }
        }
        i = end;
    }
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
    pieces_.push_back({Kind::text, text, colour});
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

PrintedCell& PrintedCell::mark(const QString& text) {
    pieces_.push_back({Kind::mark, QChar(no_break_space) + text, {}});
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
                for (qsizetype i = 0; i < p.text.size();) {
                    qsizetype end = i;
                    while (end < p.text.size() && p.text[end].isSpace() == p.text[i].isSpace()) ++end;
                    const QString stretch = p.text.mid(i, end - i);
                    const QString chances =
                        p.text[i].isSpace() ? stretch : with_chances_under(stretch, cap, text, px, bold);
                    if (chances == stretch) {
                        plain += stretch;
                    } else {
                        end_plain();
                        out.pieces_.push_back({Kind::word, chances, p.colour});
                    }
                    i = end;
                }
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
                out.pieces_.push_back(p);
                break;
        }
    }
    return out;
}

QString PrintedCell::html() const {
    QString out;
    // Where the last unit the page would not break began: a mark goes on
    // with it.
    qsizetype unit = 0;
    for (const Piece& p : pieces_) {
        const qsizetype begun = out.size();
        switch (p.kind) {
            case Kind::text:
                out += p.colour.isEmpty()
                           ? escape_html(p.text)
                           : QStringLiteral("<span style=\"color: ") + p.colour + QStringLiteral(";\">") +
                                 escape_html(p.text) + QStringLiteral("</span>");
                break;
            case Kind::chance:
                out += QStringLiteral("<wbr>");
                break;
            case Kind::number:
                out += unwrapped_number(p.text);
                break;
            case Kind::numbers:
                out += QStringLiteral("<bdi dir=\"ltr\">");
                for (qsizetype i = 0; i < p.numbers.size(); ++i) {
                    if (i > 0) {
                        const QString& between = p.between.value(i - 1);
                        out += escape_html(between);
                        // A hyphen or slash before digits gives no chance.
                        if (!has_blank(between)) out += QStringLiteral("<wbr>");
                    }
                    out += unwrapped_number(p.numbers[i]);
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
            case Kind::word:
                out += QStringLiteral("<span style=\"display: inline-block") +
                       (p.colour.isEmpty() ? QString() : QStringLiteral("; color: ") + p.colour) +
                       QStringLiteral("\">") +
                       escape_html(p.text).replace(QChar(zero_width_space), QStringLiteral("<wbr>")) +
                       QStringLiteral("</span>");
                break;
        }
        if (p.kind == Kind::text && p.colour.isEmpty()) {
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
    const auto put = [&](const QString& text, bool whole = false) {
        if (!text.isEmpty()) out.push_back({text, px, bold, whole});
    };
    const auto end_plain = [&] {
        put(with_chances_in_long_words(plain));
        plain.clear();
    };
    for (const Piece& p : pieces_) {
        if (p.kind == Kind::text && p.colour.isEmpty()) {
            plain += p.text;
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
                put(with_chances_in_long_words(p.text));
                break;
            case Kind::chance:
                put(QString(QChar(zero_width_space)));
                break;
            case Kind::number:
                put(with_chances_in_long_words(p.text), true);
                break;
            case Kind::numbers:
                for (qsizetype i = 0; i < p.numbers.size(); ++i) {
                    if (i > 0) {
                        const QString& between = p.between.value(i - 1);
                        put(between);
                        if (!has_blank(between)) put(QString(QChar(zero_width_space)));
                    }
                    put(with_chances_in_long_words(p.numbers[i]), true);
                }
                break;
            case Kind::mark:
                break;
            case Kind::word: {
                QStringList parts = p.text.split(QChar(zero_width_space));
                for (QString& part : parts) part = with_chances_in_long_words(part);
                put(parts.join(QChar(zero_width_space)), true);
                break;
            }
        }
    }
    end_plain();
    return out;
}

}  // namespace tavirel
