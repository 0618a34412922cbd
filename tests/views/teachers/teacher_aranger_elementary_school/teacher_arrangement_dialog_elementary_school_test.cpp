/*
 * Drives the elementary arrangement dialog against a stored school: rows are school days, and the
 * combo boxes from column 1 on hold the teachers present that day. Opening restores teachers from
 * their stored days, the automatic button refills the table, and saving writes the days back to
 * the Teachers table. The dialog also feeds its counts to the teacher pane and lights slots when
 * that pane is hovered. The school, classes and teachers have to be stored before a dialog is
 * constructed, because it opens already filled.
 */
#include "views/teachers/teacher_aranger_elementary_school/teacher_arrangement_dialog_elementary_school.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "di/viewmodel_providers.h"
#include "logic/scheduler/arrangement/presence_model.h"
#include "viewmodels/school_view_model.h"
#include "views/teachers/define_teacher_tab.h"
#include "views/teachers/teacher_aranger_elementary_school/subject_analysis_widget.h"
#include "views/teachers/teacher_aranger_elementary_school/teacher_analysis_widget.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::elementary {
namespace {

using Dialog = TeacherArrangementDialogElementarySchool;

class ElementaryArrangementTest : public testing::TeachersFixture {
protected:
    // Dereferences the result directly, so a school must have been added first.
    static School school() { return *get_school_viewmodel()->get_single_school(); }
    static QComboBox* combo(Dialog& d, int row, int col) {
        return qobject_cast<QComboBox*>(d.table->cellWidget(row, col));
    }
    // Skips column 0, which holds no teacher slot, and returns the chosen ids from left to right.
    static std::vector<int> row_ids(Dialog& d, int row) {
        std::vector<int> ids;
        for (int c = 1; c < d.table->columnCount(); ++c)
            ids.push_back(combo(d, row, c)->currentData().toInt());
        return ids;
    }
    // Starts at item 1 because item 0 is the placeholder for no choice.
    static std::vector<int> offered(QComboBox* c) {
        std::vector<int> ids;
        for (int i = 1; i < c->count(); ++i) ids.push_back(c->itemData(i).toInt());
        return ids;
    }
    // A database null comes back as "<null>", so a failed check tells it apart from an empty list
    // of days.
    static QString days_of(int teacher_id) {
        return QString::fromStdString(
            text("SELECT available_days FROM Teachers WHERE id = ?", {teacher_id}).value_or("<null>"));
    }
    static QString last_alert() {
        const auto& shown = AlertDialog::answers().shown;
        return shown.isEmpty() ? QString() : shown.back();
    }
};

TEST_F(ElementaryArrangementTest, DayAllowanceAtFourHoursADay) {
    struct Case {
        int official, days;
    };
    // The allowance is official hours divided by the hours of a day, rounded up: 5 / 4 gives 2
    // days and 9 / 4 gives 3, while 8 / 4 stays at 2.
    for (const Case& c : {Case{0, 0}, Case{4, 1}, Case{5, 2}, Case{8, 2}, Case{9, 3}})
        EXPECT_EQ(scheduler::arrangement::day_allowance(c.official, 4), c.days) << c.official;
    // A school day without hours is refused rather than divided by.
    EXPECT_THROW(scheduler::arrangement::day_allowance(4, 0), std::domain_error);
}

TEST_F(ElementaryArrangementTest, OpensWithStoredDaysAndNoTeacherTwiceOnADay) {
    add_school(1, 4);
    add_classroom("اول", 1, 1);
    // Teacher a is present on days 1 and 3, b on day 1, and c on no day. The checks below rest on
    // these three differing.
    const int a = add_teacher("علی", "احمدی", "0912", "1,3", 24);
    const int b = add_teacher("رضا", "بهرامی", "0912", "1", 24);
    const int c = add_teacher("سارا", "پاکزاد", "0912", "", 24);
    Dialog d(school());
    EXPECT_EQ(d.hours_per_day, 4);
    EXPECT_TRUE(d.btn_new_teacher->isHidden());
    EXPECT_EQ(d.btn_auto->text(), "پیشنهاد اولیه خودکار");
    ASSERT_EQ(d.table->columnCount(), 3);
    EXPECT_EQ(combo(d, 1, 1)->itemText(0), "— انتخاب —");
    // Day 1 is row 0 and takes its teachers in the order a, b. Each box offers its own teacher and
    // those not yet placed that day, so b is missing from the first box and a from the second.
    EXPECT_EQ(row_ids(d, 0), (std::vector<int>{a, b}));
    // Restored teachers have already left the other slots of their day.
    EXPECT_EQ(offered(combo(d, 0, 1)), (std::vector<int>{a, c}));
    EXPECT_EQ(offered(combo(d, 0, 2)), (std::vector<int>{b, c}));
    // On day 3 only a is placed, in column 1, so the empty box beside him still offers b and c.
    EXPECT_EQ(offered(combo(d, 2, 2)), (std::vector<int>{b, c}));
    // The elementary panes have the restored counts at once.
    EXPECT_EQ(d.elementary_teacher_pane->table->item(0, 2)->text(), "2");
    // 24 official hours minus two days of 4 hours leave 16.
    EXPECT_EQ(d.elementary_teacher_pane->table->item(0, 3)->text(), "16");

    // The pane's pointer lights its teacher's slots without a delay.
    d.elementary_teacher_pane->on_cell_hovered(0, 0);
    // Row 0 of the pane is teacher a, who sits in column 1 on days 1 and 3. The slot of b on day 1
    // must stay unlit.
    EXPECT_TRUE(combo(d, 0, 1)->styleSheet().contains("#fff3b0"));
    EXPECT_TRUE(combo(d, 2, 1)->styleSheet().contains("#fff3b0"));
    EXPECT_FALSE(combo(d, 0, 2)->styleSheet().contains("#fff3b0"));
}

TEST_F(ElementaryArrangementTest, FixedRuleFillsNarrowsAndSaves) {
    add_school(1, 4);
    add_classroom("اول", 1, 1);
    // 24 hours at 4 a day allow six days, so neither teacher runs out within the five school days.
    // They differ in their main subjects, and the result below depends on that.
    const int a = add_teacher("علی", "احمدی", "0912", "1", 24, "34");
    const int b = add_teacher("رضا", "بهرامی", "0912", "1", 24, "1");
    {
        // Nothing changed: the save is confirmed all the same and closes.
        Dialog unchanged(school());
        unchanged.btn_save->click();
        EXPECT_EQ(last_alert(), "✅ ذخیره شد. چینش معلمان و روزهای حضور به\u200cروزرسانی شد.");
        EXPECT_EQ(unchanged.result(), QDialog::Accepted);
        EXPECT_EQ(days_of(a), "1");
    }
    Dialog d(school());

    // The suggestion is complete when the click returns, so the table can be read without waiting.
    d.btn_auto->click();
    EXPECT_FALSE(d.is_generating);
    for (int r = 0; r < d.table->rowCount(); ++r) {
        SCOPED_TRACE(r);
        // Each day gets b in the first slot and a in the second. The first box is also narrowed to
        // b alone, although a is present in the same row.
        EXPECT_EQ(row_ids(d, r), (std::vector<int>{b, a}));
        EXPECT_EQ(offered(combo(d, r, 1)), std::vector<int>{b});
    }

    // A failing write leaves every teacher as he was, and says why.
    sql("CREATE TRIGGER fail_b BEFORE UPDATE ON Teachers WHEN NEW.id = " + std::to_string(b) +
        " BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    d.btn_save->click();
    EXPECT_TRUE(last_alert().contains("ذخیره نشد") && !last_alert().contains("disk is full"));
    EXPECT_EQ(days_of(a), "1");
    // Result 0 means the dialog was not accepted, so the arrangement on screen is still there for
    // the second save below.
    EXPECT_EQ(d.result(), 0);
    sql("DROP TRIGGER fail_b");

    d.btn_save->click();
    EXPECT_EQ(days_of(a), "1,2,3,4,5");
    EXPECT_EQ(days_of(b), "1,2,3,4,5");
    EXPECT_EQ(d.result(), QDialog::Accepted);

    const QString shots = QDir::temp().filePath("shots-25");
    QDir().mkpath(shots);
    Dialog again(school());
    again.resize(1400, 900);
    // Running the event loop for a moment lets the layout settle after the resize, before the
    // dialog is painted into the picture.
    QTest::qWait(300);
    again.grab().save(shots + "/elementary_arrangement.png");
}

TEST_F(ElementaryArrangementTest, TeachersTabOpensTheElementaryArrangement) {
    add_school(1, 4);
    add_classroom("اول", 1, 1);
    add_teacher("علی", "احمدی");
    DefineTeacherTab tab;
    tab.show();
    bool opened = false;
    // The click below blocks in the dialog's own event loop, so the check has to be queued
    // beforehand. The timer fires inside that loop, finds the modal dialog with its five day rows
    // and rejects it, which lets the click return.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            opened = d->table->rowCount() == 5;
            d->reject();
        }
    });
    tab.arrange_button->click();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace tavirel::elementary
