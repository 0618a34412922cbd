#include "views/components/pdf/planned_paragraph.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "models/support/reference_names.h"
#include "support/long_runs.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "utils/name_splitter_heuristic.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {
namespace {

// A name alone in its room, as a table's cell holds it, in rooms from
// narrower than its pieces to wider than the whole: each line the plan
// sets it on fits the room wherever a piece between its seams does, it
// takes a chance only where one of its lines ends (or where its letters
// part unseen, in case the page sets a line a pixel longer than measured),
// and one its room holds whole takes none. A name with no blank once looked held by its one line
// (nothing parts it) and took no chance however narrow its room.
TEST(PlannedParagraph, ANameAloneFillsItsLinesAndTakesOnlyTheChancesTheyEndAt) {
    PrintedText text;
    const double px = 16;
    const QString names[] = {
        QStringLiteral(
            "امام‌زواره‌غلامرضا‌مشهدی‌زاده‌جمعه‌معتمدالدوله"),
        QStringLiteral("عبدالحسین‌نژاد‌نوربخش‌عبدالکریم‌سبزواری"),
        QStringLiteral(
            "محدثه امام‌میرعبدالوهاب‌نیشابوری‌جمعه‌اردکانی‌زاده"),
        QStringLiteral("میرعبدالوهابعبدالکریمآقامحمدیامامپور"),
    };
    for (const QString& name : names) {
        const double whole = text.width(name, px);
        // The widest stretch the plan may have to set on a line of its own.
        double widest = 0;
        for (const QString& part : QString(name).replace(QChar(0x200C), QStringLiteral("\u200C ")).split(' '))
            widest = std::max(widest, text.width(part, px));
        for (double room = 90; room < whole + 40; room += 17) {
            SCOPED_TRACE(name.toStdString() + " in " + std::to_string(room));
            const PlannedParagraph planned = PlannedParagraph(room).name(name, px);
            const QString html = planned.html(text);
            const std::vector<PrintedText::Run> runs = planned.runs(text);
            const auto lines = text.lines(runs, room);
            QString flat;
            for (const auto& run : runs) flat += run.text;
            const std::vector<qsizetype> starts = text.line_starts(runs, room);
            for (qsizetype i = 0; i < flat.size(); ++i)
                if (flat[i] == QChar(zero_width_space)) {
                    const qsizetype in_name = QString(flat.left(i)).remove(QChar(zero_width_space)).size();
                    EXPECT_TRUE(std::find(starts.begin(), starts.end(), i) != starts.end() ||
                                std::find(starts.begin(), starts.end(), i + 1) != starts.end() ||
                                parts_unseen(name, in_name))
                        << html.toStdString() << ": a chance at " << i << " no line ends at";
                }
            if (room >= whole) {
                EXPECT_FALSE(html.contains(QStringLiteral("<wbr>"))) << html.toStdString();
                EXPECT_EQ(lines.size(), 1u);
            }
            if (room >= widest + 1) {
                for (const auto& line : lines) EXPECT_LE(line.width, room) << html.toStdString();
            }
        }
    }
}

// A name whose seams all follow a non-joiner, where a chance changes
// nothing drawn, in rooms a little wider than each of its lines could be
// (0.6 to 2 px more than the measure sets its pieces up to a seam): the
// planned name takes no line more than the page's own filling of the same
// room at every seam, and reads whole and in order. A safety margin of a
// pixel once set «آیدا سیدعبدالکریم‌» / «نوربخش‌شهرستانکی‌» /
// «لاریجانی» in a card's 175 px, where the page fills «آیدا
// سیدعبدالکریم‌نوربخش‌» / «شهرستانکی‌لاریجانی» with a pixel to
// spare.
TEST(PlannedParagraph, ANameTakesNoLineMoreThanThePageFillsAtItsSeams) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    const QString names[] = {
        QStringLiteral(
            "آیدا سیدعبدالکریم‌نوربخش‌شهرستانکی‌لاریجانی"),
        QStringLiteral("سیدمحمدعلی‌عبدالرحمان‌غلامحسین‌ابوالفضل"),
        QStringLiteral("امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای"),
    };
    struct Room {
        QString name;
        double width;
    };
    std::vector<Room> rooms;
    for (const QString& name : names) {
        // Rooms that hold each of its parts.
        double widest = 0;
        for (const QString& part : QString(name).replace(QChar(0x200C), QStringLiteral("\u200C ")).split(' '))
            widest = std::max(widest, text.width(part, px));
        for (qsizetype seam = name.indexOf(QChar(0x200C)); seam >= 0;
             seam = name.indexOf(QChar(0x200C), seam + 1))
            for (const double spare : {0.6, 1.0, 1.5, 2.0})
                if (text.width(name.left(seam + 1), px) > widest)
                    rooms.push_back({name, text.width(name.left(seam + 1), px) + spare});
    }
    // Each room on two sheets: the name as planned, and with a chance at
    // each of its seams, which the page takes where its line is full.
    QString body;
    const auto sheet = [&](const Room& room, const QString& markup) {
        body += QStringLiteral("<div style=\"width: %1px; break-after: page\">").arg(room.width) + markup +
                QStringLiteral("</div>");
    };
    for (const Room& room : rooms) {
        sheet(room, PlannedParagraph(room.width).name(room.name, px).html(text));
        sheet(room, escape_html(room.name).replace(QChar(0x200C), QStringLiteral("\u200C<wbr>")));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rooms.pdf"));
    ASSERT_TRUE(testing::print_html(
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
            QStringLiteral(
                "body { font-family: 'IRANSans'; font-size: 16px; margin: 0; }</style></head><body>") +
            body + QStringLiteral("</body></html>"),
        path));
    testing::keep_pdf(path, QStringLiteral("planned_name_rooms"));
    std::map<int, std::vector<std::vector<testing::PdfWord>>> lines;
    for (const auto& line : testing::in_lines(testing::pdf_words(path), true))
        lines[line.front().page].push_back(line);
    ASSERT_EQ(lines.size(), 2 * rooms.size());
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const Room& room = rooms[r];
        SCOPED_TRACE(room.name.toStdString() + " in " + std::to_string(room.width));
        const auto& planned = lines[static_cast<int>(2 * r + 1)];
        const auto& filled = lines[static_cast<int>(2 * r + 2)];
        EXPECT_LE(planned.size(), filled.size());
        QString read;
        for (const auto& line : planned)
            for (const auto& word : line) {
                QString letters = word.text;
                std::reverse(letters.begin(), letters.end());
                read += letters;
            }
        const auto skeleton = [](QString t) {
            return t.remove(QChar(0x200C))
                .remove(QLatin1Char(' '))
                .replace(QStringLiteral("لا"), QStringLiteral("ال"));
        };
        EXPECT_EQ(skeleton(read).toStdString(), skeleton(room.name).toStdString());
    }
}

// A table's word of run-together parts in rooms around the widths where
// its rest holds a line joined but not with its letters set apart at a
// seam, or only set apart («اصفهانیاصفهانی» is 99.3 px joined and 104.0
// set apart; «زادهعبدالوهاب» 92.6 and 88.3). As the measure sets the
// planned word, no line goes on past a chance, unless the letters part
// unseen there, and no line ends at a chance, but where it must (a line's
// end), where the line after it up to the next end would hold on it
// joined. A line once ended where the rest held joined, and the page,
// holding it set apart, drew «ی» «ا» apart mid-line; another held «زاده»
// «عبدالوهاب» on one line set apart.
TEST(PlannedParagraph, ATablesWordTakesOnlyTheChancesItsLinesEndAtJoined) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    struct Word {
        QString word;  // with the chances its reading gives it
        double from, to;
    };
    const Word words[] = {
        {QStringLiteral("جعفری\u200Bتبریزی\u200Bاصفهانی\u200Bاصفهانی"), 98, 106},
        {QStringLiteral("زاده\u200Bعبدالوهاب\u200Bفر\u200Bعلی\u200Bنیا"), 86, 94},
        {QStringLiteral("زاده\u200Bصادق\u200Bابوالفضل\u200Bابوالفضل"), 104, 116},
        {QStringLiteral("عبدالله\u200Bقاسم\u200Bآبادی"), 104, 127},
    };
    for (const Word& w : words)
        for (double room = w.from; room <= w.to; room += 0.5) {
            SCOPED_TRACE(w.word.toStdString() + " in " + std::to_string(room));
            QString letters;
            const std::vector<WordChance> chances = chances_read(
                w.word, [&](QStringView piece) { return text.width(piece.toString(), px) <= room; }, letters);
            const PlannedParagraph planned = PlannedParagraph(room).word(letters, chances, px);
            const std::vector<qsizetype>& taken = planned.chances(text).front();
            const std::vector<qsizetype>& forced = planned.forced(text).front();
            const std::vector<qsizetype> ends = line_ends_among_letters(text, planned.runs(text), room);
            for (const qsizetype c : taken)
                if (std::find(ends.begin(), ends.end(), c) == ends.end()) {
                    EXPECT_TRUE(parts_unseen(letters, c))
                        << planned.html(text).toStdString() << ": a line goes on past its chance at " << c;
                }
            std::vector<qsizetype> edges = {0};
            edges.insert(edges.end(), ends.begin(), ends.end());
            edges.push_back(letters.size());
            for (std::size_t k = 1; k + 1 < edges.size(); ++k) {
                if (std::find(forced.begin(), forced.end(), edges[k]) != forced.end()) continue;
                EXPECT_GT(text.width(letters.mid(edges[k - 1], edges[k + 1] - edges[k - 1]), px), room)
                    << planned.html(text).toStdString() << ": a line ends at " << edges[k]
                    << " where the next would hold on it joined";
            }
        }
}

