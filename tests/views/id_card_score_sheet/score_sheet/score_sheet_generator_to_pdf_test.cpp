#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtMath>
#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_table.h"
#include "utils/qr_code_generator.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/printed_text.h"
#include "views/id_card_score_sheet/id_card_fixture.h"

namespace tavirel {
namespace {

using testing::pdf_plain_text;

// The fixture's school with the class "7-1" of grade 7 and major 1, two
// subjects of that grade and major (hours 1 and 4) and one of another
// grade, and a timetable class of the same name whose one cell gives the
// four-hour subject a teacher.
class ScoreBookTest : public testing::IdCardFixture {
protected:
    void SetUp() override {
        IdCardFixture::SetUp();
        sql("INSERT INTO Grades (id, stage_id, name) VALUES (8, 2, 'هشتم')");
        sql("INSERT OR IGNORE INTO Days (id, name) VALUES (1, 'شنبه')");
        sql("INSERT OR IGNORE INTO StudyMajors (id, name) VALUES (1, 'ریاضی')");
        once = insert(
            "INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, 'هنر', 1, '7')");
        often = insert(
            "INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, 'ریاضی', 4, '7,8')");
        insert(
            "INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, 'علوم هشتم', 3, '8')");
        const int teacher = insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids) VALUES ('خانم', 'مریم', 'رضایی', '1', '1', 24, '')");
        const int timetable_class =
            insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (7, 1, '7-1')");
        sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1) VALUES (1, 1, ?, "
            "?, ?)",
            {timetable_class, often, teacher});
        classroom.id =
            insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (7, 1, '7-1')");
        classroom.name = "7-1";
        classroom.grade_id = 7;
        classroom.major_id = 1;
    }

    static School school() { return School::from_row(sql("SELECT * FROM School").rows.at(0)); }

    // The class, its timetable class and its students under another name.
    void name_class(const std::string& name) {
        for (const char* table : {"Classrooms", "StudentsClassrooms"})
            sql(std::string("UPDATE ") + table + " SET name = ?", {name});
        sql("UPDATE Students SET classroom_name = ?", {name});
        classroom.name = name;
    }

    // Student k of the class "7-1", "نامk خانوادگیk", with k as its row
    // number and a father's number of its own.
    static QString mobile(int k) { return QString("0912%1").arg(k, 7, 10, QChar('0')); }
    static void add_numbered_student(int k, std::string first_name = {}) {
        if (first_name.empty()) first_name = "نام" + std::to_string(k);
        insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "classroom_name, sort) VALUES (?, ?, ?, 'حسن', ?, '7-1', ?)",
            {first_name, "خانوادگی" + std::to_string(k), std::to_string(500 + k), mobile(k).toStdString(),
             k});
    }
    // Students 1 to `count` as add_numbered_student, with ordinary first names.
    static void add_ordinary_class(int count) {
        static const char* const names[] = {"محمدرضا", "فاطمه\u200cزهرا", "امیرحسین", "محمدحسین", "ابوالفضل",
                                            "ریحانه",  "علیرضا",          "امیرعلی",  "محمدمهدی", "مهدیس"};
        for (int k = 1; k <= count; ++k) add_numbered_student(k, names[k % 10]);
    }

    // A book that is read and built but whose rendering is never waited for.
    std::unique_ptr<ScoreSheetGeneratorToPDF> book(int max_rows = 36, const QString& note = "یادداشت",
                                                   bool sort_by_farsi = true) {
        return std::make_unique<ScoreSheetGeneratorToPDF>(school(), classroom, note, QString(), 19, 12,
                                                          max_rows, sort_by_farsi);
    }

    Classroom classroom;
    int once = 0;
    int often = 0;
};

// The QR codes of a printed page as pdftoppm draws it at 300 dpi, the way a
// printer would: each code cut out of the page with its quiet zone and read
// alone, from the right (the first, in reading order) to the left; with the
// codes' boxes in points. Empty without a QR reader.
struct PrintedCode {
    QString text;
    QRectF box;
};
std::vector<PrintedCode> printed_codes(const QString& pdf, int page) {
    const QString reader = QStandardPaths::findExecutable("zbarimg");
    if (reader.isEmpty()) return {};
    const QImage image = testing::pdf_page_image(pdf, page, 300);
    // Only the codes' black modules: the page's texts are grey or above the
    // lowest third, the codes' frames grey.
    const auto black = [&](int x, int y) { return qGray(image.pixel(x, y)) < 40; };
    const int top = image.height() * 2 / 3;
    // Runs of columns with black in them, parted by more than a code's quiet zone.
    std::vector<std::pair<int, int>> columns;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = top; y < image.height() && !any; ++y) any = black(x, y);
        if (!any) continue;
        if (!columns.empty() && x - columns.back().second <= 30)
            columns.back().second = x;
        else
            columns.push_back({x, x});
    }
    std::vector<PrintedCode> codes;
    QTemporaryDir dir;
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        int y0 = image.height(), y1 = -1;
        for (int y = top; y < image.height(); ++y)
            for (int x = it->first; x <= it->second; ++x)
                if (black(x, y)) {
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                    break;
                }
        const QRect box = QRect(QPoint(it->first, y0), QPoint(it->second, y1)).adjusted(-25, -25, 25, 25);
        const QString file = dir.filePath(QString("code%1.png").arg(codes.size()));
        image.copy(box).save(file);
        QString text = testing::program_output(reader, {"--raw", "-q", "-Sbinary", file});
        if (text.endsWith('\n')) text.chop(1);
        const double points = 72.0 / 300;
        codes.push_back(
            {text, QRectF(box.x() * points, box.y() * points, box.width() * points, box.height() * points)});
    }
    return codes;
}

TEST(ScoreBookTables, HoursGiveOneToFourTables) {
    const std::pair<int, int> cases[] = {{-3, 2}, {0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 4}};
    for (auto [hours, tables] : cases)
        EXPECT_EQ(ScoreSheetGeneratorToPDF::collect_page_need_for_subject(hours), tables) << hours;
}

