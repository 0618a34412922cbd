#include "views/students/scores/score_report_exporter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <algorithm>

#include "config/clock.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_head.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/score_view_model.h"
#include "views/students/scores/scores_fixture.h"

namespace tavirel {
namespace {

class ReportCardTest : public testing::ScoresFixture {
protected:
    // 5 مهر 1403.
    clock::ScopedFixedClock fixed{QDateTime(QDate(2024, 9, 26), QTime(10, 0))};
    int math = 0, physics = 0, math_again = 0;
    int sara = 0;

    void SetUp() override {
        ScoresFixture::SetUp();
        math = add_subject("ریاضی", 3, 4);
        physics = add_subject("فیزیک <۱>", 3, 3);
        math_again = add_subject("ریاضی", 3, 2);
        sara = add_student("سارا/زهرا", "کریمی & پسران", "101", "777");
    }
    Student student(int id) const {
        Student s;
        s.id = id;
        s.name = "سارا/زهرا";
        s.last_name = "کریمی & پسران";
        s.fathers_name = "حسن";
        s.fathers_mobile_number = "0912";
        s.classroom_name = "101";
        s.code = "777";
        return s;
    }
    // The cells of each subject row of the table, after the subject cell.
    static std::vector<QStringList> rows(const QString& html) {
        const QString body =
            html.section(QStringLiteral("<tbody>"), 1).section(QStringLiteral("</tbody>"), 0, 0);
        std::vector<QStringList> out;
        for (const QString& row : body.split(QStringLiteral("<tr>"), Qt::SkipEmptyParts)) {
            QStringList cells;
            for (const QString& cell : row.split(QStringLiteral("<td class=\"score-col\">")).mid(1))
                cells << cell.section(QStringLiteral("</td>"), 0, 0);
            out.push_back(cells);
        }
        return out;
    }
    static QStringList wait_finished(ScorePdfExporter& e) {
        QSignalSpy spy(&e, &ScorePdfExporter::finished);
        e.start();
        EXPECT_EQ(spy.count(), 0);
        if (spy.isEmpty()) spy.wait(90000);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
    }
};

TEST_F(ReportCardTest, TheTableShowsFourSlotsOfEightMonthsAndTheAnalysisFollows) {
    add_score(sara, math, "مهر", 1, 17.75);
    add_score(sara, math, "مهر", 2, 0);
    add_score(sara, math, "مهر", 5, 19);    // not in the table
    add_score(sara, math, "خرداد", 1, 20);  // not in the table
    add_score(sara, math, "آبان", 4, 12.5);
    add_score(sara, math_again, "مهر", 1, 11);
    ScorePdfExporter e(student(sara));
    EXPECT_EQ(e.output_path, downloads_file(QStringLiteral("سارا_زهرا_کریمی & پسران_report.pdf")));
    const QString html = e.build_html_report();
    const auto r = rows(html);
    ASSERT_EQ(r.size(), 3u);
    for (const auto& cells : r) ASSERT_EQ(cells.size(), 32);
    EXPECT_EQ(r[0].mid(0, 8), (QStringList{"۱۷", "-", "-", "-", "-", "-", "-", "۱۲"}));
    EXPECT_EQ(r[0].count("-"), 30);
    EXPECT_EQ(r[1].count("-"), 32);  // physics
    EXPECT_EQ(r[2][0], "۱۱");        // a subject of the same name keeps its own scores
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"subject-col\">فیزیک &lt;۱&gt;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("سارا/زهرا کریمی &amp; پسران")));
    EXPECT_TRUE(html.contains(QStringLiteral("سال تحصیلی: 1404-1403")));
    EXPECT_TRUE(html.contains(QStringLiteral("زمان چاپ: ۱۴۰۳/۰۷/۰۵ ")));
    EXPECT_TRUE(html.contains(
        "<div class=\"student-photo\"><img src=\"data:image/jpeg;base64,\" alt=\"Student Photo\"></div>"));
    // The analysis comes after the table and reads the scores the table leaves out.
    const QString analysis = html.section(QStringLiteral("<div class=\"analysis\">"), 1);
    ASSERT_FALSE(analysis.isEmpty());
    EXPECT_GT(html.indexOf(QStringLiteral("<div class=\"analysis\">")),
              html.indexOf(QStringLiteral("</table>")));
    EXPECT_TRUE(analysis.contains(QStringLiteral(
        "<span style='color:blue'>13.4</span>")))  // the same-named subject's 11 counts with it
        << analysis.left(3000).toStdString();
    EXPECT_TRUE(analysis.contains(QStringLiteral("<svg")));
}

TEST_F(ReportCardTest, ScoresDeletedSinceAnEarlierCardDoNotReachTheNextOne) {
    const int kept = add_score(sara, math, "مهر", 1, 18);
    const int gone = add_score(sara, physics, "مهر", 1, 9);
    {
        ScorePdfExporter first(student(sara));
        EXPECT_EQ(rows(first.build_html_report())[1][0], "۹");
        // Typed on a page and never saved.
        first.score_vm->add_score(math, "آذر", 1, 3);
    }
    sql("DELETE FROM Scores WHERE id = ?", {gone});
    ScorePdfExporter second(student(sara));
    const QString html = second.build_html_report();
    const auto r = rows(html);
    EXPECT_EQ(r[0][0], "۱۸");
    EXPECT_EQ(r[0][8], "-");
    EXPECT_EQ(r[1][0], "-");
    EXPECT_FALSE(html.contains(QStringLiteral("<span style='color:blue'>13.5</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style='color:blue'>18.0</span>")));
    (void)kept;
}

TEST_F(ReportCardTest, WithoutScoresOrSubjectsTheCardStillPrints) {
    const int other = add_student("مینا", "احمدی", "بی‌کلاس", "778");
    Student s = student(other);
    s.classroom_name = "بی‌کلاس";
    ScorePdfExporter e(s);
    const QString html = e.build_html_report();
    EXPECT_TRUE(rows(html).empty());
    EXPECT_TRUE(html.contains(QStringLiteral("هیچ نمره‌ای ثبت نشده است")));

    ScorePdfExporter lost(student(sara), downloads.filePath("missing/folder/card.pdf"));
    EXPECT_TRUE(wait_finished(lost).isEmpty());
}

// Digits turn Persian before the text is escaped: an escape's own digits
// would print as text.
TEST_F(ReportCardTest, AClassNameWithAnApostrophePrintsAsTyped) {
    Student s = student(sara);
    s.classroom_name = "7'1";
    const QString html = ScorePdfExporter(s).build_html_report();
    EXPECT_TRUE(html.contains(QStringLiteral("<span>۷&#x27;۱</span>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("&#x۲۷;")));
}

TEST_F(ReportCardTest, WritesALandscapeA4FileWithTheAnalysisOnTheSecondPage) {
    add_score(sara, math, "مهر", 1, 17);
    add_score(sara, math, "آبان", 1, 19);
    add_score(sara, physics, "مهر", 1, 12);
    QDir().mkpath(downloads.filePath("Downloads"));
    ScorePdfExporter e(student(sara));
    const QStringList paths = wait_finished(e);
    ASSERT_EQ(paths, QStringList{e.output_path});
    const QString info = testing::program_output(QStringLiteral("pdfinfo"), {e.output_path});
    EXPECT_TRUE(info.contains(QStringLiteral("841.92 x 594.96 pts (A4)"))) << info.toStdString();
    const QString first_page =
        testing::program_output(QStringLiteral("pdftotext"),
                                {"-f", "1", "-l", "1", "-enc", "UTF-8", e.output_path, "-"})
            .normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(first_page.contains(QStringLiteral("حسن"))) << first_page.toStdString();
    EXPECT_FALSE(first_page.contains(QStringLiteral("نمودارها")));
    EXPECT_TRUE(testing::pdf_plain_text(e.output_path).contains(QStringLiteral("نمودارها")));
    // No stored photo: an empty photo box, no picture.
    EXPECT_FALSE(testing::pdf_has_photo(e.output_path));
    testing::keep_pdf(e.output_path, "report_card");
}

TEST_F(ReportCardTest, ACardWhosePageDoesNotLoadWritesItsLine) {
    ScorePdfExporter e(student(sara));
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { EXPECT_TRUE(wait_finished(e).isEmpty()); }),
              "❌ Error loading HTML\n");
}

// The student's photo stands above the card's heading, whole: its top is
// not cut at the top of the page.
TEST_F(ReportCardTest, TheStudentsPhotoIsPrintedWhole) {
    add_score(sara, math, "مهر", 1, 17);
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path("777")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(testing::photo_with_red_top());
    photo.close();
    QDir().mkpath(downloads.filePath("Downloads"));
    ScorePdfExporter e(student(sara));
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    EXPECT_NEAR(testing::red_top_share(testing::pdf_page_image(e.output_path, 1, 100, true)), 0.15, 0.02);
    testing::keep_pdf(e.output_path, "report_card_photo");
}

// The card's head with long names beside the photo: read back from the
// page, a name goes on only at a blank, after a non-joiner or where the
// parts of one typed without them meet, each label stands on the line of
// its value («نام پدر:» before «رضا», «کلاس:» before «دوازدهم ریاضی»), and
// no word lies over the photo's frame or past the head's edge. It catches a
// long last name cut inside a part («…حاج‌سیدجوا» / «دی‌اردکانی») and
// labels stacked over their values.
TEST_F(ReportCardTest, TheHeadPartsLongNamesAndKeepsEachLabelWithItsValue) {
    struct Case {
        const char* what;
        QString last, father;
        QStringList parts;  // of the names typed without non-joiners, as their reader sees them
    };
    const QStringList parts = {QStringLiteral("سیدحسینی|میر|عبدالوهاب|نژاد|قزوینی|زاده"),
                               QStringLiteral("محمدحسین|میرزا|علیاکبر|زاده|تهرانی|نژاد"),
                               QStringLiteral("سیدابوالفضل|میر|محمد|صادقی|کرمانشاهی|طباطبایی|اصفهانی")};
    const auto typed = [&](int i) { return QString(parts[i]).remove(QLatin1Char('|')); };
    const Case cases[] = {
        {"a compound last name longer than a line beside the photo",
         QStringLiteral(
             "میرمحمدصادقی‌طباطبایی‌حاج‌سیدجوادی‌اردکانی‌فرزانه‌پور"),
         QStringLiteral("رضا"),
         {}},
        {"names typed without their non-joiners", typed(0), typed(1), parts},
        // Too long for the line its label begins: set plain, it would run
        // on after the label and be cut where the page parts a long word,
        // after its 90th letter («…محمدحسینم» / «یرزا…»).
        {"a father's name longer than a line beside its label", typed(2), typed(0) + typed(2) + typed(1),
         parts},
    };
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QDir().mkpath(downloads.filePath("Downloads"));
    QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path("777")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(testing::photo_with_red_top());
    photo.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Student s = student(sara);
        s.name = "علی اصغر";
        s.last_name = c.last.toStdString();
        s.fathers_name = c.father.toStdString();
        s.classroom_name = "دوازدهم ریاضی";
        ScorePdfExporter e(s, downloads.filePath("Downloads/card.pdf"));
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QStringLiteral("report_card_head_") + QString::number(&c - cases));
        const testing::PrintedHead head = testing::printed_head(e.output_path);
        ASSERT_FALSE(head.photo.isEmpty());
        EXPECT_EQ(testing::head_overlaps(head), std::vector<std::string>{});
        testing::read_head_value(head, QStringLiteral("علی اصغر ") + c.last, c.parts);
        testing::read_head_value(head, QStringLiteral("نام پدر: ") + c.father, c.parts);
        if (c.parts.isEmpty()) {
            EXPECT_TRUE(testing::on_one_line(head, QStringLiteral("پدر:"), c.father));
        }
        EXPECT_TRUE(testing::on_one_line(head, QStringLiteral("کلاس:"), QStringLiteral("دوازدهم")));
        EXPECT_TRUE(testing::on_one_line(head, QStringLiteral("دوازدهم"), QStringLiteral("ریاضی")));
    }
}

// The bar chart's title stays clear: three subjects of the same mean give
// three bars of full height, the middle one's value label right under the
// title "میانگین دروس".
TEST_F(ReportCardTest, NoBarLabelOverprintsTheChartTitle) {
    const int chemistry = add_subject("شیمی", 3, 2);
    for (const int subject : {math, physics, chemistry}) add_score(sara, subject, "مهر", 1, 20);
    QDir().mkpath(downloads.filePath("Downloads"));
    ScorePdfExporter e(student(sara));
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    // pdftotext gives Persian words of this file in visual order.
    const auto is = [](const QString& text, const QString& word) {
        QString reversed = word;
        std::reverse(reversed.begin(), reversed.end());
        return text == word || text == reversed;
    };
    std::vector<QRectF> title, labels;
    for (const auto& w : testing::pdf_words(e.output_path)) {
        // The written analysis, in larger letters, may say "میانگین" beside
        // "20.0" in its own line.
        if (w.page != 2 || w.box.height() > 16) continue;
        if (is(w.text, "میانگین") || is(w.text, "دروس")) title.push_back(w.box);
        if (w.text == "20.0") labels.push_back(w.box);
    }
    // The three bars' labels and the class chart's.
    ASSERT_FALSE(title.empty());
    ASSERT_GE(labels.size(), 3u);
    for (const QRectF& label : labels)
        for (const QRectF& word : title)
            EXPECT_FALSE(label.intersects(word)) << label.top() << " " << word.top();
    testing::keep_pdf(e.output_path, "report_card_bars");
}

// Where the glyphs of a word are drawn in the picture of its page (at
// `dpi`): the box of its dark pixels, and how many of its pixels are
// coloured (the charts' lines are; their texts are black).
struct Inked {
    QRect dark;
    int coloured = 0;
};
Inked inked(const QImage& page, const QRectF& points, int dpi) {
    const double scale = dpi / 72.0;
    const QRect box = QRectF(points.topLeft() * scale, points.bottomRight() * scale).toAlignedRect();
    Inked out;
    int left = box.right() + 1, right = box.left() - 1, top = box.bottom() + 1, bottom = box.top() - 1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40)
                ++out.coloured;
            if (qGray(c.rgb()) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right >= left) out.dark = QRect(QPoint(left, top), QPoint(right, bottom));
    return out;
}