// A table's word, planned at the chances its reading keeps in its column,
// and then reread: no piece stands apart from its neighbour where other
// line ends at its seams keep them together on no more lines. Planned at
// the chances kept alone, «نجم‌» went on without «الدین», «حاج‌»
// without «عبدالوهاب», «امین‌» alone without «السلطان» where lines
// hold the two names typed together apart at their seam, and a typed part
// alone («…عبدالحسین‌» / «شیرازی»).
TEST(PlannedParagraph, ATablesWordKeepsEachPieceWithItsNeighbourWhereLinesHoldThem) {
    PrintedText& text = PrintedText::shipped();
    const double px = 11;
    struct Case {
        const char* what;
        QString name;
        double room;
        QString lines;
    };
    const Case cases[] = {
        {"a part of the article", QStringLiteral("نیریزی‌نجم‌الدین‌پور"), 68,
         QStringLiteral("نیریزی‌ / نجم‌الدین‌پور")},
        {"a title", QStringLiteral("سبزواری‌حاج‌عبدالوهاب‌کرمانی"), 96.5,
         QStringLiteral("سبزواری‌ / حاج‌عبدالوهاب‌کرمانی")},
        {"a part of the article typed together with a name",
         QStringLiteral("فیروزکوهماسوله‌امین‌السلطانامامقلی‌پور"),
         73,
         QStringLiteral(
             "فیروزکوهماسوله‌ / امین‌السلطان / امامقلی‌پور")},
        {"and in a wider column",
         QStringLiteral("فیروزکوهماسوله‌امین‌السلطانامامقلی‌پور"),
         88,
         QStringLiteral(
             "فیروزکوهماسوله‌ / امین‌السلطان / امامقلی‌پور")},
        {"a typed part",
         QStringLiteral("نوربخش‌حاج‌عبدالکریم‌عبدالحسین‌شیرازی"),
         146,
         QStringLiteral("نوربخش‌حاج‌عبدالکریم‌ / عبدالحسین‌شیرازی")},
        {"another",
         QStringLiteral("کلانتری‌معتمدالدوله‌سبزواری‌نیشابوری"), 120,
         QStringLiteral("کلانتری‌معتمدالدوله‌ / سبزواری‌نیشابوری")},
    };
    for (const Case& c : cases) {
        QString word, letters;
        for (const PrintedText::Run& run : planned_name_cell(c.name).runs(px)) word += run.text;
        const std::vector<WordChance> chances = chances_read(
            word,
            [&](QStringView piece) {
                return text.widest_unbroken(PrintedCell().word(piece.toString()).runs(px)) <= c.room;
            },
            letters);
        const PlannedParagraph planned = PlannedParagraph(c.room).word(letters, chances, px);
        QString lines;
        qsizetype from = 0;
        for (const qsizetype at : line_ends_among_letters(text, planned.runs(text), c.room)) {
            lines += letters.mid(from, at - from) + QStringLiteral(" / ");
            from = at;
        }
        EXPECT_EQ((lines + letters.mid(from)).toStdString(), c.lines.toStdString()) << c.what;
    }
}

// Whether a line that begins at `at` in `name` parts what its reader reads
// as one: it begins with a family-name ending typed after a non-joiner, or
// with a part of the article typed after one («نجم‌» / «الدین»), or the
// line before ends with a title typed before one («حاج‌» / «عبدالوهاب»).
// Whether a part typed after a non-joiner reads with the article: «ال»
// and a word, whatever the word, but for a name of its own that begins so.
bool begins_with_the_article(QString part) {
    part.remove(QChar(0x200C));
    if (!part.startsWith(QStringLiteral("ال")) || part.size() < 4) return false;
    for (const char* name : names::names_begun_as_the_article)
        if (part.startsWith(QString::fromUtf8(name))) return false;
    return true;
}

bool parts_what_reads_as_one(const QString& name, qsizetype at) {
    static const NameSplitterHeuristic splitter;
    const QChar non_joiner(0x200C);
    if (at <= 0 || at >= name.size() || name[at - 1] != non_joiner) return false;
    qsizetype end = at, begin = at - 1;
    while (end < name.size() && name[end] != non_joiner && !name[end].isSpace()) ++end;
    while (begin > 0 && name[begin - 1] != non_joiner && !name[begin - 1].isSpace()) --begin;
    const QString after = name.mid(at, end - at), before = name.mid(begin, at - 1 - begin);
    std::u32string points;
    for (const char32_t c : after.toUcs4()) points += c;
    if (splitter.is_ending(points)) return true;
    for (const char* title : names::name_titles)
        if (before == QString::fromUtf8(title)) return true;
    return begins_with_the_article(after);
}

// Names with parts their reader reads with a neighbour: drawn of names,
// parts of the article after a name, titles before one and endings, typed
// with their non-joiners, a part of the article sometimes typed together
// with the name after it; and the ones a school typed.
std::vector<QString> names_read_as_one(unsigned seed, int count) {
    std::vector<QString> out = {
        QStringLiteral("نیریزی‌نجم‌الدین‌پور"),
        QStringLiteral("حاج‌عبدالوهاب‌کرمانی‌نژاد"),
        QStringLiteral("فیروزکوهماسوله‌امین‌السلطانامامقلی‌پور"),
        QStringLiteral("سبزواری‌حاج‌عبدالکریم‌عبدالحسین‌نوربخش"),
        QStringLiteral("ذبیح‌الله‌زاده‌قزوینی‌شیخ‌الاسلامی"),
        QStringLiteral("زین‌العابدین‌پور‌کرمانی"),
        QStringLiteral("صدر‌الاشرافی‌طالقانی‌حاج‌سیدجوادی"),
    };
    const QStringList firsts = {"محمد",      "علی",     "حسین",      "رضا",
                                "عبدالکریم", "غلامرضا", "عبدالحسین", "عبدالوهاب"},
                      names = {"کرمانی",   "شیرازی",  "نوربخش", "سبزواری",      "کلانتری",
                               "طباطبایی", "اصفهانی", "قزوینی", "امیرابراهیمی", "مشهدی"},
                      before = {"نجم", "شمس", "امین", "معتمد", "ذبیح", "نصر", "صدر", "ملک", "زین"},
                      endings = {"زاده", "پور", "نژاد"},
                      // Parts of the article no list holds, as schools type them.
        articles = {"الاشرافی", "الاسلام", "العابدین", "الواعظین", "الکتاب"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto& from) {
        const auto n = static_cast<std::size_t>(std::end(from) - std::begin(from));
        return QString(std::begin(from)[random() % n]);
    };
    const QString non_joiner(QChar(0x200C));
    while (out.size() < static_cast<std::size_t>(count)) {
        QString name;
        const int parts = 3 + static_cast<int>(random() % 4);
        for (int k = 0; k < parts; ++k) {
            if (k > 0) name += non_joiner;
            switch (random() % 6) {
                case 0:
                    name += pick(before) + non_joiner +
                            (random() % 2 ? pick(names::name_article_parts) : pick(articles));
                    if (random() % 3 == 0) name += pick(firsts);
                    break;
                case 1:
                    name += pick(names::name_titles) + non_joiner + pick(firsts);
                    break;
                case 2:
                    name += pick(names) + non_joiner + pick(endings);
                    break;
                case 3:
                    name += pick(firsts);
                    break;
                default:
                    name += pick(names);
            }
        }
        out.push_back(name);
    }
    return out;
}

