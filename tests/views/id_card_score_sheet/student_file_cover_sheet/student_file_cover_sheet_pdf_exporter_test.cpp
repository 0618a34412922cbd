#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <algorithm>
#include <map>

#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "views/id_card_score_sheet/id_card_fixture.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

Student student(int i, const std::string& classroom = "7-1") {
    Student s;
    s.name = "دانش" + std::to_string(i);
    s.last_name = "آموز";
    s.code = "40" + std::to_string(1000 + i);
    s.fathers_name = "حسن";
    s.classroom_name = classroom;
    s.birthday = "1390/02/03";
    s.fathers_mobile_number = "09121111111";
    s.mothers_mobile_number = "09122222222";
    return s;
}

std::vector<Student> class_of(int n) {
    std::vector<Student> list;
    for (int i = 1; i <= n; ++i) list.push_back(student(i));
    return list;
}

School school_with_year(std::optional<std::string> year) {
    School s;
    s.name = "شهید <بهشتی> & یاران";
    s.type = "دبیرستان";
    s.academic_year = std::move(year);
    return s;
}

const QString kFolder = "_پوشه_پرونده_دانش_آموزان_کلاس7-1";

QString batch_file(int k) { return kFolder + "/پوشه_پرونده_کلاس_7-1_دسته_" + QString::number(k) + ".pdf"; }

class FileCoverTest : public testing::IdCardFixture {};

TEST(FileCoverYears, SixYearsFromTheStoredYearElseDashes) {
    const QStringList from_1403 = {"1403-1404", "1404-1405", "1405-1406",
                                   "1406-1407", "1407-1408", "1408-1409"};
    const QStringList dashes(6, "----");
    const std::pair<std::optional<std::string>, QStringList> cases[] = {
        {"1403-1404", from_1403}, {" ۱۴۰۳ - ۱۴۰۴ ", from_1403}, {"", dashes},          {std::nullopt, dashes},
        {"1403", dashes},         {"1403-1404-1405", dashes},   {"14a3-1404", dashes}, {"-1404", dashes},
    };
    for (const auto& [year, want] : cases)
        EXPECT_EQ(StudentFileCoverSheetPDFExporter::academic_years(school_with_year(year)), want)
            << year.value_or("<absent>");
    EXPECT_EQ(StudentFileCoverSheetPDFExporter::academic_years(std::nullopt), dashes);
}

TEST_F(FileCoverTest, TheCoverPrintsEveryValueLiterallyWithThePhoto) {
    Student s = student(1, "7<1>");
    s.name = "علی & <b>";
    s.last_name = "O'Neil";
    store_photo(*s.code, "STORED");
    StudentFileCoverSheetPDFExporter e("7<1>", {s}, school_with_year("1403-1404"));
    const QString html = e._build_student_html(s);
    EXPECT_TRUE(html.contains("<div class='school-name'>دبیرستان شهید &lt;بهشتی&gt; &amp; یاران</div>"));
    EXPECT_TRUE(testing::without_line_boxes(html).contains(
        "<div class='student-name'>«علی &amp; &lt;b&gt; O&#x27;Neil»</div>"));
    EXPECT_TRUE(testing::without_line_boxes(html).contains("در مورد «علی &amp; &lt;b&gt; O&#x27;Neil»"));
    EXPECT_TRUE(html.contains("<img src='data:image/jpeg;base64," + QByteArray("STORED").toBase64() + "'"));
    // Only the first year's class cell is filled, with the class name.
    EXPECT_TRUE(html.contains("<tr><td>1403-1404</td><td>7&lt;1&gt;</td><td class='row-cell'></td></tr>"));
    EXPECT_TRUE(html.contains("<tr><td>1404-1405</td><td></td>"));
    EXPECT_TRUE(html.contains("<tr><td>1406-1407</td><td></td>"));
    EXPECT_TRUE(html.contains("شماره پدر: <strong>09121111111</strong>"));
    EXPECT_FALSE(html.contains("<b>"));

    // A photo that cannot be read: the white block.
    Student unreadable = student(2);
    QDir().mkpath(QString::fromStdString(*StudentImageFetcherThread::photo_path(*unreadable.code)));
    EXPECT_TRUE(
        e._build_student_html(unreadable)
            .contains("<div class='student-photo'><div style='width:3cm;height:4cm;background:#fff;'>"));
}

