/*
 * Builds letters from a set of fields plus an HTML body and checks the finished page as text. Date
 * and number come out in Persian digits and fields are escaped or filtered, while the body given
 * to render() goes in as it is. The tests share one basic set of fields: the first pins the frame
 * and its order, the second the conditions for the two images, the last the treatment of markup
 * inside fields.
 */
#include "views/components/base_letter_template.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

// Title, images, font and margins are left at the defaults of LetterFields, so a test sets only
// what it is about.
LetterFields fields() {
    return {.date = "1403/07/15",
            .number = " 1 ",
            .admin_name = "رضا احمدی",
            .school_name = "شهید بهشتی",
            .school_type = "دبیرستان"};
}

TEST(BaseLetterTemplate, FrameDateNumberAndSignature) {
    const QString html = BaseLetterTemplate(fields()).render("<p>متن نامه شماره 12</p>");
    EXPECT_TRUE(html.startsWith("<html dir=\"rtl\">"));
    EXPECT_TRUE(html.contains("<meta charset=\"UTF-8\">"));
    EXPECT_TRUE(html.contains("<div>تاریخ: ۱۴۰۳/۰۷/۱۵</div>"));
    // Two spaces before the digit: one belongs to the label, the other to the field " 1 ", which
    // is not trimmed.
    EXPECT_TRUE(html.contains("<div>شماره:  ۱ </div>"));
    EXPECT_TRUE(html.contains("<div class=\"title\"></div>"));  // an empty title keeps its place
    EXPECT_TRUE(html.contains("<p>متن نامه شماره 12</p>"));     // the body keeps its markup and digits
    EXPECT_TRUE(html.contains("<div>رضا احمدی</div>"));
    EXPECT_TRUE(html.contains("<div>مدیر دبیرستان شهید بهشتی</div>"));
    // With both margin fields left alone, page and header margin come out as 10px. The closing
    // brace in the pattern ties the match to a rule that ends with its margin.
    EXPECT_TRUE(html.contains("margin: 10px;\n}"));
    EXPECT_TRUE(html.contains("margin-bottom: 10px;\n    direction: ltr;"));
    EXPECT_TRUE(html.contains("margin: 20px 0 30px 0;"));
    EXPECT_FALSE(html.contains("class=\"logo\""));
    EXPECT_FALSE(html.contains("qr-placeholder-container\"><img"));
    EXPECT_FALSE(html.contains("@font-face"));  // no font given: the page's own face
    // Order: header, title, content, footer.
    EXPECT_LT(html.indexOf("class=\"header\""), html.indexOf("class=\"title\""));
    EXPECT_LT(html.indexOf("class=\"title\">"), html.indexOf("class=\"content\">"));
    EXPECT_LT(html.indexOf("class=\"content\">"), html.indexOf("class=\"footer\">"));
    // A second template with the same fields must give the identical page, so nothing that varies
    // between runs, such as the current time, may enter the output.
    EXPECT_EQ(html, BaseLetterTemplate(fields()).render("<p>متن نامه شماره 12</p>"));
}

TEST(BaseLetterTemplate, PhotoAndQrOnlyWhenAskedAndGiven) {
    struct Case {
        bool show_image;
        QString image;
        bool show_qr;
        QString qr;
        bool want_photo, want_qr;
    };
    // An image needs both its flag and its data: the first row has flags without data, the second
    // data without flags, and only the third has both.
    const Case cases[] = {
        {true, "", true, "", false, false},
        {false, "QUJD", false, "data:image/png;base64,QUJD", false, false},
        {true, "QUJD", true, "data:image/png;base64,QUJD", true, true},
    };
    for (const Case& c : cases) {
        LetterFields f = fields();
        f.show_image = c.show_image;
        f.image_base64 = c.image;
        f.show_qr = c.show_qr;
        f.qr_data_base64 = c.qr;
        const QString html = BaseLetterTemplate(f).render("");
        // The photo is passed as bare Base64 and gets its JPEG data prefix from the template,
        // whereas the QR code already arrives with its own prefix.
        EXPECT_EQ(html.contains("<img src=\"data:image/jpeg;base64,QUJD\" style=\"width: 3cm; height: 4cm;"),
                  c.want_photo);
        EXPECT_EQ(
            html.contains("<img class=\"qr-placeholder\" src=\"data:image/png;base64,QUJD\" alt=\"QR\">"),
            c.want_qr);
        if (c.want_photo) {
            EXPECT_LT(html.indexOf("class=\"logo\""), html.indexOf("تاریخ: "));
        }
    }
}

TEST(BaseLetterTemplate, EveryFieldButTheBodyIsEscaped) {
    LetterFields f = fields();
    f.date = "<i>1403</i>";
    f.number = "1\"><script>x</script>";
    f.admin_name = "<b>مدیر</b>";
    f.school_name = "مدرسه & <u>نو</u>";
    f.school_type = "<img src=x>";
    f.title = "<h1>گواهی</h1>";
    f.school_code = "SECRET-CODE";
    f.show_qr = true;
    f.qr_data_base64 = "data:image/png;base64,QUJD\" onerror=\"x";
    f.show_image = true;
    // Characters outside the Base64 alphabet are dropped, not escaped. After QUJD only b, x, / and
    // b remain, which gives QUJDbx/b; the slash stays because it belongs to the alphabet.
    f.image_base64 = "QUJD\"><b>x</b>";
    f.font_base64 = "AAAA);} body{color:red";
    // Zero is a real margin and not a request for the default: the page must say 0px.
    f.header_margin_bottom = 0;
    f.margin = 2;
    const QString html = BaseLetterTemplate(f).render("<p><strong>بدنه</strong></p>");
    // Fragments that could appear only if a field had kept its markup. The body's own p and strong
    // tags are not among them.
    for (const char* raw :
         {"<i>", "<script>", "<b>مدیر", "<u>", "<img src=x>", "<h1>", "onerror=\"x", "<b>x</b>", "color:red"})
        EXPECT_FALSE(html.contains(QString::fromUtf8(raw))) << raw;
    EXPECT_TRUE(html.contains("&lt;i&gt;۱۴۰۳&lt;/i&gt;"));
    EXPECT_TRUE(html.contains("&lt;b&gt;مدیر&lt;/b&gt;"));
    EXPECT_TRUE(html.contains("مدرسه &amp; &lt;u&gt;نو&lt;/u&gt;"));
    EXPECT_TRUE(html.contains("<p><strong>بدنه</strong></p>"));
    EXPECT_TRUE(html.contains("base64,QUJDbx/b\" style="));  // only Base64 letters survive
    EXPECT_TRUE(html.contains("base64,AAAAbodycolorred) format('woff2')"));
    EXPECT_FALSE(html.contains("SECRET-CODE"));
    EXPECT_TRUE(html.contains("margin: 2px;\n}"));
    EXPECT_TRUE(html.contains("margin-bottom: 0px;"));
}

}  // namespace
}  // namespace tavirel
