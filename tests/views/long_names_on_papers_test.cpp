#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "utils/name_splitter_heuristic.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/word_breaks.h"
#include "views/exams/attendance_list_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_card_layout.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"
#include "views/exams/seat_assignment/student_display_name.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"

namespace tavirel {
namespace {

// A printed word's letters in reading order: pdftotext gives a Persian
// word in visual order. Marks around it («», a colon, an ellipsis) are not
// the name's.
QString letters_read(const QString& word) {
    QString read;
    for (auto it = word.rbegin(); it != word.rend(); ++it)
        if (it->isLetter() || it->isMark()) read += *it;
    return read;
}

// A name as a reader sees it: its letters as pdftotext reads them back
// (a lam-alef, which it gives as alef-lam, as alef-lam wherever it stands),
// and the places between them where its parts meet: a blank, a
// non-joiner, or a join of parts typed together, given as «|».
struct DrawnName {
    QString text;  // as typed
    QString letters;
    std::set<qsizetype> seams;
    std::set<qsizetype> typed;  // of them, the ones typed: blanks, non-joiners, «|»
};

QString read_as_printed(QString letters) {
    return letters.replace(QStringLiteral("لا"), QStringLiteral("ال"));
}

// Where the name splitter sees parts meet in a run typed together, its
// looser reading's seams too, as a reader of names sees them.
std::set<qsizetype> reader_seams(const QString& run) {
    static const NameSplitterHeuristic splitter;
    std::u32string points;
    for (const char32_t c : run.toUcs4()) points += c;
    std::set<qsizetype> out;
    for (const bool looser : {false, true})
        for (const std::size_t at : splitter.part_seams(points, looser))
            out.insert(static_cast<qsizetype>(at));
    return out;
}

DrawnName drawn(const QString& with_joins) {
    DrawnName n;
    for (const QChar c : with_joins) {
        if (c == QLatin1Char('|')) {
            n.seams.insert(n.letters.size());
            continue;
        }
        n.text += c;
        if (c.isLetter() || c.isMark())
            n.letters += c;
        else if (!n.letters.isEmpty())
            n.seams.insert(n.letters.size());
    }
    n.typed = n.seams;
    // The reader's seams in each run of letters between the seams typed.
    for (qsizetype from = 0; from < n.letters.size();) {
        const auto next = n.seams.upper_bound(from);
        const qsizetype to = next == n.seams.end() ? n.letters.size() : *next;
        for (const qsizetype at : reader_seams(n.letters.mid(from, to - from))) n.seams.insert(from + at);
        from = to;
    }
    n.letters = read_as_printed(n.letters);
    return n;
}

// A printed word's letters in reading order (pdftotext gives a Persian
// word in visual order); what is not a letter (quotes, a colon, a slash)
// is not the name's.
QString letters_of(const QString& word) { return read_as_printed(letters_read(word)); }

// Where a name printed: the places in its letters at which it goes on to a
// further line, and whether it begins a line of its own rather than going
// on in the line of the words before it (a label, a sentence); its sheet.
struct NameLines {
    std::vector<qsizetype> breaks;
    bool opens_a_line = false;
    int page = 0;
    double top = 0;  // of its first line
    // The lines it takes, with the one it leaves where it opens a line.
    int lines() const { return static_cast<int>(breaks.size()) + 1 + (opens_a_line ? 1 : 0); }
};

// Every setting of `name` on the paper, in reading order: a run of words
// of one line whose letters begin it, going on in words of the lines below
// (within three, on the same sheet), each run beginning a line's piece of
// it. A run that stops short of the name is no setting of it.
std::vector<NameLines> settings_of(const DrawnName& name,
                                   const std::vector<std::vector<testing::PdfWord>>& lines) {
    std::vector<std::vector<QString>> read(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (const auto& w : lines[l]) read[l].push_back(letters_of(w.text));
    const QString& all = name.letters;
    std::vector<NameLines> out;
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t w = 0; w < read[l].size(); ++w) {
            const QString& first = read[l][w];
            if (first.size() < std::min<qsizetype>(3, all.size()) || !all.startsWith(first)) continue;
            // A word before it in its line stands a blank or so from it
            // (12 pt); past that it is another column's.
            const bool opens = w == 0 || lines[l][w - 1].box.left() - lines[l][w].box.right() > 12;
            NameLines s{{}, opens, lines[l][w].page, lines[l][w].box.top()};
            qsizetype at = 0;
            std::size_t line = l, word = w;
            // Where its words reach across the sheet: a line goes on with it
            // from the right of that (its label's, its column's right), not
            // in a column to its left.
            double left = lines[l][w].box.left();
            while (true) {
                while (word < read[line].size() && at < all.size() &&
                       (read[line][word].isEmpty() || all.mid(at).startsWith(read[line][word]))) {
                    left = std::min(left, lines[line][word].box.left());
                    at += read[line][word++].size();
                }
                if (at == all.size()) break;
                // The next line that goes on with it.
                bool found = false;
                for (std::size_t next = line + 1; !found && next <= line + 3 && next < lines.size(); ++next) {
                    if (lines[next].front().page != s.page) break;
                    for (std::size_t k = 0; k < read[next].size(); ++k)
                        if (read[next][k].size() > 0 && all.mid(at).startsWith(read[next][k]) &&
                            lines[next][k].box.right() > left - 2) {
                            s.breaks.push_back(at);
                            line = next;
                            word = k;
                            found = true;
                            break;
                        }
                }
                if (!found) break;
            }
            if (at == all.size()) out.push_back(s);
        }
    return out;
}

// What a paper's names break where they should not, read against the same
// paper with the names as plain text: a break inside a part; a name on
// more lines than its plain text takes, but one line more where the plain
// text cut inside a part and no seam stood on that line before the cut;
// a setting missing.
std::vector<std::string> line_faults(const DrawnName& name, const std::vector<NameLines>& marked,
                                     const std::vector<NameLines>& plain) {
    std::vector<std::string> faults;
    const std::string what = name.text.toStdString();
    if (marked.size() != plain.size() || marked.empty())
        return {what + ": printed " + std::to_string(marked.size()) + " times, plain " +
                std::to_string(plain.size())};
    const auto at_seam = [&](qsizetype at) { return name.seams.count(at) > 0; };
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const NameLines &m = marked[i], &p = plain[i];
        for (const qsizetype at : m.breaks)
            if (!at_seam(at)) faults.push_back(what + ": goes on inside a part at " + std::to_string(at));
        if (m.lines() <= p.lines()) continue;
        // Where the plain text cut inside a part, one line more is the most,
        // and only where its line held no seam of the name before the cut.
        bool excused = false;
        for (std::size_t k = 0; k < p.breaks.size() && m.lines() == p.lines() + 1; ++k) {
            if (at_seam(p.breaks[k])) continue;
            const qsizetype from = k == 0 ? 0 : p.breaks[k - 1];
            excused = std::none_of(name.seams.begin(), name.seams.end(),
                                   [&](qsizetype s) { return s > from && s < p.breaks[k]; });
        }
        if (!excused)
            faults.push_back(what + ": " + std::to_string(m.lines()) + " lines, plain " +
                             std::to_string(p.lines()));
    }
    return faults;
}

// People drawn as a school types them, «|» where parts typed together
// meet: family names of three to five parts, with their non-joiners or
// typed together, an ending among them, and fathers of thirty letters and
// more.
struct DrawnPerson {
    QString first, last, father;  // with «|»
};

std::vector<DrawnPerson> drawn_people(std::size_t count, unsigned seed) {
    // A given name for each, so that no two people's names begin alike.
    static const char* const firsts[] = {"محدثه",    "سید|محمد|جواد", "فاطمه‌زهرا",
                                         "مهسا",     "امیر|علی",      "سید|عبدالکریم",
                                         "ریحانه",   "محمد|حسین",     "زهرا",
                                         "علی|اکبر", "معصومه",        "سید|ابوالفضل",
                                         "نرگس",     "غلام|رضا",      "کوثر",
                                         "امیر|حسین"};
    static const char* const parts[] = {
        "عبدالحسین",  "عبدالکریم",   "غلامرضا",    "سیدحسن",    "میرزا",    "امیرابراهیمی", "نوربخش",
        "کلانتری",    "معتمدالدوله", "حاج",        "سیدجوادی",  "امام",     "جمعه",         "میرعبدالوهاب",
        "حسینی",      "آقامحمدی",    "شریعتمداری", "شیرازی",    "کرمانی",   "اصفهانی",      "خراسانی",
        "مشهدی",      "قزوینی",      "نیشابوری",   "سبزواری",   "لاریجانی", "بهبهانی",      "طباطبایی",
        "فیروزآبادی", "کوهپایه",     "زواره",      "گلپایگانی", "لنگرودی",  "اردکانی",      "شهرستانکی"};
    static const char* const endings[] = {"زاده", "پور", "نژاد"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto& list) {
        return QString::fromUtf8(
            list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)]);
    };
    const auto letters = [](const QString& text) {
        return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    };
    // Parts until `least` letters, joined as typed. A name typed together is
    // one whose joins the name splitter reads, as the program parts such a
    // name nowhere else.
    const auto read_whole = [](const QString& name) {
        QString run;
        std::set<qsizetype> joins;
        for (const QChar c : name)
            if (c == QLatin1Char('|'))
                joins.insert(run.size());
            else
                run += c;
        const std::set<qsizetype> seen = reader_seams(run);
        return std::includes(seen.begin(), seen.end(), joins.begin(), joins.end());
    };
    const auto compound = [&](int least, bool together) {
        QString name;
        const int ending_after = std::uniform_int_distribution<int>(0, 4)(random);
        for (int k = 0; letters(name) < least || k < 3; ++k) {
            if (k > 0) name += together ? QStringLiteral("|") : QStringLiteral("\u200c");
            name += pick(parts);
            if (k == ending_after)
                name += (together ? QStringLiteral("|") : QStringLiteral("\u200c")) + pick(endings);
        }
        return name;
    };
    const auto drawn_compound = [&](int least, bool together) {
        QString name = compound(least, together);
        while (together && !read_whole(name)) name = compound(least, together);
        return name;
    };
    std::vector<DrawnPerson> people;
    for (std::size_t i = 0; i < count; ++i) {
        const bool together = i % 3 == 2;
        people.push_back({QString::fromUtf8(firsts[i % std::size(firsts)]),
                          drawn_compound(std::uniform_int_distribution<int>(20, 40)(random), together),
                          drawn_compound(30, i % 4 == 3)});
    }
    return people;
}