// The trend chart's title and legend stand clear of its lines, and every
// text of the charts is drawn whole where it is written: a best score in
// the middle of the year runs below the title, the legend's names start
// right of their swatches, and the lowest of the class has its mean over
// the left end of the scale, inside the chart.
TEST_F(ReportCardTest, TheChartsTextsStandClearAndWhole) {
    for (const auto& [month, score] : {std::pair{"مهر", 10.0}, {"آبان", 20.0}, {"آذر", 10.0}})
        add_score(sara, math, month, 1, score);
    for (const char* month : {"مهر", "آبان"}) add_score(sara, physics, month, 1, 10);
    for (const double mean : {16.0, 18.0}) {
        const int classmate = add_student("هم", "کلاسی", "101", QString::number(mean).toStdString());
        add_score(classmate, math, "مهر", 1, mean);
    }
    QDir().mkpath(downloads.filePath("Downloads"));
    ScorePdfExporter e(student(sara));
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    testing::keep_pdf(e.output_path, "report_card_trend");
    constexpr int dpi = 200;
    const QImage page = testing::pdf_page_image(e.output_path, 2, dpi, true);
    ASSERT_FALSE(page.isNull());
    // pdftotext gives Persian words of this file in visual order.
    const auto is = [](const QString& text, const QString& word) {
        QString reversed = word;
        std::reverse(reversed.begin(), reversed.end());
        return text == word || text == reversed;
    };
    std::vector<QRectF> title, legend, mean;
    for (const auto& w : testing::pdf_words(e.output_path)) {
        if (w.page != 2) continue;
        // The written analysis, in larger letters, has these words too.
        if (w.box.height() > 16) continue;
        if (is(w.text, "روند") || is(w.text, "نمرات")) title.push_back(w.box);
        // The legend's names, five letters.
        if (is(w.text, "ریاضی") || is(w.text, "فیزیک")) legend.push_back(w.box);
        if (w.text == "12.0") mean.push_back(w.box);
    }
    ASSERT_EQ(title.size(), 2u);
    ASSERT_EQ(legend.size(), 2u);
    for (const QRectF& word : title) EXPECT_EQ(inked(page, word, dpi).coloured, 0) << "title";
    for (const QRectF& word : legend) EXPECT_EQ(inked(page, word, dpi).coloured, 0) << "legend";
    // The student's mean over the marker and the class's lowest under the
    // scale's left end; a mean cut at the chart's edge loses its first
    // figure ("2.0").
    EXPECT_EQ(mean.size(), 2u);
    for (const QRectF& word : mean) {
        const QRect box = QRectF(word.topLeft() * (dpi / 72.0), word.bottomRight() * (dpi / 72.0)).toRect();
        const QRect drawn = inked(page, word, dpi).dark;
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_LT(drawn.left() - box.left(), box.width() / 4) << "mean";
        EXPECT_LT(box.right() - drawn.right(), box.width() / 4) << "mean";
    }
}

}  // namespace
}  // namespace tavirel