TEST_F(FileCoverTest, TenToAFileAndAFailedBatchIsLeftOut) {
    StudentFileCoverSheetPDFExporter e("7-1", class_of(25), school_with_year("1403-1404"));
    ASSERT_EQ(e.batched_students.size(), 3u);
    EXPECT_EQ(e.batched_students[2].size(), 5u);
    EXPECT_EQ(*e.batched_students[1][0].name, "دانش11");
    // Something in the way of the second file: that batch cannot be written.
    ASSERT_TRUE(QDir().mkpath(download(batch_file(2))));
    QStringList files;
    EXPECT_EQ(testing::standard_output_of([&] { files = run(e); }),
              "[StudentFileCoverSheetPDFExporter] PDF generation failed for " +
                  download(batch_file(2)).toStdString() + "\n");
    ASSERT_EQ(files, (QStringList{download(batch_file(1)), download(batch_file(3))}));
    EXPECT_EQ(page_count(files[0]), 10);
    EXPECT_EQ(page_count(files[1]), 5);
    EXPECT_EQ(e.generated_files, files);
    const QString text = pdf_plain_text(files[1]);
    for (const char* word : {"دانش21", "دانش25", "1408-1409", "مشخصات فردی", "بهشتی"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("دانش20"));
    keep_copy(files[1], "/tmp/shots-34s", "file_covers.pdf");
}

TEST_F(FileCoverTest, ABatchWhosePageDoesNotLoadIsLeftOutWithItsLine) {
    StudentFileCoverSheetPDFExporter e("7-1", class_of(15), school_with_year("1403-1404"));
    QStringList files{"not run"};
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { files = run(e); }),
              "[StudentFileCoverSheetPDFExporter] loadFinished: failed for batch 0\n"
              "[StudentFileCoverSheetPDFExporter] loadFinished: failed for batch 1\n");
    EXPECT_EQ(files, QStringList());
}

// The sheet's content is cut at its padding: the footer line, the last thing
// on it, must end above that edge, also when a long name takes two lines.
TEST_F(FileCoverTest, TheFooterLineIsWholeOnEveryCover) {
    Student long_name = student(2);
    long_name.last_name =
        "عبدالرحیم‌زاده خراسانی اصفهانی شیرازی تبریزی";
    StudentFileCoverSheetPDFExporter e("7-1", {student(1), long_name}, school_with_year("1403-1404"));
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    ASSERT_EQ(page_count(files[0]), 2);
    // A glyph cut off by the edge is not read back: a cut footer loses the
    // dots of the address.
    const QString text = pdf_plain_text(files[0]);
    EXPECT_EQ(text.count("127.0.0.1:9"), 2) << text.toStdString();
    EXPECT_EQ(text.count("یادداشت"), 2);
    const auto words = testing::pdf_words(files[0]);
    for (int page = 1; page <= 2; ++page) {
        // The sheet ends 5 + 199 mm from the paper's top; its 2 px border and
        // 4 mm padding lie above that. A word's box takes its font's whole
        // descent, a little more than the line.
        const double px = 0.75, mm = 72.0 / 25.4;
        const double content_bottom = 204 * mm - 2 * px - 4 * mm;
        double footer_bottom = 0;
        for (const auto& w : words)
            if (w.page == page && w.text.startsWith("http"))
                footer_bottom = std::max(footer_bottom, w.box.bottom());
        ASSERT_GT(footer_bottom, 0) << "page " << page;
        EXPECT_LE(footer_bottom, content_bottom + 1.5) << "page " << page;
    }
}

// pdftotext gives the Persian words of these files in visual order, a
// lam-alef ligature as one piece: a word is known by its letters.
bool reads_as(QString text, QString word) {
    std::sort(text.begin(), text.end());
    std::sort(word.begin(), word.end());
    return text == word;
}

// Where a page shows photo_with_red_top, in points.
QRectF photo_box(const QImage& page, int dpi) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if ((c.red() > 200 || c.blue() > 200) && c.green() < 80 && std::abs(c.red() - c.blue()) > 120)
                box |= QRect(x, y, 1, 1);
        }
    const double pt = 72.0 / dpi;
    return QRectF(box.x() * pt, box.y() * pt, box.width() * pt, box.height() * pt);
}