// The fewest lines `name` takes ending at `seams` in lines `room` wide, the
// first `indent` shorter, with no more than `inside` ends that are no
// typed seam, none at which a line parts what reads as one: each line a
// pixel inside its room, and no two a pixel past it together, which the
// page could set as one.
int fewest_lines_read_whole(PrintedText& measure, const QString& name, const std::vector<qsizetype>& seams,
                            const std::set<qsizetype>& typed, double room, double indent, double px,
                            int inside) {
    std::vector<qsizetype> at = {0};
    at.insert(at.end(), seams.begin(), seams.end());
    at.push_back(name.size());
    const std::size_t n = at.size();
    const auto width = [&](std::size_t i, std::size_t j) {
        return measure.width(name.mid(at[i], at[j] - at[i]), px) + (i == 0 ? indent : 0);
    };
    constexpr int none = 1 << 20;
    // By the last line [from, to): the fewest lines, per ends inside a part.
    std::vector<std::vector<std::vector<int>>> fewest(
        n, std::vector<std::vector<int>>(n, std::vector<int>(static_cast<std::size_t>(inside) + 1, none)));
    for (std::size_t to = 1; to < n && width(0, to) <= room - 1; ++to) fewest[0][to][0] = 1;
    for (std::size_t from = 1; from < n; ++from) {
        if (parts_what_reads_as_one(name, at[from])) continue;
        const int cost = typed.count(at[from]) ? 0 : 1;
        for (std::size_t before = 0; before < from; ++before)
            for (int c = 0; c + cost <= inside; ++c) {
                if (fewest[before][from][static_cast<std::size_t>(c)] == none) continue;
                for (std::size_t to = from + 1; to < n && width(from, to) <= room - 1; ++to)
                    if (width(before, to) > room + 1) {
                        int& lines = fewest[from][to][static_cast<std::size_t>(c + cost)];
                        lines = std::min(lines, fewest[before][from][static_cast<std::size_t>(c)] + 1);
                    }
            }
    }
    int out = none;
    for (std::size_t from = 0; from + 1 < n; ++from)
        for (const int lines : fewest[from][n - 1]) out = std::min(out, lines);
    return out;
}

// A name parts what its reader reads as one («نجم‌» / «الدین»,
// «حاج‌» / «عبدالوهاب», an ending from its part) only where no other way
// at its seams holds it on as few lines: over drawn names with parts of the
// article, titles and endings, in rooms a fraction of a pixel around each
// of their line ends, set as running text (after a label, or opening its
// line) and as a table's word with what its reader reads, its lines as the
// measure sets the plan. Every line of the other way is a pixel inside its
// room, no two a pixel past it together, and it ends no more lines inside
// a part typed whole. Planned at every seam, a name went on at the first
// that filled its line («…نیریزی‌نجم‌» / «الدین‌پور», «…حاج‌» /
// «عبدالوهاب»); a table's word kept a part of the article apart where its
// one seam typed together was not read («امین‌» / «السلطانامامقلی‌پور»).
TEST(PlannedParagraph, ANamePartsWhatReadsAsOneOnlyWhereNoOtherWayHoldsItOnAsFewLines) {
    PrintedText& measure = PrintedText::shipped();
    static const NameSplitterHeuristic splitter;
    const QChar non_joiner(0x200C);
    int read = 0, parted = 0;
    std::vector<std::string> faults;
    for (const QString& name : names_read_as_one(1408, 60)) {
        // Its typed seams and the ones its reader sees inside a part.
        std::set<qsizetype> typed, all;
        for (qsizetype from = 0, to = 0; from < name.size(); from = to + 1) {
            to = name.indexOf(non_joiner, from);
            if (to < 0) to = name.size();
            std::u32string points;
            for (const char32_t c : name.mid(from, to - from).toUcs4()) points += c;
            for (const bool looser : {false, true})
                for (const std::size_t at : splitter.part_seams(points, looser))
                    all.insert(from + static_cast<qsizetype>(at));
            if (to + 1 < name.size()) {
                typed.insert(to + 1);
                all.insert(to + 1);
            }
        }
        const std::vector<qsizetype> seams(all.begin(), all.end());
        struct Setting {
            bool table;
            double indent, px;
        };
        for (const Setting setting : {Setting{false, 0, 14}, Setting{false, 37, 14}, Setting{true, 0, 11}}) {
            double widest = 0;
            for (std::size_t k = 0; k <= seams.size(); ++k) {
                const qsizetype from = k ? seams[k - 1] : 0, to = k < seams.size() ? seams[k] : name.size();
                widest = std::max(widest, measure.width(name.mid(from, to - from), setting.px));
            }
            std::set<double> rooms;
            for (const qsizetype at : seams)
                for (const double off : {-0.7, -0.3, 0.3, 0.7})
                    rooms.insert(measure.width(name.left(at), setting.px) + setting.indent + off);
            // Where a line may run from and to, and how wide it is set.
            std::vector<qsizetype> edges = {0};
            edges.insert(edges.end(), seams.begin(), seams.end());
            edges.push_back(name.size());
            std::vector<double> stretches;
            for (std::size_t a = 0; a < edges.size(); ++a)
                for (std::size_t b = a + 1; b < edges.size(); ++b)
                    stretches.push_back(measure.width(name.mid(edges[a], edges[b] - edges[a]), setting.px) +
                                        (a == 0 ? setting.indent : 0));
            for (const double room : rooms) {
                if (room < widest + setting.indent + 1.5 ||
                    room > measure.width(name, setting.px) + setting.indent)
                    continue;
                // Not where the page may set a line a pixel otherwise than
                // the measure: the plan then keeps what keeps words whole.
                if (std::any_of(stretches.begin(), stretches.end(),
                                [&](double w) { return w > room - 1 && w <= room; }))
                    continue;
                ++read;
                std::vector<PrintedText::Run> runs;
                QString letters = name;
                if (setting.table) {
                    QString word;
                    for (const PrintedText::Run& run : planned_name_cell(name).runs(setting.px))
                        word += run.text;
                    const std::vector<WordChance> chances = chances_read(
                        word,
                        [&](QStringView piece) {
                            return measure.widest_unbroken(
                                       PrintedCell().word(piece.toString()).runs(setting.px)) <= room;
                        },
                        letters);
                    ASSERT_EQ(letters, name);
                    runs = PlannedParagraph(room).word(letters, chances, setting.px).runs(measure);
                } else {
                    runs = PlannedParagraph(room, setting.indent).name(name, setting.px).runs(measure);
                }
                const std::vector<qsizetype> ends =
                    line_ends_among_letters(measure, runs, room, setting.indent);
                if (std::none_of(ends.begin(), ends.end(),
                                 [&](qsizetype at) { return parts_what_reads_as_one(name, at); }))
                    continue;
                ++parted;
                const int inside = static_cast<int>(
                    std::count_if(ends.begin(), ends.end(), [&](qsizetype at) { return !typed.count(at); }));
                const int fewest = fewest_lines_read_whole(measure, name, seams, typed, room, setting.indent,
                                                           setting.px, inside);
                if (fewest > static_cast<int>(ends.size()) + 1) continue;
                QString lines;
                qsizetype from = 0;
                for (const qsizetype at : ends) {
                    lines += name.mid(from, at - from) + QStringLiteral(" / ");
                    from = at;
                }
                faults.push_back((setting.table ? "a table's " : "running ") +
                                 (lines + name.mid(from)).toStdString() + " in " + std::to_string(room) +
                                 ", where " + std::to_string(fewest) + " lines part nothing read as one");
            }
        }
    }
    EXPECT_GT(read, 1200);
    EXPECT_GT(parted, 150) << "no room parts what reads as one";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Names drawn as schools type them: a given name, then a family name of
// three or four parts with their non-joiners, typed together, or with a
// blank, and fathers of thirty letters and more typed together.
QStringList drawn_names(std::size_t count, unsigned seed) {
    static const char* const firsts[] = {"محدثه",   "سیدمحمدجواد", "فاطمه‌زهرا",
                                         "امیرعلی", "زهرا",        "علی"};
    static const char* const parts[] = {"عبدالحسین", "غلامرضا",    "سیدحسن",    "میرزا",     "امیرابراهیمی",
                                        "نوربخش",    "کلانتری",    "حسینی",     "آقامحمدی",  "شریعتمداری",
                                        "اصفهانی",   "طباطبایی",   "زواره",     "گلپایگانی", "لنگرودی",
                                        "تبریزی",    "فیروزآبادی", "عبدالوهاب", "بروجردی",   "قاسم"};
    static const char* const endings[] = {"زاده", "پور", "نژاد", "نیا"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto& list) {
        return QString::fromUtf8(
            list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)]);
    };
    QStringList out;
    for (std::size_t i = 0; i < count; ++i) {
        const QString joint = i % 3 == 0   ? QString()
                              : i % 3 == 1 ? QStringLiteral("\u200C")
                                           : QStringLiteral(" ");
        QString last = pick(parts);
        for (int k = 0; k < 2 + static_cast<int>(i % 2); ++k)
            last += joint + (k == 1 ? pick(endings) : pick(parts));
        out << pick(firsts) + QLatin1Char(' ') + last;
        QString father;
        while (father.size() < 30) father += pick(parts);
        out << father;
    }
    return out;
}

