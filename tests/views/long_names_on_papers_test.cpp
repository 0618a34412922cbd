#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <functional>
#include <set>

#include "support/pdf_pages.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"

namespace tavirel {
namespace {

// A name as it reads: its letters, and the places between them where a
// line may part it, at a blank or after a non-joiner.
struct Name {
    QString text, letters;
    std::set<qsizetype> seams;
};

Name name_of(const QString& text) {
    Name n{text, {}, {}};
    for (const QChar c : text) {
        if (c.isLetter() || c.isMark())
            n.letters += c;
        else if (!n.letters.isEmpty())
            n.seams.insert(n.letters.size());
    }
    return n;
}

// A printed word's letters in reading order: pdftotext gives a Persian
// word in visual order. Marks around it («», a colon, an ellipsis) are not
// the name's.
QString letters_read(const QString& word) {
    QString read;
    for (auto it = word.rbegin(); it != word.rend(); ++it)
        if (it->isLetter() || it->isMark()) read += *it;
    return read;
}

// The words of a paper in reading order, lines from the top and words of
// a line from the right, where pdftotext parts one word of the page (a
// final letter before a non-joiner) joined again: each piece against the
// next, on the same line.
std::vector<testing::PdfWord> words_read(const QString& pdf) {
    std::vector<testing::PdfWord> words;
    for (const auto& line : testing::in_lines(testing::pdf_words(pdf), true))
        for (const auto& w : line) {
            if (!words.empty() && words.back().page == w.page &&
                std::abs(words.back().box.top() - w.box.top()) < 1 &&
                std::abs(words.back().box.left() - w.box.right()) < 0.5) {
                words.back().text = w.text + words.back().text;
                words.back().box = words.back().box.united(w.box);
                continue;
            }
            words.push_back(w);
        }
    return words;
}

// How the words of a paper, in reading order, set a name: the times its
// letters read whole in a row of words; each word of it that begins or
// ends inside one of its parts; and each beginning of it cut with an
// ellipsis, as a cell that keeps to its one line cuts it.
struct Setting {
    int whole = 0;
    QStringList cut;
    int clipped = 0;
};

Setting setting_of(const Name& name, const std::vector<testing::PdfWord>& words) {
    std::vector<QString> read;
    for (const auto& w : words) read.push_back(letters_read(w.text));
    const QString& all = name.letters;
    const auto seam = [&](qsizetype at) { return at == 0 || at == all.size() || name.seams.count(at) > 0; };
    Setting s;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const QString& r = read[i];
        if (r.size() >= 4 && all.contains(r)) {
            bool at_seams = false;
            for (qsizetype at = all.indexOf(r); at >= 0 && !at_seams; at = all.indexOf(r, at + 1))
                at_seams = seam(at) && seam(at + r.size());
            // (The folded text spells an ellipsis as three full stops.)
            if (all.startsWith(r) && words[i].text.contains(QStringLiteral("...")))
                ++s.clipped;
            else if (!at_seams)
                s.cut << r;
        }
        if (r.isEmpty() || !all.startsWith(r)) continue;
        // Its further lines stand under its first, right-aligned: what the
        // line sets right of that (a label) is not the name's.
        qsizetype at = r.size();
        for (std::size_t j = i + 1; at < all.size() && j < read.size(); ++j) {
            if (words[j].box.left() >= words[i].box.right()) continue;
            if (!all.mid(at).startsWith(read[j])) break;
            at += read[j].size();
        }
        if (at == all.size()) ++s.whole;
    }
    return s;
}

// The fixture's school, its class "7-1" (grade 7, major 1) with one
// subject, and a student of that class whose family name and father's are
// longer than the page lets a word run without a break chance.
class LongNamesOnPapersTest : public testing::IdCardFixture {
protected:
    void SetUp() override {
        IdCardFixture::SetUp();
        insert("INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, 'هنر', 1, '7')");
        classroom.id =
            insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (7, 1, '7-1')");
        classroom.name = "7-1";
        classroom.grade_id = 7;
        classroom.major_id = 1;
        const int id = add_student(first, last, "4001", "7-1");
        sql("UPDATE Students SET fathers_name = ? WHERE id = ?", {father, id});
        student = Student::from_row(sql("SELECT * FROM Students WHERE id = ?", {id}).rows.at(0));
        QDir().mkpath(QFileInfo(download("x")).path());
    }
    static School school() { return School::from_row(sql("SELECT * FROM School").rows.at(0)); }

    const std::string first = "محدثه";
    const std::string last = "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای";
    const std::string father = "حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی";
    Classroom classroom;
    Student student;
};

// A family name and a father's name past the page's count of letters for a
// word (30), on every paper that prints them, read back: each goes on to a
// further line only where its parts meet, and its letters read whole and
// in order. The page had cut them where its count ended, inside a part
// («…سیدحسن‌آبادی‌زو» / «اره‌ای»). The score book keeps a name to its
// cell's one line and cuts it there with an ellipsis: what it shows of a
// name is its beginning, cut nowhere else.
TEST_F(LongNamesOnPapersTest, EveryPaperPartsALongNameOnlyWhereItsPartsMeet) {
    struct Paper {
        const char* what;
        std::function<QStringList()> print;
        bool whole;  // the name reads whole, not cut to its cell
    };
    const Paper papers[] = {
        {"desk cards",
         [&] {
             SeatCardPDFExporter e({{1, 1, student, "کارگاه"}}, {}, nullptr, school(), true);
             return run(e);
         },
         true},
        {"ID cards",
         [&] {
             StudentIDCardPDFExporter e("7-1", {student}, school(), "1405/06/31", "خیابان", "پیام");
             return run(e);
         },
         true},
        {"album",
         [&] {
             StudentAlbumPDFExporter e("7-1", {student}, "مدرسه", "1405-1404");
             return run(e);
         },
         true},
        {"file covers",
         [&] {
             StudentFileCoverSheetPDFExporter e("7-1", {student}, school());
             return run(e);
         },
         true},
        {"certificate",
         [&] {
             EnrollmentCertificateExporter e(school(), {.student = student, .grade_name = "هفتم"});
             return run(e);
         },
         true},
        {"score book",
         [&] {
             const QString file = download("score_book.pdf");
             ScoreSheetGeneratorToPDF e(school(), classroom, "یادداشت", file, 19, 12, 36);
             QSignalSpy spy(&e, &ScoreSheetGeneratorToPDF::finished);
             EXPECT_TRUE(spy.wait(120000));
             return QStringList{file};
         },
         false},
    };
    const Name names[] = {name_of(QString::fromStdString(last)), name_of(QString::fromStdString(father))};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what);
        const QStringList files = paper.print();
        ASSERT_FALSE(files.isEmpty());
        std::vector<testing::PdfWord> words;
        for (const QString& file : files) {
            const auto more = words_read(file);
            words.insert(words.end(), more.begin(), more.end());
            testing::keep_pdf(file, QStringLiteral("long_names_") + QString(paper.what).replace(' ', '_'));
        }
        for (const Name& name : names) {
            SCOPED_TRACE(name.text.toStdString());
            const Setting s = setting_of(name, words);
            QStringList read;
            for (const auto& w : words) read << letters_read(w.text);
            EXPECT_EQ(s.cut.join(" / ").toStdString(), "");
            if (paper.whole)
                EXPECT_GE(s.whole, 1) << read.join(' ').toStdString();
            else
                EXPECT_GE(s.clipped, 1) << read.join(' ').toStdString();
        }
    }
}

}  // namespace
}  // namespace tavirel
