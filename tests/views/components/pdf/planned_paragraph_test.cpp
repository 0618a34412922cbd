#include "views/components/pdf/planned_paragraph.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "views/components/pdf/long_words.h"
#include "views/components/pdf/word_breaks.h"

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

}  // namespace
}  // namespace tavirel