// A name's letters as they read, whatever the order a PDF gives them in:
// no blank, non-joiner or ligature of lam and alef tells two readings apart.
QString skeleton(QString text) {
    return text.remove(QChar(0x200C))
        .remove(QLatin1Char(' '))
        .replace(QStringLiteral("لا"), QStringLiteral("ال"));
}

// Planned names printed in rooms a fraction of a pixel narrower and wider
// than the room they were planned in, as a page whose line holds a little
// less or more than the measure sets: each line ends where the plan ends
// it, or, where the page holds more, at one of the plan's line ends. The
// plan leaves the page a chance only where the letters beside it part
// unseen: it cannot hold a line on past a join. So does a planned
// table's cell of the name. Without its boxes and its
// line ends, the page parts a line the measure held where a blank stands
// before it, or cuts a word it found too long.
TEST(PlannedParagraph, APlannedNamePrintsOnItsLinesWhateverFractionThePageDiffersBy) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    struct Block {
        QString name;
        double room, printed;
        std::vector<qsizetype> ends;
    };
    std::vector<Block> blocks;
    QString body;
    // Each planned way of setting a name: in running text, and as a
    // planned table's cell.
    struct Way {
        QString html;
        std::vector<PrintedText::Run> runs;
        bool cell;
    };
    for (const QString& name : drawn_names(8, 1405)) {
        const double whole = text.width(name, px);
        std::vector<double> rooms;
        for (const double share : {0.4, 0.55, 0.75}) rooms.push_back(std::max(110.0, whole * share));
        // Where its widest word has seams, the room that holds that word
        // whole and no more: planned whole on its line, the word is cut
        // where the page needs a fraction of a pixel more than the
        // measure, but for its box.
        double widest = 0;
        bool seamed = false;
        for (const QString& word : name.split(QLatin1Char(' '))) {
            const double room = text.extent({{word, px}}).room;
            if (room > widest) seamed = !word_seams(word).empty();
            widest = std::max(widest, room);
        }
        if (seamed && widest < whole) rooms.push_back(widest);
        // And the room of the whole name, which the plan sets on one line:
        // in running text, as a cell's blanks are the page's own.
        const double one_line = text.extent({{name, px}}).room;
        rooms.push_back(one_line);
        for (const double room : rooms) {
            const PlannedParagraph planned = PlannedParagraph(room).name(name, px);
            const PrintedCell cell = planned_name_cell(name).with_lines_read(room, text, px);
            std::vector<Way> ways = {Way{planned.html(text), planned.runs(text), false},
                                     Way{cell.html(), cell.runs(px), true}};
            if (room == one_line) ways.pop_back();
            for (const Way& way : ways) {
                // A chance left to the page stands only where the letters
                // part unseen.
                const QString& html = way.html;
                QString letters;
                for (qsizetype i = 0; i < html.size(); ++i) {
                    if (html[i] == QLatin1Char('<')) {
                        const qsizetype close = html.indexOf(QLatin1Char('>'), i);
                        if (html.mid(i, close - i + 1) == QLatin1String("<wbr>")) {
                            EXPECT_TRUE(parts_unseen(name, letters.size())) << html.toStdString();
                        }
                        i = close;
                        continue;
                    }
                    if (html[i] == QLatin1Char('&')) {
                        i = html.indexOf(QLatin1Char(';'), i);
                        letters += QLatin1Char('&');
                        continue;
                    }
                    letters += html[i];
                }
                const std::vector<qsizetype> ends = line_ends_among_letters(text, way.runs, room);
                for (const double off : {-1.0, -0.5, 0.5, 1.0}) {
                    blocks.push_back({name, room, room + off, ends});
                    body += way.cell ? QStringLiteral(
                                           "<table style=\"table-layout: fixed; width: %1px; "
                                           "border-collapse: collapse; break-after: page\"><tr><td "
                                           "style=\"padding: 0\">")
                                               .arg(room + off) +
                                           html + QStringLiteral("</td></tr></table>")
                                     : QStringLiteral(
                                           "<div style=\"width: %1px; overflow-wrap: break-word; "
                                           "break-after: page\">")
                                               .arg(room + off) +
                                           html + QStringLiteral("</div>");
                }
            }
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fractions.pdf"));
    ASSERT_TRUE(testing::print_html(
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
            QStringLiteral(
                "body { font-family: 'IRANSans'; font-size: 16px; margin: 0; }</style></head><body>") +
            body + QStringLiteral("</body></html>"),
        path));
    testing::keep_pdf(path, QStringLiteral("planned_name_fractions"));
    std::map<int, std::vector<std::vector<testing::PdfWord>>> lines;
    for (const auto& line : testing::in_lines(testing::pdf_words(path), true))
        lines[line.front().page].push_back(line);
    ASSERT_EQ(lines.size(), blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        SCOPED_TRACE(block.name.toStdString() + " planned in " + std::to_string(block.room) +
                     ", printed in " + std::to_string(block.printed));
        // Where the printed lines end, in the name's letters as read.
        std::vector<qsizetype> printed;
        QString read;
        for (const auto& line : lines[static_cast<int>(b + 1)]) {
            if (!read.isEmpty()) printed.push_back(read.size());
            for (const auto& word : line) {
                QString letters = word.text;
                std::reverse(letters.begin(), letters.end());
                read += skeleton(letters);
            }
        }
        EXPECT_EQ(read.toStdString(), skeleton(block.name).toStdString());
        std::vector<qsizetype> planned;
        for (const qsizetype at : block.ends) planned.push_back(skeleton(block.name.left(at)).size());
        if (block.printed < block.room) {
            EXPECT_EQ(printed, planned);
        } else {
            for (const qsizetype at : printed)
                EXPECT_TRUE(std::find(planned.begin(), planned.end(), at) != planned.end())
                    << "a line ends at " << at << ", where none was planned";
        }
    }
}

// Drawn names in rooms from 30 to 240 px, in half pixels, wherever each of
// their words fits whole, in both weights: the planned name takes no more
// lines than its plain text, which goes on only at its blanks. A line the
// measure holds at its room is taken; a margin for the page kept
// «زادهبروجردی» off a line that held it with less than a pixel to spare,
// set «تیام پور‌کرمانشاهی» on two lines where its plain text takes one,
// and parted the album's «سیدمحمدامیرحسین» / «علیرضاابوالفضل» where its
// card holds the first name whole.
TEST(PlannedParagraph, ANameTakesNoMoreLinesThanItsPlainText) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    QStringList names = drawn_names(20, 1406);
    names << QStringLiteral("امامجمعه زادهبروجردی لرستانیتبار")
          << QStringLiteral("تیام پور‌کرمانشاهی")
          << QStringLiteral("شریعتمداریسیدبخش طباطباییپورنژادحسینی")
          << QStringLiteral("سیدمحمدامیرحسینعلیرضاابوالفضل شریعتمداری");
    int tried = 0;
    for (const QString& name : names)
        for (const bool bold : {false, true}) {
            double widest = 0;
            for (const QString& word : name.split(QLatin1Char(' ')))
                widest = std::max(widest, text.width(word, px, bold));
            for (double room = 30; room <= 240; room += 0.5) {
                if (widest + 1 > room) continue;
                ++tried;
                const PlannedParagraph planned = PlannedParagraph(room).name(name, px, bold);
                const std::size_t lines = text.lines(planned.runs(text), room).size();
                const std::size_t plain = text.lines({{name, px, bold}}, room).size();
                EXPECT_LE(lines, plain) << name.toStdString() << (bold ? " bold" : "") << " in " << room
                                        << ": " << planned.html(text).toStdString();
            }
        }
    EXPECT_GT(tried, 1000);
    // The album's head, whose room holds the first name with less than a
    // pixel to spare.
    const QString album = QStringLiteral("سیدمحمدامیرحسینعلیرضاابوالفضل شریعتمداری");
    const double card = 219.57;
    const PlannedParagraph head = PlannedParagraph(card).name(album, px, true);
    EXPECT_EQ(line_ends_among_letters(text, head.runs(text), card),
              std::vector<qsizetype>{album.indexOf(QLatin1Char(' ')) + 1})
        << head.html(text).toStdString();
    // A table's word in rooms a fraction of a pixel wider than the measure
    // needs for its line «زادهبروجردی».
    const QString word = QStringLiteral("امامجمعهزادهبروجردیلرستانیتبار");
    const qsizetype from = word.indexOf(QStringLiteral("زاده")), to = word.indexOf(QStringLiteral("لرستانی"));
    for (const double spare : {0.55, 0.75, 0.95}) {
        const double room = text.width(word.mid(from, to - from), px) + spare;
        const PrintedCell cell = planned_name_cell(word).with_lines_read(room, text, px);
        const std::vector<qsizetype> ends = line_ends_among_letters(text, cell.runs(px), room);
        EXPECT_TRUE(std::find(ends.begin(), ends.end(), from + 4) == ends.end())
            << room << ": " << cell.html().toStdString();
    }
}

