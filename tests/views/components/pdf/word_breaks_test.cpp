#include "views/components/pdf/word_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/long_runs.h"
#include "utils/name_splitter_heuristic.h"

namespace tavirel {
namespace {

QString shown(QString text) { return text.replace(QChar(0x200B), QLatin1Char('|')); }

// A one-word cell's text and chances, read off its markup.
std::pair<QString, std::vector<qsizetype>> read(const PrintedCell& cell) {
    QString html = cell.html();
    html.remove(QStringLiteral("<span style=\"display: inline-block; overflow-wrap: normal\">"))
        .remove(QStringLiteral("</span>"));
    html.replace(QStringLiteral("<wbr>"), QString(QChar(0x200B)));
    std::vector<qsizetype> at;
    QString text;
    for (const QChar c : html)
        if (c.unicode() == 0x200B)
            at.push_back(text.size());
        else
            text += c;
    return {text, at};
}

// "|" marks where a word may go on to a further line.
TEST(WordBreaks, NamesBreakAtTheSeamsOfTheirParts) {
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"joined letters throughout", "مصطفی حسینعلی", "مصطفی حسینعلی"},
        {"a part stays whole where its letters part", "سیدغلامحسین عبدالحسین", "سیدغلامحسین عبدالحسین"},
        {"after a non-joiner", "سیدحسینی‌میرعبدالوهاب‌کرمانی",
         "سیدحسینی‌|میرعبدالوهاب‌|کرمانی"},
        {"a part of one letter goes with its shorter neighbour", "ی‌حسین‌محمد‌ی",
         "ی‌حسین‌|محمد‌ی"},
        {"marks stay on their letter", "مُحَمَّدرِضا", "مُحَمَّدرِضا"},
        {"blanks break anyway", "میرسیدعبدالله‌کرمانی  طباطبایی",
         "میرسیدعبدالله‌|کرمانی  طباطبایی"},
        {"other scripts and digits get none", "O'Brien-Smith ۰۹۱۲۳۴۵۶۷۸۹ 1403-1404",
         "O'Brien-Smith ۰۹۱۲۳۴۵۶۷۸۹ 1403-1404"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text))).toStdString(), c.expected) << c.what;
}

// A part no line holds goes on first where the parts its reader sees in it
// meet, as the import's name splitter knows them, between two joined
// letters too; only a piece still too long breaks where its letters part,
// at least three letters on each side, and before an alef of its own
// rather than after. Broken only where its letters part, a part would go on
// inside itself («…زادهفر» / «اهانی…», «غلا» / «محسین…»), which reads as
// other words.
TEST(WordBreaks, APartTooLongForAnyLineGoesOnWhereItsPartsMeet) {
    const auto too_long = [](QStringView part) { return part.size() > 10; };
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"a family name of places", "محمدعلیزادهفراهانیاراکیتفرشی", "محمدعلی|زاده|فراهانی|اراکی|تفرشی"},
        {"a given name and endings", "عبدالرحیمپورگرمساریایوانکیان", "عبدالرحیم|پور|گرمساری|ایوانکیان"},
        {"given names", "غلامحسینعبدالرضامحمدعلیاصغری", "غلامحسین|عبدالرضا|محمدعلی|اصغری"},
        {"a beginning and an ending stay on their part", "سیدحسینیمیرعبدالوهابنژاد",
         "سیدحسینی|میر|عبدالوهاب|نژاد"},
        {"a given-name beginning", "ابوالحسنپورشیرازی", "ابوالحسن|پور|شیرازی"},
        {"only the part too long", "سیدحسینی‌میرعبدالوهابنژاد",
         "سیدحسینی‌|میر|عبدالوهاب|نژاد"},
        {"a piece no line holds breaks where its letters part", "اعتمادالسلطنهزادهکرمانی",
         "اعتما|دالسلطنه|زاده|کرمانی"},
        {"no known part: where its letters part", "شریعتمداریلنگرودکلا", "شریعتمد|اریلنگر|ودکلا"},
        {"after an alef its letter joins", "غلامعلیمحمدحسینی", "غلامعلی|محمدحسینی"},
        {"Arabic letter forms and marks", "غُلامحسينمُحمدعليزاده", "غُلامحسين|مُحمدعلي|زاده"},
        {"parts a line holds stay whole", "حسینعلی‌زاده", "حسینعلی‌|زاده"},
        {"typed with its non-joiners", "محمدعلی‌زاده‌فراهانی‌اراکی",
         "محمدعلی‌|زاده‌|فراهانی‌|اراکی"},
        {"a Latin name", "MohammadaliZadehFarahaniAraki", "MohammadaliZadehFarahaniAraki"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text), too_long)).toStdString(), c.expected)
            << c.what;
}

// A part longer than the page lets a word run without a chance (30
// letters) breaks where its letters part, as one no line holds: the page
// would break it after its 30th letter, between two joined letters
// («…اصفهان» / «ی»). Its parts' seams stay as they are.
TEST(WordBreaks, APartLongerThanThePageLetsAWordRunBreaksInside) {
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"31 letters", "سیدحسینیمیرعبدالوهابنژاداصفهانی", "سیدحسینی|میر|عبدالوهابنژاد|اصفهانی"},
        {"30 letters", "سیدحسینیمیرعبدالوهابنژاداصفهان", "سیدحسینیمیرعبدالوهابنژاداصفهان"},
        {"a compound of 33 letters, its parts shorter",
         "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی",
         "اعتمادالسلطنه‌|حسینقلی‌زاده‌|کرمانی"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text))).toStdString(), c.expected) << c.what;
}

