#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "di/student_record_providers.h"
#include "support/exporter_run.h"
#include "support/long_names_school.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_head.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/pdf/printed_text.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/student_payments/fees_fixture.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"
#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"
#include "views/students/scores/score_report_exporter.h"

namespace tavirel {
namespace {

using StudentHeadTest = testing::FeesFixture;

// The heads of the one-student report and of the statement, beside the
// photo, with long names typed without their non-joiners, a father's name
// no line holds, an e-mail address for a father, and a last name whose
// 30th letter, where the page would give a long word a chance, stands
// inside one of its parts: read back from the page, a name goes on only
// where its parts meet, the name's label keeps its first word on its
// line, «کلاس:» stands on the line of its class, and no word lies over the
// photo's frame or past the head's edge. Left to the page, such names would
// be cut after their 30th letter («…قزوینیزاد» / «ه», «…تبریزینژ» /
// «ادسبزواریفر»); a class set as a column of its own beside its label, or a
// long father's field run over the photo, fails as well.
TEST_F(StudentHeadTest, AHeadPartsLongNamesAndKeepsClearOfThePhoto) {
    // As their reader sees their parts.
    const QStringList names = {QStringLiteral("سیدحسینی|میر|عبدالوهاب|نژاد|قزوینی|زاده"),
                               QStringLiteral("محمدحسین|میرزا|علیاکبر|زاده|تهرانی|نژاد"),
                               QStringLiteral("میر|محمدحسین|طباطبایی|زوارهای|اصفهانی"),
                               QStringLiteral("حسین|قلی|زاده|تبریزی|نژاد|سبزواری|فراهانی"),
                               QStringLiteral("عدالت|خواه|میهن|دوست|بیران|وند|شاهسون|لو"),
                               QStringLiteral("سیدابوالفضل|میر|محمد|صادقی|کرمانشاهی|طباطبایی|اصفهانی")};
    const auto typed = [&](int i) { return QString(names[i]).remove(QLatin1Char('|')); };
    struct Case {
        const char* what;
        QString last, father;
        bool father_read;
    };
    const Case cases[] = {
        {"names of more than 30 letters", typed(0), typed(1), true},
        {"a father's name no line holds", typed(2), typed(3) + typed(4), true},
        {"an e-mail address for a father", typed(0),
         QStringLiteral("reza.karimi.tabatabaei@madreseh-saadi.ir"), false},
        {"a name whose 30th letter is inside a part", typed(5), QStringLiteral("حسن"), true},
    };
    struct Paper {
        const char* what;
        QString name_label;  // the label of the student's name
        bool statement;
    };
    const Paper papers[] = {{"one-student report", QStringLiteral("نام و نام خانوادگی: "), false},
                            {"statement", QStringLiteral("نام: "), true}};
    const int fee = add_item("شهریه", 1200000);
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QDir().mkpath(downloads.filePath("Downloads"));
    int code = 7100;
    for (const Paper& paper : papers)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(paper.what) + ": " + c.what);
            const std::string student_code = std::to_string(++code);
            const int id = add_student("سیدمحمدجواد", c.last.toStdString(), "دهم ریاضی 2", student_code);
            sql("UPDATE Students SET fathers_name = ? WHERE id = ?", {c.father.toStdString(), id});
            QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path(student_code)));
            ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
            photo.write(testing::photo_with_red_top());
            photo.close();
            const QString path = downloads.filePath("Downloads/head.pdf");
            QFile::remove(path);
            QStringList written;
            if (paper.statement) {
                add_payment(id, fee, 600000, "1403/07/10", "قسط اول");
                StudentAllPaymentsReportToPDF e(*get_student_payment_viewmodel()->get_all_by_student(id),
                                                School{}, path);
                QSignalSpy spy(&e, &A4ReportExporter::finished);
                ASSERT_TRUE(spy.wait(90000));
                written = spy[0][0].toStringList();
            } else {
                sql("INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, "
                    "'2', 3, 1, 1, 'بیماری')",
                    {id});
                AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), School{}, path);
                written = testing::wait_finished(e);
            }
            ASSERT_EQ(written, QStringList{path});
            testing::keep_pdf(path, QStringLiteral("head_%1").arg(code));
            const testing::PrintedHead head = testing::printed_head(path);
            ASSERT_FALSE(head.photo.isEmpty());
            EXPECT_EQ(testing::head_overlaps(head), std::vector<std::string>{});
            testing::read_head_value(head, paper.name_label + QStringLiteral("سیدمحمدجواد ") + c.last, names);
            if (c.father_read) testing::read_head_value(head, QStringLiteral("نام پدر: ") + c.father, names);
            EXPECT_TRUE(testing::on_one_line(head, QStringLiteral("کلاس:"), QStringLiteral("دهم")));
            EXPECT_TRUE(testing::on_one_line(head, paper.name_label.trimmed().split(QLatin1Char(' ')).last(),
                                             QStringLiteral("سیدمحمدجواد")));
        }
}

