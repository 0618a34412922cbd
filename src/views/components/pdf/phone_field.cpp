#include "views/components/pdf/phone_field.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "utils/unicode_text.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/addresses.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/recent_results.h"

namespace tavirel {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberMatch;
using i18n::phonenumbers::PhoneNumberMatcher;
using i18n::phonenumbers::PhoneNumberUtil;

const char* const region = "IR";
// More digits than any number has with its prefix: «00» and the fifteen of
// the longest international number. A longer stretch is never one number.
constexpr int most_digits = 17;
// The fewest digits the library reads as a number, valid or possible
// (the shortest are the country's four-digit service numbers, «9601»).
constexpr int fewest_digits = 4;

bool digits_only(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

int digit_count(QStringView text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

// What may stand inside a run between two of its groups without a blank.
bool group_mark(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('/'); }

// What parts two numbers wherever it stands, with or without a blank: no
// number runs over it.
bool list_mark(QChar c) { return c == QChar(0x060C) || c == QLatin1Char(','); }

struct Span {
    qsizetype from, to;
};

// The web and e-mail addresses typed in the field, each a stretch between
// blanks (is_address). Their digits are no number's: an address prints as
// typed.
std::vector<Span> addresses_in(const QString& field) {
    std::vector<Span> out;
    for_each_stretch(field, [&](qsizetype from, qsizetype to) {
        if (is_address(QStringView(field).mid(from, to - from))) out.push_back({from, to});
    });
    return out;
}

// The numbers the library is sure of, in the field's order, without the
// blanks a match may take in at its ends.
std::vector<Span> sure_numbers(const QString& field) {
    // The matcher counts in bytes of UTF-8: the field's index at each byte
    // that begins a character, and at the end.
    std::string utf8;
    std::vector<qsizetype> index_at(1, 0);
    for (qsizetype i = 0; i < field.size();) {
        const qsizetype n = field[i].isHighSurrogate() && i + 1 < field.size() ? 2 : 1;
        const QByteArray bytes = QStringView(field).mid(i, n).toUtf8();
        utf8.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        index_at.resize(utf8.size() + 1, -1);
        i += n;
        index_at[utf8.size()] = i;
    }
    std::vector<Span> out;
    PhoneNumberMatcher matcher(*PhoneNumberUtil::GetInstance(), utf8, region, PhoneNumberMatcher::VALID,
                               std::numeric_limits<int>::max());
    PhoneNumberMatch match;
    while (matcher.HasNext() && matcher.Next(&match)) {
        const auto start = static_cast<std::size_t>(match.start()), end = start + match.length();
        if (end > utf8.size() || index_at[start] < 0 || index_at[end] < 0) continue;
        Span s{index_at[start], index_at[end]};
        while (s.from < s.to && field[s.from].isSpace()) ++s.from;
        while (s.to > s.from && field[s.to - 1].isSpace()) --s.to;
        if (s.from < s.to) out.push_back(s);
    }
    return out;
}

// How well a stretch of digit groups reads as numbers: the digits in valid
// numbers, then those in possible ones, then the fewer numbers the better.
struct Reading {
    int valid = 0, possible = 0, numbers = 0;
    // A landline typed without its code («88776655»), which the library
    // finds possible only where it is dialled.
    bool landline = false;
    bool operator<(const Reading& o) const {
        if (valid != o.valid) return valid < o.valid;
        if (possible != o.possible) return possible < o.possible;
        return numbers > o.numbers;
    }
};

Reading reading_of(QStringView text) {
    const int digits = digit_count(text);
    Reading r{0, 0, 1};
    if (digits > most_digits) return r;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util.Parse(text.toUtf8().toStdString(), region, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return r;
    if (util.IsValidNumber(number)) r.valid = digits;
    if (r.valid > 0 || util.IsPossibleNumber(number)) r.possible = digits;
    r.landline =
        r.valid == 0 && util.IsPossibleNumberWithReason(number) == PhoneNumberUtil::IS_POSSIBLE_LOCAL_ONLY;
    return r;
}

// Digit groups in which the library found no number, as one run of
// numbers: parted where they read best.
void put_run(const QString& field, const std::vector<Span>& typed, std::vector<FieldStretch>& out) {
    if (typed.empty()) return;
    // A group of digits alone that is no possible number holds numbers
    // typed with nothing between them («0912123456709351234567»), each a
    // group of its own where it reads so.
    std::vector<Span> groups;
    for (const Span& g : typed) {
        const QStringView digits = QStringView(field).mid(g.from, g.to - g.from);
        qsizetype from = g.from;
        if (digits_only(digits) && reading_of(digits).possible == 0)
            for (const qsizetype at : numbers_in_digits(digits)) {
                groups.push_back({from, g.from + at});
                from = g.from + at;
            }
        groups.push_back({from, g.to});
    }
    const std::size_t n = groups.size();
    // A whole that the library reads as one possible number is one, however
    // its groups would read apart («0925 879 54 82», «+1 233 555 1764»).
    if (n > 1 &&
        reading_of(QStringView(field).mid(groups[0].from, groups[n - 1].to - groups[0].from)).possible > 0) {
        out.push_back({groups[0].from, groups[n - 1].to, true});
        return;
    }
    // best[j]: the best reading of the first j groups; cut[j] where its
    // last number begins.
    std::vector<Reading> best(n + 1);
    std::vector<std::size_t> cut(n + 1, 0);
    for (std::size_t j = 1; j <= n; ++j) {
        bool any = false;
        for (std::size_t i = j; i-- > 0;) {
            const QStringView text =
                QStringView(field).mid(groups[i].from, groups[j - 1].to - groups[i].from);
            if (i + 1 < j && digit_count(text) > most_digits) break;
            const Reading part = reading_of(text);
            const Reading r{best[i].valid + part.valid, best[i].possible + part.possible,
                            best[i].numbers + part.numbers};
            if (!any || best[j] < r) {
                best[j] = r;
                cut[j] = i;
                any = true;
            }
        }
    }
    std::vector<Span> numbers;
    for (std::size_t j = n; j > 0; j = cut[j]) numbers.push_back({groups[cut[j]].from, groups[j - 1].to});
    std::reverse(numbers.begin(), numbers.end());
    for (std::size_t k = 0; k < numbers.size(); ++k)
        out.push_back({numbers[k].from, numbers[k].to, true, k > 0});
}

// The reading of [from, to), where the library found no number.
void read_rest(const QString& field, qsizetype from, qsizetype to, const std::vector<Span>& addresses,
               std::vector<FieldStretch>& out) {
    std::vector<Span> groups;
    const auto end_run = [&] {
        put_run(field, groups, out);
        groups.clear();
    };
    for (qsizetype i = from; i < to;) {
        if (field[i].isSpace()) {
            ++i;
            continue;
        }
        if (const auto address =
                std::find_if(addresses.begin(), addresses.end(), [&](const Span& a) { return a.from == i; });
            address != addresses.end()) {
            end_run();
            out.push_back({i, address->to, false});
            i = address->to;
            continue;
        }
        // A comma is a token of its own, a mark between numbers.
        qsizetype end = i + 1;
        if (!list_mark(field[i]))
            while (end < to && !field[end].isSpace() && !list_mark(field[end])) ++end;
        const QStringView token = QStringView(field).mid(i, end - i);
        const auto first = std::find_if(token.begin(), token.end(), [](QChar c) { return c.isDigit(); });
        if (first == token.end()) {
            end_run();
            out.push_back({i, end, false});
            i = end;
            continue;
        }
        // The number's part of the token: its digits, a «+» or «(» before
        // them and a «)» after; what is before or after it is a mark.
        qsizetype a = i + (first - token.begin());
        while (a > i && (field[a - 1] == QLatin1Char('+') || field[a - 1] == QLatin1Char('('))) --a;
        qsizetype b = end;
        while (!field[b - 1].isDigit()) --b;
        while (b < end && field[b] == QLatin1Char(')')) ++b;
        if (a > i) {
            end_run();
            out.push_back({i, a, false});
        }
        // Its groups, parted at a hyphen or slash between digits.
        qsizetype g = a;
        for (qsizetype k = a; k < b; ++k) {
            if (!group_mark(field[k]) || digit_count(QStringView(field).mid(g, k - g)) == 0 ||
                digit_count(QStringView(field).mid(k, b - k)) == 0)
                continue;
            groups.push_back({g, k});
            g = k + 1;
            while (g < b && group_mark(field[g])) ++g;
            k = g - 1;
        }
        groups.push_back({g, b});
        if (b < end) {
            end_run();
            out.push_back({b, end, false});
        }
        i = end;
    }
    end_run();
}

std::vector<FieldStretch> read_field(const QString& field) {
    std::vector<FieldStretch> out;
    const std::vector<Span> addresses = addresses_in(field);
    qsizetype done = 0;
    for (const Span& s : sure_numbers(field)) {
        if (s.from < done || std::any_of(addresses.begin(), addresses.end(),
                                         [&](const Span& a) { return a.from < s.to && s.from < a.to; }))
            continue;
        read_rest(field, done, s.from, addresses, out);
        // Numbers typed together («+989121234567+989351234567») are one
        // run, as digits typed together are.
        const bool together = !out.empty() && out.back().number && out.back().to == s.from;
        out.push_back({s.from, s.to, true, together});
        done = s.to;
    }
    read_rest(field, done, field.size(), addresses, out);
    return out;
}

// Whether stretch k is a mark typed between two numbers with blanks round
// it («0912 123 4567 / 0935 123 4567») or against the number before it
// («8877 6655،8877 6656»): it goes on the line of the number before it.
// One typed against the next number alone («<1>») goes with that one.
bool mark_after_number(const QString& field, const std::vector<FieldStretch>& stretches, std::size_t k) {
    if (k == 0 || k + 1 >= stretches.size() || stretches[k].number || !stretches[k - 1].number ||
        !stretches[k + 1].number ||
        (stretches[k - 1].to < stretches[k].from && stretches[k].to == stretches[k + 1].from))
        return false;
    const QStringView mark = QStringView(field).mid(stretches[k].from, stretches[k].to - stretches[k].from);
    return std::none_of(mark.begin(), mark.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The field as a paper prints it: Arabic-Indic digits («٠١٢…», an Arabic
// keyboard's) in its numbers made Persian ones, which the paper sets as its
// Latin ones. The bidirectional algorithm sets Arabic-Indic digit groups
// right to left even inside a left-to-right run, so «٠٩١٢ ١٢٣ ٤٥٦٧» would
// print «٤٥٦٧ ١٢٣ ٠٩١٢». Each digit is one character of either form, so
// the stretches stand where they stood.
QString in_paper_digits(const QString& field, const std::vector<FieldStretch>& stretches) {
    QString out = field;
    for (const FieldStretch& s : stretches)
        if (s.number)
            for (qsizetype i = s.from; i < s.to; ++i)
                if (const char16_t u = out[i].unicode(); u >= 0x0660 && u <= 0x0669)
                    out[i] = QChar(char16_t(u - 0x0660 + 0x06F0));
    return out;
}

// A number of a widget's line, in the typed order. Its Arabic-Indic digit
// groups would be set right to left inside the left-to-right isolate where
// a mark such as a hyphen parts them («٠٩١٢-١٢٣-٤٥٦٧» as «٤٥٦٧-١٢٣-٠٩١٢»):
// a left-to-right override holds them as typed.
QString in_typed_order(const QString& number) {
    const bool arabic_indic = std::any_of(
        number.begin(), number.end(), [](QChar c) { return c.unicode() >= 0x0660 && c.unicode() <= 0x0669; });
    return arabic_indic ? QChar(0x202D) + number + QChar(0x202C) : number;
}

// A number that is digits only sets itself left to right, unless a mark
// touches it: a «/», «-» or «،» between two numbers of digits would make
// them one left-to-right run.
bool sets_itself(const QString& field, const FieldStretch& s) {
    return digits_only(QStringView(field).mid(s.from, s.to - s.from)) &&
           (s.from == 0 || field[s.from - 1].isSpace()) && (s.to == field.size() || field[s.to].isSpace());
}

// Each number as the first of its run, with the numbers that go on it.
template <class Put>
void for_each_run(const QString& field, const std::vector<FieldStretch>& stretches, Put put) {
    for (std::size_t k = 0; k < stretches.size();) {
        std::size_t e = k + 1;
        if (stretches[k].number)
            while (e < stretches.size() && stretches[e].joined) ++e;
        put(k, e);
        k = e;
    }
}

// How a run of digits reads as numbers typed with nothing between them:
// the places before which each number after the first begins. Each is a
// valid number or a landline typed without its code («88776655»), in the
// reading of fewest numbers, then the one that reads best (Reading): the
// library finds short valid numbers inside longer ones («456788» in
// «…34567 88776655»). Only where no such reading is there one with a
// number that is possible alone between them. None where no reading is of
// two or more. The numbers are read on from the run's ends, as few as
// reach there and none shorter than any number, so that a long run of
// other digits costs a few readings only. The digits are Latin ones.
std::vector<qsizetype> read_digits(QStringView latin) {
    const qsizetype n = latin.size();
    std::map<std::pair<qsizetype, qsizetype>, Reading> known;
    const auto part = [&](qsizetype i, qsizetype j) {
        const auto key = std::pair(i, j);
        if (const auto it = known.find(key); it != known.end()) return it->second;
        return known[key] = reading_of(latin.mid(i, j - i));
    };
    const auto sum = [](const Reading& a, const Reading& b) {
        return Reading{a.valid + b.valid, a.possible + b.possible, a.numbers + b.numbers};
    };
    // from[j]: the best reading of digits [0, j) as valid numbers, the last
    // beginning at from_cut[j]; to[i] the same of [i, n), the first ending
    // at to_cut[i].
    const auto size = static_cast<std::size_t>(n) + 1;
    std::vector<std::optional<Reading>> from(size), to(size);
    std::vector<qsizetype> from_cut(size, 0), to_cut(size, n);
    from[0] = to[size - 1] = Reading{};
    for (qsizetype i = 0; i < n; ++i) {
        if (!from[static_cast<std::size_t>(i)]) continue;
        for (qsizetype j = i + fewest_digits; j <= std::min(n, i + most_digits); ++j) {
            const Reading p = part(i, j);
            if (p.valid == 0 && !p.landline) continue;
            const Reading r = sum(*from[static_cast<std::size_t>(i)], p);
            auto& kept = from[static_cast<std::size_t>(j)];
            if (!kept || *kept < r) {
                kept = r;
                from_cut[static_cast<std::size_t>(j)] = i;
            }
        }
    }
    for (qsizetype j = n; j > 0; --j) {
        if (!to[static_cast<std::size_t>(j)]) continue;
        for (qsizetype i = j - fewest_digits; i >= std::max<qsizetype>(0, j - most_digits); --i) {
            const Reading p = part(i, j);
            if (p.valid == 0 && !p.landline) continue;
            const Reading r = sum(p, *to[static_cast<std::size_t>(j)]);
            auto& kept = to[static_cast<std::size_t>(i)];
            if (!kept || *kept < r) {
                kept = r;
                to_cut[static_cast<std::size_t>(i)] = j;
            }
        }
    }
    // The best of valid numbers alone, met at `at`, and of those with one
    // possible number [at, bridge) between.
    std::optional<Reading> best;
    qsizetype at = 0, bridge = 0;
    const auto consider = [&](const Reading& r, qsizetype i, qsizetype j) {
        if (r.numbers < 2) return;
        const auto rank = [](const Reading& a, bool bridged) { return std::pair(-a.numbers, !bridged); };
        if (best && (rank(*best, bridge > at) > rank(r, j > i) ||
                     (rank(*best, bridge > at) == rank(r, j > i) && !(*best < r))))
            return;
        best = r;
        at = i;
        bridge = j;
    };
    for (qsizetype i = 0; i <= n; ++i) {
        const auto& before = from[static_cast<std::size_t>(i)];
        if (!before) continue;
        if (const auto& after = to[static_cast<std::size_t>(i)]) consider(sum(*before, *after), i, i);
        for (qsizetype j = i + fewest_digits; j <= std::min(n, i + most_digits); ++j)
            if (const auto& after = to[static_cast<std::size_t>(j)]) {
                const Reading p = part(i, j);
                if (p.possible > 0 && p.valid == 0 && !p.landline)
                    consider(sum(sum(*before, p), *after), i, j);
            }
    }
    if (!best) return {};
    std::vector<qsizetype> out;
    for (qsizetype j = at; j > 0; j = from_cut[static_cast<std::size_t>(j)]) out.push_back(j);
    std::reverse(out.begin(), out.end());
    if (bridge > at) out.push_back(bridge);
    for (qsizetype i = to_cut[static_cast<std::size_t>(bridge)]; i < n;
         i = to_cut[static_cast<std::size_t>(i)])
        out.push_back(i);
    // The run's ends are no places.
    out.erase(std::remove_if(out.begin(), out.end(), [&](qsizetype p) { return p <= 0 || p >= n; }),
              out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<FieldStretch> phone_numbers(const QString& field) {
    // A paper reads each field several times (measure and markup), a class
    // shares many, the students list reads its rows at each paint, and the
    // library is not cheap.
    static Recent<std::vector<FieldStretch>> read;
    std::vector<FieldStretch> out;
    if (read.find(field, out)) return out;
    out = read_field(field);
    read.keep(field, out);
    return out;
}

PrintedCell phone_cell(const QString& typed) {
    PrintedCell cell;
    const std::vector<FieldStretch> stretches = phone_numbers(typed);
    const QString field = in_paper_digits(typed, stretches);
    qsizetype cut = 0, last_number = -1;
    for_each_run(field, stretches, [&](std::size_t k, std::size_t e) {
        const FieldStretch& s = stretches[k];
        if (mark_after_number(field, stretches, k)) {
            cell.mark(field.mid(s.from, s.to - s.from), stretches[k - 1].to < s.from);
            cut = s.to;
            return;
        }
        cell.text(field.mid(cut, s.from - cut));
        cut = stretches[e - 1].to;
        if (!s.number) {
            cell.text(field.mid(s.from, s.to - s.from));
            return;
        }
        // The field goes on between numbers, also where no blank parts them.
        if (last_number >= 0 && !has_blank(QStringView(field).mid(last_number, s.from - last_number)))
            cell.chance();
        last_number = cut;
        if (e - k > 1) {
            QStringList numbers, between;
            for (std::size_t i = k; i < e; ++i) {
                if (i > k) between << field.mid(stretches[i - 1].to, stretches[i].from - stretches[i - 1].to);
                numbers << field.mid(stretches[i].from, stretches[i].to - stretches[i].from);
            }
            cell.numbers(numbers, between);
        } else if (sets_itself(field, s)) {
            cell.text(field.mid(s.from, s.to - s.from));
        } else {
            cell.number(field.mid(s.from, s.to - s.from));
        }
    });
    return cell.text(field.mid(cut));
}

QString mobile_markup(const QString& field) { return phone_cell(field).html(); }

double widest_number(const QString& typed, double px, PrintedText& text) {
    const std::vector<FieldStretch> stretches = phone_numbers(typed);
    const QString field = in_paper_digits(typed, stretches);
    double most = 0;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const FieldStretch& s = stretches[k];
        if (!s.number) continue;
        QString number = field.mid(s.from, s.to - s.from);
        // With the mark that goes on its line.
        if (mark_after_number(field, stretches, k + 1))
            number += (s.to < stretches[k + 1].from ? QString(QChar(QChar::Nbsp)) : QString()) +
                      field.mid(stretches[k + 1].from, stretches[k + 1].to - stretches[k + 1].from);
        most = std::max(most, text.width(number, px));
    }
    return most;
}

QString isolated_numbers(const QString& field) {
    QString out;
    const std::vector<FieldStretch> stretches = phone_numbers(field);
    qsizetype cut = 0, last_number = -1;
    for_each_run(field, stretches, [&](std::size_t k, std::size_t e) {
        const FieldStretch& s = stretches[k];
        if (mark_after_number(field, stretches, k)) {
            if (stretches[k - 1].to < s.from) out += QChar(QChar::Nbsp);
            out += field.mid(s.from, s.to - s.from);
            cut = s.to;
            return;
        }
        out += field.mid(cut, s.from - cut);
        cut = stretches[e - 1].to;
        if (!s.number) {
            out += field.mid(s.from, s.to - s.from);
            return;
        }
        if (last_number >= 0 && !has_blank(QStringView(field).mid(last_number, s.from - last_number)))
            out += QChar(zero_width_space);
        last_number = cut;
        if (e - k == 1 && sets_itself(field, s)) {
            out += field.mid(s.from, s.to - s.from);
            return;
        }
        QString run;
        for (std::size_t i = k; i < e; ++i) {
            if (i > k) {
                const QString between =
                    field.mid(stretches[i - 1].to, stretches[i].from - stretches[i - 1].to);
                // A line of the run may break between its numbers.
                run += has_blank(between) ? between : between + QChar(zero_width_space);
            }
            run += in_typed_order(
                unbreakable(field.mid(stretches[i].from, stretches[i].to - stretches[i].from)));
        }
        out += ltr_isolated(run);
    });
    return out + field.mid(cut);
}

std::vector<qsizetype> numbers_in_digits(QStringView digits) {
    const qsizetype n = digits.size();
    // Every paper reads each of its digit runs: most are too short to hold
    // two numbers, and need not be read.
    if (n < 2 * fewest_digits || !digits_only(digits)) return {};
    // A table's fit reads its digit runs at each width it tries.
    static Recent<std::vector<qsizetype>> read;
    const QString key = digits.toString();
    std::vector<qsizetype> out;
    if (read.find(key, out)) return out;
    // The library reads the paper's digits as Latin ones; a whole that
    // reads as one possible number is one.
    const QString latin = QString::fromStdString(text::to_latin_digits(key.toStdString()));
    if (reading_of(latin).possible == 0) out = read_digits(latin);
    read.keep(key, out);
    return out;
}

bool blank_field(const QString& field) {
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace tavirel
