/*
 * Tests the enrollment certificate from the text of its QR code and its HTML body to the finished
 * PDF, and the dialog that collects its fields. Student and school come from database rows, so a
 * test changes the School row first and then builds an exporter from it. The QR picture, the photo
 * and the output path are already set when the exporter is constructed; starting it produces the
 * file and ends with one finished signal, whose list is empty on failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "di/helper_providers.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

class EnrollmentCertificateTest : public testing::StudentsFixture {
protected:
    // Stores the student and reads the row back, so the exporter gets a record as the database
    // gives it. Each call adds another student, and at(0) throws if the row is not found.
    Student student(const std::string& name = "علی", const std::string& last = "احمدی",
                    const std::string& code = "0012345678") {
        const int id = add_student(name, last, code);
        return Student::from_row(sql("SELECT * FROM Students WHERE id = ?", {id}).rows.at(0));
    }
    // Reads the row on every call, so an UPDATE made before the call is seen, while an exporter
    // built earlier keeps the school it was given.
    static School school() { return School::from_row(sql("SELECT * FROM School").rows.at(0)); }
    // The spy is attached before the start so that no signal is missed. Failure and timeout both
    // return an empty list, but a timeout also fails the count of one.
    static QStringList run(EnrollmentCertificateExporter& e) {
        QSignalSpy spy(&e, &EnrollmentCertificateExporter::finished);
        e.start();
        EXPECT_EQ(spy.count(), 0);  // never before its caller can listen
        if (spy.isEmpty()) spy.wait(120000);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
    }
};

TEST_F(EnrollmentCertificateTest, TheQrTextRepeatsTheFactsWithItsFallbacks) {
    struct Case {
        std::string name, last, admin, year;
        QString student_line, issuer_line, year_line;
    };
    // The first case has every value, the second leaves out first name, issuer and year to reach
    // the fallback texts. The year is written with its halves exchanged: 1403-1404 becomes
    // 1404-1403.
    const Case cases[] = {
        {"علی", "احمدی", "رضا کریمی", "1403-1404", "    نام: علی احمدی", "    صادر کننده: رضا کریمی",
         "    سال تحصیلی:   1404-1403"},
        {"", "احمدی", "", "", "    نام: نامشخص", "    صادر کننده: مدیریت آموزشگاه",
         "    سال تحصیلی:   ---------"},
    };
    for (const auto& c : cases) {
        sql("UPDATE School SET admin_name = ?, academic_year = ?", {c.admin, c.year});
        EnrollmentCertificateExporter e(
            school(),
            {.student = student(c.name, c.last, c.name + "1"), .grade_name = "دهم", .major_name = "ریاضی"});
        const QStringList lines = e.qr_text().split('\n');
        ASSERT_EQ(lines.size(), 11);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "      آموزشگاه: شهید بهشتی");
        EXPECT_EQ(lines[2], c.year_line);
        EXPECT_EQ(lines[5], c.student_line);
        EXPECT_EQ(lines[6], "    پایه: دهم");
        // Neither purpose nor date was given: the purpose becomes a row of dots and the date falls
        // back to the one the next line expects.
        EXPECT_EQ(lines[8], "    جهت ارئه به: ...........");
        EXPECT_EQ(lines[9], "    تاریخ صدور: 1404/05/10");
        EXPECT_EQ(lines[10], c.issuer_line);
        EXPECT_TRUE(e.qr_base64.startsWith("data:image/png;base64,"));
        // The prefix "data:image/png;base64," is 22 characters long, so what follows is the bare
        // base64 text. A width above zero shows that it decodes to a real picture.
        EXPECT_TRUE(QImage::fromData(QByteArray::fromBase64(e.qr_base64.mid(22).toLatin1())).width() > 0);
    }
}

TEST_F(EnrollmentCertificateTest, TheBodyEscapesRecordsAndUsesPersianDigitsWhereItShould) {
    // The doubled quotes are SQL's way of writing one quote inside a string, so the stored name
    // holds angle brackets, an ampersand and single quotes, each of which must come out escaped.
    sql("UPDATE School SET type = '', name = 'مدرسه <ب> & ''ج''', code = '98'");
    Student s = student("علی", "<احمدی>", "0012");
    EnrollmentCertificateExporter e(school(), {.student = s,
                                               .grade_name = "دهم",
                                               .major_name = "ریاضی",
                                               .for_purpose = "اداره \"بیمه\"",
                                               .number = "12",
                                               .date = "1404/05/01"});
    const QString html = e.build_html();
    EXPECT_TRUE(html.contains("علی &lt;احمدی&gt;"));
    // The student's national code is shown in Persian digits, leading zeros included, while the
    // school year and the school's code further down keep Latin ones.
    EXPECT_TRUE(html.contains("با شماره ملی <strong>۰۰۱۲</strong>"));
    EXPECT_TRUE(html.contains(
        "در <span style=\"white-space: nowrap\">سال تحصیلی <strong>1404-1403</strong></span>، در مدرسه  <strong>"));
    EXPECT_TRUE(html.contains("مدرسه &lt;ب&gt; &amp; &#x27;ج&#x27; (کد 98)"));
    EXPECT_TRUE(html.contains("درخواست مورخ ۱۴۰۴/۰۵/۰۱ نامبرده"));
    EXPECT_TRUE(html.contains("<strong>اداره &quot;بیمه&quot;</strong>"));
    EXPECT_FALSE(html.contains("<احمدی>"));
    // Without a photo the margin is 80px, with one it is 30px as checked at the end. Both
    // spellings are accepted, so a space after the colon does not matter.
    EXPECT_TRUE(html.contains("margin-bottom: 80px") || html.contains("margin-bottom:80px"));  // no photo

    // Markup in one half of the year has to be escaped as well, also after the halves have changed
    // places.
    sql("UPDATE School SET academic_year = '1405-<b>&'");
    EXPECT_TRUE(EnrollmentCertificateExporter(school(), {.student = s})
                    .build_html()
                    .contains("سال تحصیلی <strong>&lt;b&gt;&amp;-1405</strong></span>، در"));

    store_photo("0012");
    // A new exporter is needed because the picture is taken in at construction; the one made
    // before the photo was stored has none.
    EnrollmentCertificateExporter with_photo(school(), {.student = s});
    EXPECT_FALSE(with_photo.student_image.isEmpty());
    const QString framed = with_photo.build_html();
    EXPECT_TRUE(framed.contains("data:image/jpeg;base64,"));
    EXPECT_TRUE(framed.contains("margin-bottom: 30px") || framed.contains("margin-bottom:30px"));
}

TEST_F(EnrollmentCertificateTest, TheFileNameIsCleanedAndTheQrFileRemoved) {
    EnrollmentCertificateExporter e(school(), {.student = student("../علی", "احمدی", "../0034")});
    // The "../" in the name must not lead out of the download folder, so the folder of the
    // resulting path is compared and not only the file name.
    EXPECT_EQ(QFileInfo(e.output_path).absolutePath(), QFileInfo(download("")).absolutePath());
    EXPECT_TRUE(QFileInfo(e.output_path).fileName().endsWith("احمدیگواهی_اشتغال_به_تحصیل.pdf"));
    EXPECT_FALSE(QFileInfo(e.output_path).fileName().contains("/"));
    // Looks for a leftover picture whose name ends in the last part of the code; the star covers
    // whatever the "../" was turned into. The exporter still exists here, so the file has to be
    // gone before it is destroyed.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"qr_*0034.png"}).isEmpty());
}

TEST_F(EnrollmentCertificateTest, ARealPdfOnA5) {
    store_photo("0012345678", std::nullopt, Qt::darkCyan, {90, 120});
    EnrollmentCertificateExporter e(school(), {.student = student(),
                                               .grade_name = "دهم",
                                               .major_name = "ریاضی",
                                               .for_purpose = "اداره آموزش و پرورش",
                                               .number = "27",
                                               .date = "1404/05/10"});
    const QStringList paths = run(e);
    ASSERT_EQ(paths, QStringList{e.output_path});
    // Runs of white space are reduced to single spaces, so a phrase that the page breaks over two
    // lines can still be found.
    const QString text = testing::pdf_plain_text(e.output_path).simplified();
    for (const QString& part : {QString("گواهی اشتغال به تحصیل"), QString("احمدی"), QString("ریاضی"),
                                QString("اداره آموزش و پرورش"), QString("رضا کریمی")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    const QString info = testing::program_output("pdfinfo", {e.output_path});
    // A5 measures about 420 by 595 points. The tool may print a rounded or a fractional size, or
    // the name of the format, so any of these will do.
    EXPECT_TRUE(info.contains("420 x 595") || info.contains("419.") || info.contains("A5"))
        << info.toStdString();
    QDir().mkpath("/tmp/shots-27");
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
    QFile::remove("/tmp/shots-27/certificate.pdf");
    QFile::copy(e.output_path, "/tmp/shots-27/certificate.pdf");
}

// The school year in the certificate's sentence stands whole on its
// label's line, whatever the names before it: parted at its hyphen, the
// line reads the years in reverse. The father's name grows a letter at a
// time, so that some line ends at each place of the year and its label.
TEST_F(EnrollmentCertificateTest, TheSchoolYearStandsWholeOnItsLabelsLine) {
    sql("UPDATE School SET academic_year = '1405-1406'");
    // Stored once; the loop changes the father's name only in this copy, which is enough because
    // the exporter works from the record it is given.
    Student s = student();
    const int from = 0, to = 80;  // letters added to the father's name
    // Both ends are included, which makes 81 certificates.
    for (int n = from; n <= to; ++n) {
        SCOPED_TRACE(::testing::Message() << n << " letters added");
        s.fathers_name = (QStringLiteral("محمد") + QString(n, QChar(0x0628))).toStdString();
        EnrollmentCertificateExporter e(
            school(), {.student = s,
                       .grade_name = "دهم",
                       .major_name = "ریاضی",
                       .output_path = downloads.filePath(QStringLiteral("year_%1.pdf").arg(n))});
        // Asserted, since the words are read from this file next and a missing one would only add
        // confusing failures.
        ASSERT_EQ(run(e), QStringList{e.output_path});
        // The helper returns a description of what is wrong, so an empty text means that the year
        // is whole and in place.
        EXPECT_EQ(testing::pdf_school_year_faults(testing::pdf_words(e.output_path), "سال تحصیلی"), "");
        testing::keep_pdf(e.output_path, QStringLiteral("certificate_year_%1").arg(n));
    }
}

TEST_F(EnrollmentCertificateTest, AFailedCertificateWritesItsLine) {
    EnrollmentCertificateExporter unloaded(school(), {.student = student()});
    EXPECT_EQ(testing::standard_output_of_failed_load([&] { EXPECT_TRUE(run(unloaded).isEmpty()); }),
              "❌ Error loading HTML for certificate\n");
    // The folder does not exist, so here the page loads and only the writing fails. The two causes
    // print different lines, and both end with an empty list.
    EnrollmentCertificateExporter blocked(
        school(), {.student = student(), .output_path = downloads.filePath("no/such/folder/c.pdf")});
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(run(blocked).isEmpty()); }),
              "❌ خطا در ذخیره فایل PDF\n");
}

TEST_F(EnrollmentCertificateTest, TheDialogAsksForEveryFieldAndPassesThemTrimmed) {
    EnrollmentCertificateDialog dialog(school(), student(), "دهم", "ریاضی");
    EXPECT_EQ(dialog.number_input->text(), "1");
    EXPECT_EQ(dialog.date_input->text(), "1404/05/10");
    EXPECT_EQ(dialog.info_line->text(), " دانش\u200Cآموز علی  احمدی پایه  دهم   ");
    dialog.ok_button->click();  // the purpose starts empty
    EXPECT_EQ(message_box::answers().shown, QStringList{"لطفاً تمام فیلد\u200cها را تکمیل نمایید."});
    // Blanks count as empty: the message comes a second time and still no exporter is made.
    dialog.to_input->setText("   ");
    dialog.ok_button->click();
    EXPECT_EQ(message_box::answers().shown.size(), 2);
    EXPECT_FALSE(dialog.exporter);

    dialog.number_input->setText("  7 ");
    dialog.date_input->setText("not a date");
    // Only the ends are trimmed; the two spaces between the words are expected to survive.
    dialog.to_input->setText(" اداره  بیمه ");
    dialog.ok_button->click();
    ASSERT_TRUE(dialog.exporter);
    EXPECT_EQ(dialog.exporter->number, "7");
    EXPECT_EQ(dialog.exporter->date, "not a date");
    EXPECT_EQ(dialog.exporter->for_purpose, "اداره  بیمه");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The file is already there when the click returns, so the dialog does not finish before the
    // export has.
    EXPECT_TRUE(QFile::exists(dialog.exporter->output_path));
}

TEST_F(EnrollmentCertificateTest, AnExporterThatCannotBeMadeIsToldAndTheDialogStays) {
    EnrollmentCertificateDialog dialog(school(), student(), "دهم", "ریاضی");
    // The letter takes two bytes in UTF-8, so 1500 of them make 3000 bytes, more than the 2953
    // that the largest QR code can hold.
    dialog.to_input->setText(QString(1500, QChar(0x0628)));  // too long for any QR code
    dialog.ok_button->click();
    // The failed attempt must leave no half-made exporter behind; the message goes through the
    // alert dialog, and the dialog keeps the student's line and is not accepted, so the text can
    // be shortened and tried again.
    EXPECT_FALSE(dialog.exporter);
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_TRUE(AlertDialog::answers().shown[0].startsWith("❌ "));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.info_line->text().contains("علی"));
}

}  // namespace
}  // namespace tavirel
