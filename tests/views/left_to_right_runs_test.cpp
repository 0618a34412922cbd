#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/clock.h"
#include "di/student_record_providers.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/student_payments/export/flat_payment_report_to_pdf.h"
#include "views/student_payments/export/payment_item_report_generator_to_pdf.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/student_payments/fees_fixture.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

namespace tavirel {
namespace {

// The papers that print a student's fields.
enum class Paper { daily, monthly, one_student, statement, fee_item, payment_list };

const char* name_of(Paper p) {
    switch (p) {
        case Paper::daily:
            return "daily";
        case Paper::monthly:
            return "monthly";
        case Paper::one_student:
            return "one-student";
        case Paper::statement:
            return "statement";
        case Paper::fee_item:
            return "fee item";
        case Paper::payment_list:
            return "payment list";
    }
    return "";
}

// What a student is printed with.
struct Pupil {
    std::string name = "علی", last_name = "کریمی", father = "حسن", mobile = "09121234567", note = "بیماری";
};

class LeftToRightRunsTest : public testing::FeesFixture {
protected:
    clock::ScopedFixedClock fixed{QDateTime(QDate(2024, 9, 26), QTime(10, 0))};

    // The paper of one student as `pupil` holds him: absent on a day of
    // the month, or paying a fee, with the note.
    QString print(Paper paper, const Pupil& pupil) {
        for (const char* table : {"Attendances", "StudentPayments", "PaymentItems", "Students"})
            sql(std::string("DELETE FROM ") + table);
        const int id = insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES (?, ?, '4410', ?, ?, 'دهم')",
            {pupil.name, pupil.last_name, pupil.father, pupil.mobile});
        sql("INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, '2', 5, "
            "1, 1, ?)",
            {id, pupil.note});
        sql("INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, '2', 6, "
            "1, 1, 'بیماری')",
            {id});
        const int fee = add_item("شهریه", 1200000);
        add_payment(id, fee, 600000, "1403/07/10", pupil.note);
        QDir().mkpath(downloads.filePath("Downloads"));
        const QString path = downloads.filePath(QStringLiteral("Downloads/paper.pdf"));
        QFile::remove(path);
        School school;
        school.name = "سعدی";
        school.academic_year = "1405-1406";
        const auto attendance = get_attendance_viewmodel();
        const auto payments = get_student_payment_viewmodel();
        QStringList written;
        switch (paper) {
            case Paper::daily: {
                DailyAbsencePdfExporter e(attendance->get_absences_for_date("2", 5), QStringLiteral("آبان"),
                                          QStringLiteral("5"), school, path);
                written = testing::wait_finished(e);
                break;
            }
            case Paper::monthly: {
                MonthlyAbsencePdfExporter e(attendance->get_absences_by_month("2"), QStringLiteral("آبان"),
                                            school, path);
                written = testing::wait_finished(e);
                break;
            }
            case Paper::one_student: {
                AbsencePdfExporter e(*get_student_viewmodel()->get_student_by_id(id), school, path);
                written = testing::wait_finished(e);
                break;
            }
            default: {
                std::unique_ptr<A4ReportExporter> e;
                if (paper == Paper::statement)
                    e = std::make_unique<StudentAllPaymentsReportToPDF>(*payments->get_all_by_student(id),
                                                                        school, path);
                else if (paper == Paper::fee_item)
                    e = std::make_unique<PaymentItemReportGeneratorToPDF>(
                        school, QStringLiteral("شهریه"),
                        payments->group_payments_by_student(payments->get_by_payment_item(fee, 1, 1200000)),
                        path);
                else
                    e = std::make_unique<FlatPaymentReportToPDF>(
                        school, payments->get_students_payments_summary(), path);
                QSignalSpy spy(e.get(), &A4ReportExporter::finished);
                if (spy.isEmpty()) spy.wait(90000);
                if (!spy.isEmpty()) written = spy[0][0].toStringList();
            }
        }
        EXPECT_EQ(written, QStringList{path});
        return path;
    }
};

// What a reader reads of a left-to-right run: its letters and digits, the
// digits as Latin.
QString letters_of(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += QChar(u'0' + c.digitValue());
        else if (c.isLetter())
            out += c;
    return out;
}

// A run as a page prints it: the words that hold a piece of it (letters
// that read left to right, or digits, only), line by line from the
// top, each line's from the left, or from the right where `from_right`.
QString read_back(std::vector<testing::PdfWord> words, const QString& run, bool from_right) {
    const QString typed = letters_of(run);
    std::vector<testing::PdfWord> pieces;
    for (const testing::PdfWord& w : words) {
        const QString read = letters_of(w.text);
        const bool latin = std::all_of(read.begin(), read.end(), [](QChar c) {
            return c.unicode() < 0x80 || c.direction() == QChar::DirL;
        });
        // A date's day or month alone is no piece: a run parts into pieces
        // of two letters or more, and of more digits.
        const bool digits = std::all_of(read.begin(), read.end(), [](QChar c) { return c.isDigit(); });
        if (read.size() >= (digits ? 3 : 2) && latin && typed.contains(read)) pieces.push_back(w);
    }
    testing::sort_in_lines(pieces, from_right);
    QString out;
    for (const testing::PdfWord& w : pieces) out += letters_of(w.text);
    return out;
}

// Left-to-right runs that take break chances, in names, fathers' names,
// mobile fields and notes, over the six papers that plan their tables, in
// their tables and in the heads: read back from each page, each run's
// pieces keep the typed order on every line, a field's numbers reading
// from the right as the tables print them. It catches the pieces of
// Arabic-Indic digit runs swapped («٦٠٣٧٩٩١٢<wbr>٣٤٥٦٧٨٩٠» as
// «۳۴۵۶۷۸۹۰۶۰۳۷۹۹۱۲»), Latin words beside a hyphenated one set right to
// left («Dupont Jean-Pierre»), an e-mail address's pieces likewise
// («۱۳۵۸_kermani.rafsanjani» over «school-mail.example.ac.ir@»), a title's
// full stop parting a run («Dr. Reza Karimi-Nia» as «Reza Dr»), an isolate
// run over numbers read from the right and the address beside them, and a
// letter outside ASCII breaking a run («érySaint-Exup»). And in the month's
// report the «،» after a note that ends in an address stays on the
// address's line, never beginning the next one.
TEST_F(LeftToRightRunsTest, EveryRunReadsAsTypedOnEveryPaper) {
    const Pupil latin{"Seyed Mohammad-Javad", "Mirzaei-Khorasani", "Jean-Pierre Dupont",
                      "kermani.rafsanjani_1358@school-mail.example.ac.ir",
                      "کارت ٦٠٣٧٩٩١٢٣٤٥٦٧٨٩٠ و IR٨٢٠٥٤٠١٠٢٦٨٠٠٢٠٨١٧٩٠٩٠٠٢"};
    const Pupil arabic{"Mary-Jane Watson", "کریمی", "حسن", "٠٩١٢١٢٣٤٥٦٧ / ٠٩٣٥١٢٣٤٥٦٧",
                       "کد ١٢٣٤٥٦٧٨٩٠١٢٣٤٥٦٧٨٩٠١٢٣٤ https://madreseh-shahid.example.ir/gavahi/1405"};
    // Runs beside a title's full stop, beside numbers read from the right,
    // with letters outside ASCII.
    const Pupil titled{"علی", "کریمی", "حسن", "09121234567",
                       "Dr. Ngozi Okonkwo-Adeyemi and Mrs. Siobhan O'Dwyer-Kelly came"};
    const Pupil father{"علی", "کریمی", "Dr. Reza Karimi-Nia", "Mr. O'Hara-Lindqvist", "بیماری"};
    const Pupil beside{"علی", "کریمی", "Anne-Sophie Saint-Exupéry", "09121234567",
                       "کد ١٢٣٤ ٥٦٧٨ info@sch.example.ir است"};
    const Pupil teacher{"علی", "کریمی", "حسن", "09121234567",
                        "معلم Ms. Van der Berg-O'Hara با ولی تماس گرفت"};
    const Pupil address{"علی", "کریمی", "حسن", "09121234567", "کد ۱۲۳ ۴۵۶ madreseh.example.ir/gavahi پایان"};
    const Pupil block{"علی", "کریمی", "حسن", "88776655", "۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷ 09121234567"};
    const Pupil absent{"علی", "کریمی", "حسن", "09121234567", "مادر و Mr. Fitz-Gerald حاضر نبود"};
    const std::vector<Paper> all = {Paper::daily,     Paper::monthly,  Paper::one_student,
                                    Paper::statement, Paper::fee_item, Paper::payment_list};
    const std::vector<Paper> with_fathers = {Paper::daily, Paper::monthly, Paper::one_student,
                                             Paper::statement, Paper::fee_item};
    const std::vector<Paper> with_mobiles = {Paper::daily, Paper::monthly, Paper::one_student,
                                             Paper::statement};
    struct Case {
        const Pupil* pupil;
        QString run;
        std::vector<Paper> papers;
        bool from_right = false;
    };
    const Case cases[] = {
        {&latin, QStringLiteral("Seyed Mohammad-Javad Mirzaei-Khorasani"), with_mobiles},
        {&latin, QStringLiteral("Seyed Mohammad-Javad"), {Paper::fee_item, Paper::payment_list}},
        {&latin, QStringLiteral("Jean-Pierre Dupont"), with_fathers},
        {&latin, QStringLiteral("kermani.rafsanjani_1358@school-mail.example.ac.ir"), with_mobiles},
        {&latin, QStringLiteral("٦٠٣٧٩٩١٢٣٤٥٦٧٨٩٠"), all},
        {&latin, QStringLiteral("IR٨٢٠٥٤٠١٠٢٦٨٠٠٢٠٨١٧٩٠٩٠٠٢"), all},
        {&arabic, QStringLiteral("Mary-Jane Watson"), all},
        {&arabic, QStringLiteral("١٢٣٤٥٦٧٨٩٠١٢٣٤٥٦٧٨٩٠١٢٣٤"), all},
        {&arabic, QStringLiteral("https://madreseh-shahid.example.ir/gavahi/1405"), all},
        {&arabic, QStringLiteral("٠٩١٢١٢٣٤٥٦٧ / ٠٩٣٥١٢٣٤٥٦٧"), with_mobiles, true},
        {&titled, QStringLiteral("Dr. Ngozi Okonkwo-Adeyemi and Mrs. Siobhan O'Dwyer-Kelly came"), all},
        {&father, QStringLiteral("Dr. Reza Karimi-Nia"), with_fathers},
        {&father, QStringLiteral("Mr. O'Hara-Lindqvist"), with_mobiles},
        {&beside, QStringLiteral("١٢٣٤ ٥٦٧٨ info@sch.example.ir"), all, true},
        {&beside, QStringLiteral("Anne-Sophie Saint-Exupéry"), with_fathers},
        {&teacher, QStringLiteral("Ms. Van der Berg-O'Hara"), all},
        {&address, QStringLiteral("۱۲۳ ۴۵۶ madreseh.example.ir/gavahi"), all, true},
        {&block, QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷ 09121234567"), all, true},
        {&absent, QStringLiteral("Mr. Fitz-Gerald"), all},
    };
    const std::vector<const Pupil*> pupils = {&latin,   &arabic,  &titled, &father, &beside,
                                              &teacher, &address, &block,  &absent};
    for (const Pupil* pupil : pupils)
        for (const Paper paper : all) {
            SCOPED_TRACE(std::string(name_of(paper)) + ", " + pupil->name);
            const QString path = print(paper, *pupil);
            testing::keep_pdf(path,
                              QStringLiteral("ltr_runs_%1_%2")
                                  .arg(QString(name_of(paper)).replace(' ', '_'))
                                  .arg(std::find(pupils.begin(), pupils.end(), pupil) - pupils.begin() + 1));
            const std::vector<testing::PdfWord> words = testing::pdf_words(path);
            for (const Case& c : cases) {
                if (c.pupil != pupil || std::find(c.papers.begin(), c.papers.end(), paper) == c.papers.end())
                    continue;
                EXPECT_EQ(read_back(words, c.run, c.from_right).toStdString(),
                          letters_of(c.run).toStdString())
                    << c.run.toStdString();
            }
            if (paper != Paper::monthly || pupil != &arabic) continue;
            // The address's last piece, and a «،» on its line after it.
            const auto end = std::find_if(words.begin(), words.end(), [](const testing::PdfWord& w) {
                return w.text.contains(QStringLiteral("gavahi"));
            });
            ASSERT_NE(end, words.end());
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
                return w.text.contains(QChar(0x060C)) && w.page == end->page &&
                       std::abs(w.box.center().y() - end->box.center().y()) < end->box.height() / 2 &&
                       (&w == &*end || w.box.right() <= end->box.left() + 2);
            })) << "the «،» after the address begins a line";
        }
}

}  // namespace
}  // namespace tavirel
