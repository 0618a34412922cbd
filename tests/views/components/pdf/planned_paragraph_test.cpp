#include "views/components/pdf/planned_paragraph.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <map>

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