// The photo takes the sheet's top left corner; the two years tables stand
// beside it, their rules and words clear of it, however long the class
// name in the first one is.
TEST_F(FileCoverTest, TheYearsTablesStandBesideThePhoto) {
    const std::vector<std::string> classes = {"دهم انسانی ۱", "دوازدهم ریاضی ۲", "یازدهم علوم تجربی ۳",
                                              "هنرستان‌کاردانش‌الکترونیک‌۳",
                                              "12-1"};
    std::vector<Student> list;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        list.push_back(student(static_cast<int>(i) + 1, classes[i]));
        store_photo(*list.back().code, testing::photo_with_red_top());
    }
    StudentFileCoverSheetPDFExporter e("10", list, school_with_year("1408-1409"));
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    testing::keep_pdf(files[0], "file_covers_long_classes");
    const auto words = testing::pdf_words(files[0]);
    const QStringList years = StudentFileCoverSheetPDFExporter::academic_years(school_with_year("1408-1409"));
    constexpr int dpi = 100;
    const double cm = 72 / 2.54;
    for (int page = 1; page <= static_cast<int>(classes.size()); ++page) {
        SCOPED_TRACE(classes[page - 1]);
        const QImage image = testing::pdf_page_image(files[0], page, dpi, true);
        const QRectF photo = photo_box(image, dpi);
        EXPECT_NEAR(photo.width(), 3 * cm, 2);
        EXPECT_NEAR(photo.height(), 4 * cm, 2);
        EXPECT_LT(photo.left(), 15 * cm / 10);

        // The tables' words: their headings above the first year, the years,
        // and the class name in between.
        std::vector<QRectF> year_at(6);
        for (const auto& w : words)
            if (const auto k = years.indexOf(w.text); w.page == page && k >= 0) year_at[k] = w.box;
        for (const QRectF& y : year_at) ASSERT_FALSE(y.isNull());
        std::map<QString, std::vector<QRectF>> heading;
        double heading_bottom = 0;
        for (const auto& w : words)
            for (const char* h : {"سال", "تحصیلی", "کلاس", "ردیف"})
                if (w.page == page && w.box.bottom() < year_at[0].top() + 1 &&
                    reads_as(w.text, QString::fromUtf8(h))) {
                    heading[QString::fromUtf8(h)].push_back(w.box);
                    heading_bottom = std::max(heading_bottom, w.box.bottom());
                }
        for (const char* h : {"سال", "تحصیلی", "کلاس", "ردیف"})
            ASSERT_EQ(heading[QString::fromUtf8(h)].size(), 2u) << h;
        std::vector<testing::PdfWord> rest;
        for (const auto& w : words)
            if (w.page == page && w.box.top() > heading_bottom - 1 &&
                w.box.bottom() < year_at[2].bottom() + 1 && !years.contains(w.text))
                rest.push_back(w);

        // Each table reads from the right: year, class, row; the first (at
        // the right) holds the first three years, the second the next three.
        for (auto& [name, boxes] : heading)
            std::sort(boxes.begin(), boxes.end(),
                      [](const QRectF& a, const QRectF& b) { return a.x() > b.x(); });
        for (int t = 0; t < 2; ++t) {
            EXPECT_GT(heading["سال"][t].left(), heading["کلاس"][t].right());
            EXPECT_GT(heading["کلاس"][t].left(), heading["ردیف"][t].right());
        }
        EXPECT_GT(heading["ردیف"][0].left(), heading["سال"][1].right());
        for (int k = 0; k < 6; ++k) {
            const int t = k / 3;
            EXPECT_GT(year_at[k].left(), heading["کلاس"][t].right()) << k;
            if (t == 1) {
                EXPECT_LT(year_at[k].right(), heading["ردیف"][0].left()) << k;
            }
            if (k % 3 != 0) {
                EXPECT_GT(year_at[k].top(), year_at[k - 1].bottom()) << k;
            }
        }

        // The class name fills the first table's class cell.
        QString class_letters;
        for (const auto& w : rest) {
            EXPECT_GT(w.box.left(), heading["ردیف"][0].right()) << w.text.toStdString();
            EXPECT_LT(w.box.right(), year_at[0].left()) << w.text.toStdString();
            class_letters += QString(w.text).remove(QChar(0x200C));
        }
        EXPECT_TRUE(reads_as(class_letters,
                             QString::fromStdString(classes[page - 1]).remove(' ').remove(QChar(0x200C))))
            << class_letters.toStdString();

        // Nothing of the tables under the photo: their leftmost word, the
        // second's row heading, and its left rule, as tall as its rows,
        // between that word and the photo.
        const double leftmost = heading["ردیف"][1].left();
        EXPECT_GT(leftmost, photo.right());
        const int from = static_cast<int>(photo.right() / 72 * dpi) + 2,
                  to = static_cast<int>(leftmost / 72 * dpi);
        const int rows_top = static_cast<int>(heading["ردیف"][1].top() / 72 * dpi),
                  rows_bottom = static_cast<int>(year_at[5].bottom() / 72 * dpi);
        bool rule = false;
        for (int x = from; x < to && !rule; ++x) {
            int dark = 0;
            for (int y = rows_top; y < rows_bottom; ++y) dark += qGray(image.pixel(x, y)) < 128;
            rule = dark > 0.9 * (rows_bottom - rows_top);
        }
        EXPECT_TRUE(rule) << "between " << from << " and " << to << " px";
    }
}

