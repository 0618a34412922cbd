/*
 * Drives the arrangement dialog, a grid of work days by teacher columns with a combo in each cell,
 * against rows stored through the fixture. The tests follow a teacher's days from storage into the
 * combos, through edits, column changes or an automatic proposal, and back into storage on saving.
 * School rows must exist before a dialog is built, since it takes its size and hours from them.
 * Solver runs, the analysis and delayed highlighting finish in the event loop, so those checks
 * wait with QTRY macros, while message and confirmation boxes are read or answered through
 * recorded lists.
 */
#include "views/teachers/teacher_aranger/teacher_arrangement_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "di/viewmodel_providers.h"
#include "logic/scheduler/common/log_capture.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/teachers/define_teacher_tab.h"
#include "views/teachers/teacher_aranger/teacher_analysis_widget.h"
#include "views/teachers/teacher_aranger/teacher_arrangement_worker.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

using Dialog = TeacherArrangementDialog;

class ArrangementDialogTest : public testing::TeachersFixture {
protected:
    // Dereferences the result directly, so a test must call add_school first.
    static School school() { return *get_school_viewmodel()->get_single_school(); }

    static QComboBox* combo(Dialog& d, int row, int col) {
        // Gives null for a cell that holds no combo, such as column 0, which is why the loops over
        // a row start at column 1.
        return qobject_cast<QComboBox*>(d.table->cellWidget(row, col));
    }
    // Teacher ids chosen in a day row, by column; 0 for an empty combo.
    static std::vector<int> row_ids(Dialog& d, int row) {
        std::vector<int> ids;
        for (int c = 1; c < d.table->columnCount(); ++c)
            ids.push_back(combo(d, row, c)->currentData().toInt());
        return ids;
    }
    static std::vector<int> offered(QComboBox* c) {
        std::vector<int> ids;
        // Entry 0 is the empty choice, so the list of offered teachers starts at 1.
        for (int i = 1; i < c->count(); ++i) ids.push_back(c->itemData(i).toInt());
        return ids;
    }
    // The teacher must be on offer in this combo: otherwise findData gives -1, which clears the
    // selection instead of choosing anyone.
    static void choose(QComboBox* c, int teacher_id) { c->setCurrentIndex(c->findData(teacher_id)); }
    static QString days_of(int teacher_id) {
        return QString::fromStdString(
            text("SELECT available_days FROM Teachers WHERE id = ?", {teacher_id}).value_or("<null>"));
    }
    static QString last_alert() {
        const auto& shown = AlertDialog::answers().shown;
        return shown.isEmpty() ? QString() : shown.back();
    }
};

