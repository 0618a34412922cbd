#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "views/students/discipline_step/discipline_fixture.h"

namespace tavirel {
namespace {

class DisciplinePdfTest : public testing::DisciplineFixture {
protected:
    static Student student() {
        Student s;
        s.id = 1;
        s.name = "علی/رضا";
        s.last_name = "کریمی";
        s.fathers_name = "حسن";
        s.fathers_mobile_number = "09121111111";
        s.classroom_name = "7-1";
        return s;
    }
    static School school() {
        School s;
        s.name = "شهید <بهشتی> & یاران";
        s.type = "دبیرستان";
        s.academic_year = "1403-1404";
        return s;
    }
    static DisciplineStep step(std::optional<int> number, const std::string& title,
                               std::optional<std::string> note = std::nullopt) {
        DisciplineStep d;
        d.student_id = 1;
        d.title = title;
        d.note = note;
        d.completed_at = "1403/07/0" + std::to_string(number.value_or(0));
        d.step = number;
        return d;
    }
    static QStringList wait_finished(DisciplineStepsPdfExporter& e) {
        QSignalSpy spy(&e, &DisciplineStepsPdfExporter::finished);
        e.start();
        EXPECT_EQ(spy.count(), 0);  // never before its caller can listen
        if (spy.isEmpty()) spy.wait(90000);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
    }
};

TEST_F(DisciplinePdfTest, StepsPrintInLadderOrderWithEscapedRecordTexts) {
    DisciplineStepsPdfExporter e(student(), school(),
                                 {step(3, "سوم"), step(1, "یکم", "<b>دفتر</b> & برگه"), step(2, "دوم الف"),
                                  step(std::nullopt, "بی‌شماره", "   "), step(2, "دوم ب")});
    const QString html = e._build_html();
    const QStringList rows = html.split(QStringLiteral("<tr><td>"));
    ASSERT_EQ(rows.size(), 6);
    // A step without a number first, equal numbers in the order given; rows
    // are counted, the ladder number itself is not printed.
    const QStringList expected = {"1</td><td>بی‌شماره", "2</td><td>یکم", "3</td><td>دوم الف",
                                  "4</td><td>دوم ب", "5</td><td>سوم"};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(rows[i + 1].startsWith(expected[i])) << rows[i + 1].toStdString();
    EXPECT_TRUE(rows[2].contains("<td>&lt;b&gt;دفتر&lt;/b&gt; &amp; برگه</td>"));
    EXPECT_TRUE(rows[1].contains("<td>   </td>"));  // the note as stored
    EXPECT_TRUE(rows[3].contains("<td> </td>"));    // no note: one blank
    EXPECT_TRUE(html.contains(
        "<h3>📋 دبیرستان شهید &lt;بهشتی&gt; &amp; یاران | گزارش اقدامات انضباطی انجام شده</h3>"));
    EXPECT_TRUE(html.contains("سال تحصیلی: 1404-1403"));
    EXPECT_TRUE(html.contains("زمان چاپ: 1403/07/05"));
    EXPECT_TRUE(html.contains(
        "<div class=\"student-photo\"><img src=\"data:image/jpeg;base64,\" alt=\"Student Photo\"></div>"));
    // The name's slash does not make a folder.
    EXPECT_EQ(e.output_path, download("علی_رضا_کریمی_discipline.pdf"));
}

TEST_F(DisciplinePdfTest, WritesAPortraitA4FileReadBackAsText) {
    const QString path = downloads.filePath("steps.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    DisciplineStepsPdfExporter e(student(), school(), {step(1, "تذکر شفاهی خصوصی", "در دفتر")},
                                 QByteArray("\xff\xd8photo"), path);
    EXPECT_TRUE(e._build_html().contains(QStringLiteral("base64,") + QByteArray("\xff\xd8photo").toBase64()));
    EXPECT_EQ(wait_finished(e), QStringList{path});
    const QString text = testing::pdf_plain_text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("تذکر شفاهی خصوصی"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("کریمی")));
    const QString info = testing::program_output(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("594.96 x 841.92 pts (A4)"))) << info.toStdString();
}