// The header stands beside the photo as the tables do: a name too long for
// the room there takes a second line, and a word too long for a line breaks
// inside it, rather than running under the photo.
TEST_F(FileCoverTest, TheNameStandsClearOfThePhoto) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"علی", "احمدی"},
        {"رضا", "سیدحسینی‌میرعبدالوهاب‌نژاد"},
        {"آرش", "میرسیدعبدالله‌زاده طباطبایی"},
        {"محمدحسین", "عبدالرحیم‌زاده خراسانی اصفهانی شیرازی"},
        {"امیر",
         "عبدالرحیم‌زاده‌خراسانی‌اصفهانی‌شیرازی‌تبریزی"},
        {"نیما", "عبدالرحیمزادهخراسانیاصفهانیشیرازی"},
    };
    std::vector<Student> list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.push_back(student(static_cast<int>(i) + 1));
        list.back().name = names[i].first;
        list.back().last_name = names[i].second;
        store_photo(*list.back().code, testing::photo_with_red_top());
    }
    School school = school_with_year("1403-1404");
    school.name = "شهید بهشتی";
    StudentFileCoverSheetPDFExporter e("7-1", list, school);
    const QStringList files = run(e);
    ASSERT_EQ(files.size(), 1);
    testing::keep_pdf(files[0], "file_covers_long_names");
    const auto words = testing::pdf_words(files[0]);
    constexpr int dpi = 100;
    for (int page = 1; page <= static_cast<int>(names.size()); ++page) {
        const auto& [name, last_name] = names[page - 1];
        SCOPED_TRACE(name + " " + last_name);
        const QRectF photo = photo_box(testing::pdf_page_image(files[0], page, dpi, true), dpi);
        ASSERT_FALSE(photo.isEmpty());

        // The header: every word above the tables' headings.
        double tables_top = 1e9;
        for (const auto& w : words)
            if (w.page == page && reads_as(w.text, QStringLiteral("سال")))
                tables_top = std::min(tables_top, w.box.top());
        ASSERT_LT(tables_top, 1e9);
        QString letters;
        for (const auto& w : words) {
            if (w.page != page || w.box.bottom() > tables_top) continue;
            EXPECT_FALSE(w.box.intersects(photo)) << w.text.toStdString();
            letters += w.text;
        }
        // All of it printed, the closing guillemet too.
        QString want = QString::fromStdString(*school.type + *school.name + "«" + name + last_name + "»");
        for (QString* t : {&letters, &want}) t->remove(' ').remove(QChar(0x200C));
        EXPECT_TRUE(reads_as(letters, want)) << letters.toStdString();

        // The notes' title sets the name on as its sentence goes: its line
        // holds the family name's beginning. As a box the name would go
        // whole to a second line, which the section hides once it gives up
        // its room.
        const auto title = std::find_if(words.begin(), words.end(), [&](const testing::PdfWord& w) {
            return w.page == page && reads_as(w.text, QStringLiteral("مورد"));
        });
        ASSERT_NE(title, words.end());
        const QString family = QString::fromStdString(last_name).remove(QChar(0x200C));
        bool begun = false;
        for (const auto& w : words) {
            if (w.page != page || std::abs(w.box.center().y() - title->box.center().y()) > 2) continue;
            QString piece =
                QString(w.text).remove(QChar(0x200C)).remove(QStringLiteral("«")).remove(QStringLiteral("»"));
            if (piece.size() < 3) continue;
            begun = begun || reads_as(piece, family.left(piece.size()));
        }
        EXPECT_TRUE(begun) << "the notes' title";
    }
}

