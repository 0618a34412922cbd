/*
 * Checks the request letter in two stages, first the HTML built from a school record and then the
 * PDF written from it. The record is made in memory and handed to the exporter, while
 * PrintedOutput supplies the download folder, the run helper and the page count.
 */
#include "views/sms/identity_verification/verify_identity_request_form_pdf.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/failing_page_loads.h"
#include "support/printed_output.h"

namespace tavirel {
namespace {

class IdentityLetterPdfTest : public ::testing::Test, public testing::PrintedOutput {
protected:
    // The markup in the name and the ampersand in the manager's name are there to be escaped; the
    // other values are plain.
    static School school() {
        School s;
        s.name = "شهید <script>x</script>";
        s.type = "دبستان";
        s.admin_name = "رضا & کریمی";
        s.admin_mobile = "09121234567";
        s.code = "12345";
        return s;
    }
};

TEST_F(IdentityLetterPdfTest, TheLetterNamesTheSchoolInEscapedText) {
    VerifyIdentityFormToPdf exporter(school());
    EXPECT_EQ(exporter.output_path, download("فرم_درخواست_خدمات_پیامک.pdf"));
    const QString html = exporter._build_html();
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_TRUE(html.contains("<strong>شهید &lt;script&gt;x&lt;/script&gt;</strong>"));
    EXPECT_TRUE(html.contains("<strong>رضا &amp; کریمی</strong>"));
    EXPECT_TRUE(html.contains("مدیر/معاون  دبستان"));
    EXPECT_TRUE(html.contains("۱۴۰۴/۰۵/۱۰"));
    EXPECT_FALSE(html.contains("<img"));  // neither QR code nor photo

    School unnamed = school();
    // The manager's name is optional, and without one the letter keeps an empty gap in the
    // sentence.
    unnamed.admin_name.reset();
    EXPECT_TRUE(VerifyIdentityFormToPdf(unnamed)._build_html().contains("اینجانب <strong></strong>"));
}

TEST_F(IdentityLetterPdfTest, APrintReplacesTheFileAndAFailedOneReportsNothing) {
    QDir().mkpath(downloads.filePath("Downloads"));
    // The second round finds the file of the first and has to overwrite it under the same path,
    // still with one page.
    for (int i = 0; i < 2; ++i) {
        VerifyIdentityFormToPdf exporter(school());
        EXPECT_EQ(run(exporter), QStringList({exporter.output_path}));
    }
    const QString path = download("فرم_درخواست_خدمات_پیامک.pdf");
    EXPECT_EQ(page_count(path), 1);
    const QString text = testing::pdf_plain_text(path);
    EXPECT_EQ(text.count("دبستان"), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("۱"));

    VerifyIdentityFormToPdf lost(school(), downloads.filePath("missing/folder/letter.pdf"));
    // A failed save yields no path, only the line on standard output.
    EXPECT_EQ(testing::standard_output_of([&] { EXPECT_TRUE(run(lost).isEmpty()); }),
              "❌ خطا در ذخیره فایل PDF\n");
}

}  // namespace
}  // namespace tavirel
