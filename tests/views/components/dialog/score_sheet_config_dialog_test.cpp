/*
 * Checks how the score sheet dialog links font size, rows per page and row height. A change of
 * font size, by slider or spin box, proposes a new row count and restyles the preview, while rows
 * set by hand stand until the next such change. Limits given to the constructor bound both
 * numbers.
 */
#include "views/components/dialog/score_sheet_config_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace tavirel {
namespace {

using Settings = ScoreSheetConfigDialog::Settings;

// Rows per page that each font size proposes, from the starting values.
TEST(ScoreSheetConfigDialog, FontSizesProposeRows) {
    struct Case {
        const char* name;
        int font, rows, min_font, max_font, min_rows, max_rows;
        std::vector<std::pair<int, int>> font_to_rows;
    };
    // Proposals count from the starting pair: each point above the starting font takes two rows
    // away, each point below adds one, and the row limits cap the outcome. From 12 and 36, font 14
    // gives 32 and font 10 gives 38. From 14 and 36, font 13 would give 37 but is capped at 36.
    const Case cases[] = {
        {"score-book tab",
         12,
         36,
         10,
         16,
         25,
         40,
         {{10, 38}, {11, 37}, {12, 36}, {13, 34}, {14, 32}, {15, 30}, {16, 28}}},
        {"defaults", 14, 36, 12, 16, 28, 36, {{12, 36}, {13, 36}, {14, 36}, {15, 34}, {16, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreSheetConfigDialog dialog(c.font, c.rows, c.min_font, c.max_font, c.min_rows, c.max_rows);
        for (const auto& [font, rows] : c.font_to_rows) {
            dialog.slider_font_size->setValue(font);
            EXPECT_EQ(dialog.get_max_rows(), rows) << font;
            EXPECT_EQ(dialog.slider_max_rows->value(), rows);
        }
    }
}

TEST(ScoreSheetConfigDialog, RowHeightFollowsTheFontAndThePreviewShowsIt) {
    // The heights fit 1.6 times the font size, cut to a whole number: 11 gives 17.6, hence 17.
    const std::pair<int, int> heights[] = {{10, 16}, {11, 17}, {12, 19}, {13, 20},
                                           {14, 22}, {15, 24}, {16, 25}};
    for (const auto& [font, height] : heights)
        EXPECT_EQ(ScoreSheetConfigDialog::row_height_for(font), height);

    ScoreSheetConfigDialog dialog(12, 36, 10, 25, 25, 40);
    EXPECT_EQ(dialog.get_settings(), (Settings{19, 12, 36, true}));
    EXPECT_EQ(dialog.preview_box->text(), "کاوه سپیدار");
    // The preview never gets lower than 30 pixels in these cases: font 12 has a row height of 19
    // but shows 30, while font 20 reaches 32.
    EXPECT_TRUE(dialog.preview_box->styleSheet().contains("min-height: 30px;"));
    dialog.spin_font_size->setValue(13);
    EXPECT_TRUE(dialog.preview_box->styleSheet().contains("line-height: 16.0px;"));
    dialog.spin_font_size->setValue(20);
    EXPECT_TRUE(dialog.preview_box->styleSheet().contains("min-height: 32px;"));
}

TEST(ScoreSheetConfigDialog, RowsSetByHandLastUntilTheNextFontChange) {
    ScoreSheetConfigDialog dialog(12, 36, 10, 16, 25, 40);
    dialog.spin_max_rows->setValue(27);
    dialog.sort_sida_rb->setChecked(true);
    EXPECT_EQ(dialog.get_settings(), (Settings{19, 12, 27, false}));
    dialog.spin_font_size->setValue(14);
    EXPECT_EQ(dialog.get_max_rows(), 32);
    dialog.spin_font_size->setValue(12);
    // Back at the starting font the proposal is the starting 36, not the 27 set by hand.
    EXPECT_EQ(dialog.get_max_rows(), 36);
}

TEST(ScoreSheetConfigDialog, AStartOutsideTheRangeIsClampedAndCaptionsKeepTheirNumbers) {
    ScoreSheetConfigDialog dialog(8, 30, 12, 16, 28, 36);
    EXPECT_EQ(dialog.get_font_size(), 12);
    // The given 30 lies within the limits but is not kept. Font 8 is raised to 12, four points up,
    // and 30 less 8 is 22, which is lifted to 28.
    EXPECT_EQ(dialog.get_max_rows(), 28);
    QStringList captions;
    for (auto* g : dialog.findChildren<QGroupBox*>()) captions << g->title();
    EXPECT_TRUE(captions.contains("اندازه فونت (پیش\u200cفرض 12)"));
    EXPECT_TRUE(captions.contains("تعداد ردیف (حداکثر 36)"));
}

}  // namespace
}  // namespace tavirel
