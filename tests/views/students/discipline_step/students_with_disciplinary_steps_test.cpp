/*
 * Exercises the paged table of students who have disciplinary steps, along with the tab that holds
 * it. A load fills the full result in all_students, and rows then reach the table in batches of up
 * to fifteen, either a moment later through the event loop or at once when a test calls the batch
 * method itself. From a row or from the picker the tests go on to the ladder and the SMS dialog,
 * both answered by handlers set up beforehand.
 */
#include "views/students/discipline_step/students_with_disciplinary_steps.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "repositories/discipline_step/discipline_steps_static.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/rounded_hover_image.h"
#include "views/students/discipline_step/discipline_fixture.h"
#include "views/students/discipline_step/discipline_step_view.h"
#include "views/students/discipline_step/discipline_tab.h"

namespace tavirel {
namespace {

class StudentsWithStepsTest : public testing::DisciplineFixture {
protected:
    // The opener is static and so outlives each view and test. One test puts a lambda there that
    // refers to its own local variable; left in place, it would point to a dead variable in the
    // next test.
    void TearDown() override {
        StudentsWithDisciplinaryStepsView::sms_dialog_opener() = nullptr;
        DisciplineFixture::TearDown();
    }
    // Covers the text columns only. Column 0 holds the photo widget, and columns 6 and 7 hold the
    // buttons for the ladder and the SMS, so none of these are read as texts here.
    static QStringList row_texts(QTableWidget* t, int row) {
        QStringList out;
        for (int c = 1; c <= 5; ++c) out << t->item(row, c)->text();
        return out;
    }
    // The picture sits inside the cell's widget, so it is searched for among that widget's
    // children instead of casting the cell itself.
    static RoundedHoverImage* photo(QTableWidget* t, int row) {
        return t->cellWidget(row, 0)->findChild<RoundedHoverImage*>();
    }
    // Students 0..n-1 with one step each.
    static void many_students(int n) {
        // Names carry their index, n0, n1 and so on, so a row that is skipped, repeated or out of
        // order shows up in the name column.
        for (int i = 0; i < n; ++i) record_step(add_student("n" + std::to_string(i), "l", "7-1"), "t", "", 1);
    }
};

TEST_F(StudentsWithStepsTest, RowsShowTheLatestStepAndDashesForWhatIsMissing) {
    const int sara = add_student("سارا", "کریمی", "7-1", "11");
    record_step(sara, "تغییر کلاس", "", 5);
    record_step(sara, "تذکر کتبی رسمی", "", 3);  // recorded later: the latest, whatever its number
    const int blank = add_student("", "احمدی", "", "12");
    record_step(blank, "", "", std::nullopt);
    // Has no step and must not be listed, which is why two students are counted and not three.
    add_student("بی", "مرحله", "7-1", "13");
    StudentsWithDisciplinaryStepsView view;
    EXPECT_EQ(
        view.status_label->text(),
        QStringLiteral(
            "📄 تعداد تعداد کل دانش‌آموزان دارای مراحل انضباطی: 2"));
    EXPECT_EQ(view.table->columnCount(), 8);
    EXPECT_EQ(view.table->rowCount(), 0);  // the first batch comes a moment later
    // Called directly, so the rows are there at once and the test need not wait for the delayed
    // batch.
    view._append_students_batch();
    ASSERT_EQ(view.table->rowCount(), 2);
    EXPECT_EQ(row_texts(view.table, 0), (QStringList{"سارا", "کریمی", "7-1", "تذکر کتبی رسمی", "3"}));
    EXPECT_EQ(row_texts(view.table, 1), (QStringList{"—", "احمدی", "—", "—", "—"}));
    EXPECT_EQ(photo(view.table, 0)->text(), QStringLiteral("⏳"));

    // Photos: a failure marks the row; a result for another list's code, or
    // for a row a reload removed, changes nothing.
    view.on_image_failed("11", "404");
    EXPECT_EQ(photo(view.table, 0)->text(), QStringLiteral("❌"));
    // These bytes cannot be decoded as a picture, so a fetch that succeeded still ends with the
    // failure mark.
    view.on_image_fetched("12", "not a picture");
    EXPECT_EQ(photo(view.table, 1)->text(), QStringLiteral("❌"));
    view.on_image_fetched("99", "x");
    view.load_students();
    // Destroys the widgets of the rows the reload removed, so the two late results below arrive
    // when those photo labels no longer exist. Nothing is compared afterwards; the point is that
    // the calls return normally.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.on_image_failed("11", "late");
    view.on_image_fetched("11", "late");

    std::optional<SmsPrefill> sent;
    // Stands in for the SMS dialog and keeps what the view would have handed to it.
    StudentsWithDisciplinaryStepsView::sms_dialog_opener() = [&](const SmsPrefill& p, QWidget*) { sent = p; };
    view._append_students_batch();
    // The reload emptied the table, so a fresh batch is needed before this button exists. Column 7
    // is the SMS button, and row 1 is the student without a first name.
    qobject_cast<QPushButton*>(view.table->cellWidget(1, 7))->click();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->preselected_recipients, std::vector<std::string>{"09121111111"});
    // First and last name are joined by a space, so an empty first name leaves that space in
    // front.
    EXPECT_EQ(sent->recipient_name, " احمدی");
    EXPECT_TRUE(sent->auto_generate_body);
    EXPECT_EQ(sent->student_code, "12");
}

TEST_F(StudentsWithStepsTest, SearchStatusLines) {
    // The codes "S_1" and "m2" are chosen for the wildcard cases below: "m_" can find "m2" only if
    // the underscore stands for any character, and "s_" finds "S_1" only if case is ignored.
    const int sara = add_student("سارا", "کریمی", "7-1", "S_1");
    record_step(sara, "t", "", 1);
    record_step(add_student("مینا", "احمدی", "7-1", "m2"), "t", "", 1);
    StudentsWithDisciplinaryStepsView view;
    const struct {
        QString typed;
        QString status;
        int found;
    } cases[] = {
        {"   ",
         "📄 تعداد تعداد کل دانش‌آموزان دارای مراحل انضباطی: 2",
         2},
        {" کریم ", "🔎 جستجو برای «کریم» - 1 نتیجه یافت شد.", 1},
        // "%" and "_" keep their LIKE meaning.
        {"%", "🔎 جستجو برای «%» - 2 نتیجه یافت شد.", 2},
        {"s_", "🔎 جستجو برای «s_» - 1 نتیجه یافت شد.", 1},
        {"m_", "🔎 جستجو برای «m_» - 1 نتیجه یافت شد.", 1},
        {"هیچ",
         "🔎 جستجو برای «هیچ» - در مراحل انضباطی نتیجه‌ای یافت نشد.",
         0},
    };
    for (const auto& c : cases) {
        view.search_input->setText(c.typed);
        // Loads directly after typing, so the status line can be compared at once.
        view.load_students();
        EXPECT_EQ(view.status_label->text(), c.status) << c.typed.toStdString();
        // Compares the whole result of the search, not the table, which may not have received its
        // rows yet.
        EXPECT_EQ(view.all_students.size(), static_cast<size_t>(c.found)) << c.typed.toStdString();
    }
    // Shown again, the search is emptied and the whole list comes back.
    view.show();
    EXPECT_TRUE(view.search_input->text().isEmpty());
    // The field is cleared immediately, but the list follows through the event loop and has to be
    // waited for.
    QTRY_COMPARE_WITH_TIMEOUT(view.all_students.size(), size_t(2), 5000);
}

TEST_F(StudentsWithStepsTest, BatchesOfFifteenNeverRepeatARow) {
    many_students(40);
    StudentsWithDisciplinaryStepsView view;
    // Forty students make two full batches and one of ten; a fourth call finds nothing left and
    // must change neither the table nor the counter.
    for (int expected : {15, 30, 40, 40}) {
        view._append_students_batch();
        EXPECT_EQ(view.table->rowCount(), expected);
        EXPECT_EQ(view.loaded_count, expected);
    }
    EXPECT_EQ(view.table->item(39, 1)->text(), "n39");

    // Requests arriving together add consecutive batches.
    view.load_students();
    view.load_more_students();
    view.load_more_students();
    // Two requests of fifteen would stop at 30, so reaching 40 takes a third batch.
    QTRY_COMPARE_WITH_TIMEOUT(view.loaded_count, 40, 5000);
    // Leaves time for a batch still on its way; one that repeated rows would push the count past
    // 40 or break the order checked below.
    QTest::qWait(400);
    EXPECT_EQ(view.table->rowCount(), 40);
    for (int r = 0; r < 40; ++r) EXPECT_EQ(view.table->item(r, 1)->text(), "n" + QString::number(r));
}

TEST_F(StudentsWithStepsTest, ScrollingNearTheEndAsksForMore) {
    many_students(40);
    StudentsWithDisciplinaryStepsView view;
    // Low enough that the rows do not all fit, so that there is something to scroll.
    view.resize(900, 300);
    view.show();
    // A short window: rows come until the scroll bar gets a range.
    QTRY_VERIFY_WITH_TIMEOUT(view.table->verticalScrollBar()->maximum() > 0, 5000);
    // Lets loading that is already under way settle, so the count taken next changes only because
    // of the scrolling.
    QTest::qWait(700);
    const int before = view.loaded_count;
    EXPECT_LT(before, 40);
    view.table->verticalScrollBar()->setValue(view.table->verticalScrollBar()->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(view.loaded_count > before, 5000);
    while (view.loaded_count < 40) {
        // The maximum grows with the rows that each batch adds, so it is read again on every turn.
        view.table->verticalScrollBar()->setValue(view.table->verticalScrollBar()->maximum());
        QTest::qWait(200);
    }
    EXPECT_EQ(view.table->rowCount(), 40);
}

TEST_F(StudentsWithStepsTest, TheLadderOpensFromARowAndFromThePickerAndTheListReloads) {
    const int sara = add_student("سارا", "کریمی", "7-1");
    record_step(sara, "t", "", 1);
    const int mina = add_student("مینا", "احمدی", "7-1");
    StudentsWithDisciplinaryStepsView view;
    view._append_students_batch();

    std::optional<int> shown;
    when_shown<DisciplineStepView>([&](DisciplineStepView* v) {
        shown = v->selected_student->id;
        // Mina had no step when the list was loaded. Two students after the ladder closes show
        // that the list reloads, even though the ladder was rejected.
        record_step(mina, "t", "", 2);  // as if recorded in the ladder
        v->reject();
    });
    qobject_cast<QPushButton*>(view.table->cellWidget(0, 6))->click();
    EXPECT_EQ(shown, sara);
    EXPECT_EQ(view.all_students.size(), 2u);

    // Cancelling the picker, or accepting it without a choice, opens nothing.
    when_shown<StudentSelectionDialog>([](StudentSelectionDialog* d) { d->reject(); });
    view.select_student();
    when_shown<StudentSelectionDialog>([](StudentSelectionDialog* d) { d->accept(); });
    view.select_student();
    const int nobody = add_student("نو", "رسیده", "7-2");
    // Forgets the earlier id, so the last check cannot pass on a leftover value.
    shown.reset();
    when_shown<StudentSelectionDialog>([&](StudentSelectionDialog* d) {
        // The ladder opens within the same select_student call, after the picker, so its handler
        // must be in place before a student is selected here.
        when_shown<DisciplineStepView>([&](DisciplineStepView* v) {
            shown = v->selected_student->id;
            v->reject();
        });
        for (const auto& s : d->all_students)
            if (s.id == nobody) d->_select_single(s);
    });
    view.select_student();
    EXPECT_EQ(shown, nobody);
}

TEST_F(StudentsWithStepsTest, TheTabHoldsTheExplanationAboveTheList) {
    record_step(add_student("سارا", "کریمی", "7-1"), "تذکر کتبی رسمی", "1403/07/05", 3);
    DisciplineTab tab;
    ASSERT_TRUE(tab.students_list_widget);
    EXPECT_EQ(tab.minimumSize(), QSize(1000, 600));
    const auto labels = tab.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text().split('\n').size(), 3);
    tab.resize(1100, 650);
    tab.show();
    // No batch is requested by hand: once shown, the tab has to fill its list by itself.
    QTRY_COMPARE_WITH_TIMEOUT(tab.students_list_widget->table->rowCount(), 1, 5000);
    tab.grab().save("/tmp/shots-30/tab.png");
}

}  // namespace
}  // namespace tavirel
