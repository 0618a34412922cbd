#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "support/printed_table.h"

namespace tavirel::testing {

// A school of long names as its office types them: the family names with
// their non-joiners, endings after them («…‌پور», «…‌زاده», «…‌فر»), one
// longer than the page lets a word run without a break chance, one of two
// words; given names and fathers' of one or two parts.
struct LongName {
    std::string first, last, father;
};

inline const std::vector<std::string>& long_family_names() {
    static const std::vector<std::string> names = {
        "شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور",
        "قاضی‌زاده‌میرمحمدصادقی‌گرمرودی",
        "ابوالحسنی‌فیروزآبادی کوهپایه",
        "حسین‌زاده‌خیرآبادی",
        "میرعبدالوهاب‌حسینی‌نژاد‌اصفهانی",
        "طباطبایی‌نائینی‌پور",
        "شریعتمداری‌لنگرودی",
        "کرمانی‌نژاد",
        "رضایی‌فر",
        "امامی‌نیا",
    };
    return names;
}

// The `i`-th person of the school: each family name beside each given name
// and father in turn.
inline LongName long_name(std::size_t i) {
    static const char* const firsts[] = {"ریحانه",   "معصومه", "سیدمحمدجواد", "فاطمه‌زهرا",
                                         "محمدحسین", "علی",    "زهرا"};
    static const char* const fathers[] = {"عبدالحسین", "غلامرضا", "سیدابوالفضل", "محمدعلی"};
    const auto& lasts = long_family_names();
    return {firsts[i % std::size(firsts)], lasts[i % lasts.size()], fathers[i % std::size(fathers)]};
}

// What a name column read back (PrintedNames::lines) sets wrong: a name
// on more than `most` lines, and a family-name ending alone on a line
// after the line of the part it ends («…فرزانه» / «پور»), which reads as a
// broken name.
inline std::vector<std::string> name_line_faults(const PrintedNames& names, qsizetype most) {
    static const QStringList endings = {QStringLiteral("پور"), QStringLiteral("زاده"), QStringLiteral("نژاد"),
                                        QStringLiteral("فر"),  QStringLiteral("نیا"),  QStringLiteral("ای")};
    std::vector<std::string> faults;
    for (const QStringList& lines : names.lines()) {
        const std::string name = lines.join(QStringLiteral(" / ")).toStdString();
        if (lines.size() > most) faults.push_back(name + ": " + std::to_string(lines.size()) + " lines");
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (endings.contains(lines[i])) faults.push_back(name + ": an ending alone");
    }
    return faults;
}

}  // namespace tavirel::testing