TEST_F(ScoreBookTest, TheQrCodeHoldsOneNumberPerStudent) {
    insert(
        "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
        "mothers_mobile_number, student_mobile_number, classroom_name) VALUES "
        "('الف', 'آ', '1', 'ح', '0911', '0912', '0913', '7-1'), "
        "('ب', 'ب', '2', 'ح', '', '0922', '0923', '7-1'), "
        "('', 'پ', '3', 'ح', NULL, NULL, '0933', '7-1'), "
        "('ت', 'ت', '4', 'ح', NULL, '', NULL, '7-1'), "
        "('ث', 'ث', '5', 'ح', '0951', NULL, NULL, '7-1')");
    // Past the rows of a page, the fifth student is still in the code.
    auto b = book(4);
    EXPECT_EQ(b->qr_text(b->students), "الف: 0911\nب: 0922\nنامشخص: 0933\nت: --\nث: 0951");
    EXPECT_TRUE(b->qr_base64.startsWith("data:image/png;base64,iVBORw0KGgo"));
    EXPECT_EQ(QFileInfo(b->qr_file).fileName(), QString("qr_%1.png").arg(*classroom.id));
    EXPECT_TRUE(QFile::exists(b->qr_file));
}

TEST_F(ScoreBookTest, TheBookHoldsTheFixedPagesThenTheTablesOfEverySubject) {
    add_student("سارا", "کریمی", "11", "7-1");
    add_student("<b>مینا</b>", "O'Hara & co", "12", " 7-1 ");
    auto b = book(36);
    const QString& html = b->html;
    ASSERT_TRUE(html.startsWith("<body><style>"));
    const qsizetype guide = html.indexOf("راهنمای چاپ و صحافی"), back = html.indexOf("ثبت خلاصه فعالیت"),
                    cover = html.indexOf("دفتر ثبت فعالیت"), first_table = html.indexOf("<div class='page'>");
    EXPECT_TRUE(guide < back && back < cover && cover < first_table) << guide << back << cover << first_table;
    EXPECT_TRUE(html.contains(">سال تحصیلی 1405-1404</div>"));

    // One table for the one-hour subject, four for the other; none for grade 8.
    EXPECT_EQ(html.count("<div class='page'>"), 5);
    EXPECT_EQ(html.count("معلم: خانم  رضایی | کلاس: 7-1"), 4);
    EXPECT_EQ(html.count("معلم: _______________  | کلاس: 7-1"), 1);
    EXPECT_FALSE(html.contains("علوم هشتم"));
    // 36 numbered rows each, the students first in Persian order, escaped.
    EXPECT_EQ(html.count("<tr class='student'>"), 5 * 36);
    EXPECT_TRUE(html.contains("<td style='width: 40px;'>36</td>"));
    EXPECT_FALSE(html.contains("<td style='width: 40px;'>37</td>"));
    const qsizetype karimi = html.indexOf(">کریمی<"), ohara = html.indexOf(">O&#x27;Hara &amp; co<");
    EXPECT_TRUE(karimi > 0 && karimi < ohara);
    EXPECT_TRUE(html.contains(">&lt;b&gt;مینا&lt;/b&gt;<"));
    // The school line of the tables: the first 22 characters of the name.
    EXPECT_TRUE(html.contains(">دبیرستان شهید &lt;بهشتی&gt; &amp; یاران </div>"));
    EXPECT_TRUE(html.contains("<div class='note'>یادداشت</div>"));
}

TEST_F(ScoreBookTest, TheNoteIsCutEscapedAndLeftOutOnFortyRows) {
    sql("UPDATE School SET name = 'دبیرستان نمونه دولتی شهید چمران'");  // 31 characters
    const QString note = "<i>" + QString(200, QChar(0x0628)) + "\n";
    auto cut = book(39, note);
    EXPECT_TRUE(cut->html.contains("<div class='note'>&lt;i&gt;" + QString(147, QChar(0x0628)) + "</div>"));
    EXPECT_TRUE(cut->html.contains(">دبیرستان دبیرستان نمونه دولتی ش </div>"));
    EXPECT_EQ(book(39, "")->html.count("<div class='note'></div>"), 5);
    EXPECT_FALSE(book(40, note)->html.contains("class='note'"));
}

TEST_F(ScoreBookTest, AnEmptyClassGetsNumberedEmptyRowsAndOneWithoutSubjectsNoTables) {
    auto empty = book(30);
    EXPECT_TRUE(empty->students.empty());
    EXPECT_EQ(empty->qr_text(empty->students), "");
    EXPECT_TRUE(empty->qr_base64.startsWith("data:image/png;base64,"));  // an empty symbol still
    EXPECT_EQ(empty->html.count("<tr class='student'>"), 5 * 30);
    EXPECT_TRUE(
        empty->html.contains("<tr class='student'><td style='width: 40px;'>1</td><td "
                             "style='width: 90px;'></td>"));

    sql("INSERT INTO Majors (id, stage_id, name) VALUES (2, 2, 'کار و دانش')");
    sql("UPDATE StudentsClassrooms SET major_id = 2");
    auto bare = book(30);
    EXPECT_EQ(bare->html.count("<div class='sheet'>"), 3);
    EXPECT_EQ(bare->html.count("<div class='page'>"), 0);
}

// Every student of the class is in every table, in the chosen order: a
// class longer than a page goes on over further pages of the same table,
// each under the heading rows and over the note, numbered on, the last one
// ruled with blank rows to its foot.
TEST_F(ScoreBookTest, EveryTableListsTheWholeClassAPageOfRowsAtATime) {
    struct Case {
        int students, rows, pages;
    };
    for (const Case c : {Case{0, 30, 1}, Case{36, 36, 1}, Case{38, 36, 2}, Case{73, 36, 3}}) {
        SCOPED_TRACE(std::to_string(c.students) + " students, " + std::to_string(c.rows) + " rows");
        sql("DELETE FROM Students");
        // Stored last first, so that only the row numbers give the order.
        for (int k = c.students; k >= 1; --k) add_numbered_student(k);
        const auto b = book(c.rows, "یادداشت", false);
        ASSERT_EQ(static_cast<int>(b->students.size()), c.students);
        const QString& html = b->html;
        const int pages = 5 * c.pages;  // five tables
        EXPECT_EQ(html.count("<div class='page'>"), pages);
        EXPECT_EQ(html.count("<thead>"), pages);
        EXPECT_EQ(html.count("<div class='note'>یادداشت</div>"), pages);
        EXPECT_EQ(html.count("<tr class='student'>"), pages * c.rows);
        for (int p = 0; p < c.pages; ++p)
            EXPECT_EQ(html.count("</thead><tbody><tr class='student'><td style='width: 40px;'>" +
                                 QString::number(p * c.rows + 1) + "</td>"),
                      5)
                << p;
        for (int k = 1; k <= c.pages * c.rows; ++k) {
            const QString last = k <= c.students ? "خانوادگی" + QString::number(k) : QString();
            EXPECT_EQ(html.count("<td style='width: 40px;'>" + QString::number(k) +
                                 "</td><td style='width: 90px;'>" + last + "</td>"),
                      5)
                << k;
        }
        EXPECT_FALSE(
            html.contains("<td style='width: 40px;'>" + QString::number(c.pages * c.rows + 1) + "<"));
        const QStringList lines = b->qr_text(b->students).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), c.students);
        if (c.students) {
            EXPECT_EQ(lines.back(), QString("نام%1: %2").arg(c.students).arg(mobile(c.students)));
        }
    }
}