// A name's cell keeps every chance its words may take, however wide its
// column: each word that has one is an inline block, which the page parts
// only where a line cannot hold it whole. Three names or more typed as
// one part go on where they meet; a part of two («حسینعلی», «خیرآبادی»)
// is one name to its reader and stays whole. Given its chances only where
// no line of its column holds the word, a name would make its column as
// wide as the whole word, which would then hold it, and a long note would
// lose the room.
TEST(WordBreaks, ANameCellKeepsItsChancesWhateverTheWidth) {
    const QString block = QStringLiteral("<span style=\"display: inline-block; overflow-wrap: normal\">");
    // `planned`: a planned table's cell, which keeps its endings' chances
    // too until the table knows its widths; where empty, the same.
    struct Case {
        const char* what;
        QString text, expected, planned;
    };
    const Case cases[] = {
        {"words without chances", "علی رضا", "علی رضا"},
        {"escaped", "علی <رضایی> & 'O'", "علی &lt;رضایی&gt; &amp; &#x27;O&#x27;"},
        {"a compound of two parts", "قربانی‌میبدی",
         block + "قربانی‌<wbr>میبدی</span>"},
        {"escaped in a block", "<حسینی‌میبدی>",
         block + "&lt;حسینی‌<wbr>میبدی&gt;</span>"},
        {"four parts typed together", "محمدحسین شریعتمداریخراسانیمشهدینژاد",
         "محمدحسین " + block + "شریعتمداری<wbr>خراسانی<wbr>مشهدینژاد</span>",
         "محمدحسین " + block + "شریعتمداری<wbr>خراسانی<wbr>مشهدی<wbr>نژاد</span>"},
        {"two parts typed together stay whole", "حسینعلی حسین‌زاده‌خیرآبادی",
         "حسینعلی " + block + "حسین‌زاده‌<wbr>خیرآبادی</span>",
         "حسینعلی " + block + "حسین‌<wbr>زاده‌<wbr>خیرآبادی</span>"},
        {"three parts typed together", "حسینعلیزاده", block + "حسین<wbr>علیزاده</span>",
         block + "حسین<wbr>علی<wbr>زاده</span>"},
        {"an ending after an ending", "موسوینسبزادهکرمانی", block + "موسوینسبزاده<wbr>کرمانی</span>",
         block + "موسوی<wbr>نسب<wbr>زاده<wbr>کرمانی</span>"},
        {"a family name that holds an ending", "رضاخواهرزادهتهرانی",
         block + "رضا<wbr>خواهرزاده<wbr>تهرانی</span>"},
        {"an ending's letters inside a name", "میرلوحینجفآبادی", "میرلوحینجفآبادی"},
        {"a part that begins with the article", "امین‌السلطانامامقلی",
         block + "امین‌<wbr>السلطانامامقلی</span>",
         block + "امین‌<wbr>السلطان<wbr>امامقلی</span>"},
        {"longer than the page lets a word run",
         "اعتمادالسلطنه‌حسینقلی‌زاده‌کرمانی",
         block + "اعتمادالسلطنه‌<wbr>حسینقلی‌زاده‌<wbr>کرمانی</span>",
         block +
             "اعتمادالسلطنه‌<wbr>حسینقلی‌<wbr>زاده‌<wbr>کرمانی</span>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name_cell(c.text).html().toStdString(), c.expected.toStdString()) << c.what;
        EXPECT_EQ(planned_name_cell(c.text).html().toStdString(),
                  (c.planned.isEmpty() ? c.expected : c.planned).toStdString())
            << c.what << ", planned";
    }
}

// A family-name ending («پور», «زاده», «نژاد», «فر», «نیا», as the name
// splitter knows them), typed after a non-joiner or read where the parts of
// a run-together name meet, keeps no chance before it where a line holds
// it with the piece before: on a line of its own it reads as a broken name
// («شیخ‌الاسلامی‌گلپایگانی‌فرزانه» / «پور»). Where no line holds the
// two, it goes on alone rather than the piece before breaking inside.
TEST(WordBreaks, AnEndingStaysWithThePieceBeforeIt) {
    const auto too_long = [](QStringView part) { return part.size() > 14; };
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"typed after a non-joiner", "شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور",
         "شیخ‌|الاسلامی‌|گلپایگانی‌|فرزانه‌پور"},
        {"inside a name", "قاضی‌زاده‌میرمحمدصادقی‌گرمرودی",
         "قاضی‌زاده‌|میرمحمدصادقی‌|گرمرودی"},
        {"endings typed apart",
         "کرمانی‌نژاد‌رضایی‌فر‌امامی‌نیا‌حسینی",
         "کرمانی‌نژاد‌|رضایی‌فر‌|امامی‌نیا‌|حسینی"},
        {"read where run-together parts meet", "ابوالحسنپورشیرازی", "ابوالحسنپور|شیرازی"},
        {"Arabic letter forms", "كريمي‌نيا‌طباطبايي",
         "كريمي‌نيا‌|طباطبايي"},
        {"no line holds the two", "اعتمادالسلطنه‌زاده‌کرمانی",
         "اعتمادالسلطنه‌|زاده‌|کرمانی"},
        {"«ای» typed apart", "حسینی‌خامنه‌ای", "حسینی‌|خامنه‌ای"},
        {"a part that only begins as an ending", "حسینی‌فرهادی‌پوررضا",
         "حسینی‌|فرهادی‌|پوررضا"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(with_break_chances(QString::fromUtf8(c.text), too_long)).toStdString(), c.expected)
            << c.what;
    // A name's cell, every chance whatever the width: the same.
    EXPECT_EQ(
        name_cell(QStringLiteral(
                      "ریحانه شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور"))
            .html()
            .toStdString(),
        "ریحانه <span style=\"display: inline-block; overflow-wrap: normal\">شیخ‌<wbr>الاسلامی‌<wbr>"
        "گلپایگانی‌<wbr>فرزانه‌پور</span>");
}

