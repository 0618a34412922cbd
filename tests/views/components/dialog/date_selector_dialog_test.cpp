/*
 * Checks what the month and day dialog reports through date_selected: the month's name, its number
 * as text, and a day that is 0 when none is wanted. Confirming must emit while the dialog is still
 * visible and then accept it; the cancel button and Escape must reject it without emitting.
 */
#include "views/components/dialog/date_selector_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <tuple>

namespace tavirel {
namespace {

using Choice = std::tuple<QString, QString, int>;

// Presses the confirm button and returns what was emitted, or nullopt if nothing was. The
// connected lambda writes to a local variable, so the dialog must not emit again after this
// returns.
std::optional<Choice> confirm(DateSelectorDialog& dialog) {
    std::optional<Choice> got;
    QObject::connect(&dialog, &DateSelectorDialog::date_selected,
                     [&](const QString& name, const QString& number, int day) {
                         got = Choice{name, number, day};
                         EXPECT_TRUE(dialog.isVisible()) << "emitted before the dialog closes";
                     });
    dialog.show();
    for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "✅ تایید") b->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    return got;
}

TEST(DateSelectorDialog, WhatConfirmationEmits) {
    struct Case {
        const char* name;
        bool select_day;
        int month_index;
        // nullopt leaves the checkbox as the constructor set it.
        std::optional<bool> day_checked;
        int day_index;
        Choice expected;
    };
    // Month numbers count from mehr, so index 6 gives "7" and index 11 gives "12". Days start at
    // 1, so index 9 gives 10.
    const Case cases[] = {
        {"no day at first", false, 0, std::nullopt, 0, {"مهر", "1", 0}},
        {"day at first", true, 0, std::nullopt, 0, {"مهر", "1", 1}},
        {"farvardin", true, 6, std::nullopt, 9, {"فروردین", "7", 10}},
        {"shahrivar, 31st", true, 11, std::nullopt, 30, {"شهریور", "12", 31}},
        {"day switched off keeps nothing", true, 2, false, 14, {"آذر", "3", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DateSelectorDialog dialog(c.select_day);
        EXPECT_EQ(dialog.day_combo->count(), 31);
        EXPECT_EQ(dialog.day_combo->itemText(30), "۳۱");
        EXPECT_EQ(dialog.day_combo->isEnabled(), c.select_day);
        dialog.month_combo->setCurrentIndex(c.month_index);
        dialog.day_combo->setCurrentIndex(c.day_index);
        // Unticking disables the day list but keeps its selection: index 14 stays current, yet the
        // emitted day is 0 and not 15.
        if (c.day_checked) {
            dialog.day_checkbox->setChecked(*c.day_checked);
            EXPECT_EQ(dialog.day_combo->isEnabled(), *c.day_checked);
            EXPECT_EQ(dialog.day_combo->currentIndex(), c.day_index);
        }
        EXPECT_EQ(confirm(dialog), c.expected);
    }
}

TEST(DateSelectorDialog, CancelAndEscapeEmitNothing) {
    for (const bool escape : {false, true}) {
        DateSelectorDialog dialog;
        bool emitted = false;
        QObject::connect(&dialog, &DateSelectorDialog::date_selected, [&] { emitted = true; });
        dialog.show();
        if (escape) {
            // Escape goes through the dialog's key handling instead of a button, and must end in
            // the same result.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            for (auto* b : dialog.findChildren<QPushButton*>())
                if (b->text() == "❌ انصراف") b->click();
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(emitted);
    }
}

}  // namespace
}  // namespace tavirel