// The class of 38 on pages of 36 rows, printed: students 37 and 38 on the
// second page of every table, level with their numbers, under the heading
// rows; the cover's QR code reads back as every student's line.
TEST_F(ScoreBookTest, StudentsPastAPageArePrintedOnTheNextAndInTheQrCode) {
    for (int k = 1; k <= 38; ++k) add_numbered_student(k);
    ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", QString(), 19, 12, 36, false);
    QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
    ASSERT_TRUE(spy.wait(120000));
    const QString file = download("دفتر نمره کلاس 7-1.pdf");
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{file});
    testing::keep_pdf(file, "score_book_38_36");
    ASSERT_EQ(page_count(file), 3 + 5 * 2);

    // From the row number: the page and height of the number and of the
    // student's last name (its letters and digits in either order).
    std::map<int, std::pair<int, double>> number_at, name_at;
    static const QRegularExpression number_re("^\\d+$"), name_re("^\\D+(\\d+)$|^(\\d+)\\D+$");
    std::vector<testing::PdfWord> words = testing::pdf_words(file);
    for (int table = 0; table < 5; ++table) {
        SCOPED_TRACE(table);
        const int first = 4 + 2 * table;
        for (int page : {first, first + 1}) {
            const QString text = pdf_plain_text(file, page);
            for (const char* heading : {"مشخصـــــات", "ردیف", "نام خانوادگی", "یادداشت"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << page << " " << heading;
        }
        number_at.clear();
        name_at.clear();
        for (const testing::PdfWord& w : words) {
            if (w.page != first && w.page != first + 1) continue;
            const auto name = name_re.match(w.text);
            if (name.hasMatch())
                name_at[(name.captured(1) + name.captured(2)).toInt()] = {w.page, w.box.center().y()};
            else if (number_re.match(w.text).hasMatch() && w.box.left() > 500)
                number_at[w.text.toInt()] = {w.page, w.box.center().y()};
        }
        for (int k = 1; k <= 38; ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(name_at.count(k));
            ASSERT_TRUE(number_at.count(k));
            EXPECT_EQ(name_at[k].first, k <= 36 ? first : first + 1);
            EXPECT_EQ(number_at[k].first, name_at[k].first);
            EXPECT_NEAR(number_at[k].second, name_at[k].second, 3);
        }
        EXPECT_EQ(number_at.count(72), 1u);
        EXPECT_EQ(number_at.count(73), 0u);
    }

    QStringList expected;
    for (int k = 1; k <= 38; ++k) expected << QString("نام%1: %2").arg(k).arg(mobile(k));
    QTemporaryDir dir;
    testing::program_output("pdfimages", {"-f", "3", "-l", "3", "-png", file, dir.filePath("cover")});
    const QStringList pictures = QDir(dir.path()).entryList({"cover*.png"});
    ASSERT_EQ(pictures.size(), 1);
    const QString reader = QStandardPaths::findExecutable("zbarimg");
    if (reader.isEmpty()) GTEST_SKIP() << "no QR reader on this machine";
    const QString read = testing::program_output(
        reader, {"--raw", "-q", "-Sbinary", QDir(dir.path()).filePath(pictures.front())});
    EXPECT_EQ(read.trimmed(), expected.join('\n'));
}

// A class whose lines are past one code: the cover carries them all in two
// codes side by side, each read alone off the printed page, in order, about
// half the class each so that neither is denser than it must be.
TEST_F(ScoreBookTest, AClassPastOneCodeHasEveryStudentInTheCoversCodes) {
    add_ordinary_class(90);
    ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", QString(), 19, 12, 36, false);
    QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
    ASSERT_TRUE(spy.wait(120000));
    const QString file = download("دفتر نمره کلاس 7-1.pdf");
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{file});
    testing::keep_pdf(file, "score_book_90");
    EXPECT_EQ(page_count(file), 3 + 5 * 3);
    EXPECT_EQ(b.qr_students, 90);
    EXPECT_EQ(b.cover_notice, "");
    const QString all = b.qr_text(b.students);
    ASSERT_GT(all.toUtf8().size(), QRCodeGenerator(2).capacity());

    const std::vector<PrintedCode> codes = printed_codes(file, 3);
    if (codes.empty()) GTEST_SKIP() << "no QR reader on this machine";
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].text + "\n" + codes[1].text, all);
    const int first = static_cast<int>(codes[0].text.split('\n').size());
    EXPECT_NEAR(first, 45, 4);
    EXPECT_TRUE(b.html.contains(QString(">ردیف 1 تا %1<").arg(first)));
    EXPECT_TRUE(b.html.contains(QString(">ردیف %1 تا 90<").arg(first + 1)));
}