TEST_F(FileCoverTest, ClassesInOneRunKeepTheirOwnFilesAndAFailedBatchIsLeftOut) {
    const auto students_of = [](const std::string& classroom, int n) {
        std::vector<Student> list;
        for (int i = 1; i <= n; ++i) list.push_back(student(i, classroom));
        return list;
    };
    const auto file = [&](const QString& classroom, int k) {
        return download("_پوشه_پرونده_دانش_آموزان_کلاس" + classroom + "/پوشه_پرونده_کلاس_" + classroom +
                        "_دسته_" + QString::number(k) + ".pdf");
    };
    StudentFileCoverSheetPDFExporter e({{"7-1", students_of("7-1", 11)},
                                        {"7-2", students_of("7-2", 25)},
                                        {"7-3", {}},
                                        {"8-1", students_of("8-1", 3)}},
                                       school_with_year("1403-1404"));
    // A batch never holds two classes.
    ASSERT_EQ(e.batch_count(), 6);
    EXPECT_EQ(e.batched_students[1].size(), 1u);
    EXPECT_EQ(*e.batched_students[2][0].classroom_name, "7-2");
    EXPECT_TRUE(QDir(download("_پوشه_پرونده_دانش_آموزان_کلاس7-3")).exists());

    ASSERT_TRUE(QDir().mkpath(file("7-2", 2)));
    std::vector<std::pair<QString, QStringList>> classes;
    QObject::connect(
        &e, &StudentFileCoverSheetPDFExporter::class_finished,
        [&](const QString& name, const QStringList& files) { classes.emplace_back(name, files); });
    QSignalSpy finished(&e, &StudentFileCoverSheetPDFExporter::finished);
    QObject::connect(&e, &StudentFileCoverSheetPDFExporter::class_finished,
                     [&] { EXPECT_TRUE(finished.isEmpty()); });
    const QStringList files = run(e);

    const QStringList first = {file("7-1", 1), file("7-1", 2)};
    const QStringList second = {file("7-2", 1), file("7-2", 3)};
    const QStringList last = {file("8-1", 1)};
    EXPECT_EQ(files, first + second + last);
    EXPECT_EQ(e.generated_files, files);
    const std::vector<std::pair<QString, QStringList>> told = {
        {"7-1", first}, {"7-2", second}, {"7-3", {}}, {"8-1", last}};
    EXPECT_EQ(classes, told);
    EXPECT_EQ(page_count(file("7-1", 2)), 1);
    EXPECT_EQ(page_count(file("7-2", 3)), 5);
    EXPECT_EQ(page_count(file("8-1", 1)), 3);
    const QString text = pdf_plain_text(file("8-1", 1));
    EXPECT_TRUE(text.contains("8-1")) << text.toStdString();
    EXPECT_FALSE(text.contains("7-2"));
}

TEST_F(FileCoverTest, AClassWithoutStudentsReportsNothingButMakesItsFolder) {
    StudentFileCoverSheetPDFExporter e("7-1", {}, std::nullopt);
    EXPECT_TRUE(QDir(download(kFolder)).exists());
    EXPECT_TRUE(run(e).isEmpty());
}

TEST_F(FileCoverTest, FoldersAndFilesKeepToTheirPlace) {
    // A class name cannot lead out of Downloads.
    StudentFileCoverSheetPDFExporter odd("../7/1", {student(1)}, std::nullopt);
    EXPECT_EQ(odd.output_dir, download("_پوشه_پرونده_دانش_آموزان_کلاس._7_1"));
    EXPECT_EQ(run(odd), QStringList{download("_پوشه_پرونده_دانش_آموزان_کلاس._7_1/"
                                             "پوشه_پرونده_کلاس_._7_1_دسته_1.pdf")});

    // A folder of the caller's: no class folder in Downloads.
    QTemporaryDir elsewhere;
    StudentFileCoverSheetPDFExporter given("7-1", {student(1)}, std::nullopt, elsewhere.filePath("covers"));
    EXPECT_EQ(run(given), QStringList{elsewhere.filePath("covers/پوشه_پرونده_کلاس_7-1_دسته_1.pdf")});
    EXPECT_FALSE(QDir(download(kFolder)).exists());
    EXPECT_TRUE(QDir(download("")).exists());

    // A folder that cannot be made: no exporter at all.
    QFile blocker(elsewhere.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(StudentFileCoverSheetPDFExporter("7-1", {}, std::nullopt, elsewhere.filePath("file/sub")),
                 std::runtime_error);
}

}  // namespace
}  // namespace tavirel
