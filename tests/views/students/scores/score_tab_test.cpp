/*
 * Drives one ScoreTab through three states of the class data by pressing its batch button, and
 * checks whether a press leads to an alert and an editor or to the batch opener. The steps build
 * on each other: the tab, the database rows and the open editors carry over from one to the next.
 */
#include "views/students/scores/score_tab.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

using ScoreTabTest = testing::StudentsFixture;

TEST_F(ScoreTabTest, TheBatchEntryOpensOnlyWhenTheClassesAreReady) {
    int batches = 0;
    batch_score_opener() = [&](QWidget*) { ++batches; };
    ScoreTab tab;
    EXPECT_EQ(tab.btn_batch->text(), "📚 ثبت گروهی ");
    EXPECT_EQ(tab.students_list_widget->view_mode, "compact");
    EXPECT_FALSE(tab.students_list_widget->show_group_buttons);

    // Both counts are running totals: each press without ready classes adds an editor, and the
    // third step keeps those two, hence 2 editors and 1 batch.
    struct Step {
        std::function<void()> arrange;
        QString alert_start;
        int editors, batches;
    };
    const Step steps[] = {
        {[] {}, "هیچ کلاسی ثبت نشده است", 1, 0},
        {[] {
             add_student("علی", "احمدی", "111", "101");
             add_derived_class("101", 10, std::nullopt);
         },
         "کلاس '101' پایه یا رشته ندارد", 2, 0},
        {[] { sql("UPDATE StudentsClassrooms SET major_id = 3"); }, "", 2, 1},
    };
    for (const auto& s : steps) {
        AlertDialog::answers().shown.clear();
        s.arrange();
        tab.btn_batch->click();
        if (s.alert_start.isEmpty()) {
            EXPECT_TRUE(AlertDialog::answers().shown.isEmpty());
        } else {
            ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
            EXPECT_TRUE(AlertDialog::answers().shown[0].startsWith(s.alert_start))
                << AlertDialog::answers().shown[0].toStdString();
        }
        EXPECT_EQ(static_cast<int>(editors.size()), s.editors);
        EXPECT_EQ(batches, s.batches);
    }
}

}  // namespace
}  // namespace tavirel