// A class far past what a cover carries (a whole grade under one class
// name) is still a whole book: every student in the tables, the cover's
// three codes as full as they go with the first students, and a notice
// saying how many of them.
TEST_F(ScoreBookTest, AClassPastTheCoverIsWholeInItsTablesAndItsNoticeTellsWhatTheCodesHold) {
    add_ordinary_class(400);
    ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", QString(), 19, 12, 36, false);
    QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
    ASSERT_TRUE(spy.wait(300000));
    const QString file = download("دفتر نمره کلاس 7-1.pdf");
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{file});
    testing::keep_pdf(file, "score_book_400");
    EXPECT_EQ(page_count(file), 3 + 5 * 12);
    EXPECT_EQ(b.html.count("<td style='width: 40px;'>400</td><td style='width: 90px;'>خانوادگی400</td>"), 5);

    const int held = b.qr_students;
    EXPECT_EQ(
        b.cover_notice,
        QString("جلد دفتر نمره کلاس «7-1» شماره\u200cهای %1 دانش\u200cآموز نخست از 400 دانش\u200cآموز را "
                "در کد QR دارد؛ بیش از این در جلد جا نمی\u200cشود. جدول\u200cهای دفتر همه "
                "دانش\u200cآموزان را دارند.")
            .arg(held));
    const QStringList lines = b.qr_text(b.students).split('\n');
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.toUtf8().size());

    const std::vector<PrintedCode> codes = printed_codes(file, 3);
    if (codes.empty()) GTEST_SKIP() << "no QR reader on this machine";
    ASSERT_EQ(codes.size(), 3u);
    const QString carried = codes[0].text + "\n" + codes[1].text + "\n" + codes[2].text;
    EXPECT_EQ(carried, lines.mid(0, held).join('\n'));
    // Each code short of full by less than the next line.
    EXPECT_GT(carried.toUtf8().size() + 3 * (longest + 1), 3 * QRCodeGenerator(2).capacity());
    // Below the cover's text and on the paper.
    double year_foot = 0;
    for (const testing::PdfWord& w : testing::pdf_words(file))
        if (w.page == 3 && w.text.contains("1404")) year_foot = w.box.bottom();  // the year's frame
    ASSERT_GT(year_foot, 0);
    for (const PrintedCode& code : codes) {
        EXPECT_GT(code.box.top(), year_foot);
        EXPECT_GT(code.box.left(), 0);
        EXPECT_LT(code.box.right(), 595);
    }
}

// Names longer than their cells are cut with an ellipsis, so that every
// table page spans what a page of short names spans, inside the sheet's
// padding (12 mm on the left, 5 mm on the right, within the print margins
// of 2 mm and 12 mm), and not out to where a printer cannot print.
TEST_F(ScoreBookTest, LongNamesAreCutAndEveryTableKeepsThePagesPadding) {
    const int student = add_student("سارا", "کریمی", "11", "7-1");
    QDir().mkpath(QFileInfo(download("x")).path());
    const auto print = [&](const QString& name) {
        const QString file = download(name + ".pdf");
        ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", file, 19, 12, 36);
        QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
        EXPECT_TRUE(spy.wait(120000));
        EXPECT_EQ(page_count(file), 3 + 5);
        testing::keep_pdf(file, name);
        return file;
    };
    const QString short_names = print("score_book_short_names");
    const QString last = "میرشکارعبدالحسینیکرمانیان", first = "محمدامیرحسینعلیرضا",
                  father = "عبدالرحیممحمدحسین";
    ASSERT_EQ(last.toUcs4().size(), 25);
    sql("UPDATE Students SET name = ?, last_name = ?, fathers_name = ? WHERE id = ?",
        {first.toStdString(), last.toStdString(), father.toStdString(), student});
    const QString long_names = print("score_book_long_names");

    const double mm = 1 / 210.0, pixel = 25.4 / 50 * mm;  // pdf_ink_box draws at 50 dpi
    for (int page = 4; page <= 8; ++page) {
        SCOPED_TRACE(page);
        const QRectF expected = testing::pdf_ink_box(short_names, page),
                     box = testing::pdf_ink_box(long_names, page);
        EXPECT_GE(expected.left(), 14 * mm - pixel);
        EXPECT_LE(expected.right(), 193 * mm + pixel);
        EXPECT_NEAR(box.left(), expected.left(), 1.5 * pixel);
        EXPECT_NEAR(box.right(), expected.right(), 1.5 * pixel);

        // Each name shows its beginning and an ellipsis, never whole.
        const QString text = pdf_plain_text(long_names, page);
        for (const QString& name : {last, first, father}) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(text.contains(name));
            EXPECT_TRUE(text.contains(name.left(4))) << text.toStdString();
        }
        // (The folded text spells the ellipsis as three full stops.)
        EXPECT_GE(testing::pdf_text(long_names, page).count(QChar(0x2026)), 3);
    }
}

// Each beginning of `text` in whole letters as a cut shows it before its
// ellipsis, shortest first: without a blank or a non-joiner at its end,
// and each once.
QStringList beginnings(const QString& text) {
    QStringList out;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = letters.toNextBoundary(); at > 0 && at < text.size(); at = letters.toNextBoundary()) {
        QString shown = text.left(at);
        while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar(0x200C))) shown.chop(1);
        if (!shown.isEmpty() && (out.isEmpty() || out.back() != shown)) out << shown;
    }
    return out;
}

// The room, in CSS pixels, that the book plans for a cell over the columns
// [from, to) of a table's page, counted by their rules from the left. Each
// column has its share, rounded down, of the table's width (A4 less the
// print margins and the sheet's padding, 179 mm) in whole pixels less two:
// 30 for each of the sixteen entries, then 80 for the father's name and the
// first name, 90 for the last name and 40 for the row number. A cell has
// that less its padding, two pixels a side, and a rule. The page lays a
// column out at least that wide.
double planned_room(std::size_t from, std::size_t to) {
    constexpr int entries = 16, entry = 30, student[] = {80, 80, 90, 40};
    const double table = std::floor(179 * 96 / 25.4) - 2,
                 total = entries * entry + std::accumulate(std::begin(student), std::end(student), 0);
    double width = 0;
    for (std::size_t k = from; k < to; ++k)
        width += std::floor(table * (k < entries ? entry : student[k - entries]) / total);
    return width - 2 * 2 - 1;
}