Student student_of(const DrawnPerson& p, int k) {
    const auto typed = [](QString text) { return text.remove(QLatin1Char('|')).toStdString(); };
    Student s;
    s.id = k;
    s.name = typed(p.first);
    s.last_name = typed(p.last);
    s.fathers_name = typed(p.father);
    s.code = std::to_string(4000 + k);
    s.classroom_name = "7-1";
    s.birthday = "1390/02/03";
    s.fathers_mobile_number = "09121111111";
    s.grade = Grade{7, 2, "هفتم"};
    return s;
}

// An exporter's page layout, which it keeps to itself.
template <class Exporter>
struct Laid : Exporter {
    using Exporter::Exporter;
    using Exporter::page_layout;
};

// The paper's HTML with each of `names` set as plain text, as a page sets
// a name it is given no chances for.
QString with_plain_names(QString html, QStringList names) {
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names)
        for (const QString& markup : {unplanned_name_cell(name).html(), running_name_cell(name).html()})
            if (markup != escape_html(name)) html.replace(markup, escape_html(name));
    return html;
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
// word (30), on every paper that prints them, read back: each reads whole
// and in order, going on to a further line only where its parts meet, not
// where the page's count ends inside a part («…سیدحسن‌آبادی‌زو» /
// «اره‌ای»). The score book keeps a name to its cell's one line and cuts it
// there with an ellipsis: what it shows of a name is its beginning.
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
    const DrawnName names[] = {drawn(QString::fromStdString(last)), drawn(QString::fromStdString(father))};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what);
        const QStringList files = paper.print();
        ASSERT_FALSE(files.isEmpty());
        std::vector<testing::PdfWord> words;
        for (const QString& file : files) {
            const auto more = testing::pdf_words(file);
            words.insert(words.end(), more.begin(), more.end());
            testing::keep_pdf(file, QStringLiteral("long_names_") + QString(paper.what).replace(' ', '_'));
        }
        const auto lines = testing::in_lines(words, true);
        for (const DrawnName& name : names) {
            SCOPED_TRACE(name.text.toStdString());
            QStringList read;
            for (const auto& w : words) read << letters_of(w.text);
            if (paper.whole) {
                const std::vector<NameLines> settings = settings_of(name, lines);
                EXPECT_FALSE(settings.empty()) << read.join(' ').toStdString();
                for (const NameLines& s : settings)
                    for (const qsizetype at : s.breaks) EXPECT_TRUE(name.seams.count(at)) << at;
            } else {
                // Its beginning, and the ellipsis against it on its left (the
                // folded text spells it as three full stops).
                const auto ellipsis_after = [&](const testing::PdfWord& w) {
                    return std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& v) {
                        return v.page == w.page && std::abs(v.box.top() - w.box.top()) < 1 &&
                               std::abs(v.box.right() - w.box.left()) < 1 &&
                               v.text.contains(QStringLiteral("..."));
                    });
                };
                const bool clipped = std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
                    const QString r = letters_of(w.text);
                    return r.size() >= 4 && name.letters.startsWith(r) &&
                           (w.text.contains(QStringLiteral("...")) || ellipsis_after(w));
                });
                EXPECT_TRUE(clipped) << read.join(' ').toStdString();
            }
        }
    }
}