// A planned table's name goes on in the line its given name ends, as its
// plain text would, where that line holds its family name up to a seam,
// and else whole on lines of its own: set on lines of its own whatever
// the room, «محدثه» stood alone on the cell's first line where the line
// held «محدثه امام‌میرعبدالوهاب‌نیشابوری‌», and the name took a line
// more.
TEST(PlannedParagraph, ATablesNameGoesOnInTheLineItsGivenNameEnds) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    const QString given = QStringLiteral("محدثه ");
    const QString family = QStringLiteral(
        "امام‌میرعبدالوهاب‌نیشابوری‌جمعه‌اردکانی‌زاده");
    const QString name = given + family;
    const qsizetype after = name.indexOf(QStringLiteral("جمعه"));
    struct Case {
        const char* what;
        double room;
        qsizetype first_end;
    };
    const Case cases[] = {
        {"its line holds three parts of it", text.width(name.left(after), px) + 2, after},
        {"its line holds none of it, the next the whole",
         std::max(text.width(family, px), text.width(given, px)) + 2, given.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintedCell cell = planned_name_cell(name).with_lines_read(c.room, text, px);
        const std::vector<qsizetype> ends = line_ends_among_letters(text, cell.runs(px), c.room);
        ASSERT_FALSE(ends.empty()) << cell.html().toStdString();
        EXPECT_EQ(ends.front(), c.first_end) << cell.html().toStdString();
    }
}

// A table's word keeps a part of the article typed after a non-joiner
// with the part before it, whatever its word, where another way holds it
// on as few lines: an ending then begins the next line with the name after
// it, as a line parts an ending only where it would stand alone or the
// line before would hold it. Read only from a list, «العابدین» was no such
// part, and the word printed «زین‌» / «العابدین‌پور‌» / «کرمانی», after a
// given name «علی زین‌» / …, where «زین‌العابدین‌» / «پور‌کرمانی»
// takes as few lines.
TEST(PlannedParagraph, ATablesWordKeepsAPartOfTheArticleWithThePartBeforeIt) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    const QString word = QStringLiteral("زین‌العابدین‌پور‌کرمانی");
    const qsizetype article = word.indexOf(QStringLiteral("الع")),
                    ending = word.indexOf(QStringLiteral("پور"));
    const double from = std::max(text.width(word.left(ending), px), text.width(word.mid(ending), px)) + 1;
    const double to = text.width(word.left(word.indexOf(QStringLiteral("کرمانی"))), px) - 1;
    ASSERT_LT(from, to);
    ASSERT_GT(article, 0);
    int tried = 0;
    for (double room = std::ceil(from); room <= to; room += 1)
        for (const QString& given : {QString(), QStringLiteral("علی ")}) {
            ++tried;
            const QString name = given + word;
            const PrintedCell cell = planned_name_cell(name).with_lines_read(room, text, px);
            std::vector<qsizetype> expected = {given.size() + ending};
            if (!given.isEmpty()) expected.insert(expected.begin(), given.size());
            EXPECT_EQ(line_ends_among_letters(text, cell.runs(px), room), expected)
                << name.toStdString() << " in " << room << ": " << cell.html().toStdString();
        }
    EXPECT_GT(tried, 10);
}

// After `given` in a table's cell or a running name `room` wide, a place
// its given name's line would hold `family` to a pixel inside the room,
// where its reading ends a line (or its own first line, `own_ends`, ends),
// from which the name takes fewer than `fewer_than` lines, the rest set at
// its seams: each line a pixel inside the room, ending only where the
// reading keeps a chance that parts no ending or piece read as one from
// its neighbour, as few as the plan may take. Empty where none.
std::string refused_line(PrintedText& text, const QString& given, const QString& family,
                         const std::vector<qsizetype>& own_ends, double room, double px, bool running,
                         std::size_t fewer_than) {
    QString word;
    for (const PrintedText::Run& run : planned_name_cell(family).runs(px)) word += run.text;
    QString letters;
    const std::vector<WordChance> read = chances_read(
        word,
        [&](QStringView piece) {
            return text.widest_unbroken(PrintedCell().word(piece.toString()).runs(px)) <= room;
        },
        letters);
    // In running text, the chances its line planner takes.
    const std::vector<qsizetype> running_chances = running_name_chances(
        family, [&](QStringView piece) { return text.width(piece.toString(), px) > room; });
    const auto reads_there = [&](qsizetype at) {
        return running ? reading_ends_a_line(family, running_chances, at)
                       : reading_ends_a_line(letters, read, at);
    };
    std::vector<qsizetype> ends;
    if (running) {
        for (const qsizetype at : running_chances)
            if (reads_there(at)) ends.push_back(at);
    } else {
        for (const WordChance& c : read)
            if (c.kept && !c.ending && !c.read_as_one) ends.push_back(c.at);
    }
    ends.push_back(family.size());
    const auto fits = [&](const QString& piece) { return text.width(piece, px) <= room - 1; };
    // Its seams: after a non-joiner, and where the name splitter, or its
    // looser reading, sees two parts meet.
    static const NameSplitterHeuristic splitter;
    std::set<qsizetype> seams;
    for (qsizetype from = 0, to = 0; from < family.size(); from = to + 1) {
        to = family.indexOf(QChar(0x200C), from);
        if (to < 0) to = family.size();
        std::u32string points;
        for (const char32_t c : family.mid(from, to - from).toUcs4()) points += c;
        for (const bool looser : {false, true})
            for (const std::size_t at : splitter.part_seams(points, looser))
                seams.insert(from + static_cast<qsizetype>(at));
        if (to + 1 < family.size()) seams.insert(to + 1);
    }
    for (const qsizetype at : seams) {
        if (!fits(given + QLatin1Char(' ') + family.left(at))) break;
        if (!reads_there(at) && (own_ends.empty() || own_ends.front() != at)) continue;
        // The rest, each line as full as it holds at those ends.
        std::size_t lines = 1;
        qsizetype from = at, last = at;
        bool held = true;
        for (const qsizetype end : ends) {
            if (end <= at) continue;
            if (!fits(family.mid(from, end - from))) {
                if (last == from) {
                    held = false;
                    break;
                }
                ++lines;
                from = last;
                if (!fits(family.mid(from, end - from))) {
                    held = false;
                    break;
                }
            }
            last = end;
        }
        if (held && lines + 1 < fewer_than)
            return std::string(running ? "running " : "table ") + "refused: " + given.toStdString() + " / " +
                   family.toStdString() + " in " + std::to_string(room) + " at " + std::to_string(px) +
                   " px, where " + (given + QLatin1Char(' ') + family.left(at)).toStdString() +
                   " / … takes " + std::to_string(lines + 1) + " lines";
    }
    return {};
}

// Given names and family names whose first piece is a title, an «ال…»
// part or an ending, typed with and without their non-joiners, and family
// names drawn so, as a planned table's cell and in running text, in rooms
// a pixel apart from the family name's widest piece to the whole name, at
// two sizes of type: where the family name goes on in the line its given
// name ends, that saves a line against its lines set from a line of their
// own, and the line ends where the name's own reading ends one: after no
// title, before no «ال…» part and no ending, at no seam only a looser
// reading sees; in running text, which takes no more lines than its plain
// text, wherever another way takes as few. Gone on there by a seam's fit
// alone, «بردیا میر» / «محمدحسین…» and «…ابوال» / «فضلفر…» were printed
// in a table, and in running text wherever its line held a piece: «محدثه
// امیر‌» / «محمدقاسم‌» / … where «محدثه» / «امیر‌محمدقاسم‌» /
// … takes as many lines. And where it begins a line of its own, no such place its given name's line holds
// would save a line: the seams before an ending left out of the name's seams, «نرگس» / «رضا» /
// «فرزادهآبادیپور» / «مهدیامیر» was printed where «نرگس رضا» / … takes a line less and ends where the family
// name's own first line ends. Each kind of text is a test of its own, so that each stays well inside its time
// under the sanitizer.
class FamilyNameInItsGivenNamesLine : public ::testing::TestWithParam<bool> {};