// Each case raises one source of demand above the others and expects it to set the width. An empty
// store still gives one teacher column.
TEST_F(ArrangementDialogTest, ColumnCountIsTheLargestDemand) {
    struct Case {
        std::string name;
        std::function<void()> store;
        int teacher_columns;
    };
    const std::vector<Case> cases = {
        {"nothing stored", [] {}, 1},
        {"classrooms",
         [] {
             for (int i = 0; i < 4; ++i) add_classroom("کلاس " + std::to_string(i));
         },
         4},
        {"teachers present on one day",
         [] {
             add_classroom("کلاس");
             for (int i = 0; i < 3; ++i) add_teacher("م", "ن" + std::to_string(i), "0912", "2,3", 24);
         },
         3},
        // 20 hours in two classrooms over 8 hours a day: 40 / 8.
        {"subject hours",
         [] {
             for (int i = 0; i < 2; ++i) add_classroom("کلاس " + std::to_string(i));
             add_subject("ریاضی", 3, 20);
         },
         5},
        {"low-hour teachers",
         [] {
             add_classroom("کلاس");
             add_teacher("م", "الف", "0912", "", 7);
             add_teacher("م", "ب", "0912", "", 0);
             add_teacher("م", "پ", "0912", "", 24);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is emptied between cases, or the demand of an earlier case could still be the
        // largest.
        sql("DELETE FROM Teachers");
        sql("DELETE FROM Classrooms");
        sql("DELETE FROM Subjects");
        sql("DELETE FROM School");
        add_school(3, 4);
        c.store();
        Dialog d(school());
        // The 4 given to add_school becomes 8 hours a day for this school.
        EXPECT_EQ(d.hours_per_day, 8);
        // Column 0 is not a teacher column, hence the extra one.
        EXPECT_EQ(d.table->columnCount(), c.teacher_columns + 1);
        EXPECT_EQ(d.table->horizontalHeaderItem(1)->text(), "معلم 1");
        EXPECT_EQ(d.table->rowCount(), 5);
    }
}

TEST_F(ArrangementDialogTest, OpensWithTheStoredDaysAndSavesEveryTeacherAtOnce) {
    add_school(3, 4);
    add_classroom("کلاس ۱");
    add_classroom("کلاس ۲");
    const int a = add_teacher("علی", "احمدی", "0912", "1,3,6", 24);
    const int b = add_teacher("رضا", "بهرامی", "0912", "3", 24);
    const int c = add_teacher("سارا", "پاکزاد", "0912", "", 24);
    Dialog d(school());
    // Day 6 is no work day of this school; rows list teachers in name order.
    EXPECT_EQ(row_ids(d, 0), (std::vector<int>{a, 0}));
    EXPECT_EQ(row_ids(d, 2), (std::vector<int>{a, b}));
    EXPECT_EQ(row_ids(d, 4), (std::vector<int>{0, 0}));
    // Right after a build every combo offers everybody.
    EXPECT_EQ(offered(combo(d, 2, 2)), (std::vector<int>{a, b, c}));
    // The teacher pane has the restored counts at once.
    EXPECT_EQ(d.teacher_analysis_widget->table->item(0, 2)->text(), "2");
    // Stored days "1,3,6" count as two here because day 6 has no row, so 24 - 2 * 8 = 8 hours
    // remain.
    EXPECT_EQ(d.teacher_analysis_widget->table->item(0, 3)->text(), "8مانده");

    // The row rule: a teacher chosen once in a row leaves the other combos.
    choose(combo(d, 4, 1), c);
    // A combo never loses its own teacher: column 1 still offers c after choosing him, while
    // column 2 no longer does.
    EXPECT_EQ(offered(combo(d, 4, 2)), (std::vector<int>{a, b}));
    EXPECT_EQ(offered(combo(d, 4, 1)), (std::vector<int>{a, b, c}));
    EXPECT_TRUE(d.analysis_timer->isActive());
    EXPECT_EQ(d.analysis_timer->interval(), 1000);
    // Until the analysis runs the pane still shows the old count.
    EXPECT_EQ(d.teacher_analysis_widget->table->item(2, 2)->text(), "0");
    // The edit restarts nothing visible by itself; the count changes once the one-second timer has
    // fired, which this wait allows by running the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(d.teacher_analysis_widget->table->item(2, 2)->text(), QString("1"), 5000);
    combo(d, 4, 1)->setCurrentIndex(0);
    EXPECT_EQ(offered(combo(d, 4, 2)), (std::vector<int>{a, b, c}));
    // Puts c in the last column, so that the removal further down proves that column is stored
    // before it disappears.
    choose(combo(d, 4, 2), c);

    // A failing write of the second teacher leaves the first one as he was.
    sql("CREATE TRIGGER fail_b BEFORE UPDATE ON Teachers WHEN NEW.id = " + std::to_string(b) +
        " BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    d.btn_save->click();
    // The user is told that nothing was saved, without the database's own error text.
    EXPECT_TRUE(last_alert().contains("ذخیره نشد") && !last_alert().contains("disk is full"));
    EXPECT_EQ(days_of(a), "1,3,6");
    EXPECT_EQ(days_of(c), "");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    sql("DROP TRIGGER fail_b");

    // Removing the last column saves first, with that column's teachers.
    d.btn_remove_col->click();
    EXPECT_EQ(d.table->columnCount(), 2);
    // The first successful save writes what the grid shows, so day 6, which has no row, drops out
    // of the stored list.
    EXPECT_EQ(days_of(a), "1,3");
    EXPECT_EQ(days_of(b), "3");
    EXPECT_EQ(days_of(c), "5");
    // One teacher column is the minimum. The refusal comes through the message box, not through
    // the alert list.
    d.btn_remove_col->click();
    EXPECT_EQ(last_box(), "حداقل یک ستون باید وجود داشته باشد!");
    EXPECT_EQ(d.table->columnCount(), 2);

    // Takes a off day 3. Teacher b lost his cell with the removed column, so he now stands nowhere
    // in the grid.
    combo(d, 2, 1)->setCurrentIndex(0);
    d.btn_add_col->click();
    EXPECT_EQ(d.table->horizontalHeaderItem(2)->text(), "معلم 2");
    // Adding a column saves too. A teacher without any cell is stored with the no_presence_day
    // marker rather than an empty string.
    EXPECT_EQ(days_of(a), "1");
    EXPECT_EQ(days_of(b), TeacherViewModel::no_presence_day);
    d.btn_save->click();
    EXPECT_EQ(
        last_alert(),
        "✅ ذخیره شد. چینش معلمان و روزهای حضور به‌روزرسانی شد.");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(ArrangementDialogTest, EveryProposedTeacherIsPlacedOrReported) {
    add_school(3, 4);
    add_classroom("کلاس ۱");
    const int a = add_teacher("علی", "احمدی", "0912", "", 24);
    const int b = add_teacher("رضا", "بهرامی", "0912", "", 24);
    const int c = add_teacher("سارا", "پاکزاد", "0912", "", 24);
    Dialog d(school());
    // One classroom gives one teacher column, so a second is added here. This route titles it
    // "ستون 2", while the button in the test above titles its column "معلم 2".
    d.add_column_internal();
    EXPECT_EQ(d.table->horizontalHeaderItem(2)->text(), "ستون 2");
    // Column 2 of the first row no longer offers a once a is chosen in column 1.
    choose(combo(d, 0, 1), a);
    ASSERT_EQ(offered(combo(d, 0, 2)), (std::vector<int>{b, c}));

    using arrangement = scheduler::arrangement::DayAssignments;
    testing::SchedulerLogCapture log;
    // Keys are day numbers as text. Day 1 wants a in column 2, where he is not on offer at this
    // moment, so the lists have to be widened before the fill. Day 2 names three teachers, which
    // forces a third teacher column.
    d.on_arrangement_completed(arrangement{{"1", {b, a}}, {"2", {c, a, b}}, {"4", {a}}}, true, {});
    const auto n = [](int id) { return std::to_string(id); };
    EXPECT_TRUE(log.contains("تخصیص\u200cهای دریافت\u200cشده از نخ: {'1': [" + n(b) + ", " + n(a) +
                             "], '2': [" + n(c) + ", " + n(a) + ", " + n(b) + "], '4': [" + n(a) + "]}"));
    EXPECT_EQ(
        last_alert(),
        "✅ چینش خودکار با موفقیت اعمال شد، در صورت نیاز برای افزایش تعداد ابتدا "
        "ستون‌های "
        "جدیدی "
        "اضافه "
        "کنید سپس می‌توانید دوباره از پیشنهاد خودکار استفاده "
        "کنید.");
    EXPECT_EQ(d.table->columnCount(), 4);
    EXPECT_EQ(d.table->horizontalHeaderItem(3)->text(), "ستون 3");
    EXPECT_EQ(row_ids(d, 0), (std::vector<int>{b, a, 0}));
    EXPECT_EQ(row_ids(d, 1), (std::vector<int>{c, a, b}));
    // Day 3 is missing from the proposal, so its row ends up empty.
    EXPECT_EQ(row_ids(d, 2), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(row_ids(d, 3), (std::vector<int>{a, 0, 0}));
    // The rows are narrowed again after the fill.
    EXPECT_EQ(offered(combo(d, 0, 3)), (std::vector<int>{c}));
    EXPECT_FALSE(d.is_generating);

    // A teacher the table does not know is reported, never dropped silently.
    d.on_arrangement_completed(arrangement{{"1", {a, 999}}}, true, {});
    EXPECT_TRUE(last_alert().startsWith("⚠️"));
    EXPECT_TRUE(last_alert().contains("شنبه: معلم 999"));
    EXPECT_EQ(row_ids(d, 0), (std::vector<int>{a, 0, 0}));

    // A failure keeps the table.
    d.on_arrangement_completed({}, false, TeacherArrangementWorker::Texts{}.no_solution + "UNKNOWN");
    EXPECT_EQ(last_alert(), "⚠️ هیچ راه‌حلی پیدا نشد. وضعیت: UNKNOWN");
    EXPECT_EQ(row_ids(d, 0), (std::vector<int>{a, 0, 0}));
    EXPECT_TRUE(d.table->isVisibleTo(&d));
}

TEST_F(ArrangementDialogTest, ElementarySchoolFillsEveryDayByTheFixedRule) {
    add_school(1, 5);
    add_classroom("اول", 1, 1);
    const int a = add_teacher("علی", "احمدی", "0912", "", 24, "34");
    const int b = add_teacher("رضا", "بهرامی", "0912", "", 24, "1");
    // This teacher has 34 among two main subjects and does not appear in the expected rows, unlike
    // the two who have 34 alone.
    add_teacher("سارا", "پاکزاد", "0912", "", 24, "2,34");
    // The blank before 34 must not keep the teacher from being matched.
    const int d4 = add_teacher("مینا", "تهرانی", "0912", "", 24, " 34");
    Dialog d(school());
    EXPECT_EQ(d.hours_per_day, 5);
    d.btn_auto->click();
    // Every day gets the same three teachers in the same order. No waiting is needed: the rows are
    // filled and is_generating is false by the time click() returns.
    for (int r = 0; r < d.table->rowCount(); ++r) EXPECT_EQ(row_ids(d, r), (std::vector<int>{b, d4, a}));
    EXPECT_FALSE(d.is_generating);
    EXPECT_TRUE(last_alert().startsWith("✅ چینش خودکار"));
}

TEST_F(ArrangementDialogTest, SolverRunFillsTheTableAndTheUserSaves) {
    add_school(3, 3, true);
    add_classroom("کلاس ۱");
    add_classroom("کلاس ۲");
    add_subject("ریاضی", 3, 5);
    add_subject("ورزش", 3, 2);
    for (int i = 0; i < 4; ++i) add_teacher("معلم", "ریاضی " + std::to_string(i), "0912", "", 12, "1");
    add_teacher("معلم", "ورزش ۱", "0912", "", 12, "2,34");
    add_teacher("معلم", "ورزش ۲", "0912", "", 4, "34");
    Dialog d(school());
    // Removes the pauses of the warm-up, so the wait below is spent on the run itself.
    d.warmup_step_ms = 0;
    d.resize(1400, 900);
    // The two pictures go to the temporary directory for viewing; no check depends on them.
    const QString shots = QDir::temp().filePath("shots-24");
    QDir().mkpath(shots);
    d.show();
    QApplication::processEvents();
    d.grab().save(shots + "/arrangement_before.png");

    d.btn_auto->click();
    // True straight after the click, since the run continues in the background and its result
    // arrives through the event loop.
    EXPECT_TRUE(d.is_generating);
    // A second press while it runs is refused.
    d.btn_auto->click();
    EXPECT_EQ(last_box(), "چینش معلمان در حال انجام است. لطفاً صبر کنید.");
    // The timeout is an upper limit, not a fixed delay: waiting ends as soon as the flag drops.
    QTRY_VERIFY_WITH_TIMEOUT(!d.is_generating, 120000);
    EXPECT_TRUE(last_alert().startsWith("✅ چینش خودکار")) << last_alert().toStdString();
    // Filling the grid starts the analysis timer, so the second picture is taken after the panes
    // have caught up.
    QTRY_VERIFY_WITH_TIMEOUT(!d.analysis_timer->isActive(), 5000);
    QApplication::processEvents();
    d.grab().save(shots + "/arrangement_after.png");

    // 12 hours over 6 a day: at most two days each; the two sport teachers
    // never share a column on a day.
    const auto counts = d.count_table();
    for (const auto& [id, days] : counts.allocation_counter) EXPECT_LE(days, 2) << id;
    int placed = 0;
    for (const auto& [id, days] : counts.allocation_counter) placed += days;
    // Guards against an empty grid, which would pass the limit of two days without proving
    // anything.
    EXPECT_GT(placed, 0);
    d.btn_save->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    int stored_days = 0;
    for (const auto& t : get_teacher_viewmodel()->get_all_teachers())
        stored_days += static_cast<int>(get_teacher_viewmodel()->get_teacher_days(*t.id).size());
    // Stored days, read back teacher by teacher, must add up to the cells that were filled.
    EXPECT_EQ(stored_days, placed);
}

TEST_F(ArrangementDialogTest, ClosingDuringARunStopsItAndIgnoresItsSignals) {
    add_school(3, 3);
    add_classroom("کلاس ۱");
    for (int i = 0; i < 3; ++i) add_teacher("معلم", "ن" + std::to_string(i), "0912", "", 12, "1");
    // Becomes null by itself when the worker is destroyed. It is declared outside the block so
    // that it can be checked after the dialog is gone.
    QPointer<TeacherArrangementWorker> running;
    {
        Dialog d(school());
        d.warmup_step_ms = 0;
        d.btn_auto->click();
        running = d.worker;
        ASSERT_TRUE(running);
        // Earlier alerts are cleared, so whatever is in the list at the end was raised after the
        // dialog was closed.
        AlertDialog::answers().shown.clear();
        d.reject();
    }
    // The worker outlives the dialog, ends on its own and removes itself.
    QTRY_VERIFY_WITH_TIMEOUT(running.isNull(), 120000);
    // Delivers events still queued after the worker's end, giving a late signal the chance to show
    // an alert before the list is checked.
    QApplication::processEvents();
    EXPECT_TRUE(AlertDialog::answers().shown.isEmpty());
}

TEST_F(ArrangementDialogTest, ASchoolWithoutPeriodsNeverDividesByZero) {
    add_school(3, 0);
    add_classroom("کلاس ۱");
    add_subject("ریاضی", 3, 5);
    add_teacher("علی", "احمدی", "0912", "1", 24, "1");
    Dialog d(school());
    EXPECT_EQ(d.hours_per_day, 0);
    // The 5 subject hours cannot be divided by 0 hours a day, so the width comes from the other
    // sources: one teacher column beside column 0.
    EXPECT_EQ(d.table->columnCount(), 2);
    d.warmup_step_ms = 0;
    d.btn_auto->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d.is_generating, 60000);
    // The run has to end with a reported error and drop its flag, rather than crash or leave the
    // dialog busy.
    EXPECT_TRUE(last_alert().startsWith("⚠️ خطا در تولید برنامه: "))
        << last_alert().toStdString();
}

TEST_F(ArrangementDialogTest, HighlightingFollowsTheCombosAndThePane) {
    add_school(3, 4);
    add_classroom("کلاس ۱");
    const int a = add_teacher("علی", "احمدی", "0912", "1,3,5", 24);
    const int b = add_teacher("رضا", "بهرامی", "0912", "1", 24);
    Dialog d(school());
    const QString yellow = "#fff3b0";
    // Collects row and column of the combos whose style holds the highlight colour. Teacher a, on
    // days 1, 3 and 5, therefore shows up in rows 0, 2 and 4.
    auto lit = [&] {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < d.table->rowCount(); ++r)
            for (int c = 1; c < d.table->columnCount(); ++c)
                if (combo(d, r, c)->styleSheet().contains(yellow)) cells.push_back({r, c});
        return cells;
    };
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Events go straight to the filter, so the test depends on neither a real pointer nor a
    // visible window.
    d.eventFilter(combo(d, 0, 1), &enter);
    EXPECT_EQ(lit(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {4, 1}}));
    d.eventFilter(combo(d, 0, 1), &leave);
    EXPECT_TRUE(lit().empty());
    // Nobody is present on day 2. After the highlight is removed this empty combo carries its own
    // colour again instead of no style.
    EXPECT_TRUE(combo(d, 1, 1)->styleSheet().contains("#fdecea"));

    // From the pane: only the last teacher reached, after the delay.
    d.highlight_teacher_in_arrangement(a);
    // Replaces the pending request for a before the delay ends. Otherwise rows 2 and 4 would light
    // up as well.
    d.highlight_teacher_in_arrangement(b);
    EXPECT_TRUE(lit().empty());
    QTRY_VERIFY_WITH_TIMEOUT(!lit().empty(), 60000);
    EXPECT_EQ(lit(), (std::vector<std::pair<int, int>>{{0, 2}}));
    // The same teacher again does nothing.
    d.reset_highlight();
    d.highlight_teacher_in_arrangement(b);
    EXPECT_FALSE(d.highlight_timer->isActive());
}

TEST_F(ArrangementDialogTest, TeacherChangesRebuildTheTableFromStorage) {
    add_school(3, 4);
    const int a = add_teacher("علی", "احمدی", "0912", "1", 24);
    const int b = add_teacher("رضا", "بهرامی", "0912", "2", 24);
    Dialog d(school());
    // No classroom is stored in this test, so the button answers with an alert.
    d.btn_new_teacher->click();
    EXPECT_EQ(last_alert(), "لطفا ابتدا کلاس‌ها را تعریف کنید...");

    // Unsaved choices go when a teacher is deleted in the pane.
    choose(combo(d, 2, 1), a);
    ConfirmDialog::answers().queue(true);
    d.teacher_analysis_widget->delete_teacher(b);
    EXPECT_EQ(row_ids(d, 0), (std::vector<int>{a}));
    EXPECT_EQ(row_ids(d, 1), (std::vector<int>{0}));
    EXPECT_EQ(row_ids(d, 2), (std::vector<int>{0}));
    // The deleted teacher is gone from the choices too, not just from his cell.
    EXPECT_EQ(offered(combo(d, 1, 1)), (std::vector<int>{a}));
    EXPECT_EQ(days_of(a), "1");
}

TEST_F(ArrangementDialogTest, TeachersTabOpensTheArrangement) {
    add_school(3, 4);
    add_classroom("کلاس ۱");
    add_teacher("علی", "احمدی");
    DefineTeacherTab tab;
    tab.show();
    bool opened = false;
    // The click below blocks while the modal dialog is open, so the check is queued first and runs
    // inside the dialog's own event loop. Rejecting the dialog there lets click() return.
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
}  // namespace tavirel