// On every paper the page lays out itself a long name reads on in the line
// it stands in as its plain text does, and goes on only where its parts
// meet. Each paper is printed as it is and again with the names as plain
// text, and each name read back from both: where the plain text parts no
// part, the name takes no more lines than it; where the plain text cuts
// inside a part, the name parts at a seam on no more lines, or on one
// more only where the plain text's line held no seam before its cut; and
// no paper takes a sheet more than its plain text.
TEST_F(LongNamesOnPapersTest, ANameReadsOnInItsLineAsItsPlainTextDoes) {
    // Drawn people, and three a school office typed: a family name of 36
    // letters without a non-joiner, which its field's line holds whole.
    std::vector<DrawnPerson> people = drawn_people(12, 1405);
    people.push_back(
        {QStringLiteral("مهسا"),
         QStringLiteral("کلانتری‌معتمدالدوله‌سبزواری‌نیشابوری"),
         QStringLiteral("سیدمحمدتقی‌عبدالکریم‌غلامرضا")});
    people.push_back({QStringLiteral("سید|عبدالکریم"),
                      QStringLiteral("نوربخش‌شهرستانکی‌لاریجانی"),
                      QStringLiteral("حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی")});
    people.push_back({QStringLiteral("علی"), QStringLiteral("عبدالحسین|خان|میرزا|بهبهانی|شیرازی|کرمانی"),
                      QStringLiteral("نادر‌قوانلو‌قاجار")});
    std::vector<Student> students;
    std::vector<SeatAssignmentResult> seats;
    QStringList typed;
    for (std::size_t i = 0; i < people.size(); ++i) {
        students.push_back(student_of(people[i], static_cast<int>(i) + 1));
        seats.push_back({1, static_cast<int>(i) + 1, students.back(), "کارگاه"});
        const QString first = QString::fromStdString(*students.back().name),
                      last = QString::fromStdString(*students.back().last_name);
        typed << first << last << QString::fromStdString(*students.back().fathers_name) << first + " " + last
              << "«" + first + " " + last + "»";
    }
    enum Names { whole_name = 1, last_name = 2, father = 4 };
    struct Paper {
        QString what, html;
        QPageLayout layout;
        int names;
        std::vector<std::size_t> people;
        // What the plain text is set with besides: a card's row keeps it in
        // its room, parted where a line is full, where else a word longer
        // than the room beside the circle would run on into the circle's.
        QString plain_style = {};
        // Settings from the line of this word down are left out: a cover's
        // notes title names the student «… در مورد «…»», and a crowded
        // cover hides the title's last lines.
        QString from_the_line_of = {};
    };
    std::vector<std::size_t> everyone(people.size());
    std::iota(everyone.begin(), everyone.end(), 0);
    std::vector<Paper> papers;
    {
        Laid<SeatCardPDFExporter> e(seats, {}, nullptr, school(), true);
        papers.push_back({"desk cards", e._build_html(), e.page_layout(), whole_name | father, everyone,
                          "<style>.student-names { min-width: 0; overflow-wrap: anywhere; }</style>"});
    }
    {
        SeatAssignmentPDFExporter e(seats, school(), {}, nullptr, false);
        papers.push_back({"seat list", e._build_html(), e.page_layout(), whole_name | father, everyone});
    }
    {
        AttendanceListPDFExporter e(seats, school());
        papers.push_back(
            {"attendance list", e._build_html(), e.page_layout(), whole_name | father, everyone});
    }
    {
        Laid<StudentIDCardPDFExporter> e("7-1", students, school(), "1405/06/31", "خیابان", "پیام");
        papers.push_back(
            {"ID cards", e._build_html(students), e.page_layout(), last_name | father, everyone});
    }
    {
        Laid<StudentAlbumPDFExporter> e("7-1", students, "مدرسه", "1405-1404");
        papers.push_back({"album", e._build_html(students), e.page_layout(), whole_name | father, everyone});
    }
    {
        Laid<StudentFileCoverSheetPDFExporter> e("7-1", students, school());
        papers.push_back({"file covers",
                          e._build_html_for_batch(students),
                          e.page_layout(),
                          whole_name | last_name | father,
                          everyone,
                          {},
                          QStringLiteral("مورد")});
    }
    for (std::size_t i = 0; i < 6; ++i) {
        EnrollmentCertificateExporter e(school(), {.student = students[i], .grade_name = "هفتم"});
        papers.push_back({QStringLiteral("certificate %1").arg(i + 1),
                          e.build_html(),
                          HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8)),
                          whole_name | father,
                          {i}});
    }
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what.toStdString());
        const QString marked = download("marked.pdf"), plain = download("plain.pdf");
        const QString plain_html = paper.plain_style + with_plain_names(paper.html, typed);
        ASSERT_NE(plain_html, paper.html);
        ASSERT_TRUE(testing::print_html(paper.html, marked, paper.layout));
        ASSERT_TRUE(testing::print_html(plain_html, plain, paper.layout));
        testing::keep_pdf(marked, "names_running_" + QString(paper.what).replace(' ', '_'));
        testing::keep_pdf(plain, "names_plain_" + QString(paper.what).replace(' ', '_'));
        EXPECT_LE(testing::pdf_page_count(marked), testing::pdf_page_count(plain));
        const auto marked_lines = testing::in_lines(testing::pdf_words(marked), true);
        const auto plain_lines = testing::in_lines(testing::pdf_words(plain), true);
        for (const std::size_t i : paper.people) {
            const DrawnPerson& p = people[i];
            std::vector<DrawnName> names;
            if (paper.names & whole_name) names.push_back(drawn(p.first + " " + p.last));
            if (paper.names & last_name) names.push_back(drawn(p.last));
            if (paper.names & father) names.push_back(drawn(p.father));
            for (const DrawnName& name : names) {
                std::vector<NameLines> in_marked = settings_of(name, marked_lines),
                                       in_plain = settings_of(name, plain_lines);
                for (auto [settings, lines] :
                     {std::pair{&in_marked, &marked_lines}, std::pair{&in_plain, &plain_lines}})
                    std::erase_if(*settings, [&](const NameLines& s) {
                        for (const auto& line : *lines)
                            for (const auto& w : line)
                                if (!paper.from_the_line_of.isEmpty() && w.page == s.page &&
                                    letters_of(w.text) == paper.from_the_line_of && s.top >= w.box.top() - 2)
                                    return true;
                        return false;
                    });
                EXPECT_EQ(line_faults(name, in_marked, in_plain), std::vector<std::string>{});
                // What a line holds whole prints whole on it.
                for (std::size_t k = 0; k < std::min(in_marked.size(), in_plain.size()); ++k)
                    if (in_plain[k].breaks.empty() && !in_plain[k].opens_a_line) {
                        EXPECT_EQ(in_marked[k].lines(), 1) << name.text.toStdString();
                    }
            }
        }
    }
}

