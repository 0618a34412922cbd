/*
 * Checks a row of edit, delete and details buttons through its public button pointers and its
 * layout. A button is built only for a callback that is given, so the first test walks
 * combinations of callbacks and checks pointer, layout position and click effect together. The
 * single-button classes are checked for caption and style sheet, and the last test shows the row
 * to measure it after a button is hidden.
 */
#include "views/components/action_buttons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <array>

namespace tavirel {
namespace {

TEST(ActionButtons, AButtonExistsOnlyForItsCallbackAndCallsOnlyThat) {
    struct Case {
        bool edit, del, details;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, true},
                         Case{true, true, true}}) {
        std::array<int, 3> calls{};
        const auto counter = [&](bool given, int i) -> std::function<void()> {
            // An empty std::function stands for a missing callback; the row must then leave that
            // button's pointer null.
            if (!given) return {};
            return [&calls, i] { ++calls[i]; };
        };
        ActionButtons row(counter(c.edit, 0), counter(c.del, 1), counter(c.details, 2));
        const std::array<QPushButton*, 3> buttons = {row.edit_btn, row.delete_btn, row.details_btn};
        const std::array<bool, 3> given = {c.edit, c.del, c.details};
        EXPECT_EQ(row.layout()->count(), c.edit + c.del + c.details);
        int position = 0;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(buttons[i] != nullptr, given[i]);
            if (!buttons[i]) continue;
            // position moves on only for buttons that exist: with edit and details alone, details
            // is expected at index 1, not 2.
            EXPECT_EQ(row.layout()->indexOf(buttons[i]), position++);  // edit, delete, details
            buttons[i]->click();
            EXPECT_EQ(calls, (std::array<int, 3>{i == 0, i == 1, i == 2})) << i;
            calls = {};
        }
        // Showing a button that was never made does nothing.
        row.show_edit_button(true);
        row.show_delete_button(true);
        row.show_details_button(true);
        EXPECT_EQ(row.findChildren<QPushButton*>().size(), c.edit + c.del + c.details);
    }
}

TEST(ActionButtons, CaptionsAndColours) {
    EXPECT_EQ(EditButton().text(), "ویرایش ✏️");
    EXPECT_EQ(DeleteButton().text(), "حذف 🗑️");
    EXPECT_EQ(DetailsButton().text(), "جزئیات 📖");
    EXPECT_TRUE(EditButton("x").styleSheet().contains("background-color: #FFC107;"));
    EXPECT_FALSE(EditButton().styleSheet().contains("color: white;"));
    EXPECT_TRUE(DeleteButton().styleSheet().contains("background-color: #B71C1C;"));
    EXPECT_TRUE(DetailsButton().styleSheet().contains("color: white;"));
}

TEST(ActionButtons, AHiddenButtonTakesNoRoomAndComesBackInItsPlace) {
    ActionButtons row([] {}, [] {}, [] {});
    row.show();
    row.show_delete_button(false);
    // Hiding only marks the layout as outdated; activate() recomputes the geometry at once, as no
    // event loop runs here.
    row.layout()->activate();
    EXPECT_TRUE(row.delete_btn->isHidden());
    // The gap is measured for both reading directions and the smaller result counts.
    // QRect::right() is left + width - 1, so a right edge at 99 and a next left edge at 108 leave
    // 108 - 99 - 1 = 8 free pixels.
    const int gap = std::abs(row.details_btn->geometry().left() - row.edit_btn->geometry().right()) - 1;
    const int gap_other = std::abs(row.edit_btn->geometry().left() - row.details_btn->geometry().right()) - 1;
    EXPECT_EQ(std::min(gap, gap_other), 8);
    row.show_delete_button(true);
    row.layout()->activate();
    EXPECT_FALSE(row.delete_btn->isHidden());
    EXPECT_LT(row.edit_btn->x(), row.delete_btn->x());
    EXPECT_LT(row.delete_btn->x(), row.details_btn->x());
}

}  // namespace
}  // namespace tavirel
