#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "di/student_record_providers.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_head.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/student_payments/fees_fixture.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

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

}  // namespace
}  // namespace tavirel