// A row of the table is not split over two pages: with 22 steps the last
// row's words fill the first sheet, and split there, its bottom edge would
// go alone onto a second page, leaving the table open at its foot and that
// page blank.
TEST_F(DisciplinePdfTest, NoRowIsSplitOntoABlankPage) {
    std::vector<DisciplineStep> steps;
    for (int i = 0; i < 22; ++i) steps.push_back(step(i % 9 + 1, "اخطار شفاهی", "یادداشت"));
    DisciplineStepsPdfExporter e(student(), school(), steps, std::nullopt, downloads.filePath("steps.pdf"));
    ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
    const int pages = testing::pdf_page_count(e.output_path);
    EXPECT_GT(pages, 0);
    EXPECT_EQ(testing::pdf_blank_pages(e.output_path, pages), std::vector<int>{})
        << "of " << pages << " pages";
    testing::keep_pdf(e.output_path, "discipline_steps_22");
}

// The photo stands in the header's top left corner as a bordered box of
// 2 cm by 3 cm, with the student's picture or, without one, the
// alternative text inside it.
TEST_F(DisciplinePdfTest, ThePhotoBoxIsTwoByThreeCentimetres) {
    const std::optional<QByteArray> no_photo, photo = testing::photo_with_red_top();
    for (const auto& image : {no_photo, photo}) {
        SCOPED_TRACE(image ? "photo" : "no photo");
        DisciplineStepsPdfExporter e(student(), school(), {step(1, "تذکر شفاهی")}, image,
                                     downloads.filePath("steps.pdf"));
        ASSERT_EQ(wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, image ? "discipline_photo" : "discipline_no_photo");

        // The ink above the header's rule (the first row of pixels inked
        // across most of the page) and left of the header's words.
        constexpr int dpi = 100;
        const double pt = 72.0 / dpi;
        const QImage page = testing::pdf_page_image(e.output_path, 1, dpi);
        const auto inked = [&](int y) {
            int dark = 0;
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 200;
            return dark;
        };
        int rule = 0;
        while (rule < page.height() && inked(rule) < 0.8 * page.width()) ++rule;
        const auto words = testing::pdf_words(e.output_path);
        double words_left = page.width() * pt;
        for (const auto& w : words)
            if (w.page == 1 && w.box.bottom() < rule * pt && w.text != "Student" && w.text != "Photo")
                words_left = std::min(words_left, w.box.left());
        QRectF box;
        for (int y = 0; y < rule; ++y)
            for (int x = 0; (x + 1) * pt < words_left - 1; ++x)
                if (qGray(page.pixel(x, y)) < 200) box |= QRectF(x * pt, y * pt, pt, pt);
        const double cm = 72 / 2.54;
        EXPECT_NEAR(box.width(), 2 * cm, 2.5) << box.width() / cm << " cm";
        EXPECT_NEAR(box.height(), 3 * cm, 2.5) << box.height() / cm << " cm";
        if (image) continue;
        bool alt_text = false;
        for (const auto& w : words)
            if (w.page == 1 && w.text == "Photo") alt_text = box.contains(w.box);
        EXPECT_TRUE(alt_text);
    }
}

TEST_F(DisciplinePdfTest, AFileThatCannotBeWrittenStillEndsTheExport) {
    DisciplineStepsPdfExporter e(student(), school(), {step(1, "یکم")}, std::nullopt,
                                 downloads.filePath("missing/folder/steps.pdf"));
    QSignalSpy failed(&e, &DisciplineStepsPdfExporter::failed);
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(wait_finished(e).isEmpty()); }),
              "❌ خطا در ذخیره فایل PDF\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(failed.count(), 0);  // the page loaded; only the write failed
}

TEST_F(DisciplinePdfTest, APageThatDoesNotLoadIsToldByItsSignalAlone) {
    DisciplineStepsPdfExporter e(student(), school(), {step(1, "یکم")});
    QSignalSpy failed(&e, &DisciplineStepsPdfExporter::failed);
    EXPECT_EQ(testing::standard_output_of_failed_load([&] {
                  EXPECT_TRUE(wait_finished(e).isEmpty());
                  QCoreApplication::processEvents();
              }),
              "");
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), "❌ خطا در بارگذاری HTML");
}

}  // namespace
}  // namespace tavirel