// Names longer than their cells (with and without non-joiners, with
// blanks) and a school line longer than its cell, in the dialog's
// smallest, proposed and largest type, read back from a table's page: a cut
// cell shows whole letters of its text's beginning, as many as it holds,
// then a whole ellipsis set against them; its words' boxes stand inside the
// cell's rules and its ink keeps clear of them. A name its cell holds
// prints whole.
TEST_F(ScoreBookTest, ACutCellEndsInAWholeEllipsisInsideItsRules) {
    struct Row {
        QString last, first, father;
        bool cut;  // each of its names is past its cell at any size
    };
    const Row rows[] = {
        {"عبدالحسینخانمیرزابهبهانیشیرازیکرمانی", "محمدامیرحسینعلیرضا",
         "نجف\u200cآبادی\u200cبختیاری\u200cچهارمحالی\u200cزاده", true},
        {"نجف\u200cآبادی\u200cبختیاری\u200cچهارمحالی\u200cزاده", "فاطمه\u200cزهرا\u200cسادات\u200cحسینی",
         "عبدالحسینخانمیرزابهبهانیشیرازی", true},
        {"میرزا عبدالحسین خان بهبهانی", "سیدمحمدحسین\u200cمیرزاده",
         "حاج\u200cسیدجوادی\u200cامیرابراهیمی\u200cقزوینی", true},
        {"کریمی", "سارا", "حسن", false},
    };
    // In the stored order, by their equal sort numbers.
    for (const Row& r : rows) {
        const int id = add_student(r.first.toStdString(), r.last.toStdString(), "1", "7-1");
        sql("UPDATE Students SET fathers_name = ? WHERE id = ?", {r.father.toStdString(), id});
    }
    // Its line: the school's type and the first 22 letters of its name.
    sql("UPDATE School SET name = 'شهید مصطفی چمران شهرستان شمیرانات'");
    const QString school_line = "دبیرستان شهید مصطفی چمران شهرست";
    QDir().mkpath(QFileInfo(download("x")).path());
    const auto letters = [](QString text) {
        return text.remove(QChar(0x200C)).remove(' ').normalized(QString::NormalizationForm_KC);
    };
    const QString ellipsis = "...";  // as the folded text spells it
    PrintedText measure;
    for (const int font_size : {10, 12, 16}) {
        SCOPED_TRACE(font_size);
        const QString file = download(QString("cut_names_%1.pdf").arg(font_size));
        {
            ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", file, font_size * 16 / 10, font_size,
                                       36, false);
            QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
            ASSERT_TRUE(spy.wait(120000));
        }
        testing::keep_pdf(file, QString("score_book_cut_names_%1").arg(font_size));
        EXPECT_EQ(page_count(file), 3 + 5);
        constexpr int page = 4, dpi = 300;
        // In points: a pixel of the page at 300 dpi, a cell's rule (one CSS
        // pixel) and its padding (two).
        const double pt = 72.0 / dpi, rule = 0.75, padding = 1.5;
        const QImage image =
            testing::pdf_page_image(file, page, dpi).convertToFormat(QImage::Format_Grayscale8);
        const auto inked = [&](int x, int y) { return image.constScanLine(y)[x] < 200; };
        const testing::PrintedColumns columns = testing::printed_columns(image, dpi);
        ASSERT_EQ(columns.x.size(), 21u);
        const std::vector<testing::PdfWord> all = testing::pdf_words(file);
        // A word of the page, spelt from its right, whose middle stands
        // right of `x`.
        const auto word = [&](const QString& text, double x) {
            return std::find_if(all.begin(), all.end(), [&](const testing::PdfWord& w) {
                QString read = w.text;
                std::reverse(read.begin(), read.end());
                return w.page == page && read == text && w.box.center().x() > x;
            });
        };
        // The cells to read, each row found by a word of it: the school
        // line over the first three columns (from the right), then each
        // student's last name, first name and father's name, by the row's
        // number.
        struct Cell {
            std::vector<testing::PdfWord>::const_iterator row;
            std::size_t from, to;  // the columns it spans, by their rules
            QString text;
            bool cut;
            int px;
            bool bold;
        };
        std::vector<Cell> cells = {{word("دبیرستان", columns.x[17]), 17, 20, school_line, true, 12, true}};
        for (int k = 1; k <= 4; ++k) {
            const Row& r = rows[k - 1];
            const auto number = word(QString::number(k), columns.x[19]);
            for (const auto& [column, name] : {std::pair{18, r.last}, {17, r.first}, {16, r.father}})
                cells.push_back(
                    {number, std::size_t(column), std::size_t(column) + 1, name, r.cut, font_size, false});
        }
        for (const Cell& c : cells) {
            SCOPED_TRACE(c.text.toStdString());
            ASSERT_NE(c.row, all.end());
            // The row's band between its rules and clear of them, as an
            // empty entry cell beside it shows them.
            const int empty = static_cast<int>((columns.x[14] + columns.x[15]) / 2 / pt);
            int top = static_cast<int>(c.row->box.center().y() / pt), bottom = top;
            while (!inked(empty, top)) --top;
            while (!inked(empty, bottom)) ++bottom;
            top += 4, bottom -= 4;
            const double left = columns.x[c.from], right = columns.x[c.to];
            std::vector<testing::PdfWord> cell;
            for (const testing::PdfWord& w : all)
                if (w.page == page && w.box.center().y() > top * pt && w.box.center().y() < bottom * pt &&
                    w.box.center().x() > left && w.box.center().x() < right)
                    cell.push_back(w);
            ASSERT_FALSE(cell.empty());
            std::sort(cell.begin(), cell.end(),
                      [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
            // Each word's letters lie left to right: the cell, read from
            // the right.
            QString read;
            for (const testing::PdfWord& w : cell) read += w.text;
            std::reverse(read.begin(), read.end());
            read = letters(read);
            if (c.cut) {
                EXPECT_TRUE(read.endsWith(ellipsis)) << read.toStdString();
                EXPECT_EQ(read.count('.'), 3) << read.toStdString();
                read.chop(3);
                EXPECT_GE(read.size(), 3) << read.toStdString();
                // The longest beginning the cell's room holds, which is
                // inside its rules: with the ellipsis it fits that room as
                // the book measures its texts, and no longer one does (a
                // letter more can be narrower, cut from its join before).
                const double room = planned_room(c.from, c.to);
                EXPECT_LE(room * 0.75, right - left - rule - 2 * padding + pt);
                const auto fits = [&](const QString& beginning) {
                    return measure.width(beginning + QChar(0x2026), c.px, c.bold) <= room;
                };
                const QStringList begun = beginnings(c.text);
                const auto printed = std::find_if(begun.begin(), begun.end(),
                                                  [&](const QString& b) { return letters(b) == read; });
                ASSERT_NE(printed, begun.end()) << read.toStdString();
                EXPECT_TRUE(fits(*printed)) << printed->toStdString();
                ASSERT_NE(printed + 1, begun.end());
                for (auto longer = printed + 1; longer != begun.end(); ++longer)
                    EXPECT_FALSE(fits(*longer)) << longer->toStdString() << " fits as well";
                // Set against the last letter, as one word: no gap
                // between them where a letter is clipped.
                EXPECT_TRUE(cell.front().text.startsWith(ellipsis) && cell.front().text.size() > 3)
                    << cell.front().text.toStdString();
            } else {
                EXPECT_EQ(read, letters(c.text));
            }
            for (const testing::PdfWord& w : cell) {
                EXPECT_GE(w.box.left(), left + rule / 2 - pt) << w.text.toStdString();
                EXPECT_LE(w.box.right(), right - rule / 2 + pt) << w.text.toStdString();
            }
            // No ink of the cell's text meets its rules: the two pixels
            // inside each rule are paper all along the row.
            const auto ruled = [&](int x) {
                for (int y = top; y <= bottom; ++y)
                    if (!inked(x, y)) return false;
                return true;
            };
            for (const auto& [at, step] : {std::pair{left, 1}, {right, -1}}) {
                int x = static_cast<int>(at / pt) - 3 * step;
                while (!ruled(x) && std::abs(x - at / pt) < 4) x += step;
                ASSERT_TRUE(ruled(x)) << at;
                while (ruled(x)) x += step;
                for (int y = top; y <= bottom; ++y)
                    if (inked(x, y) || inked(x + step, y)) {
                        ADD_FAILURE() << "ink at the rule " << at << " pt across, " << y * pt
                                      << " pt down: " << read.toStdString();
                        break;
                    }
            }
        }
    }
}

// The words of one line of a page (its centre `y` points from the top),
// as pdftotext reads them inside the page's padding, 14 mm and 17 mm from
// the sides: what a cell cut or pushed past the padding hides is not
// there. Without bidi marks and non-joiners.
QStringList words_of_line(const QString& pdf, int page, double y) {
    const double point_per_mm = 72 / 25.4;
    QString text = testing::program_output(
        "pdftotext", {"-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), "-x",
                      QString::number(qFloor(14 * point_per_mm)), "-y", QString::number(qRound(y - 5)), "-W",
                      QString::number(qCeil((210 - 14 - 17) * point_per_mm)), "-H", "10", pdf, "-"});
    for (const QChar mark :
         {QChar(0x200C), QChar(0x202A), QChar(0x202B), QChar(0x202C), QChar(0x202D), QChar(0x202E)})
        text.remove(mark);
    return text.split(QRegularExpression("[\\s:|]+"), Qt::SkipEmptyParts);
}

// A class, subject and teacher of real length: every table's title reads the
// subject and the class whole on their one line, inside the page's padding.
// A teacher's name past what the line holds is cut, never the class; a class
// too long for the line by itself is cut after the teacher's name.
TEST_F(ScoreBookTest, EveryTitleNamesItsClassAndSubjectWhole) {
    const std::string name = "دوازدهم علوم تجربی ۳";
    add_student("سارا", "کریمی", "11", "7-1");
    name_class(name);
    const std::string subject = "مدیریت خانواده و سبک زندگی";
    sql("UPDATE Subjects SET name = ? WHERE id = ?", {subject, often});
    sql("UPDATE Teachers SET last_name = 'میرعبدالوهاب\u200cنژاد'");
    const QString long_name = "سیدمیرعبدالوهاب\u200cزاده\u200cطباطبایی\u200cاصفهانی\u200cنژاد";
    const int other = insert(
        "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
        "available_hours, main_subject_ids) VALUES ('آقای', 'علی', ?, '1', '1', 24, '')",
        {long_name.toStdString()});
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, teacher_id_1) "
        "SELECT 2, 1, id, ?, ? FROM Classrooms",
        {once, other});
    insert(
        "INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, 'تفکر و سواد "
        "رسانه\u200cای', 1, '7')");

    QDir().mkpath(QFileInfo(download("x")).path());
    const auto print = [&](const QString& kept) {
        const QString file = download(kept + ".pdf");
        ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", file, 19, 12, 36);
        QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
        EXPECT_TRUE(spy.wait(120000));
        EXPECT_EQ(page_count(file), 3 + 1 + 4 + 1);
        testing::keep_pdf(file, kept);
        return file;
    };
    const double mm = 1 / 210.0, pixel = 25.4 / 50 * mm;
    // The words of a table's title line, that of its twenty dots; the table
    // inside the page's padding.
    const auto title_line = [&](const QString& file, int page) {
        const std::vector<testing::PdfWord> all = testing::pdf_words(file);
        const auto dots = std::find_if(all.begin(), all.end(), [&](const testing::PdfWord& w) {
            return w.page == page && w.text == QString(20, '.');
        });
        const QRectF box = testing::pdf_ink_box(file, page);
        EXPECT_GE(box.left(), 14 * mm - pixel);
        EXPECT_LE(box.right(), 193 * mm + pixel);
        return dots == all.end() ? QStringList() : words_of_line(file, page, dots->box.center().y());
    };
    const auto words = [](QString text) { return text.remove(QChar(0x200C)).split(' ', Qt::SkipEmptyParts); };

    const QString file = print("score_book_titles");
    struct Case {
        int page;
        QString subject, teacher;
        bool teacher_whole;
    };
    const Case cases[] = {
        {4, "هنر", "آقای  " + long_name, false},
        {5, QString::fromStdString(subject), "خانم  میرعبدالوهاب\u200cنژاد", true},
        {8, QString::fromStdString(subject), "خانم  میرعبدالوهاب\u200cنژاد", true},
        {9, "تفکر و سواد رسانه\u200cای", "_______________ ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QStringList line = title_line(file, c.page);
        const std::string read = line.join(' ').toStdString();
        for (const QString& word : words(QString::fromStdString(name)) + words(stretch_farsi_text(c.subject)))
            EXPECT_TRUE(line.contains(word)) << word.toStdString() << " in " << read;
        const QStringList teacher = words(c.teacher);
        if (c.teacher_whole) {
            for (const QString& word : teacher) EXPECT_TRUE(line.contains(word)) << read;
            EXPECT_FALSE(line.join(' ').contains(QChar(0x2026))) << read;
        } else {
            // Its beginning, then the ellipsis.
            EXPECT_FALSE(line.contains(teacher.back())) << read;
            EXPECT_TRUE(line.join(' ').contains(QRegularExpression(teacher.back().left(12) + "\\S*\\s?…")))
                << read;
        }
    }

    const QString longer = "دوازدهم علوم تجربی شاخه نظری نوبت بعدازظهر ساختمان شماره دو گروه ۳";
    name_class(longer.toStdString());
    const QString cut = print("score_book_long_class");
    for (int page : {4, 5}) {
        SCOPED_TRACE(page);
        const QStringList line = title_line(cut, page), class_words = words(longer);
        const std::string read = line.join(' ').toStdString();
        EXPECT_TRUE(line.contains("نوبت")) << read;
        EXPECT_TRUE(line.contains(class_words.front())) << read;
        EXPECT_FALSE(line.contains(class_words.back())) << read;
        EXPECT_TRUE(read.find("…") != std::string::npos) << read;
    }
}