// A part typed after a non-joiner that begins with the article reads with
// the part before it («نجم‌الدین», «ذبیح‌الله», «صدر‌الاشرافی» of
// any word, but not «الهام», a name of its own), and a title typed
// before one with the part after it («حاج‌عبدالوهاب»): in running text
// such a chance that the paragraph does without (kept_together) goes where
// a line holds the two, as an ending's does, and an ending after it with
// them: else the ending would stand apart from its part. A part typed together that begins with the article
// goes on at its end («امین‌السلطان|امامقلی»), as two names do.
TEST(WordBreaks, APieceReadWithItsNeighbourGoesOnWithIt) {
    const auto too_long = [](QStringView part) { return part.size() > 14; };
    struct Case {
        const char *what, *text, *each, *together;
    };
    const Case cases[] = {
        {"a part of the article and an ending", "نیریزی‌نجم‌الدین‌پور",
         "نیریزی‌|نجم‌|الدین‌پور", "نیریزی‌|نجم‌الدین‌پور"},
        {"a title", "حاج‌عبدالوهاب‌کرمانی",
         "حاج‌|عبدالوهاب‌|کرمانی", "حاج‌عبدالوهاب‌|کرمانی"},
        {"«الله» and an ending after it", "ذبیح‌الله‌پور‌قزوینی",
         "ذبیح‌|الله‌پور‌|قزوینی", "ذبیح‌الله‌پور‌|قزوینی"},
        {"no line holds them with the ending", "ذبیح‌الله‌زاده‌قزوینی",
         "ذبیح‌|الله‌زاده‌|قزوینی",
         "ذبیح‌|الله‌زاده‌|قزوینی"},
        {"typed together after it", "امین‌السلطانامامقلی‌پور",
         "امین‌|السلطان|امامقلی‌پور",
         "امین‌السلطان|امامقلی‌پور"},
        {"Arabic letter forms", "سيد‌جواد‌كرماني", "سيد‌|جواد‌|كرماني",
         "سيد‌جواد‌|كرماني"},
        {"no line holds the two", "اعتمادالسلطنه‌الدوله",
         "اعتمادالسلطنه‌|الدوله", "اعتمادالسلطنه‌|الدوله"},
        {"a part that holds a title", "میرزا‌حسن‌سیدجواد",
         "میرزا‌|حسن‌|سیدجواد", "میرزا‌|حسن‌|سیدجواد"},
        {"the article inside a part", "نجمالدین‌حسن", "نجمالدین‌|حسن",
         "نجمالدین‌|حسن"},
        {"a part of the article of no list", "صدر‌الاشرافی‌حسن",
         "صدر‌|الاشرافی‌|حسن", "صدر‌الاشرافی‌|حسن"},
        {"a name of its own that begins so", "نوری‌الهام‌کرمانی",
         "نوری‌|الهام‌|کرمانی", "نوری‌|الهام‌|کرمانی"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        for (const bool together : {false, true}) {
            std::vector<qsizetype> bound;
            for (qsizetype at = 0; at < text.size(); ++at)
                if (reads_as_one(text, at)) bound.push_back(at);
            QString shown_chances = text;
            const std::vector<qsizetype> chances =
                running_name_chances(text, too_long, together ? bound : std::vector<qsizetype>{});
            for (auto k = chances.rbegin(); k != chances.rend(); ++k)
                shown_chances.insert(*k, QLatin1Char('|'));
            EXPECT_EQ(shown_chances.toStdString(), together ? c.together : c.each)
                << c.what << (together ? ", kept together" : "");
        }
    }
}

// In a table the page shares itself a name takes chances only where no
// line of its column holds it: a word the page would break as a long word
// (past 30 letters), and only as many as the page's count of 30 needs, each
// at the last seam before the count ends, or at an earlier one where the
// letters part unseen (a chance the line does not take draws the letters
// beside it apart), set in the running text as plain text is. The page makes such a column at least as wide
// as its widest unbroken piece, so a chance more would narrow the column for it; an ending stays with its
// part.
TEST(WordBreaks, AnUnplannedNameTakesChancesOnlyWhereNoLineHoldsIt) {
    struct Case {
        const char* what;
        QString text, expected;
    };
    const Case cases[] = {
        {"a compound a line holds", "معصومه ابوالحسنی‌فیروزآبادی کوهپایه",
         "معصومه ابوالحسنی‌فیروزآبادی کوهپایه"},
        {"three names typed together", "محمدحسین شریعتمداریخراسانیمشهدی", "محمدحسین شریعتمداریخراسانیمشهدی"},
        {"escaped", "<حسینی‌میبدی> & 'O'", "&lt;حسینی‌میبدی&gt; &amp; &#x27;O&#x27;"},
        {"longer than the page lets a word run",
         "ریحانه شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور",
         "ریحانه شیخ‌الاسلامی‌گلپایگانی‌<wbr>فرزانه‌پور"},
        {"«ای» after a non-joiner",
         "محدثه امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای",
         "محدثه امام‌جمعه‌زاده‌سیدحسن‌آبادی‌<wbr>زواره‌ای"},
        {"typed together and longer than that", "سیدحسینیمیرعبدالوهابنژاداصفهانی",
         "سیدحسینیمیرعبدالوهابنژاد<wbr>اصفهانی"},
        {"an earlier seam after «ا»", "حسینقلیخانمیرزاشیرازیکرمانیتهرانی",
         "حسینقلیخانمیرزا<wbr>شیرازیکرمانیتهرانی"},
        {"an earlier seam after «آقا»", "میرعبدالوهابعبدالکریمآقامحمدیامامپور",
         "میرعبدالوهابعبدالکریمآقا<wbr>محمدیامامپور"},
        {"no letter of it parts unseen: the last seam within the count",
         "هستی بهشتیمحسنیکیمیشفیعیقلیچیلطفیمنصفیگیلکی", "هستی بهشتیمحسنی<wbr>کیمیشفیعیقلیچیلطفیمنصفیگیلکی"},
        {"escaped, in a long name",
         "<امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای>",
         "&lt;امام‌جمعه‌زاده‌سیدحسن‌آبادی‌<wbr>زواره‌ای&gt;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unplanned_name_cell(c.text).html().toStdString(), c.expected.toStdString()) << c.what;
}

// A planned table keeps an ending with its part once it knows the column:
// where the column holds the two they stay together, where it does not the
// ending keeps its chance, so that the column is never widened for it.
TEST(WordBreaks, APlannedNameKeepsItsEndingWhereTheColumnHoldsIt) {
    PrintedText text;
    const double px = 16;
    const QString name =
        QStringLiteral("شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور");
    const double two =
        text.widest_unbroken(PrintedCell().word(QStringLiteral("فرزانه‌پور")).runs(px));
    struct Case {
        const char* what;
        double inside;
        bool together;
    };
    const Case cases[] = {
        {"a column wider than the two", two + 10, true},
        {"a column just as wide", two, true},
        {"a column narrower than the two", two - 1, false},
    };
    for (const auto& c : cases) {
        const QString html = planned_name_cell(name).with_reading_kept(c.inside, text, px).html();
        EXPECT_EQ(html.contains(QStringLiteral("فرزانه‌پور")), c.together) << c.what;
        EXPECT_TRUE(html.contains(QStringLiteral("گلپایگانی‌<wbr>"))) << c.what;
    }
}

// The widths at which a planned name's pieces meet its column's edge: each
// stretch between two of its chances (or its ends), as wide and a little
// narrower.
std::vector<double> edges_of(const QString& text, const std::vector<qsizetype>& planned,
                             const std::function<double(qsizetype, qsizetype)>& width) {
    std::vector<qsizetype> cuts = {0};
    cuts.insert(cuts.end(), planned.begin(), planned.end());
    cuts.push_back(text.size());
    std::vector<double> insides;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        for (std::size_t j = i + 1; j < cuts.size(); ++j) {
            insides.push_back(width(cuts[i], cuts[j]));
            insides.push_back(insides.back() - 0.5);
        }
    return insides;
}

// The rules a planned name is read by once its column is known, over names
// drawn from names, stems no table knows, endings read inside a run and
// endings read only typed apart, typed with and without non-joiners, in
// columns as wide as each stretch of its pieces and a little narrower:
// - it only loses chances, but one kept instead of an ending's (below), and
//   never one that name_cell gives it;
// - no piece it keeps whole is wider than the column, unless the plan sets
//   it so (measured from the last chance kept);
// - a chance it keeps that name_cell does not give is one the column cannot
//   do without, and an ending never stands apart from the piece before it
//   where the column holds the two, after another ending too, but where a
//   chance goes instead of the one of an ending after it, which would else
//   go on alone;
// - no chance falls inside a part, and in a run of three parts or more a
//   piece the column cannot hold holds no seam before an ending: a run the
//   name splitter does not read keeps the seams a looser reading sees.
TEST(WordBreaks, APlannedNameIsReadWithinTheRoomItsColumnHas) {
    const QStringList names = {"علی",   "محمد",     "حسین",    "رضا",    "فاطمه",   "کرمانی",
                               "حسینی", "طباطبایی", "اصفهانی", "شیرازی", "فراهانی", "جعفری"},
                      stems = {"پهلوان", "فرهادی", "کلانتر", "شریعتمدار"},
                      endings = {"زاده", "پور", "نژاد", "نسب"}, apart = {"فر", "نیا", "ای"};
    const QChar non_joiner(0x200C);
    struct Part {
        qsizetype from, to;
        bool ending, stem = false, apart = false;
    };
    struct Name {
        QString text;
        std::vector<Part> parts;
        bool together = true;  // no non-joiner in it
    };
    std::mt19937 random(126);
    const auto pick = [&](const QStringList& from) {
        return from[static_cast<qsizetype>(random() % from.size())];
    };
    std::vector<Name> drawn;
    for (int n = 0; n < 160; ++n) {
        Name name;
        const int parts = 2 + static_cast<int>(random() % 4);
        for (int k = 0; k < parts; ++k) {
            const unsigned kind = k == 0 ? random() % 2 : random() % 4;
            QString part = kind == 0   ? pick(names)
                           : kind == 1 ? pick(stems)
                           : kind == 2 ? pick(endings)
                                       : pick(apart);
            // Letters no table knows stand apart from other such letters
            // and from an ending typed apart, as a reader could not tell
            // where they part.
            const bool apart_from_before =
                k > 0 && (kind == 3 || random() % 3 == 0 || (kind == 1 && name.parts.back().stem) ||
                          name.parts.back().apart);
            if (apart_from_before) {
                name.text += non_joiner;
                name.together = false;
            }
            name.parts.push_back(
                {name.text.size(), name.text.size() + part.size(), kind >= 2, kind == 1, kind == 3});
            name.text += part;
        }
        drawn.push_back(name);
    }
    PrintedText measure;
    const double px = 11;
    const auto width = [&](const QString& text, qsizetype from, qsizetype to) {
        return measure.widest_unbroken(PrintedCell().word(text.mid(from, to - from)).runs(px));
    };
    for (const Name& name : drawn) {
        SCOPED_TRACE(shown(name.text).toStdString());
        const auto [text, planned] = read(planned_name_cell(name.text));
        ASSERT_EQ(text, name.text);
        const std::vector<qsizetype> own = read(name_cell(name.text)).second;
        const std::vector<double> insides =
            edges_of(text, planned, [&](qsizetype from, qsizetype to) { return width(text, from, to); });
        for (const qsizetype at : own)
            EXPECT_NE(std::find(planned.begin(), planned.end(), at), planned.end()) << "own chance " << at;
        for (const Part& part : name.parts)
            for (const qsizetype at : planned)
                EXPECT_FALSE(at > part.from && at < part.to)
                    << "a chance inside " << shown(text.mid(part.from, part.to - part.from)).toStdString();
        for (const double inside : insides) {
            SCOPED_TRACE(inside);
            const auto [kept_text, kept] =
                read(planned_name_cell(name.text).with_reading_kept(inside, measure, px));
            ASSERT_EQ(kept_text, text);
            const auto planned_at = [&](qsizetype at) {
                return std::find(planned.begin(), planned.end(), at) != planned.end();
            };
            const auto next_planned = [&](qsizetype at) {
                const auto next = std::upper_bound(planned.begin(), planned.end(), at);
                return next == planned.end() ? text.size() : *next;
            };
            for (const qsizetype at : own)
                EXPECT_NE(std::find(kept.begin(), kept.end(), at), kept.end())
                    << "own chance " << at << " lost";
            std::vector<qsizetype> edges = {0};
            edges.insert(edges.end(), kept.begin(), kept.end());
            edges.push_back(text.size());
            // A chance kept instead of an ending's, which would else go on
            // alone: an ending's chance falls inside the piece after it,
            // and no line holds that piece with the one before.
            const auto instead_of_an_ending = [&](std::size_t k) {
                return std::any_of(name.parts.begin(), name.parts.end(),
                                   [&](const Part& part) {
                                       return part.ending && part.from > edges[k] &&
                                              part.from < edges[k + 1] && planned_at(part.from);
                                   }) &&
                       width(text, edges[k - 1], edges[k + 1]) > inside;
            };
            for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
                const qsizetype from = edges[k], to = edges[k + 1];
                EXPECT_TRUE(k == 0 || planned_at(from) || instead_of_an_ending(k))
                    << "a new chance at " << from;
                const bool planned_piece = (from == 0 || planned_at(from)) && next_planned(from) == to;
                EXPECT_TRUE(planned_piece || width(text, from, to) <= inside)
                    << shown(text.mid(from, to - from)).toStdString() << " passes the line";
                // In a run of three parts or more, a piece the column
                // cannot hold holds no seam before an ending.
                const bool too_wide =
                    name.together && name.parts.size() >= 3 && width(text, from, to) > inside;
                for (const Part& part : name.parts)
                    EXPECT_FALSE(too_wide && part.ending && part.from > from && part.from < to)
                        << shown(text.mid(from, to - from)).toStdString() << " holds a seam before an ending";
                if (k == 0) continue;
                // A chance name_cell does not give, with the piece before
                // it and the next planned piece after it together too wide;
                // an ending after it, with the piece before.
                const bool own_chance = std::find(own.begin(), own.end(), from) != own.end();
                EXPECT_TRUE(own_chance || width(text, edges[k - 1], next_planned(from)) > inside ||
                            instead_of_an_ending(k))
                    << "a chance kept at " << from << " the column does without";
                for (const Part& part : name.parts)
                    EXPECT_TRUE(!part.ending || part.from != from || next_planned(from) != part.to ||
                                own_chance || width(text, edges[k - 1], part.to) > inside ||
                                instead_of_an_ending(k))
                        << shown(text.mid(part.from, part.to - part.from)).toStdString() << " alone";
            }
        }
    }
}

// The planned names the rules below are tried over: given names, family
// names, stems no table knows, compounds read as one name but at seams a
// looser reading sees, and endings read inside a run or only typed apart,
// typed with and without non-joiners. Each with its parts.
struct DrawnPart {
    qsizetype from, to;
    bool ending;
};
struct DrawnName {
    QString text;
    std::vector<DrawnPart> parts;
};
std::vector<DrawnName> drawn_names(unsigned seed, int count) {
    const QStringList names = {"علی", "محمد", "رضا", "فاطمه", "حسینی", "طباطبایی", "کرمانی", "شیرازی"},
                      stems = {"پهلوان", "فرهادی", "کلانتر", "میرزاآقا"},
                      compounds = {"میرمحمدصادقی", "سیدمحمدحسینی", "امیرمحمدرضایی"},
                      endings = {"زاده", "پور", "نژاد", "نسب"}, apart = {"فر", "نیا", "ای"};
    std::mt19937 random(seed);
    const auto pick = [&](const QStringList& from) {
        return from[static_cast<qsizetype>(random() % from.size())];
    };
    std::vector<DrawnName> drawn;
    for (int n = 0; n < count; ++n) {
        DrawnName name;
        const int parts = 2 + static_cast<int>(random() % 4);
        bool last_apart = false, last_stem = false;
        for (int k = 0; k < parts; ++k) {
            const unsigned kind = k == 0 ? random() % 3 : random() % 5;
            const QString part = kind == 0   ? pick(names)
                                 : kind == 1 ? pick(stems)
                                 : kind == 2 ? pick(compounds)
                                 : kind == 3 ? pick(endings)
                                             : pick(apart);
            if (k > 0 &&
                (kind == 4 || kind == 2 || last_apart || (kind == 1 && last_stem) || random() % 3 == 0))
                name.text += QChar(0x200C);
            name.parts.push_back({name.text.size(), name.text.size() + part.size(), kind >= 3});
            name.text += part;
            last_apart = kind == 4;
            last_stem = kind == 1;
        }
        drawn.push_back(name);
    }
    return drawn;
}

// Where a line cannot hold an ending with the piece before it, the ending
// does not go on alone («میرزاآقازاده‌» / «ای»): an earlier place goes
// instead where lines hold the pieces before and after it, a chance that
// no ending follows or a seam before an ending typed together with its
// part («میرزاآقا» / «زاده‌ای»). Over drawn names and the widths at which
// their pieces meet the column's edge.
TEST(WordBreaks, AnEndingGoesOnAloneOnlyWhereNoEarlierChanceHoldsItsLine) {
    std::vector<DrawnName> drawn = drawn_names(130, 160);
    {
        DrawnName issue{QStringLiteral("میرزاآقازاده‌ای"), {}};
        issue.parts = {{0, 8, false}, {8, 13, true}, {13, 15, true}};
        drawn.push_back(issue);
    }
    PrintedText measure;
    const double px = 11;
    int alone_before = 0;
    for (const DrawnName& name : drawn) {
        SCOPED_TRACE(shown(name.text).toStdString());
        const QString& text = name.text;
        const auto width = [&](qsizetype from, qsizetype to) {
            return measure.widest_unbroken(PrintedCell().word(text.mid(from, to - from)).runs(px));
        };
        const std::vector<qsizetype> planned = read(planned_name_cell(text)).second,
                                     own = read(name_cell(text)).second;
        const auto ending_at = [&](qsizetype at) {
            return std::any_of(name.parts.begin(), name.parts.end(),
                               [&](const DrawnPart& p) { return p.ending && p.from == at; });
        };
        // Whether [from, to) is endings only.
        const auto endings_only = [&](qsizetype from, qsizetype to) {
            return std::all_of(name.parts.begin(), name.parts.end(), [&](const DrawnPart& p) {
                return p.to <= from || p.from >= to || (p.ending && p.from >= from);
            });
        };
        for (const double inside : edges_of(text, planned, width)) {
            SCOPED_TRACE(inside);
            const std::vector<qsizetype> kept =
                read(planned_name_cell(text).with_reading_kept(inside, measure, px)).second;
            std::vector<qsizetype> edges = {0};
            edges.insert(edges.end(), kept.begin(), kept.end());
            edges.push_back(text.size());
            for (std::size_t k = 1; k + 1 < edges.size(); ++k) {
                const qsizetype at = edges[k], end = edges[k + 1];
                if (!ending_at(at) || !endings_only(at, end) ||
                    std::find(own.begin(), own.end(), at) != own.end())
                    continue;
                ++alone_before;
                // A chance that no ending follows, or where an ending typed
                // together with the part before it begins, with no chance
                // of its own (which stayed with the piece before it).
                std::vector<qsizetype> earlier;
                for (const qsizetype p : planned)
                    if (!ending_at(p)) earlier.push_back(p);
                for (const DrawnPart& part : name.parts)
                    if (part.ending && part.from > 0 && text[part.from - 1] != QChar(0x200C) &&
                        std::find(planned.begin(), planned.end(), part.from) == planned.end())
                        earlier.push_back(part.from);
                for (const qsizetype p : earlier)
                    EXPECT_FALSE(p > edges[k - 1] && p < at && width(edges[k - 1], p) <= inside &&
                                 width(p, end) <= inside)
                        << shown(text.mid(at, end - at)).toStdString() << " goes on alone, where lines hold "
                        << shown(text.mid(edges[k - 1], p - edges[k - 1])).toStdString() << " and "
                        << shown(text.mid(p, end - p)).toStdString();
            }
        }
    }
    EXPECT_GT(alone_before, 0) << "no width leaves an ending alone";
    // Where a line holds «میرزاآقازاده‌» but not with «ای».
    const QString name = QStringLiteral("میرزاآقازاده‌ای");
    const double inside =
        measure.widest_unbroken(PrintedCell().word(QStringLiteral("میرزاآقازاده‌")).runs(px));
    const auto [text, kept] = read(planned_name_cell(name).with_reading_kept(inside, measure, px));
    QString lines = text;
    for (auto k = kept.rbegin(); k != kept.rend(); ++k) lines.insert(*k, QLatin1Char('|'));
    EXPECT_EQ(lines.toStdString(), "میرزاآقا|زاده‌ای");
}

// Where a planned name's lines end once its column is known
// (PrintedCell::with_lines_read), as the measure sets its cell `inside`
// wide: a chance kept only in case the page sets a line a pixel longer ends
// none.
std::vector<qsizetype> line_ends(const PrintedCell& cell, PrintedText& measure, double px, double inside) {
    return line_ends_among_letters(measure, cell.runs(px), inside);
}

// Over drawn names, narrowed as a table that passes its sheet narrows
// them, in columns as wide as each stretch of their pieces and a little
// narrower: no ending stands on a line alone where the line before holds
// it, or where the last part of the line before (typed after a
// non-joiner, no ending) goes on with it to a line that holds the two;
// nor a part typed between non-joiners where the line before holds it. A
// chance the line does not take sets the letters beside it apart, a
// little wider: planned at every chance the reading keeps, «کلانتر‌» went
// on alone after «پهلوان‌کلانتر‌» where the line held the two without
// the chance between them. A line holds a piece with a pixel to spare, and
// the two lines it would join no line holds with a pixel to spare, so that
// the page sets it as measured.
TEST(WordBreaks, APlannedNameLeavesNoPieceAloneThatAnotherLineEndKeepsWithItsNeighbour) {
    std::vector<DrawnName> drawn = drawn_names(132, 400);
    for (const char* typed :
         {"فیروزکوهماسوله‌امین‌السلطانامامقلی‌پور",
          "سبزواری‌امیرابراهیمی‌میرعبدالوهاب‌نژاد",
          "میرزاآقازاده‌ای"})
        drawn.push_back({QString::fromUtf8(typed), {}});
    PrintedText measure;
    const double px = 11;
    const QChar non_joiner(0x200C);
    const NameSplitterHeuristic splitter;
    int lines_read = 0;
    std::vector<std::string> faults;
    for (const DrawnName& name : drawn) {
        const QString& text = name.text;
        const auto holds = [&](qsizetype from, qsizetype to, double room) {
            const auto lines = measure.lines({{text.mid(from, to - from), px}}, room);
            return lines.size() == 1 && lines.front().width <= room;
        };
        const auto ending = [&](qsizetype from, qsizetype to) {
            QString piece = text.mid(from, to - from);
            if (piece.endsWith(non_joiner)) piece.chop(1);
            std::u32string points;
            for (const char32_t c : piece.toUcs4()) points += c;
            return splitter.is_ending(points);
        };
        const auto after_non_joiner = [&](qsizetype at) { return at > 0 && text[at - 1] == non_joiner; };
        const double whole = measure.widest_unbroken(PrintedCell(text).runs(px));
        for (const double cap : {whole, whole * 0.6, whole * 0.4}) {
            const PrintedCell planned =
                planned_name_cell(text).narrowed(cap, measure, px, false, PrintedCell::Words::kept_whole);
            const std::vector<qsizetype> chances = read(planned).second;
            const auto width = [&](qsizetype from, qsizetype to) {
                return measure.widest_unbroken(PrintedCell().word(text.mid(from, to - from)).runs(px));
            };
            for (const double inside : edges_of(text, chances, width)) {
                if (inside < measure.widest_unbroken(planned.runs(px))) continue;
                ++lines_read;
                std::vector<qsizetype> edges = {0};
                for (const qsizetype at :
                     line_ends(planned.with_lines_read(inside, measure, px), measure, px, inside))
                    edges.push_back(at);
                edges.push_back(text.size());
                const auto shown = [&] {
                    QString lines;
                    for (std::size_t k = 0; k + 1 < edges.size(); ++k)
                        lines += (k ? " / " : "") + text.mid(edges[k], edges[k + 1] - edges[k]);
                    return lines.toStdString() + " in " + std::to_string(inside);
                };
                for (std::size_t k = 1; k + 1 < edges.size(); ++k) {
                    const qsizetype before = edges[k - 1], from = edges[k], to = edges[k + 1];
                    const bool joined = holds(before, to, inside - 1);
                    if (ending(from, to)) {
                        bool moved = false;
                        for (qsizetype seam = before + 1; seam < from; ++seam) {
                            if (!after_non_joiner(seam)) continue;
                            const qsizetype next = text.indexOf(non_joiner, seam);
                            const qsizetype part_end = next < 0 ? text.size() : next + 1;
                            moved = moved || (!ending(seam, part_end) && holds(seam, to, inside - 1) &&
                                              !holds(before, to, inside + 1));
                        }
                        if (joined || moved) faults.push_back(shown() + ": an ending alone");
                    } else if (after_non_joiner(from) && (after_non_joiner(to) || to == text.size()) &&
                               !text.mid(from, to - from - 1).contains(non_joiner) && joined) {
                        faults.push_back(shown() + ": a part alone");
                    }
                }
            }
        }
    }
    EXPECT_GT(lines_read, 1000);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// The seams a looser reading sees inside one name («میر|محمد|صادقی», which
// the name's own reading takes as one) go together: each is left out only
// where a line holds the name's rest from the chance kept last, never one
// alone where the line holds the piece up to the next («…میرمحمد» /
// «صادقی»). Over drawn names, at the widths where their pieces meet the
// column's edge.
TEST(WordBreaks, TheLooserSeamsOfOneNameGoTogether) {
    const QStringList compounds = {"میرمحمدصادقی", "سیدمحمدحسینی", "امیرمحمدرضایی"};
    PrintedText measure;
    const double px = 11;
    int parted = 0;
    for (const DrawnName& name : drawn_names(131, 160)) {
        SCOPED_TRACE(shown(name.text).toStdString());
        const QString& text = name.text;
        const auto width = [&](qsizetype from, qsizetype to) {
            return measure.widest_unbroken(PrintedCell().word(text.mid(from, to - from)).runs(px));
        };
        const std::vector<qsizetype> planned = read(planned_name_cell(text)).second;
        for (const double inside : edges_of(text, planned, width)) {
            SCOPED_TRACE(inside);
            const std::vector<qsizetype> kept =
                read(planned_name_cell(text).with_reading_kept(inside, measure, px)).second;
            for (const DrawnPart& part : name.parts) {
                if (!compounds.contains(text.mid(part.from, part.to - part.from))) continue;
                for (const qsizetype at : planned) {
                    if (at <= part.from || at >= part.to) continue;
                    if (std::find(kept.begin(), kept.end(), at) != kept.end()) {
                        ++parted;
                        continue;
                    }
                    const auto before = std::lower_bound(kept.begin(), kept.end(), at);
                    const qsizetype from = before == kept.begin() ? 0 : *std::prev(before);
                    EXPECT_LE(width(from, part.to), inside)
                        << "a seam of " << shown(text.mid(part.from, part.to - part.from)).toStdString()
                        << " left out where no line holds "
                        << shown(text.mid(from, part.to - from)).toStdString();
                }
            }
        }
    }
    EXPECT_GT(parted, 0) << "no name is read at its seams";
}

// A run's seams are read strictly, as a name's own reading does, and
// loosely, as a planned table shares its widths, each over and over: what
// one reading found never stands for the other, whichever read the run
// first, nor for a run told from it only by a «~» before it.
TEST(WordBreaks, EachReadingOfARunKeepsItsOwnSeams) {
    const auto too_long = [](QStringView part) { return part.size() > 8; };
    const auto strictly = [](const QString& text) {
        const auto [plain, at] = read(name_cell(text));
        QString out = plain;
        for (auto k = at.rbegin(); k != at.rend(); ++k) out.insert(*k, QLatin1Char('|'));
        return out.toStdString();
    };
    const auto loosely = [&](const QString& text) {
        return shown(with_break_chances(text, too_long)).toStdString();
    };
    struct Case {
        const char *what, *text, *strict, *loose;
        bool strict_first;
    };
    const Case cases[] = {
        {"loosely first", "پهلوانزادهکرمانی", "پهلوانزادهکرمانی", "پهلوان|زاده|کرمانی", false},
        {"strictly first", "کلانترزادهاصفهانی", "کلانترزادهاصفهانی", "کلانتر|زاده|اصفهانی", true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.strict_first) {
            EXPECT_EQ(strictly(text), c.strict) << c.what;
            EXPECT_EQ(loosely(text), c.loose) << c.what;
        } else {
            EXPECT_EQ(loosely(text), c.loose) << c.what;
            EXPECT_EQ(strictly(text), c.strict) << c.what;
        }
        // The same run after a «~», read strictly once it was read loosely.
        const QString marked = QLatin1Char('~') + QString::fromUtf8(c.text);
        EXPECT_EQ(strictly(marked), "~" + std::string(c.strict)) << c.what << ", after «~»";
    }
}
// Planned names of generated long runs (a quarter with no letter that
// parts unseen), the cover's «…بهشتیمحسنیکیمیشفیعیقلیچیلطفیمنصفیگیلکی»
// and names of two runs, in rooms from narrow to wide, as running text and
// as a planned table's cell: the page's count of a long word gives them no
// chance of its own (its pass leaves their markup as it is) and the measure
// counts none; the planner ends their lines. Given the count's chance, a
// name whose line went on past it was drawn apart there («…لطفیمن»
// «صفیگیلکی» on one line), and a planned line ended at it inside «منصفی».
TEST(WordBreaks, ThePagesCountGivesAPlannedNameNoChance) {
    PrintedText& text = PrintedText::shipped();
    QStringList names = testing::long_runs(40, 1405);
    names << QStringLiteral("هستی بهشتیمحسنیکیمیشفیعیقلیچیلطفیمنصفیگیلکی");
    for (qsizetype k = 0; k + 1 < 12; k += 2) names << names[k] + QLatin1Char(' ') + names[k + 1];
    std::size_t long_ones = 0;
    for (const QString& name : names) {
        if (!long_word_breaks(name).empty()) ++long_ones;
        for (const double room : {90.0, 160.0, 260.0}) {
            SCOPED_TRACE(name.toStdString() + " in " + std::to_string(room));
            const PlannedParagraph running = PlannedParagraph(room).name(name, 16);
            const PrintedCell cell = planned_name_cell(name).with_lines_read(room, text, 16);
            for (const QString& html : {running.html(text), cell.html()})
                EXPECT_EQ(with_breaks_in_long_words(html).toStdString(), html.toStdString());
            // The measure's runs hold no chance but where a planned line ends.
            for (const auto& runs : {running.runs(text), cell.runs(16)}) {
                QString letters;
                for (const PrintedText::Run& run : runs) letters += run.text;
                std::vector<qsizetype> chances;
                qsizetype at = 0;
                for (const QChar c : letters)
                    if (c.unicode() == zero_width_space)
                        chances.push_back(at);
                    else if (c != QChar::LineSeparator)
                        ++at;
                const std::vector<qsizetype> ends = line_ends_among_letters(text, runs, room);
                for (const qsizetype c : chances)
                    EXPECT_TRUE(std::find(ends.begin(), ends.end(), c) != ends.end()) << "a chance at " << c;
            }
        }
    }
    EXPECT_GT(long_ones, 30u);
}

}  // namespace
}  // namespace tavirel
