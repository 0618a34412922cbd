/*
 * Builds the scheduler settings dialog with various bounds and reads the outcome through
 * get_value() and get_advanced_settings(). Sliders and spin boxes are set directly to show that
 * each pair holds one value and stays in range. Nothing here calls exec(): the dialogs are at most
 * shown, and their result is read after a key press or click.
 */
#include "views/components/dialog/scheduler_config_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace tavirel {
namespace {

using Settings = SchedulerConfigDialog::AdvancedSettings;

// The values a run starts from, as the page builds the dialog.
TEST(SchedulerConfigDialog, StartingValuesAndBoundsOfTheBatch) {
    // The batch starts at its upper bound, not at the proposed number: proposed 5 within 2 to 12
    // starts at 12. When the maximum lies below the minimum, the minimum wins, so 2 to 1 starts at
    // 2, while the caption still prints the bounds as given.
    struct Case {
        const char* name;
        int proposed, min, max;
        int value;
        QString caption;
    };
    const Case cases[] = {
        {"many classes", 5, 2, 12, 12, "تعداد کلاس (2–12)"},
        {"bounds equal", 2, 2, 2, 2, "تعداد کلاس (2–2)"},
        {"one class", 1, 2, 1, 2, "تعداد کلاس (2–1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchedulerConfigDialog dialog(c.proposed, c.min, c.max);
        EXPECT_EQ(dialog.get_value(), c.value);
        EXPECT_EQ(dialog.slider->value(), c.value);
        EXPECT_EQ(dialog.get_advanced_settings(), (Settings{3, true, true}));
        QStringList captions;
        for (auto* g : dialog.findChildren<QGroupBox*>()) captions << g->title();
        EXPECT_TRUE(captions.contains(c.caption)) << captions.join(", ").toStdString();
        const QString guide = dialog.findChild<QLabel*>("guide-text")->text();
        // The guide prints the maximum in bold red and the proposed number in a sentence of its
        // own.
        EXPECT_TRUE(guide.contains(QString("<b style='color:#dc3545'>%1</b>").arg(c.max)));
        EXPECT_TRUE(guide.contains(QString(" %1  کلاس است").arg(c.proposed)));
    }
}

TEST(SchedulerConfigDialog, SlidersAndSpinBoxesMoveTogetherWithinTheirRanges) {
    SchedulerConfigDialog dialog(4, 2, 10);
    dialog.slider->setValue(7);
    EXPECT_EQ(dialog.get_value(), 7);
    dialog.spin->setValue(3);
    EXPECT_EQ(dialog.slider->value(), 3);
    // Slots per day are held within 2 to 5: 1 is raised to 2 and 9 is lowered to 5, in the spin
    // box's setting and the slider alike.
    for (const auto& [set, kept] : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {5, 5}, {9, 5}}) {
        dialog.spin_slots->setValue(set);
        EXPECT_EQ(dialog.get_advanced_settings().max_subject_slots_per_day, kept) << set;
        EXPECT_EQ(dialog.slider_slots->value(), kept);
    }
    dialog.cb_avoid_repeat->setChecked(false);
    EXPECT_EQ(dialog.get_advanced_settings(), (Settings{5, false, true}));
}

TEST(SchedulerConfigDialog, WithoutTheBatchCardOnlyThePlacementRulesAreShown) {
    SchedulerConfigDialog dialog(4, 2, 10, 4, false, false, false);
    EXPECT_EQ(dialog.minimumHeight(), 320);
    // Without the card the spin box pointer is null, yet get_value() still answers, here with the
    // minimum 2 rather than the maximum 10.
    EXPECT_FALSE(dialog.spin);
    EXPECT_EQ(dialog.get_value(), 2);
    EXPECT_EQ(dialog.get_advanced_settings(), (Settings{4, false, false}));
}

TEST(SchedulerConfigDialog, StartAcceptsAndEscapeRejects) {
    {
        SchedulerConfigDialog dialog(4, 2, 10);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    SchedulerConfigDialog dialog(4, 2, 10);
    dialog.show();
    dialog.findChild<QPushButton*>("ok-button")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tavirel