// A certificate's sentence is justified: a line ends with the first parts
// of a name that does not fit the rest of it, so that no line is spread
// to more than about twice its word spacing, unless what the next line
// begins with, up to its first seam, is wider than all the room the line
// spreads. Read back from certificates of drawn long names: the widest gap
// of each line but the paragraph's last, against the narrowest gap of the
// paragraph (a blank unspread).
TEST_F(LongNamesOnPapersTest, ACertificateLineIsSpreadOnlyWhereNoSeamFillsIt) {
    const std::vector<DrawnPerson> people = drawn_people(12, 1406);
    for (std::size_t i = 0; i < people.size(); ++i) {
        const Student s = student_of(people[i], static_cast<int>(i) + 1);
        SCOPED_TRACE(
            QString::fromStdString(*s.name + " " + *s.last_name + " / " + *s.fathers_name).toStdString());
        EnrollmentCertificateExporter e(school(), {.student = s, .grade_name = "هفتم"});
        const QString file = download("certificate.pdf");
        testing::keep_pdf(file, QStringLiteral("certificate_spread_%1").arg(i + 1));
        ASSERT_TRUE(testing::print_html(
            e.build_html(), file,
            HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8))));
        const auto lines = testing::in_lines(testing::pdf_words(file), true);
        const DrawnName names[] = {drawn(people[i].first + " " + people[i].last), drawn(people[i].father)};
        // The sentence's lines: from the one that opens it to the one that
        // ends it.
        std::size_t first = lines.size(), last = lines.size();
        for (std::size_t l = 0; l < lines.size(); ++l)
            for (const auto& w : lines[l]) {
                const QString r = letters_of(w.text);
                if (first == lines.size() && r == QStringLiteral("بدینوسیله")) first = l;
                if (first < lines.size() && last == lines.size() && r == QStringLiteral("میباشد")) last = l;
            }
        ASSERT_LT(last, lines.size());
        ASSERT_GT(last, first);
        // The gaps between the words of a line; pdftotext parts a word at a
        // final letter before a non-joiner with none.
        const auto gaps = [&](std::size_t l) {
            std::vector<double> out;
            for (std::size_t k = 1; k < lines[l].size(); ++k)
                if (const double g = lines[l][k - 1].box.left() - lines[l][k].box.right(); g > 1)
                    out.push_back(g);
            return out;
        };
        double blank = 1e9;
        for (std::size_t l = first; l <= last; ++l)
            for (const double g : gaps(l)) blank = std::min(blank, g);
        for (std::size_t l = first; l < last; ++l) {
            const std::vector<double> g = gaps(l);
            if (g.empty() || *std::max_element(g.begin(), g.end()) <= 2 * blank + 1) continue;
            double spread = 0;
            for (const double x : g) spread += x - blank;
            // What the next line begins with: a word, up to the first seam
            // typed in it where it is a name's, but one before an ending,
            // which stays with its part; the school year with its label,
            // which stand whole on one line.
            const auto& next_line = lines[l + 1];
            const QString r = letters_of(next_line.front().text);
            const double width = next_line.front().box.width();
            double piece = width;
            if (r == QStringLiteral("سال"))
                for (const auto& w : next_line)
                    if (w.text.contains(QRegularExpression(QStringLiteral("[0-9۰-۹]")))) {
                        piece = next_line.front().box.right() - w.box.left();
                        break;
                    }
            static const QStringList endings = {QStringLiteral("زاده"), QStringLiteral("پور"),
                                                QStringLiteral("نژاد"), QStringLiteral("ای")};
            for (const DrawnName& n : names)
                for (qsizetype at = n.letters.indexOf(r); at >= 0 && !r.isEmpty();
                     at = n.letters.indexOf(r, at + 1))
                    for (auto seam = n.typed.upper_bound(at); seam != n.typed.end() && *seam < at + r.size();
                         ++seam) {
                        const auto after = std::next(seam);
                        const qsizetype to = after == n.typed.end() ? n.letters.size() : *after;
                        if (endings.contains(n.letters.mid(*seam, to - *seam))) continue;
                        piece = std::min(piece, width * static_cast<double>(*seam - at) / r.size());
                        break;
                    }
            EXPECT_GT(piece + blank, spread * 0.9) << "line " << l - first + 1 << " spread by " << spread
                                                   << " pt before «" << r.toStdString() << "»";
        }
    }
}