// A teacher's name cut for its line ends in a whole ellipsis, printed after
// its last letter and clear of the rule before the class, as read back
// with the boxes of the page's words; the class beside it is whole, also
// one that leaves the name no more than its ellipsis.
TEST_F(ScoreBookTest, ACutTeachersNameEndsInAnEllipsisClearOfItsNeighbours) {
    add_student("سارا", "کریمی", "11", "7-1");
    QDir().mkpath(QFileInfo(download("x")).path());
    const QString ellipsis = "...";  // as the folded text spells it
    const std::string long_class = "دوازدهم علوم تجربی پسرانه نوبت بعدازظهر گروه ۳";
    const std::string sir =
        "میرسیدعبدالله‌زاده طباطبایی‌لنگرودی‌نژاد";
    const std::string madam = "سیدحسینی‌میرعبدالوهاب‌نژاد اصفهانی";
    const std::string one_word =
        "سیدمیرعبدالوهاب‌زاده‌طباطبایی‌اصفهانی‌نژاد";
    struct Case {
        std::string classroom, gender, last_name;
        int least_letters;  // of the name, before its ellipsis
    };
    const Case cases[] = {
        {"یازدهم ریاضی ۱", "آقای", sir, 2},
        {"دهم تجربی همه پایه", "آقای", sir, 2},
        {"دوازدهم علوم تجربی دخترانه ۳", "خانم", madam, 2},
        {"دوازدهم علوم تجربی ۳", "خانم", madam, 2},
        {long_class, "آقای", sir, 0},
        {long_class, "خانم", madam, 0},
        {long_class, "آقای", one_word, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classroom + ", " + c.last_name);
        name_class(c.classroom);
        sql("UPDATE Teachers SET gender = ?, last_name = ?", {c.gender, c.last_name});
        const QString file = download("titles.pdf");
        {
            ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", file, 19, 12, 36);
            QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
            ASSERT_TRUE(spy.wait(120000));
        }
        testing::keep_pdf(file, "score_book_cut_teacher_" + QString::number(&c - cases));
        const std::vector<testing::PdfWord> all = testing::pdf_words(file);
        int titles = 0;
        for (const testing::PdfWord& dots : all) {
            if (dots.text != QString(20, '.')) continue;
            // The title line's words, by the line of its twenty dots, from
            // the right.
            std::vector<testing::PdfWord> line;
            for (const testing::PdfWord& w : all)
                if (w.page == dots.page && std::abs(w.box.center().y() - dots.box.center().y()) < 3)
                    line.push_back(w);
            std::sort(line.begin(), line.end(),
                      [](const auto& a, const auto& b) { return a.box.left() > b.box.left(); });
            const auto cut = std::find_if(line.begin(), line.end(), [&](const testing::PdfWord& w) {
                return w.text.contains(ellipsis) && w.text != dots.text;
            });
            // A table without a teacher has room for its whole line.
            if (std::any_of(line.begin(), line.end(),
                            [](const auto& w) { return w.text.startsWith("___"); })) {
                EXPECT_EQ(cut, line.end()) << "page " << dots.page << ": " << cut->text.toStdString();
                continue;
            }
            ++titles;
            if (cut == line.end()) {
                ADD_FAILURE() << "no ellipsis on page " << dots.page;
                continue;
            }
            // The word as it lies on the page, left to right: a whole
            // ellipsis, then letters of the name, each printed once (none
            // lies under the ellipsis).
            const QString read = cut->text;
            EXPECT_TRUE(read.startsWith(ellipsis)) << read.toStdString();
            EXPECT_EQ(read.count('.'), 3) << read.toStdString();
            QString letters, name = QString::fromStdString(c.last_name);
            for (const QChar ch : read.mid(3)) letters.prepend(ch);
            letters.remove(QChar(0x200C));
            name.remove(QChar(0x200C));
            EXPECT_GE(letters.size(), c.least_letters) << read.toStdString();
            EXPECT_TRUE(name.normalized(QString::NormalizationForm_KC).contains(letters))
                << read.toStdString();
            for (const testing::PdfWord& w : line)
                if (w.text.contains('|')) {
                    EXPECT_FALSE(w.text.contains('.')) << w.text.toStdString();
                    EXPECT_FALSE(w.box.intersects(cut->box))
                        << read.toStdString() << " over the rule of page " << dots.page;
                }
            // The class: the words left of the last rule but its heading,
            // each spelt from its right.
            const auto rule =
                std::find_if(line.rbegin(), line.rend(), [](const auto& w) { return w.text == "|"; });
            QStringList classroom;
            for (auto w = rule.base(); w != line.end(); ++w) {
                QString word;
                for (const QChar ch : w->text) word.prepend(ch);
                classroom << word;
            }
            if (!classroom.isEmpty()) classroom.removeFirst();
            EXPECT_EQ(classroom.join(' ').toStdString(), c.classroom)
                << "page " << dots.page << ": " << classroom.join(' ').toStdString();
        }
        EXPECT_GT(titles, 0);
    }
}

