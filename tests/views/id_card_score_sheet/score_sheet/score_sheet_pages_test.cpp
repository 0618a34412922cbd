/*
 * Checks the HTML strings returned by the cover, back page and binding guide generators, without
 * rendering them. Texts are matched in their escaped form together with the tags around them, and
 * layout is checked by counting pieces of markup. The back page and the guide are also generated
 * twice, to show that the output does not vary between calls.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/scoped_env.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_back.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_binding_guide.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_cover.h"

namespace tavirel {
namespace {

TEST(ScoreSheetCover, PrintsTheTextsLiterallyAndThePictureAsGiven) {
    const QString qr = "data:image/png;base64,iVBORw0KGgo=";
    const QString html =
        ScoreSheetCoverGenerator("O'Brien & <Co>", "دبیرستان", "7\"1", "1405-1404", qr).generate_cover_html();
    // The second constructor argument is printed in front of the first. Matching from the opening
    // tag's ">" to the closing tag pins the heading's whole text.
    EXPECT_TRUE(html.contains(">دبیرستان O&#x27;Brien &amp; &lt;Co&gt;</h1>"));
    EXPECT_TRUE(html.contains(">کلاس 7&quot;1</h3>"));
    EXPECT_TRUE(html.contains(">سال تحصیلی 1405-1404</div>"));
    EXPECT_TRUE(html.contains("<img src=\"" + qr + "\" alt=\"QR Code\""));
    // Searches the whole page, so the raw name may not slip in anywhere outside the heading
    // either.
    EXPECT_FALSE(html.contains("<Co>"));
}

TEST(ScoreSheetCover, AMissingYearOrPictureLeavesTheirPlacesEmpty) {
    // Leaving out the year and the picture must equal passing both as empty strings; the label and
    // the image tag stay in place with nothing filled in.
    const QString none = ScoreSheetCoverGenerator("مدرسه", "دبستان", "1").generate_cover_html();
    EXPECT_EQ(ScoreSheetCoverGenerator("مدرسه", "دبستان", "1", "", "").generate_cover_html(), none);
    EXPECT_TRUE(none.contains(">سال تحصیلی </div>"));
    EXPECT_TRUE(none.contains("<img src=\"\" alt=\"QR Code\" style=\"width: 200px; height: 200px;"));
    EXPECT_TRUE(none.contains("برای مشاهده اطلاعات تکمیلی کلاس، اسکن کنید"));
}

TEST(ScoreSheetBackPage, OneHeaderRowAndFifteenEmptyRows) {
    const QString html = ScoreSheetBackPageGenerator().generate_back_page_html();
    EXPECT_EQ(html, ScoreSheetBackPageGenerator().generate_back_page_html());
    // One header row plus fifteen body rows.
    EXPECT_EQ(html.count("<tr>"), 16);
    EXPECT_EQ(html.count("<th "), 3);
    // One match for each body row; a match in all three columns would give 45.
    EXPECT_EQ(html.count("height: 60px;\"></td>"), 15);
    // Finds a cell whose opening tag is followed by anything but "<", so even a single space
    // inside a cell fails the test.
    EXPECT_FALSE(QRegularExpression("<td[^>]*>[^<]").match(html).hasMatch());  // every cell empty
}

TEST(ScoreSheetBindingGuide, TheSameEveryTimeWithTheInstallationsContacts) {
    // Both variables are set before the guide is generated and stay in scope until the test ends.
    testing::ScopedEnv mail("TAVIREL_SUPPORT_EMAIL", "help@school.example");
    // Holds two runs of digits, "021-5555" and "1", with a space and angle brackets between and
    // after them, so two separate left-to-right runs are expected below.
    testing::ScopedEnv phone("TAVIREL_SUPPORT_PHONE", "021-5555 <1>");
    const QString html = ScoreSheetBindingGuidePage().generate_html();
    EXPECT_EQ(html, ScoreSheetBindingGuidePage().generate_html());
    EXPECT_TRUE(html.contains("<a href=\"mailto:help@school.example\">help@school.example</a>"));
    // Each number set as one left-to-right run, the marks typed against
    // one outside it, escaped.
    EXPECT_TRUE(
        html.contains("📱 پاسخگویی سریع: <bdi dir=\"ltr\" style=\"white-space: nowrap\">021-5555</bdi> "
                      "&lt;<bdi dir=\"ltr\" style=\"white-space: nowrap\">1</bdi>&gt;"));
    EXPECT_TRUE(html.contains("به\u200cصورت تک\u200cرو"));
    EXPECT_EQ(html.count("border-top: 1px dashed #999"), 3);
}

}  // namespace
}  // namespace tavirel