TEST_P(FamilyNameInItsGivenNamesLine, GoesOnOnlyWhereItsReadingEndsTheLine) {
    const bool running = GetParam();
    PrintedText& text = PrintedText::shipped();
    const QStringList givens = {QStringLiteral("بردیا"), QStringLiteral("کاوه"),
                                QStringLiteral("علی"),   QStringLiteral("آقا‌مصطفی"),
                                QStringLiteral("محدثه"), QStringLiteral("نرگس")};
    QStringList families = {
        QStringLiteral("میرمحمدحسینطباطباییزوارهایاصفهانی"),
        QStringLiteral("رضافرزادهآبادیپورمهدیامیر"),
        QStringLiteral("محمدقاسمبخشمقدمپور‌لنگرودی"),
        QStringLiteral("زین‌العابدین‌پور‌کرمانی"),
        QStringLiteral("صدر‌الاشرافی‌طالقانی‌حاج‌سیدجوادی"),
        QStringLiteral("حاجعلیاکبریخراسانیکرمانشاهی"),
        QStringLiteral("ملا‌عبدالرسول‌کرمانشاهی"),
        QStringLiteral("امین‌السلطان‌آستارایی‌نژاد"),
        QStringLiteral("ابوالفضلفرزانه‌پورطباطبایی"),
        QStringLiteral("کاظمیصادقرضاامیرآبادی"),
        QStringLiteral("سید‌جلال‌الدین‌حسینی‌شهرضایی"),
        QStringLiteral("زاده‌کرمانی‌امام‌جمعه"),
    };
    // Drawn: a title or none, two to four parts and an ending or none, typed
    // together or with their non-joiners.
    static const char* const titles[] = {"میر", "حاج", "سید", ""};
    static const char* const parts[] = {
        "محمدقاسم", "بخش",  "مقدم", "تبریزی",   "شریعتمداری", "لنگرودی",   "رضا", "فرزاده",
        "آبادی",    "مهدی", "امیر", "طباطبایی", "نوربخش",     "عبدالوهاب", "صدر", "گلپایگانی"};
    static const char* const after[] = {"زاده", "پور", "نژاد", "فر", ""};
    std::mt19937 random(1412);
    const auto pick = [&](const auto& list) { return QString::fromUtf8(list[random() % std::size(list)]); };
    for (int n = 0; n < 8; ++n) {
        const QString joint = n % 2 ? QStringLiteral("\u200C") : QString();
        QString family = pick(titles);
        for (int k = 0; k < 2 + n % 3; ++k)
            family += (k > 0 || !family.isEmpty() ? joint : QString()) + pick(parts);
        if (const QString ending = pick(after); !ending.isEmpty()) family += joint + ending;
        families << family;
    }
    const auto listed = [](const auto& list, const QString& piece) {
        for (const char* item : list)
            if (piece == QString::fromUtf8(item)) return true;
        return false;
    };
    static const char* const endings[] = {"زاده", "پور", "نژاد", "نیا", "فر"};
    std::vector<std::string> faults;
    std::size_t shared = 0, tried = 0;
    for (const double px : {16.0, 13.0})
        for (const QString& given : givens)
            for (const QString& family : families) {
                const QString name = given + QLatin1Char(' ') + family;
                const qsizetype start = given.size() + 1;
                const PrintedCell alone = planned_name_cell(family);
                const double least = text.extent(alone.runs(px)).least;
                for (double room = std::ceil(least); room <= text.width(name, px) + 1; room += 1) {
                    ++tried;
                    const std::vector<qsizetype> ends =
                        running ? line_ends_among_letters(
                                      text, PlannedParagraph(room).name(name, px).runs(text), room)
                                : line_ends_among_letters(
                                      text, planned_name_cell(name).with_lines_read(room, text, px).runs(px),
                                      room);
                    if (ends.empty()) continue;
                    const std::vector<qsizetype> own_ends =
                        running ? line_ends_among_letters(
                                      text, PlannedParagraph(room).name(family, px).runs(text), room)
                                : line_ends_among_letters(
                                      text, alone.with_lines_read(room, text, px).runs(px), room);
                    const std::size_t own = own_ends.size() + 1;
                    if (ends.front() <= start) {
                        if (const std::string refused =
                                refused_line(text, given, family, own_ends, room, px, running, own + 1);
                            !refused.empty())
                            faults.push_back(refused);
                        continue;
                    }
                    ++shared;
                    const qsizetype at = ends.front() - start;
                    // Where its own first line ends there too, it reads as its own lines do.
                    const bool as_its_own = !own_ends.empty() && own_ends.front() == at;
                    // The pieces beside the line's end, between the name's
                    // seams as the paper reads them (in running text, where
                    // its line planner may end a line).
                    const std::vector<qsizetype> seams = word_seams(family);
                    const std::vector<qsizetype> pieces =
                        running ? running_name_chances(family,
                                                       [&](QStringView piece) {
                                                           return text.width(piece.toString(), px) > room;
                                                       })
                                : seams;
                    const auto next = std::upper_bound(pieces.begin(), pieces.end(), at);
                    const qsizetype before =
                        next == pieces.begin() ? 0
                        : *std::prev(next) == at
                            ? (std::prev(next) == pieces.begin() ? 0 : *std::prev(next, 2))
                            : *std::prev(next);
                    const QString left = family.mid(before, at - before).remove(QChar(0x200C));
                    const QString right = family.mid(at, (next == pieces.end() ? family.size() : *next) - at)
                                              .remove(QChar(0x200C));
                    std::string why;
                    if (ends.size() >= own) why = "no line saved";
                    if (!std::binary_search(seams.begin(), seams.end(), at)) why = "no seam";
                    if (listed(names::name_titles, left) && !as_its_own) why = "after a title";
                    if (at > 0 && family[at - 1] == QChar(0x200C) &&
                        begins_with_the_article(family.mid(at).section(QChar(0x200C), 0, 0)) && !as_its_own)
                        why = "before an «ال…» part";
                    if (std::any_of(std::begin(names::name_article_parts),
                                    std::end(names::name_article_parts),
                                    [&](const char* a) { return right.startsWith(QString::fromUtf8(a)); }))
                        why = as_its_own ? why : "before an «ال…» part";
                    if (listed(endings, right) && !as_its_own) why = "before an ending";
                    // In running text a rule of reading costs no line: the
                    // name takes no more than its plain text.
                    if (running && !why.empty() && why != "no line saved" && ends.size() < own &&
                        refused_line(text, given, family, own_ends, room, px, running, ends.size() + 2)
                            .empty())
                        why.clear();
                    if (!why.empty())
                        faults.push_back((running ? "running, " : "table, ") + why + ": " +
                                         name.left(ends.front()).toStdString() + " / " +
                                         name.mid(ends.front()).toStdString() + " at " + std::to_string(px) +
                                         " px in " + std::to_string(room));
                }
            }
    EXPECT_GT(tried, 10000u);
    EXPECT_GT(shared, 1000u) << "no family name goes on in its given name's line";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PlannedParagraph, FamilyNameInItsGivenNamesLine, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InRunningText" : "InATable";
                         });