TEST_F(ScoreBookTest, BySortNumberEqualNumbersKeepTheirStoredOrder) {
    for (auto [name, sort] : {std::pair{"ج", "2"}, {"الف", "NULL"}, {"ب", "2"}, {"د", "0"}, {"ه", "1"}})
        sql(std::string("INSERT INTO Students (name, last_name, code, fathers_name, classroom_name, sort) "
                        "VALUES ('") +
            name + "', '" + name + "', '1', 'ح', '7-1', " + sort + ")");
    const auto b = book(36, "", false);
    std::vector<std::string> names;
    for (const Student& s : b->students) names.push_back(*s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"الف", "د", "ه", "ج", "ب"}));
}

TEST_F(ScoreBookTest, TheBookIsWrittenIntoDownloadsUnderTheClassName) {
    add_student("سارا", "کریمی", "11", "7-1");
    sql("UPDATE StudentsClassrooms SET name = '7/1'");
    sql("UPDATE Students SET classroom_name = '7/1'");
    classroom.name = "7/1";
    ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", QString(), 19, 12, 36);
    QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
    EXPECT_EQ(spy.count(), 0);  // never before its caller can listen
    ASSERT_TRUE(spy.wait(120000));
    const QString file = download("دفتر نمره کلاس 7_1.pdf");
    ASSERT_EQ(spy[0][0].toStringList(), QStringList{file});
    // Guide, activity sheet and cover, then one page per table.
    EXPECT_EQ(page_count(file), 3 + 5);
    const QString text = pdf_plain_text(file);
    for (const char* word : {"کریمی", "7/1", "مشخصـــــات", "یادداشت"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << text.toStdString();
    keep_copy(file, "/tmp/shots-34s", "score_book.pdf");

    // A folder that is not there: nothing written, an empty list after the line.
    const auto run_to_end = [&](const QString& path) {
        ScoreSheetGeneratorToPDF book(school(), classroom, "", path);
        QSignalSpy done(&book, &ScoreSheetGeneratorToPDF::finished);
        ASSERT_TRUE(done.wait(120000));
        EXPECT_TRUE(done[0][0].toStringList().isEmpty());
    };
    EXPECT_EQ(testing::standard_output_of([&] { run_to_end(download("no/such/book.pdf")); }),
              "❌ خطا در ذخیره فایل PDF\n");
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { run_to_end(QString()); }),
              "❌ خطا در بارگذاری HTML برای چاپ دفتر نمره\n");
}