// The four papers whose head stands beside the student's photo.
enum class HeadPaper { absence_report, statement, report_card, discipline_record };

const char* paper_name(HeadPaper paper) {
    static const char* const names[] = {"AbsenceReport", "Statement", "ReportCard", "DisciplineRecord"};
    return names[static_cast<int>(paper)];
}
void PrintTo(HeadPaper paper, std::ostream* out) { *out << paper_name(paper); }

class EveryHeadTest : public testing::FeesFixture, public ::testing::WithParamInterface<HeadPaper> {};

// What keeps the phone field of a head from reading as typed: each number
// one left-to-right run of its groups, in the typed order, whole on one
// line; the first on the line of its label «تلفن:», to its left. A group
// is read as its digits in Latin form, whichever the paper prints, and
// its «+»: a mark between two numbers goes with one of them.
std::vector<std::string> phone_faults(const testing::PrintedHead& head, const QStringList& numbers) {
    const auto group = [](const QString& word) {
        QString read;
        for (const QChar c : word)
            if (c == QLatin1Char('+') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                read += c;
            else if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
                read += QChar(u'0' + (c.unicode() - 0x06F0));
            else if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
                read += QChar(u'0' + (c.unicode() - 0x0660));
        return read;
    };
    const auto lines = testing::in_lines(head.words, false);
    std::vector<std::string> faults;
    const testing::PdfWord* label = nullptr;
    for (const auto& line : lines)
        for (const auto& w : line)
            if (testing::read_word(w.text) == QStringLiteral("تلفن:")) label = &w;
    if (!label) return {"no «تلفن:»"};
    for (const QString& number : numbers) {
        const QStringList groups = number.split(QLatin1Char(' '));
        bool found = false;
        for (const auto& line : lines)
            for (std::size_t i = 0; !found && i + groups.size() <= line.size(); ++i) {
                bool run = true;
                for (qsizetype g = 0; run && g < groups.size(); ++g)
                    run = group(line[i + g].text) == groups[g];
                if (!run) continue;
                found = true;
                if (number == numbers.front() &&
                    (std::abs(line[i].box.center().y() - label->box.center().y()) > label->box.height() / 2 ||
                     line[i + groups.size() - 1].box.right() > label->box.left() + 0.5))
                    faults.push_back(number.toStdString() + " not after its label on its line");
            }
        if (!found) faults.push_back(number.toStdString() + " not read whole on one line");
    }
    return faults;
}

// Where a head's value goes on to a further line though the line before,
// in the row beside the photo, had room for the piece it goes on with: a
// word after a blank that a line holds, else the piece up to its next seam
// (a blank, a non-joiner or where the parts of `run_together` meet). A
// name fills a line before it goes on, in the row's type (`px`); a value
// no line holds starts on its label's line. The value is read from the
// word after its label (`label`'s words), or from its own first word where
// it has none.
std::vector<std::string> unfilled_lines(const testing::PrintedHead& head, const QStringList& label,
                                        const QString& value, const QStringList& run_together, double px) {
    QString marked = value;
    for (const QString& parts : run_together) marked.replace(QString(parts).remove(QLatin1Char('|')), parts);
    // The value's letters as typed, where each stands in the value, the
    // places among them where it may go on, and of those the blanks.
    QString letters;
    std::vector<qsizetype> in_value;
    std::set<qsizetype> seams, blanks;
    qsizetype typed = 0;
    for (const QChar c : marked) {
        if (c == QLatin1Char('|')) {
            seams.insert(letters.size());
            continue;
        }
        if (c == QChar(0x200C)) {
            seams.insert(letters.size());
        } else if (c == QLatin1Char(' ')) {
            seams.insert(letters.size());
            blanks.insert(letters.size());
        } else {
            letters += c;
            in_value.push_back(typed);
        }
        ++typed;
    }
    in_value.push_back(value.size());
    // A piece as typed, from a letter to a letter, its blanks and
    // non-joiners with it but for a blank before it.
    const auto typed_piece = [&](qsizetype from, qsizetype to) {
        const qsizetype begin = in_value[static_cast<std::size_t>(from)];
        return value.mid(begin, in_value[static_cast<std::size_t>(to)] - begin).trimmed();
    };
    const auto lam_alef = [](QString w) { return w.replace(QStringLiteral("لا"), QStringLiteral("ال")); };
    const QStringList start =
        label.isEmpty() ? QStringList{lam_alef(value.section(QLatin1Char(' '), 0, 0))} : label;
    const auto& words = head.words;
    std::size_t at = 0;
    const auto starts_at = [&](std::size_t i) {
        for (qsizetype k = 0; k < start.size(); ++k)
            if (i + k >= words.size() || testing::read_word(words[i + k].text) != start[k]) return false;
        return true;
    };
    while (at < words.size() && !starts_at(at)) ++at;
    if (at == words.size()) return {"«" + value.toStdString() + "» not found"};
    PrintedText& measure = PrintedText::shipped();
    // A blank alone collapses to nothing: it is measured between two
    // letters that join neither.
    const double pt = 0.75,
                 blank = measure.width(QStringLiteral("ا ا"), px) - measure.width(QStringLiteral("اا"), px);
    // The row beside the photo, to the head's edge.
    const double row = (head.rule.right() - head.photo.right()) / pt;
    std::vector<std::string> faults;
    double line_left = 1e9, top = -1;
    // A value no line holds starts on the line its label ends.
    if (!label.isEmpty()) {
        at += static_cast<std::size_t>(label.size());
        if (measure.width(value, px) > row) {
            top = words[at - 1].box.top();
            line_left = words[at - 1].box.left();
            blanks.insert(0);
        }
    }
    for (qsizetype read = 0; read < letters.size() && at < words.size(); ++at) {
        const testing::PdfWord& w = words[at];
        if (top >= 0 && std::abs(w.box.top() - top) > 1) {
            // After a blank the word that a line holds goes on whole, as
            // its plain text does; a word wider than that fills its lines.
            const auto word_end = blanks.upper_bound(read);
            qsizetype to = word_end == blanks.end() ? letters.size() : *word_end;
            if (!blanks.count(read) || measure.width(typed_piece(read, to), px) > row) {
                const auto next = seams.upper_bound(read);
                to = next == seams.end() ? letters.size() : *next;
            }
            const double piece = measure.width(typed_piece(read, to), px) + (blanks.count(read) ? blank : 0);
            const double room = (line_left - head.photo.right()) / pt;
            if (room > piece + 2)
                faults.push_back("«" + value.toStdString() + "» goes on before «" +
                                 typed_piece(read, to).toStdString() + "» with " +
                                 std::to_string(static_cast<int>(room)) + " px left on its line");
            line_left = 1e9;
        }
        top = w.box.top();
        line_left = std::min(line_left, w.box.left());
        QString skeleton = w.text;
        skeleton.remove(QRegularExpression(QStringLiteral("[\\s\u200b\u200c\u200e\u200f\u202a-\u202e]")));
        read += skeleton.size();
    }
    return faults;
}

// Given names of one part each, to make a name of many as wide as wanted.
const QStringList& given_names() {
    static const QStringList names = {
        QStringLiteral("علی"),   QStringLiteral("حسن"),   QStringLiteral("حسین"),  QStringLiteral("رضا"),
        QStringLiteral("مهدی"),  QStringLiteral("احمد"),  QStringLiteral("محمود"), QStringLiteral("جواد"),
        QStringLiteral("کاظم"),  QStringLiteral("جعفر"),  QStringLiteral("صادق"),  QStringLiteral("باقر"),
        QStringLiteral("هادی"),  QStringLiteral("یوسف"),  QStringLiteral("داوود"), QStringLiteral("سعید"),
        QStringLiteral("مجید"),  QStringLiteral("حمید"),  QStringLiteral("ناصر"),  QStringLiteral("منصور"),
        QStringLiteral("کریم"),  QStringLiteral("رحیم"),  QStringLiteral("قاسم"),  QStringLiteral("ابراهیم"),
        QStringLiteral("مرتضی"), QStringLiteral("مصطفی"), QStringLiteral("عباس"),  QStringLiteral("یعقوب")};
    return names;
}

// Given names, `joiner` (a blank or a non-joiner) between them, that
// `before` and they set at `px` as wide as `target` to a fraction of a
// pixel: names in turn up to some way short of it, then the one or two
// more that come nearest.
QString names_as_wide_as(const QString& before, double target, double px, QChar joiner = QLatin1Char(' ')) {
    PrintedText& measure = PrintedText::shipped();
    const QStringList& pool = given_names();
    QStringList names;
    const auto width = [&](const QStringList& more) {
        return measure.width(before + (names + more).join(joiner), px);
    };
    for (qsizetype i = 0; width({}) < target - 70; ++i) names.push_back(pool[i % pool.size()]);
    const QStringList seconds = QStringList(pool) << QString();
    QStringList best;
    double off = 1e9;
    for (const QString& a : pool)
        for (const QString& b : seconds) {
            const QStringList more = b.isEmpty() ? QStringList{a} : QStringList{a, b};
            if (const double d = std::abs(width(more) - target); d < off) {
                off = d;
                best = more;
            }
        }
    return (names + best).join(joiner);
}

// Every head beside the photo, with long names, a long father and a
// father's phone in groups, under a school title of one line and of two:
// no word lies over the photo's frame or past the head's edge, the names
// go on only at their seams, and each number reads as typed, whole on one
// line after its label; a name's line is as full as the row beside the
// framed photo lets it be, and no fuller. A row that sets its items side
// by side whatever their widths runs the phone, its last, under the photo
// («+۹۸ ۹۱۲ ۱۲۳» over the frame's lower edge); a name planned in a room
// that leaves out the frame's 2 px runs over it, and one planned in 14 pt
// where its row prints in 11 ends its line a name short.
TEST_P(EveryHeadTest, NoWordLiesOverThePhoto) {
    const HeadPaper paper = GetParam();
    const QStringList parts = {QStringLiteral("سیدحسینی|میر|عبدالوهاب|نژاد|قزوینی|زاده"),
                               QStringLiteral("محمدحسین|میرزا|علیاکبر|زاده|تهرانی|نژاد"),
                               QStringLiteral("میر|محمدحسین|طباطبایی|زوارهای|اصفهانی")};
    const auto typed = [&](int i) { return QString(parts[i]).remove(QLatin1Char('|')); };
    struct Phone {
        QString typed;
        QStringList numbers;  // as the field reads, each number's groups
    };
    const Phone phones[] = {
        {QStringLiteral("+98 912 123 45 67"), {QStringLiteral("+98 912 123 45 67")}},
        {QStringLiteral("0912 123 4567"), {QStringLiteral("0912 123 4567")}},
        {QStringLiteral("0098 912 100 20 51"), {QStringLiteral("0098 912 100 20 51")}},
        {QStringLiteral("0912 123 4567 - 0935 765 4321"),
         {QStringLiteral("0912 123 4567"), QStringLiteral("0935 765 4321")}},
        {QStringLiteral("0912 123 4567، 0935 765 4321"),
         {QStringLiteral("0912 123 4567"), QStringLiteral("0935 765 4321")}},
    };
    struct Case {
        std::string what;
        QString first, last, father;
        const Phone& phone;
        // A name made of given names to the room beside the photo, once a
        // head has shown it: a last name whose parts up to one of its
        // seams set the name's line a pixel wider than the row, which a
        // plan in a room that leaves out the photo's frame holds there,
        // over the frame or on a line of its own below its label; a father
        // whose line after its label ends five pixels short of the row,
        // which loses a name to the next line where the row or its label
        // is planned in a larger type than it prints in.
        enum class Fit { as_typed, past_the_row, short_of_the_row } fit = Fit::as_typed;
    };
    std::vector<Case> cases = {
        {"names typed without their non-joiners, a father no line holds", QStringLiteral("سیدمحمدجواد"),
         typed(0), typed(0) + typed(2) + typed(1), phones[3]},
        {"a compound last name", QStringLiteral("فاطمه‌زهرا"),
         QStringLiteral(
             "میرمحمدصادقی‌طباطبایی‌حاج‌سیدجوادی‌اردکانی‌فرزانه‌پور"),
         QStringLiteral("حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی"), phones[4]},
    };
    // The long school's people, each with a father of two names.
    const auto& lasts = testing::long_family_names();
    for (std::size_t i = 0; i < 4; ++i) {
        const testing::LongName n = testing::long_name(i);
        cases.push_back({"the long school's person " + std::to_string(i + 1), QString::fromStdString(n.first),
                         QString::fromStdString(n.last),
                         QString::fromStdString(n.father + " " + lasts[(i + 4) % lasts.size()]),
                         phones[i % std::size(phones)]});
    }
    cases.push_back({"a last name a pixel wider than the row",
                     QStringLiteral("علی"),
                     {},
                     QStringLiteral("حسن"),
                     phones[1],
                     Case::Fit::past_the_row});
    cases.push_back({"a father whose first line is five pixels short of the row",
                     QStringLiteral("علی"),
                     QStringLiteral("رضایی"),
                     {},
                     phones[1],
                     Case::Fit::short_of_the_row});
    // The discipline record sets its rows in 11 pt, the others in 14.
    const double px = (paper == HeadPaper::discipline_record ? 11 : 14) * 4.0 / 3;
    // The label of the student's name, where the paper gives one.
    const QString name_label = paper == HeadPaper::report_card ? QString()
                               : paper == HeadPaper::absence_report ? QStringLiteral("نام و نام خانوادگی: ")
                                                                    : QStringLiteral("نام: ");
    // The room beside the framed photo, as the heads printed before show it.
    double room = 0;
    struct Title {
        const char* what;
        std::string type, name;
        std::size_t lines;
    };
    const Title titles[] = {
        {"a title of one line", "دبیرستان", "سعدی", 1},
        {"a title of two lines", "دبیرستان دوره دوم",
         "شهید آیت‌الله دکتر سیدمحمدحسین حسینی بهشتی و شهدای هفتم تیر ماه ناحیه دو تهران",
         2},
    };
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    QDir().mkpath(downloads.filePath("Downloads"));
    const int fee = add_item("شهریه", 1200000);
    int code = 7200;
    for (const Title& t : titles)
        for (Case c : cases) {
            SCOPED_TRACE(std::string(t.what) + ": " + c.what);
            if (c.fit != Case::Fit::as_typed) {
                ASSERT_GT(room, 0);
            }
            if (c.fit == Case::Fit::past_the_row) {
                c.last =
                    names_as_wide_as(name_label + c.first + QLatin1Char(' '), room + 1, px, QChar(0x200C));
                // On past the row, so that no line holds it.
                for (qsizetype i = 0; PrintedText::shipped().width(c.last, px) < room + 40; ++i)
                    c.last += QChar(0x200C) + given_names()[i];
            } else if (c.fit == Case::Fit::short_of_the_row) {
                const QString label = QStringLiteral("نام پدر: ");
                c.father = names_as_wide_as(label, room - 5, px);
                c.father +=
                    QLatin1Char(' ') + names_as_wide_as(label + c.father + QLatin1Char(' '), room + 60, px);
            }
            School school;
            school.type = t.type;
            school.name = t.name;
            school.academic_year = "1404-1405";
            sql("UPDATE School SET type = ?, name = ?", {t.type, t.name});
            const std::string student_code = std::to_string(++code);
            const int id =
                add_student(c.first.toStdString(), c.last.toStdString(), "دهم ریاضی 2", student_code);
            sql("UPDATE Students SET fathers_name = ?, fathers_mobile_number = ? WHERE id = ?",
                {c.father.toStdString(), c.phone.typed.toStdString(), id});
            QFile photo(QString::fromStdString(*StudentImageFetcherThread::photo_path(student_code)));
            ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
            photo.write(testing::photo_with_red_top());
            photo.close();
            const Student student = *get_student_viewmodel()->get_student_by_id(id);
            const QString path = downloads.filePath("Downloads/head.pdf");
            QFile::remove(path);
            QStringList written;
            switch (paper) {
                case HeadPaper::absence_report: {
                    sql("INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) "
                        "VALUES (?, '2', 3, 1, 1, 'بیماری')",
                        {id});
                    AbsencePdfExporter e(student, school, path);
                    written = testing::wait_finished(e);
                    break;
                }
                case HeadPaper::statement: {
                    add_payment(id, fee, 600000, "1403/07/10", "قسط اول");
                    StudentAllPaymentsReportToPDF e(*get_student_payment_viewmodel()->get_all_by_student(id),
                                                    school, path);
                    QSignalSpy spy(&e, &A4ReportExporter::finished);
                    ASSERT_TRUE(spy.wait(90000));
                    written = spy[0][0].toStringList();
                    break;
                }
                case HeadPaper::report_card: {
                    ScorePdfExporter e(student, path);
                    written = testing::run_export(e);
                    break;
                }
                case HeadPaper::discipline_record: {
                    DisciplineStep step;
                    step.title = "تذکر شفاهی";
                    step.completed_at = "1404/08/01";
                    step.step = 1;
                    DisciplineStepsPdfExporter e(student, school, {step}, testing::photo_with_red_top(),
                                                 path);
                    written = testing::run_export(e);
                    break;
                }
            }
            ASSERT_EQ(written, QStringList{path});
            testing::keep_pdf(path,
                              QStringLiteral("every_head_%1_%2").arg(static_cast<int>(paper)).arg(code));
            const testing::PrintedHead head = testing::printed_head(path);
            ASSERT_FALSE(head.photo.isEmpty());
            room = (head.rule.right() - head.photo.right()) / 0.75;
            EXPECT_EQ(testing::head_overlaps(head), std::vector<std::string>{});
            // The title's lines: those above the first of the name's.
            const auto lines = testing::in_lines(head.words, true);
            const QString first_word = c.first.section(QLatin1Char(' '), 0, 0);
            const auto names_line = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
                return std::any_of(line.begin(), line.end(), [&](const testing::PdfWord& w) {
                    const QString read = testing::read_word(w.text);
                    return read == QStringLiteral("نام") || read == QStringLiteral("نام:") ||
                           read == first_word;
                });
            });
            EXPECT_EQ(static_cast<std::size_t>(names_line - lines.begin()), t.lines);
            testing::read_head_value(head, name_label + c.first + QLatin1Char(' ') + c.last, parts);
            testing::read_head_value(head, QStringLiteral("نام پدر: ") + c.father, parts);
            EXPECT_EQ(phone_faults(head, c.phone.numbers), std::vector<std::string>{});
            EXPECT_EQ(unfilled_lines(head, name_label.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                     c.first + QLatin1Char(' ') + c.last, parts, px),
                      std::vector<std::string>{});
            EXPECT_EQ(
                unfilled_lines(head, {QStringLiteral("نام"), QStringLiteral("پدر:")}, c.father, parts, px),
                std::vector<std::string>{});
        }
}

std::string test_name(const ::testing::TestParamInfo<HeadPaper>& info) { return paper_name(info.param); }

INSTANTIATE_TEST_SUITE_P(Heads, EveryHeadTest,
                         ::testing::Values(HeadPaper::absence_report, HeadPaper::statement,
                                           HeadPaper::report_card, HeadPaper::discipline_record),
                         test_name);

}  // namespace
}  // namespace tavirel