// Drawn family names as a table's word, in rooms from the widest piece
// between their seams to 40 px more, in quarter pixels: the cell takes no
// more lines than its seams need, an ending kept with its part. A margin
// for the page took a line more where the line held its piece with less
// than a pixel to spare.
TEST(PlannedParagraph, ATablesWordTakesNoMoreLinesThanItsSeamsNeed) {
    PrintedText& text = PrintedText::shipped();
    struct Setting {
        double px;
        std::size_t names;
        unsigned seed;
    };
    int tried = 0;
    std::vector<std::string> faults;
    for (const Setting& setting : {Setting{16, 120, 1409}, Setting{13, 160, 1411}}) {
        const double px = setting.px;
        QStringList words;
        for (const QString& name : drawn_names(setting.names, setting.seed))
            if (const QString last = name.section(QLatin1Char(' '), 1); !last.contains(QLatin1Char(' ')))
                words << last;
        words.removeDuplicates();
        for (const QString& name : words) {
            QString word;
            for (const PrintedText::Run& run : planned_name_cell(name).runs(px)) word += run.text;
            QString letters;
            std::vector<qsizetype> edges = {0};
            for (const QChar c : word)
                if (c.unicode() == zero_width_space)
                    edges.push_back(letters.size());
                else
                    letters += c;
            ASSERT_EQ(letters, name);
            edges.push_back(letters.size());
            double widest = 0;
            for (std::size_t k = 0; k + 1 < edges.size(); ++k)
                widest = std::max(widest, text.width(letters.mid(edges[k], edges[k + 1] - edges[k]), px));
            for (double room = std::ceil(widest); room <= widest + 40; room += 0.25) {
                ++tried;
                const auto fits = [&](QStringView piece) { return text.width(piece.toString(), px) <= room; };
                // The lines each line as full as it holds at `seams`.
                const auto filled = [&](const std::vector<qsizetype>& seams) {
                    std::size_t lines = 1;
                    qsizetype from = 0;
                    for (std::size_t k = 0; k < seams.size(); ++k) {
                        const qsizetype next = k + 1 < seams.size() ? seams[k + 1] : letters.size();
                        if (!fits(QStringView(letters).mid(from, next - from))) {
                            ++lines;
                            from = seams[k];
                        }
                    }
                    return lines;
                };
                // At every seam; and at those not before an ending, which
                // take more where a line holds the ending with its part.
                QString read_letters;
                std::vector<qsizetype> all, not_before_an_ending;
                for (const WordChance& c : chances_read(word, fits, read_letters)) {
                    all.push_back(c.at);
                    if (!c.ending) not_before_an_ending.push_back(c.at);
                }
                const std::size_t fewest = std::max(filled(all), filled(not_before_an_ending));
                const PrintedCell cell = planned_name_cell(name).with_lines_read(room, text, px);
                const std::size_t lines = line_ends_among_letters(text, cell.runs(px), room).size() + 1;
                if (lines > fewest)
                    faults.push_back(name.toStdString() + " at " + std::to_string(px) + " px in " +
                                     std::to_string(room) + ": " + std::to_string(lines) + " lines, " +
                                     std::to_string(fewest) + " at its seams: " + cell.html().toStdString());
            }
        }
    }
    EXPECT_GT(tried, 20000);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Names with a piece no seam holds on its line (runs of 31 letters and
// more, a quarter with no letter that parts unseen, and a cover's head of
// 28 such letters), in running text and as a field after its label, in
// rooms from narrow to wide: no planned line is wider than its room, and
// the name reads as typed. A piece that no chance held ran on past the
// room, over the photo beside a cover's head.
TEST(PlannedParagraph, NoPlannedLineIsWiderThanItsRoom) {
    PrintedText& text = PrintedText::shipped();
    QStringList names = {QStringLiteral("«هستی بهشتیمحسنیکیمیشفیعیقلیچیلطفیمنصفیگیلکی»")};
    for (const QString& run : testing::long_runs(24, 1407)) names << QStringLiteral("علی ") + run;
    std::vector<std::string> faults;
    std::size_t cut = 0;
    for (const QString& name : names)
        for (const auto& [px, bold] : {std::pair{16.0, false}, std::pair{28.0, true}})
            for (const double room : {90.0, 140.0, 210.0, 300.0})
                for (const bool field : {false, true}) {
                    PlannedParagraph planned(room);
                    if (field) planned.text(QStringLiteral("نام: "), px);
                    planned.name(name, px, bold,
                                 field ? PlannedParagraph::Name::field : PlannedParagraph::Name::running);
                    const std::vector<PrintedText::Run> runs = planned.runs(text);
                    QString read;
                    for (const PrintedText::Run& run : runs)
                        for (const QChar c : run.text)
                            if (c.unicode() != zero_width_space && c != QChar::LineSeparator) read += c;
                    EXPECT_TRUE(read.endsWith(name)) << read.toStdString();
                    // Each line as the page counts it, by its letters' advance: a
                    // last letter's tail may run into the padding.
                    std::vector<qsizetype> ends = line_ends_among_letters(text, runs, room);
                    ends.push_back(read.size());
                    qsizetype from = 0;
                    for (const qsizetype end : ends) {
                        const QString line = read.mid(from, end - from).trimmed();
                        const double advance =
                            text.advance({{line, px, bold && from >= read.size() - name.size()}});
                        if (advance > room)
                            faults.push_back(name.toStdString() + " at " + std::to_string(px) + " px in " +
                                             std::to_string(room) + (field ? " after its label" : "") +
                                             ": «" + line.toStdString() + "» " + std::to_string(advance) +
                                             " wide");
                        from = end;
                    }
                    const std::vector<qsizetype> seams = word_seams(name);
                    for (const qsizetype at : planned.chances(text).back())
                        if (!std::binary_search(seams.begin(), seams.end(), at) && !name[at - 1].isSpace())
                            ++cut;
                }
    EXPECT_GT(cut, 0u) << "no line ends inside a piece";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Names of Latin, Greek and Cyrillic letters with hyphens and apostrophes,
// alone and beside Persian ones, planned in running text and after a label
// in rooms from their widest piece up, and printed in those rooms: each
// planned line prints as one line no wider than its room. The measure
// breaks a line after a hyphen by its own rules; where the plan ends one
// there, its two boxes stood side by side with nothing between them, and
// the page set them on one line past the room. Greek and Cyrillic letters,
// which the shipped face lacks, print in the face the measure sets them
// in: the page's own choice (a serif) set them wider than planned.
TEST(PlannedParagraph, AForeignNamePrintsOnItsPlannedLinesInsideItsRoom) {
    PrintedText& text = PrintedText::shipped();
    const double px = 16;
    static const char* const givens[] = {"Jean-Baptiste", "Anna-Maria", "Αλέξανδρος-Νικόλαος",
                                         "Анна-Мария",    "ژیلا",       "D'Artagnan"};
    static const char* const families[] = {"Lefebvre-Dumont-Rousseau",
                                           "Müller-Lüdenscheidt",
                                           "Szczepaniak-Oyelaranزاده",
                                           "Παπαδόπουλος-Κωνσταντινίδης",
                                           "Римская-Корсакова-Д'Анжу",
                                           "O'Brien-Featherstonehaugh",
                                           "کریمی‌زاده Adebayo-Nakamura"};
    struct Block {
        QString name;
        double room;
        std::size_t lines;
    };
    std::vector<Block> blocks;
    QString body;
    std::size_t kinds = 0;
    for (const char* given : givens)
        for (const char* family : families) {
            // Every other given name is set alone: a family name after it
            // in the same line, or a given name with its family name.
            const QString name = QString::fromUtf8(given) + QLatin1Char(' ') + QString::fromUtf8(family);
            double widest = 0;
            for (const QString& piece : name.split(QRegularExpression(QStringLiteral("[ -]"))))
                widest = std::max(widest, text.width(piece + QLatin1Char('-'), px, true));
            const double whole = text.width(name, px, true);
            for (const double room : {widest + 2, widest * 1.3, (widest + whole) / 2, whole + 2})
                for (const bool field : {false, true}) {
                    PlannedParagraph planned(room);
                    if (field) planned.text(QStringLiteral("نام: "), px);
                    planned.name(name, px, true,
                                 field ? PlannedParagraph::Name::field : PlannedParagraph::Name::running);
                    const std::size_t lines =
                        line_ends_among_letters(text, planned.runs(text), room).size() + 1;
                    if (lines > 1 && !field) ++kinds;
                    blocks.push_back({name, room, lines});
                    body += QStringLiteral(
                                "<div style=\"width: %1px; overflow-wrap: break-word; "
                                "font-weight: bold; break-after: page\">")
                                .arg(room) +
                            planned.html(text) + QStringLiteral("</div>");
                }
        }
    ASSERT_GT(kinds, 0u) << "no name goes on";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foreign.pdf"));
    ASSERT_TRUE(testing::print_html(
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
            QStringLiteral(
                "body { font-family: 'IRANSans'; font-size: 16px; margin: 0; }</style></head><body>") +
            body + QStringLiteral("</body></html>"),
        path));
    testing::keep_pdf(path, QStringLiteral("planned_foreign_names"));
    std::map<int, std::vector<std::vector<testing::PdfWord>>> printed;
    for (const auto& line : testing::in_lines(testing::pdf_words(path), true))
        printed[line.front().page].push_back(line);
    ASSERT_EQ(printed.size(), blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        const auto& lines = printed[static_cast<int>(b + 1)];
        SCOPED_TRACE(block.name.toStdString() + " in " + std::to_string(block.room));
        // The page may hold a line on at a blank a fraction of a pixel
        // past where the measure finds it full; it parts no planned line.
        EXPECT_LE(lines.size(), block.lines);
        for (const auto& line : lines) {
            double left = line.front().box.left(), right = line.front().box.right();
            for (const auto& word : line) {
                left = std::min(left, word.box.left());
                right = std::max(right, word.box.right());
            }
            // Points to CSS pixels, the page's shaping a pixel apart.
            EXPECT_LE((right - left) * 4 / 3, block.room + 1);
        }
    }
}

// A line ends inside a piece of a name only where nothing else holds it:
// - where the page holds the piece on its line, by its letters' advance
//   (a last letter's tail runs into the padding) or within its cell's
//   padding, up to the name's end or to its next chance, it is not cut:
//   «سیده‌» / «کو» / «ثرهستی» printed where the piece ran 0.05 px past
//   its room and the page holds it whole;
// - where a way at the name's seams sets it on as few lines, its lines
//   end at the seams;
// - a cut inside a piece leaves no letter alone on a line: «…شفیعیتفت» /
//   «ی» printed on a cover's head.
// Rooms a twentieth of a pixel apart.
TEST(PlannedParagraph, ALineEndsInsideAPieceOnlyWhereNothingElseHoldsIt) {
    PrintedText& text = PrintedText::shipped();
    const double px = 13.3333;
    std::vector<std::string> faults;
    const auto say = [&](const QString& name, double room, const std::vector<qsizetype>& ends,
                         const char* what) {
        QString lines = name;
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) lines.insert(*end, QStringLiteral(" / "));
        faults.push_back(lines.toStdString() + " in " + std::to_string(room) + ": " + what);
    };
    // Where a name's lines end that is no seam of it and no blank (a line
    // may end on either side of a non-joiner): the seams its reading sees,
    // where its parts are typed together too.
    const auto seams_of = [](const QString& name) {
        std::vector<qsizetype> seams = word_seams(name);
        for (const qsizetype at : running_name_chances(name, [](QStringView) { return true; }))
            seams.push_back(at);
        std::sort(seams.begin(), seams.end());
        seams.erase(std::unique(seams.begin(), seams.end()), seams.end());
        return seams;
    };
    const auto inside = [&](const QString& name, const std::vector<qsizetype>& ends) {
        const std::vector<qsizetype> seams = seams_of(name);
        std::vector<qsizetype> out;
        for (const qsizetype at : ends) {
            const qsizetype seam = name[at].unicode() == 0x200C ? at + 1 : at;
            if (!std::binary_search(seams.begin(), seams.end(), seam) && !name[at - 1].isSpace() &&
                !name[at].isSpace())
                out.push_back(at);
        }
        return out;
    };
    // Each alone and with a part after it, which the page holds the piece
    // before on its line by its advance too: «سیده‌» / «کو» / «ثرهستی‌» /
    // «کرمانی» where the allowance was tried only for a name's rest.
    for (const char* typed :
         {"سیده‌کوثرهستی", "حاج‌کوثرمعصومه", "سید‌ریحانهمعصومه",
          "سیده‌کوثرهستی‌کرمانی", "حاج‌کوثرمعصومه‌لنگرودی",
          "سید‌ریحانهمعصومه‌طباطبایی"}) {
        const QString name = QString::fromUtf8(typed);
        const qsizetype first = name.indexOf(QChar(0x200C)), second = name.indexOf(QChar(0x200C), first + 1);
        const QString rest = name.mid(first + 1, second < 0 ? -1 : second - first);
        const double wide = text.width(rest, px), advance = text.advance({{rest, px}});
        for (const double padding : {0.0, 2.0}) {
            const double from = (padding > 0 ? wide - padding : advance) + 0.05;
            for (double room = from; room < wide + 0.5; room += 0.05) {
                const PrintedCell cell =
                    planned_name_cell(name).with_lines_read(room, text, px, false, padding);
                const std::vector<qsizetype> ends = line_ends_among_letters(text, cell.runs(px), room);
                if (!inside(name, ends).empty()) say(name, room, ends, "cut where the cell holds it");
            }
        }
    }
    // Running names of long runs: every cut leaves two letters at least on
    // either side of it, and stands where no line end at the seams sets
    // the name on as few lines.
    std::size_t cuts = 0;
    for (const QString& run : testing::long_runs(24, 1411)) {
        const QString name = QStringLiteral("علی ") + run;
        const std::vector<qsizetype> seams = seams_of(name);
        for (double room = 90; room < 96; room += 0.05) {
            const PlannedParagraph planned = PlannedParagraph(room).name(name, px);
            std::vector<qsizetype> ends = line_ends_among_letters(text, planned.runs(text), room);
            const std::vector<qsizetype> cut = inside(name, ends);
            if (cut.empty()) continue;
            ++cuts;
            const std::vector<qsizetype> planned_ends = ends;
            ends.insert(ends.begin(), 0);
            ends.push_back(name.size());
            for (std::size_t k = 1; k + 1 < ends.size(); ++k) {
                if (!std::binary_search(cut.begin(), cut.end(), ends[k])) continue;
                const auto letters = [&](qsizetype a, qsizetype b) {
                    qsizetype n = 0;
                    for (qsizetype i = a; i < b; ++i)
                        if (name[i].isLetter()) ++n;
                    return n;
                };
                if (letters(ends[k - 1], ends[k]) < 2 || letters(ends[k], ends[k + 1]) < 2)
                    say(name, room, planned_ends, "a letter alone");
            }
            // The fewest lines at the seams and blanks alone, each line as
            // full as the measure holds it; none where a piece is wider
            // than a line.
            std::vector<qsizetype> places = seams;
            for (qsizetype i = 1; i < name.size(); ++i)
                if (name[i - 1].isSpace()) places.push_back(i);
            std::sort(places.begin(), places.end());
            places.push_back(name.size());
            std::size_t lines = 0;
            for (qsizetype start = 0; start < name.size(); ++lines) {
                qsizetype end = start;
                for (const qsizetype at : places)
                    if (at > start && text.width(name.mid(start, at - start).trimmed(), px) <= room - 0.5)
                        end = at;
                if (end == start) {
                    lines = std::numeric_limits<std::size_t>::max();
                    break;
                }
                start = end;
            }
            if (lines <= planned_ends.size() + 1)
                say(name, room, planned_ends, "cut where its seams hold it on as few lines");
        }
    }
    EXPECT_GT(cuts, 0u) << "no name is cut inside a piece";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// A planned table's name printed in its cell, in rooms a pixel apart: where
// the plan goes on in the given name's line, that line (the given name, the
// blank and the family name's first line) is no wider than the room; where
// it sets the family name from a line of its own, the given name's line
// holds nothing of it. Planned without the blank's width the held line ran
// past its room («میرسید ابوالفضل» / «جعفریطباطبایی» where «میرسید» /
// «ابوالفضلجعفری» was planned); the family name's first box without its
// leading line end went up beside the given name wherever it fitted there.
TEST(PlannedParagraph, ATablesNamePrintsItsFirstLineAsPlanned) {
    PrintedText& text = PrintedText::shipped();
    const double px = 13.3333;
    static const char* const givens[] = {"بردیا", "نرگس", "میرسید", "فاطمه‌زهرا", "علی"};
    static const char* const families[] = {
        "میرمحمدحسینطباطباییزوارهایاصفهانی",
        "رضافرزادهآبادیپورمهدیامیر",
        "ابوالفضلجعفریطباطبایی",
        "حاج‌سیدجوادی‌امیرابراهیمی",
        "شیخ‌الاسلامی‌گلپایگانی‌فرزانه‌پور",
        "کرمانی‌نژاد"};
    struct Cell {
        QString given, name;
        double room;
        bool shares;
    };
    std::vector<Cell> cells;
    QString body;
    for (const char* g : givens)
        for (const char* f : families) {
            const QString given = QString::fromUtf8(g);
            const QString name = given + QLatin1Char(' ') + QString::fromUtf8(f);
            for (double room = 70; room <= 130; room += 4) {
                const QString html = planned_name_cell(name).with_lines_read(room, text, px).html();
                // Its family name on lines of its own, or going on in the
                // given name's line, held to it by a box.
                const bool shares = html.contains(QStringLiteral("<span style=\"white-space: nowrap\">"));
                if (!shares && !html.contains(QStringLiteral("<br>"))) continue;
                cells.push_back({given, name, room, shares});
                body += QStringLiteral(
                            "<table style=\"table-layout: fixed; width: %1px; border-collapse: collapse; "
                            "break-after: page\"><tr><td style=\"padding: 0; font-size: %2px\">")
                            .arg(room)
                            .arg(px) +
                        html + QStringLiteral("</td></tr></table>");
            }
        }
    ASSERT_GT(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.shares; }), 0);
    ASSERT_GT(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return !c.shares; }), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first_lines.pdf"));
    ASSERT_TRUE(testing::print_html(
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
            QStringLiteral("body { font-family: 'IRANSans'; margin: 0; }</style></head><body>") + body +
            QStringLiteral("</body></html>"),
        path));
    testing::keep_pdf(path, QStringLiteral("planned_first_lines"));
    std::map<int, std::vector<std::vector<testing::PdfWord>>> printed;
    for (const auto& line : testing::in_lines(testing::pdf_words(path), true))
        printed[line.front().page].push_back(line);
    ASSERT_EQ(printed.size(), cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& c = cells[k];
        SCOPED_TRACE(c.name.toStdString() + " in " + std::to_string(c.room));
        const std::vector<testing::PdfWord>& first = printed[static_cast<int>(k + 1)].front();
        QString read;
        for (const auto& word : first) {
            QString letters = word.text;
            std::reverse(letters.begin(), letters.end());
            read += skeleton(letters);
        }
        if (c.shares) {
            EXPECT_LE((first.front().box.right() - first.back().box.left()) * 4 / 3, c.room + 0.5);
            EXPECT_GT(read.size(), skeleton(c.given).size());
        } else {
            EXPECT_EQ(read.toStdString(), skeleton(c.given).toStdString());
        }
    }
}

}  // namespace
}  // namespace tavirel
