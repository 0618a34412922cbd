#include "views/components/pdf/phone_field.h"

#include <algorithm>

#include "views/components/farsi_text.h"
#include "views/components/pdf/printed_text.h"

namespace tavirel {

namespace {

// A number's full length: its groups close it there.
constexpr int number_digits = 10;

bool digits_only(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

std::vector<FieldStretch> phone_numbers(const QString& field) {
    std::vector<FieldStretch> out;
    int digits = 0;             // of the number still open, if any
    bool country_code = false;  // the open number is a «+» and its code alone
    for (qsizetype i = 0; i < field.size();) {
        if (field[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        int found = 0;
        for (; end < field.size() && !field[end].isSpace(); ++end) found += field[end].isDigit();
        const bool joins = digits > 0 && (found < number_digits || country_code);
        if (found == 0) {
            out.push_back({i, end, false});
            digits = 0;
        } else if (joins) {
            out.back().to = end;
            digits += found;
        } else {
            out.push_back({i, end, true});
            digits = found;
        }
        country_code = !joins && found > 0 && found <= 3 && field[i] == QLatin1Char('+');
        if (digits >= number_digits) digits = 0;
        i = end;
    }
    return out;
}

PrintedCell phone_cell(const QString& field) {
    PrintedCell cell;
    qsizetype cut = 0;
    for (const FieldStretch& s : phone_numbers(field)) {
        cell.text(field.mid(cut, s.from - cut));
        const QString text = field.mid(s.from, s.to - s.from);
        if (s.number && !digits_only(text))
            cell.number(text);
        else
            cell.text(text);
        cut = s.to;
    }
    return cell.text(field.mid(cut));
}

QString mobile_markup(const QString& field) { return phone_cell(field).html(); }

double widest_number(const QString& field, double px, PrintedText& text) {
    double most = 0;
    for (const FieldStretch& s : phone_numbers(field))
        most = std::max(most, text.width(field.mid(s.from, s.to - s.from), px));
    return most;
}

QString isolated_numbers(const QString& field) {
    QString out;
    qsizetype cut = 0;
    for (const FieldStretch& s : phone_numbers(field)) {
        const QString text = field.mid(s.from, s.to - s.from);
        out += field.mid(cut, s.from - cut) +
               (s.number && !digits_only(text) ? ltr_isolated(unbreakable(text)) : text);
        cut = s.to;
    }
    return out + field.mid(cut);
}

bool blank_field(const QString& field) {
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace tavirel
