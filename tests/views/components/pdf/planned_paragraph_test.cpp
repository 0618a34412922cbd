#include "views/components/pdf/planned_paragraph.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <random>

#include "support/pdf_pages.h"
#include "support/printed_html.h"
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

}  // namespace
}  // namespace tavirel

namespace tavirel {
namespace {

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
        for (const double share : {0.4, 0.55, 0.75}) {
            const double room = std::max(110.0, whole * share);
            const PlannedParagraph planned = PlannedParagraph(room).name(name, px);
            const PrintedCell cell = planned_name_cell(name).with_lines_read(room, text, px);
            for (const Way& way : {Way{planned.html(text), planned.runs(text), false},
                                   Way{cell.html(), cell.runs(px), true}}) {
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

}  // namespace
}  // namespace tavirel

namespace tavirel {
namespace {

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

}  // namespace
}  // namespace tavirel