TEST_F(ScoreBookTest, PrintedInPartsTheBookHasEveryPageOfOneWholePrint) {
    for (int i = 0; i < 12; ++i)
        add_student("سارا", "کریمی " + std::to_string(i), std::to_string(40 + i), "7-1");
    ScoreSheetGeneratorToPDF book(school(), classroom, "یادداشت", QString(), 19, 12, 36);
    QSignalSpy spy(&book, &ScoreSheetGeneratorToPDF::finished);
    ASSERT_TRUE(spy.wait(120000));
    ASSERT_EQ(spy[0][0].toStringList().size(), 1);
    const QString parted = spy[0][0].toStringList().front();
    ASSERT_GT(book._build_parts().size(), 1);

    HtmlToPdf whole;
    whole.parallel = 1;
    QSignalSpy printed(&whole, &HtmlToPdf::finished);
    const QString one = download("whole.pdf");
    ASSERT_TRUE(whole.start(
        {{book.html, one,
          HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(2, 2, 12, 0))}}));
    ASSERT_TRUE(printed.wait(120000));
    ASSERT_EQ(printed[0][0].toStringList(), QStringList{one});
    const int pages = page_count(one);
    ASSERT_EQ(page_count(parted), pages);
    // The same words at the same places on every page. Not the text in the
    // order the page draws it: the two prints may draw a page's cells in
    // another order, which no reader sees.
    const auto page_words = [](const QString& file) {
        std::map<int, std::vector<testing::PdfWord>> on;
        for (testing::PdfWord& w : testing::pdf_words(file)) on[w.page].push_back(std::move(w));
        for (auto& [page, words] : on)
            std::sort(words.begin(), words.end(), [](const testing::PdfWord& a, const testing::PdfWord& b) {
                return std::tuple(a.text, a.box.top(), a.box.left()) <
                       std::tuple(b.text, b.box.top(), b.box.left());
            });
        return on;
    };
    auto parted_words = page_words(parted), whole_words = page_words(one);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const std::vector<testing::PdfWord>&a = parted_words[page], &b = whole_words[page];
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_NEAR(a[i].box.left(), b[i].box.left(), 0.05) << b[i].text.toStdString();
            EXPECT_NEAR(a[i].box.top(), b[i].box.top(), 0.05) << b[i].text.toStdString();
        }
    }
}

// No page of a book is blank: not under a table that fills its sheet (the
// dialog's largest font with its proposed rows, and the like), nor before
// one taller than the sheet, which goes on to the next.
TEST_F(ScoreBookTest, NoPageOfTheBookIsBlank) {
    for (int i = 1; i <= 36; ++i)
        add_student("سارا", "کریمی " + std::to_string(i), std::to_string(100 + i), "7-1");
    QDir().mkpath(QFileInfo(download("x")).path());
    struct Case {
        int font_size, rows, pages_per_table;
    };
    for (const Case c : {Case{12, 36, 1}, Case{16, 36, 1}, Case{15, 37, 1}, Case{16, 40, 2}}) {
        const QString file = download(QString("book_%1_%2.pdf").arg(c.font_size).arg(c.rows));
        ScoreSheetGeneratorToPDF b(school(), classroom, "یادداشت", file, c.font_size * 16 / 10, c.font_size,
                                   c.rows);
        QSignalSpy spy(&b, &ScoreSheetGeneratorToPDF::finished);
        ASSERT_TRUE(spy.wait(120000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{file});
        const int pages = page_count(file);
        EXPECT_EQ(pages, 3 + 5 * c.pages_per_table) << c.font_size << "/" << c.rows;
        EXPECT_EQ(testing::pdf_blank_pages(file, pages), std::vector<int>{}) << c.font_size << "/" << c.rows;
        testing::keep_pdf(file, QString("score_book_%1_%2").arg(c.font_size).arg(c.rows));
    }
}

}  // namespace
}  // namespace tavirel
