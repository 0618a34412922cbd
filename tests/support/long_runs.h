#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <iterator>
#include <random>
#include <vector>

#include "views/components/pdf/long_words.h"

namespace tavirel::testing {

// Where the page's count of a long word gives `text` (a text between two
// tags, unescaped) its chances, read off the rule: in each run without a
// blank or a chance, from where the count begins, at the last place within
// its `longest` characters where the letters part unseen, else after the
// `longest`th, where the run goes on past them; the count begins afresh
// there. The letters part unseen as `face` sets them.
inline std::vector<qsizetype> chances_by_rule(QStringView text, int longest = long_word_letters,
                                              const LetterFace& face = LetterFace::shipped()) {
    std::vector<qsizetype> out;
    const auto ends_a_run = [](QChar c) { return c.isSpace() || c.unicode() == zero_width_space; };
    for (qsizetype from = 0; from < text.size(); ++from) {
        if (ends_a_run(text[from])) continue;
        // Where each character of the run begins, and where it ends.
        std::vector<qsizetype> starts;
        qsizetype to = from;
        for (; to < text.size() && !ends_a_run(text[to]); ++to) {
            starts.push_back(to);
            if (text[to].isHighSurrogate() && to + 1 < text.size() && text[to + 1].isLowSurrogate()) ++to;
        }
        starts.push_back(to);
        const auto n = static_cast<std::size_t>(longest);
        for (std::size_t begun = 0; starts.size() - 1 - begun > n;) {
            std::size_t at = begun + n;
            for (std::size_t k = begun + n; k > begun; --k)
                if (parts_unseen(text, starts[k], face)) {
                    at = k;
                    break;
                }
            out.push_back(starts[at]);
            begun = at;
        }
        from = to;
    }
    return out;
}

// Runs of 31 to 60 letters without a blank as a school types them in a
// note or a family name: name parts typed together or with a non-joiner
// between, wherever it falls; every fourth of parts of which no letter
// parts unseen whatever part follows (no non-joiner, no letter that joins
// nothing after it but «ر» before a letter the face tucks it under), which
// the page's count can only part between two joined letters.
inline QStringList long_runs(std::size_t count, unsigned seed) {
    static const char* const parts[] = {
        "عبدالحسین", "غلامرضا",   "امین",  "السلطان",  "آستارایی", "نوربخش", "کلانتری", "اصفهانی", "خراسانی",
        "قزوینی",    "شهرستانکی", "بیگلر", "قراگوزلو", "همدانی",   "امام",   "قلیخان",  "عباس",    "میرزا",
        "سبزواری",   "بیمارستان", "خمینی", "طهماسب",   "زواره",    "روحانی", "دارابی",  "کاشانی"};
    // Parts whose letters part nowhere unseen: the face kerns «ر» with
    // «م», and with «ح» or «ی» that begins a word; after «د», or «ر» before
    // a letter alone, they part unseen.
    static const char* const joined[] = {"محسن", "حسین",  "مجتبی", "شریعتی", "قمی",   "کرمی", "شفیعی",
                                         "شریف", "رحیمی", "کریمی", "سیف",    "حبیب",  "عیسی", "حکیم",
                                         "میثم", "بهشتی", "حسنی",  "نعمتی",  "مصطفی", "تقی",  "علی",
                                         "قلی",  "بیگ",   "خلیل",  "جلیل",   "نجفی",  "یحیی", "لطفی"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto& list) {
        return QString::fromUtf8(
            list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)]);
    };
    QStringList out;
    while (static_cast<std::size_t>(out.size()) < count) {
        const bool none_unseen = out.size() % 4 == 3;
        const qsizetype least = std::uniform_int_distribution<qsizetype>(31, 60)(random);
        QString run;
        while (run.size() < least) {
            if (!run.isEmpty() && !none_unseen && random() % 3 == 0) run += QChar(0x200C);
            run += none_unseen || random() % 3 == 0 ? pick(joined) : pick(parts);
        }
        if (run.size() <= 60) out << run;
    }
    return out;
}

}  // namespace tavirel::testing
