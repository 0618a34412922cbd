/*
 * Checks the student ID cards and the class album at three depths: the text and markup the card
 * builder returns, the page each exporter builds from a batch of students, and the PDF files left
 * after run drives an exporter to its end. Students come from the small builders at the top and
 * are passed to the exporters directly, with no database rows; the photo store, the Downloads
 * folder and the settings come from the fixture. Layout is judged on the finished PDF, by word
 * boxes or by counting dark pixel rows. The last cases cover runs that yield no file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <optional>
#include <tuple>

#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "utils/platform.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_html_builder.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

// The father's name, birthday and both parents' numbers are fixed because later cases look for
// these exact values in the album and the cards. The student's own number stays unset, so a case
// that needs it fills it in.
Student student(const std::string& name, const std::string& last, const std::string& code,
                const std::string& classroom = "7-1") {
    Student s;
    s.name = name;
    s.last_name = last;
    s.code = code;
    s.fathers_name = "حسن";
    s.classroom_name = classroom;
    s.birthday = "1390/02/03";
    s.fathers_mobile_number = "09121111111";
    s.mothers_mobile_number = "09122222222";
    return s;
}

// Numbers run from 1, so student 13 is named "دانش13" and has the code "c13". Each one keeps the
// default class 7-1 whatever class name the exporter gets, which lets a case tell the name in the
// file from the name on the card.
std::vector<Student> class_of(int n) {
    std::vector<Student> list;
    for (int i = 1; i <= n; ++i)
        list.push_back(student("دانش" + std::to_string(i), "آموز", "c" + std::to_string(i)));
    return list;
}

// The name carries <, > and & so that a value put into the page unescaped shows up as a failed
// match. The year is stored with the earlier one first; the card is expected to turn it round.
School school_record() {
    School s;
    s.name = "شهید <بهشتی> & یاران";
    s.type = "دبیرستان";
    s.academic_year = "1404-1405";
    return s;
}

class IdCardDocumentsTest : public testing::IdCardFixture {};

// The comparison is exact, so the leading line break, the eight blanks before each label and the
// blank tail are part of what the code must hold. Tidying the indentation in the builder would
// change every printed QR code and fail here.
TEST_F(IdCardDocumentsTest, TheQrCodeHoldsTheFourLabelledLines) {
    Student s = student("سارا", "احمدی", "4001");
    EXPECT_EQ(
        StudentIDCardHTMLBuilder::qr_text(s),
        "\n        نام: سارا احمدی\n        نام پدر: حسن\n        کلاس: 7-1\n        کد: 4001\n        ");
}

// Each value gets its own special characters, so one forgotten escape fails on its own line. The
// apostrophe matters as well as the angle brackets, because the page's attributes are written in
// single quotes.
TEST_F(IdCardDocumentsTest, TheCardEscapesEveryValueAndEmbedsItsPictures) {
    Student s = student("علی <b>", "O'Neil & Co", "4002");
    StudentIDCardHTMLBuilder builder(s, school_record(), "1405/06/31", "خیابان <آزادی>", "پیام & امید");
    const QString html = builder.build_html();
    EXPECT_TRUE(testing::without_line_boxes(html).contains("نام: <b>علی &lt;b&gt;</b>"));
    EXPECT_TRUE(html.contains("O&#x27;Neil &amp; Co"));
    // The record says 1404-1405 and the card shows 1405-1404, held in a span that forbids a line
    // break between the two years.
    EXPECT_TRUE(html.contains(
        "دبیرستان شهید &lt;بهشتی&gt; &amp; یاران سال تحصیلی <span style=\"white-space: nowrap\">1405-1404</span>"));
    EXPECT_TRUE(html.contains("اعتبار کارت تا 1405/06/31"));
    EXPECT_TRUE(html.contains("<div class='motto'>پیام &amp; امید</div>"));
    EXPECT_TRUE(html.contains("آدرس: خیابان &lt;آزادی&gt;"));
    EXPECT_TRUE(html.contains("کارت شناسایی دانش\u200cآموز"));
    EXPECT_TRUE(html.contains("font-family: 'IRANSans'"));
    EXPECT_TRUE(html.contains("<img src='data:image/png;base64,"));
    EXPECT_FALSE(html.contains("http"));  // nothing outside the page

    // Built twice: the same page, and one QR file left behind.
    EXPECT_EQ(builder.build_html(), html);
    const QDir temp(QString::fromStdString(platform::temp_dir()));
    // The QR picture is named after the student's code, so building the same card again writes to
    // the same name instead of adding a file.
    EXPECT_TRUE(temp.exists("qr_4002.png"));

    // The print card is a fragment to be set into a larger page: it has the title and the notes to
    // the student but no style block of its own.
    const QString print = builder.build_print_card();
    EXPECT_TRUE(print.contains("<div class='card-title'>کارت شناسایی دانش\u200cآموز</div>"));
    EXPECT_TRUE(print.contains("آغاز می\u200cشود"));
    EXPECT_TRUE(print.contains("<br>دانش\u200cآموز گرامی"));
    EXPECT_FALSE(print.contains("<style>"));
}

TEST_F(IdCardDocumentsTest, ThePhotoIsTheStoredOneElseTheDefaultElseAGreyBox) {
    store_photo("4003", "STORED");
    // The stored bytes are no real picture, yet they must come back unchanged in base64: the
    // markup embeds the file as it is, without decoding it.
    EXPECT_TRUE(StudentIDCardHTMLBuilder::photo_markup(student("a", "b", "4003"))
                    .contains("data:image/jpeg;base64," + QByteArray("STORED").toBase64()));
    // Nothing was stored for 4004, so the default picture is used. It is embedded the same way,
    // and the check for the other student's bytes shows that no photo is carried over from one
    // code to the next.
    const QString fallback = StudentIDCardHTMLBuilder::photo_markup(student("a", "b", "4004"));
    EXPECT_TRUE(fallback.startsWith("<img src='data:image/jpeg;base64,"));
    EXPECT_FALSE(fallback.contains(QByteArray("STORED").toBase64()));
    // A photo that is there but cannot be read: the grey box, not the default.
    QDir().mkpath(QString::fromStdString(*StudentImageFetcherThread::photo_path("4005")));
    // A folder now stands at the photo's path: the path exists, but opening it as a file fails.
    // That separates a missing photo, which gets the default, from an unreadable one, which gets
    // the box.
    EXPECT_EQ(StudentIDCardHTMLBuilder::photo_markup(student("a", "b", "4005")),
              "<div style='width:3cm;height:4cm;background:#ccc;border-radius:6px;'></div>");
}

// The sizes sit on both sides of each limit. With 13 students the first file takes 12 on three
// pages and the second takes the last one on a single page, hence {3, 1}; with 5 the fifth card
// starts a second page in the same file.
TEST_F(IdCardDocumentsTest, CardsComeFourToAPageAndTwelveToAFile) {
    struct Case {
        int students;
        std::vector<int> pages;  // per file
    };
    for (const Case& c : std::vector<Case>{{4, {1}}, {5, {2}}, {12, {3}}, {13, {3, 1}}}) {
        StudentIDCardPDFExporter e("7.1", class_of(c.students), school_record(), "1405/06/31", "خیابان",
                                   "پیام");
        // Only the first batch is built here, so its card count stops at 12 even for the class of
        // 13.
        const QString html = e._build_html(e.batched_students[0]);
        EXPECT_EQ(html.count("<div class='card'>"), std::min(c.students, 12)) << c.students;
        EXPECT_EQ(html.count("<div class='page'>"), c.pages[0]) << c.students;
        const QStringList files = run(e);
        // A fatal check, since the loop below indexes files by the expected count and would run
        // past the end of a shorter list.
        ASSERT_EQ(files.size(), qsizetype(c.pages.size())) << c.students;
        for (std::size_t k = 0; k < c.pages.size(); ++k) {
            // Batches count from 0 but file names from 1. The dot in 7.1 must stay in the name and
            // not be taken for the start of an extension.
            EXPECT_EQ(files[k], download("_کارت_دانش_آموزای_کلاس7.1_" + QString::number(k + 1) + ".pdf"));
            EXPECT_EQ(page_count(files[k]), c.pages[k]) << c.students << " file " << k + 1;
        }
    }
    // The cards follow the list's order.
    StudentIDCardPDFExporter e("7.2", class_of(13), school_record(), "1405/06/31", "", "");
    // Students 1 to 12 fill the first batch, so the second holds number 13 alone.
    const QString second = e._build_html(e.batched_students[1]);
    EXPECT_TRUE(second.contains("دانش13"));
    EXPECT_FALSE(second.contains("دانش12 "));
}

TEST_F(IdCardDocumentsTest, TheCardsPdfReadsAsItShows) {
    // Only the first student has a stored photo, so one file is made with both a stored and a
    // default picture.
    std::vector<Student> list = {student("سارا", "احمدی", "5001"), student("مینا", "کریمی", "5002")};
    store_photo("5001");
    StudentIDCardPDFExporter e("هفتم/الف", list, school_record(), "1405/06/31", "خیابان آزادی",
                               "دانایی توانایی است!");
    const QStringList files = run(e);
    // A separator in the class name does not leave the folder.
    ASSERT_EQ(files, QStringList{download("_کارت_دانش_آموزای_کلاسهفتم_الف_1.pdf")});
    // The words are picked from different sources: both students' names, the expiry date, the
    // message, the address and the school. Losing any one of these on the way to paper fails the
    // case.
    const QString text = pdf_plain_text(files[0]);
    for (const char* word : {"سارا", "کریمی", "1405/06/31", "توانایی", "آزادی", "بهشتی"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    keep(files[0], "id_cards.pdf");
}

TEST_F(IdCardDocumentsTest, TheAlbumListsEveryParticularBesideTheNotesBox) {
    std::vector<Student> list = class_of(5);
    // Only the first student has markup in the name and a number of their own; the other four go
    // through with that number unset.
    list[0].name = "رضا & <پسر>";
    list[0].student_mobile_number = "09351234567";
    StudentAlbumPDFExporter e("8.1", list, "مدرسه", "1405-1404");
    const QString html = e._build_html(e.batched_students[0]);
    EXPECT_TRUE(testing::without_line_boxes(html).contains("<h2>رضا &amp; &lt;پسر&gt; آموز</h2>"));
    for (const char* line :
         {"<span>نام پدر: حسن</span>", "<span>کد: c1</span>", "<span>کلاس: 7-1</span>",
          "<span>تولد: 1390/02/03</span>", "<span>شماره تماس پدر: 09121111111</span>",
          "<span>شماره تماس مادر: 09122222222</span>", "<span>شماره تماس دانش\u200cآموز: 09351234567</span>"})
        EXPECT_TRUE(testing::without_line_boxes(html).contains(QString::fromUtf8(line))) << line;
    // Each dotted row is a run of dots closed by a blank, and the search text ends in that blank,
    // so a row counts once even if it is longer than 39 dots. Five rows on each of five cards make
    // 25.
    EXPECT_EQ(html.count(QString(39, '.') + ' '), 5 * 5);
    EXPECT_FALSE(html.contains("مدرسه"));  // neither the school nor the year shows
    EXPECT_FALSE(html.contains("1405-1404"));

    const QStringList files = run(e);
    ASSERT_EQ(files, QStringList{download("_آلبوم_مشخصات_کلاس_8.1_1.pdf")});
    // Four album cards fill a page, so the fifth student opens the second.
    EXPECT_EQ(page_count(files[0]), 2);
    const QString text = pdf_plain_text(files[0]);
    for (const char* word : {"حسن", "09122222222", "1390/02/03"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    keep(files[0], "album.pdf");
}

// pdftotext gives the Persian words of these files in visual order.
bool reads_as(const QString& text, const QString& word) {
    // Both directions are tried, so a caller need not know which one the tool gave: a word typed
    // as "abc" is found as "abc" or as "cba". The word must therefore not be one whose reverse
    // turns up elsewhere on the page.
    QString reversed = word;
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(word) || text.contains(reversed);
}

// On the printed card the address label keeps its colon, which comes after
// a blank: the line never ends at "آدرس" and begins the next with ":".
TEST_F(IdCardDocumentsTest, TheAddressLabelKeepsItsColonOnItsLine) {
    StudentIDCardPDFExporter e("7-1", class_of(1), school_record(), "1405/06/31", "خیابان آزادی، کوچه ۱۲",
                               "پیام");
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    // The loop does not stop at a match, so the last word that fits wins. With one student there
    // is a single card to find them on.
    std::optional<QRectF> label, street;
    for (const auto& w : testing::pdf_words(files[0])) {
        if (reads_as(w.text, "آدرس")) label = w.box;
        if (reads_as(w.text, "خیابان")) street = w.box;
    }
    ASSERT_TRUE(label && street);
    // Centres within two units count as the same line, which leaves room for small differences in
    // the height of the word boxes.
    EXPECT_NEAR(label->center().y(), street->center().y(), 2.0);
    EXPECT_LT(street->right(), label->left());  // read from the right: the label, then the street
    keep(files[0], "id_card_address.pdf");
}

// Each album card shows its notes box whole: in a band of the card's back
// half, clear of the dotted rows, every card has four horizontal lines
// (the card's top, the box's top and bottom, the card's foot).
TEST_F(IdCardDocumentsTest, EveryAlbumCardShowsItsWholeNotesBox) {
    StudentAlbumPDFExporter e("8.1", class_of(4), "مدرسه", "1405-1404");
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    const QImage page = testing::pdf_page_image(files[0], 1, 96);
    ASSERT_FALSE(page.isNull());
    // The band is a share of the page width, so it holds at other resolutions. On an image 800
    // pixels wide it runs from column 64 up to 200, that is 136 columns.
    const int from = page.width() * 8 / 100, to = page.width() * 25 / 100;
    int lines = 0;
    bool in_line = false;
    for (int y = 0; y < page.height(); ++y) {
        int inked = 0;
        for (int x = from; x < to; ++x) inked += qGray(page.pixel(x, y)) < 235;
        // A row is part of a line when at least a quarter of the band is dark: 34 of 136 pixels.
        // Scattered marks stay below that.
        const bool line = inked * 4 >= to - from;
        // Counts only the step from a blank row to a dark one, so a rule three pixels thick adds
        // one and not three.
        lines += line && !in_line;
        in_line = line;
    }
    EXPECT_EQ(lines, 4 * 4);
    keep(files[0], "album_notes.pdf");
}

// A phone label keeps the first number on its line where the card's line
// holds it, with the mark typed after it; the next number goes on below,
// inside the card, which cuts off what passes its edge. A name of two
// lines leaves the card no spare line.
TEST_F(IdCardDocumentsTest, APhoneLabelKeepsTheFirstNumberOnItsLine) {
    // Built to be as tight as possible: a long name that wraps, and two numbers in each parent's
    // field. The groups 0912, 0935, 0917 and 0938 differ so that each can be found by itself.
    std::vector<Student> list = class_of(1);
    list[0].name = "سیدمحمدحسین امیرعباس";
    list[0].last_name = "میرعبدالوهاب‌زاده طباطبایی";
    list[0].fathers_mobile_number = "0912 123 4567 / 0935 123 4567";
    list[0].mothers_mobile_number = "0917 123 4567 / 0938 123 4567";
    StudentAlbumPDFExporter e("8.1", list, "مدرسه", "1405-1404");
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    keep(files[0], "album_phones.pdf");
    const auto words = testing::pdf_words(files[0]);
    // nth goes down only when a word matches, because the test on the text comes before it. With
    // nth 1 the first match turns it to 0 and the second is returned; too few matches give
    // nullopt.
    const auto line_of = [&](const QString& text, int nth = 0) -> std::optional<QRectF> {
        for (const auto& w : words)
            if (w.page == 1 && reads_as(w.text, text) && nth-- == 0) return w.box;
        return std::nullopt;
    };
    // The card's foot: the lowest rule across its back half.
    const QImage page = testing::pdf_page_image(files[0], 1, 72);
    ASSERT_FALSE(page.isNull());
    const int from = page.width() * 8 / 100, to = page.width() * 25 / 100;
    // Every dark row overwrites foot, so the last one in the upper half of the page remains. With
    // one student the card lies there. The row is later compared directly with the word boxes, so
    // the image has to be rendered at their scale.
    int foot = 0;
    for (int y = 0; y < page.height() / 2; ++y) {
        int inked = 0;
        for (int x = from; x < to; ++x) inked += qGray(page.pixel(x, y)) < 235;
        if (inked * 4 >= to - from) foot = y;
    }
    // Each label's «تماس», the first number's first group and the next one's.
    for (const auto& [nth, first, next] : {std::tuple{0, "0912", "0935"}, std::tuple{1, "0917", "0938"}}) {
        SCOPED_TRACE(first);
        const auto label = line_of(QStringLiteral("تماس"), nth);
        const auto number = line_of(QString::fromUtf8(first)), below = line_of(QString::fromUtf8(next));
        ASSERT_TRUE(label && number && below);
        EXPECT_NEAR(number->center().y(), label->center().y(), 2.0);
        EXPECT_LT(below->bottom(), foot);
    }
}

TEST_F(IdCardDocumentsTest, ExportsAlwaysReportFromTheEventLoop) {
    // An empty class gives nothing to print, but the run must still finish with an empty list, or
    // a caller waiting for the report would hang.
    StudentIDCardPDFExporter no_cards("7-1", {}, school_record(), "", "", "");
    EXPECT_TRUE(run(no_cards).isEmpty());
    StudentAlbumPDFExporter no_album("7-1", {}, "", "");
    EXPECT_TRUE(run(no_album).isEmpty());
    EXPECT_TRUE(QDir(download("")).exists());  // made even so

    // A folder that cannot be written: the report comes, empty.
    StudentAlbumPDFExporter blocked("7-1", class_of(2), "", "",
                                    downloads.filePath("no/such/folder/album.pdf"));
    // The batch number goes between the given name and its extension, also when the caller chose
    // the path: album.pdf becomes album_1.pdf.
    EXPECT_EQ(blocked.batch_file(1), downloads.filePath("no/such/folder/album_1.pdf"));
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(run(blocked).isEmpty()); }),
              "❌ خطا در ذخیره PDF\n");
}

TEST_F(IdCardDocumentsTest, APageThatDoesNotLoadEndsTheRunWithTheAlbumsLineAndNoneForCards) {
    StudentIDCardPDFExporter cards("7-1", class_of(2), school_record(), "", "", "");
    StudentAlbumPDFExporter album("7-1", class_of(2), "", "");
    // The placeholder makes the empty list below mean something: it can only come from a run that
    // finished and reported.
    QStringList paths{"not run"};
    // The two exporters differ on purpose here: a failed load is silent for the cards and prints
    // one line for the album, while both report no files.
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { paths = run(cards); }), "");
    EXPECT_EQ(paths, QStringList());
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { paths = run(album); }),
              "❌ خطا در بارگذاری HTML\n");
    EXPECT_EQ(paths, QStringList());
}

}  // namespace
}  // namespace tavirel