// The desk cards are planned on their sheets from their measured heights
// (SeatCardLayout), which must be what the page draws: a row of cards is
// as tall as its tallest, and each card of drawn long names, its frame
// read back from the printed sheet (its blue rule above and below the
// circle), is never taller than its row's tallest measure, and shorter by
// no more than a line of the father's type is than one of the name's (6
// px), where the measure, which takes a line as full half a pixel before
// the page does, sets a name's piece on the line after.
TEST_F(LongNamesOnPapersTest, ADeskCardIsAsTallAsItsMeasure) {
    const std::vector<DrawnPerson> people = drawn_people(9, 1407);
    std::vector<SeatAssignmentResult> seats;
    for (std::size_t i = 0; i < people.size(); ++i)
        seats.push_back(
            {1, static_cast<int>(i) + 1, student_of(people[i], static_cast<int>(i) + 1), "کارگاه"});
    Laid<SeatCardPDFExporter> cards(seats, {}, nullptr, school(), true);
    const QString file = download("desk_cards.pdf");
    ASSERT_TRUE(testing::print_html(cards._build_html(), file, cards.page_layout()));
    testing::keep_pdf(file, QStringLiteral("desk_cards_measured"));
    SeatCardLayout measure(SeatCardLayout::sheet_width(cards.page_layout()));
    const School sc = school();
    const QString school_line = QString::fromStdString(*sc.type + " " + *sc.name);
    std::vector<double> planned;
    for (const auto& seat : seats)
        planned.push_back(
            measure.card_height(school_line, QStringLiteral("محل: کارگاه"),
                                {{QStringLiteral("هفتم:"), student_display_pieces(seat.student)}}));
    // Each sheet's circles, the seat's figures (26 pt), in seat order.
    std::map<int, std::vector<std::pair<int, QRectF>>> circles;
    for (const auto& w : testing::pdf_words(file)) {
        if (w.box.height() <= 25) continue;
        int seat = 0;
        for (const QChar d : w.text) seat = seat * 10 + d.digitValue();
        circles[w.page].push_back({seat, w.box});
    }
    constexpr int dpi = 192;
    constexpr double px_per_pt = dpi / 72.0;
    int read = 0;
    for (auto& [page, on_sheet] : circles) {
        std::sort(on_sheet.begin(), on_sheet.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const QImage sheet = testing::pdf_page_image(file, page, dpi, true);
        for (std::size_t k = 0; k < on_sheet.size(); ++k) {
            const auto& [seat, box] = on_sheet[k];
            ASSERT_GE(seat, 1);
            double tallest = 0;
            for (std::size_t j = k / 3 * 3; j < std::min(on_sheet.size(), k / 3 * 3 + 3); ++j)
                tallest = std::max(tallest, planned[static_cast<std::size_t>(on_sheet[j].first - 1)]);
            // The card's rule, up and down from the circle's middle, in a
            // column beside the circle.
            const int x = static_cast<int>((box.right() + 40) * px_per_pt),
                      middle = static_cast<int>(box.center().y() * px_per_pt);
            const auto blue = [&](int y) {
                const QColor c = sheet.pixelColor(x, y);
                return c.blue() > c.red() + 60;
            };
            int top = middle, bottom = middle;
            while (top > 0 && !blue(top)) --top;
            while (bottom + 1 < sheet.height() && !blue(bottom)) ++bottom;
            const double printed = (bottom - top + 1) / (dpi / 96.0);
            const Student& s = seats[static_cast<std::size_t>(seat - 1)].student;
            EXPECT_LE(printed, tallest + 1) << "desk " << seat;
            EXPECT_LE(tallest, printed + 6)
                << "desk " << seat << ": "
                << QString::fromStdString(*s.last_name + " / " + *s.fathers_name).toStdString();
            ++read;
        }
    }
    EXPECT_EQ(read, static_cast<int>(people.size()));
}

}  // namespace
}  // namespace tavirel
