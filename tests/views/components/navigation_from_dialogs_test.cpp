// Dialogs that send the user to a page while they, or the dialogs below
// them, are still open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "views/components/dialog/student_selection_dialog.h"
#include "views/main_window.h"
#include "views/shell_fixture.h"
#include "views/student_payments/student_payment_dialog.h"
#include "views/students/discipline_step/discipline_step_view.h"
#include "views/students/discipline_step/discipline_tab.h"
#include "views/students/discipline_step/students_with_disciplinary_steps.h"
#include "views/students/student_window_openers.h"
#include "views/students/students_list.h"
#include "views/students/students_main_window.h"

namespace tavirel {
namespace {

// The school, its one student and that student's discipline step give each list exactly one row to
// act on. The tests share one pattern: queue a step, make the blocking call that opens a dialog,
// then look at what survived.
class NavigationFromDialogsTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        add_school(3, 6, true);
        auto c = db::get_connection();
        // The step inserted next refers to student_id 1, so this has to be the first student in
        // the table.
        c->execute(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES ('سارا', 'احمدی', '0012345678', 'رضا', '09121234567', '101')");
        c->execute(
            "INSERT INTO DisciplineSteps (student_id, title, step, recorded_at) VALUES (1, 'تذکر شفاهی', 1, "
            "'1404/05/01')");
        c->commit();
        // The maker is returned by reference and outlives the test, so the old one is kept here
        // for TearDown to put back.
        saved_tab_ = discipline_tab_maker();
        discipline_tab_maker() = []() -> QWidget* { return new DisciplineTab(); };
    }
    void TearDown() override {
        discipline_tab_maker() = saved_tab_;
        ShellTest::TearDown();
    }
    // Runs `step` inside the next modal dialog's own loop.
    static void in_next_modal(std::function<void(QWidget*)> step) {
        // A zero timer fires only once an event loop runs, which here is the loop of the dialog
        // opened next. So this must be called before the blocking call. A failed ASSERT leaves
        // just the lambda, not the test.
        QTimer::singleShot(0, [step] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            step(modal);
        });
    }
    // Inside the student picker: its button that leads to the students page.
    static void press_students_page_button() {
        in_next_modal([](QWidget* modal) {
            auto* picker = qobject_cast<StudentSelectionDialog*>(modal);
            ASSERT_NE(picker, nullptr);
            picker->go_students_btn->click();
        });
    }
    static StudentsMainWindow* students_page(MainWindow& w) {
        return qobject_cast<StudentsMainWindow*>(w.entry("students")->widget.data());
    }
    TabContentMaker saved_tab_;
};

TEST_F(NavigationFromDialogsTest, ThePaymentDialogsStudentPickerSendsToTheStudentsPageItIsOpenOn) {
    MainWindow w;
    w.show();
    NavigationManager::go_to("students");
    // A guarded pointer turns null when its object is deleted, which is how the later checks tell
    // a surviving page from a destroyed one.
    QPointer<StudentsMainWindow> page = students_page(w);
    ASSERT_TRUE(page);
    auto* list = page->findChild<StudentsList*>();
    ASSERT_NE(list, nullptr);
    list->load_students();
    list->_append_students_batch();
    ASSERT_EQ(list->table->rowCount(), 1);
    auto* menu = list->table->cellWidget(0, 11)->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);

    // The step sets this from inside the dialog's loop; without it the test could pass with no
    // dialog opened.
    bool payment_dialog_seen = false;
    in_next_modal([&](QWidget* modal) {
        auto* payment = qobject_cast<StudentPaymentDialog*>(modal);
        ASSERT_NE(payment, nullptr);
        payment_dialog_seen = true;
        EXPECT_EQ(payment->student_btn->text(), "🔁 تغییر دانش\u200cآموز");
        // Queued before the click, because the click blocks in the picker's own loop. Queued after
        // it, nothing would press the button and the picker would stay open.
        press_students_page_button();
        payment->student_btn->click();  // returns once the picker has closed
        EXPECT_TRUE(page);
        payment->reject();
    });
    for (QAction* a : menu->actions())
        if (a->text() == "💳 ثبت پرداخت") a->trigger();
    // Objects given to deleteLater are destroyed here, so a page condemned while the dialogs were
    // open shows up as null below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(50);

    EXPECT_TRUE(payment_dialog_seen);
    EXPECT_TRUE(page);  // the page it was open on is the page still shown
    EXPECT_EQ(w.stack()->currentWidget(), page.data());
}

TEST_F(NavigationFromDialogsTest, TheDisciplineLaddersStudentPickerSendsToTheStudentsPageItIsOpenOn) {
    MainWindow w;
    w.show();
    NavigationManager::go_to("students");
    QPointer<StudentsMainWindow> page = students_page(w);
    ASSERT_TRUE(page);
    page->tabs->setCurrentIndex(4);
    auto* view = page->findChild<StudentsWithDisciplinaryStepsView*>();
    ASSERT_NE(view, nullptr);
    view->_append_students_batch();
    ASSERT_EQ(view->table->rowCount(), 1);
    auto* edit = qobject_cast<QPushButton*>(view->table->cellWidget(0, 6));
    ASSERT_NE(edit, nullptr);

    // The page could survive while this view inside it is replaced, so the view gets its own
    // guard. The edit button's handler still uses it after the ladder closes.
    QPointer<StudentsWithDisciplinaryStepsView> alive(view);
    bool ladder_seen = false;
    in_next_modal([&](QWidget* modal) {
        auto* ladder = qobject_cast<DisciplineStepView*>(modal);
        ASSERT_NE(ladder, nullptr);
        ladder_seen = true;
        press_students_page_button();
        ladder->select_student_btn->click();
        ladder->reject();
    });
    edit->click();  // reloads the list once the ladder has closed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(200);

    EXPECT_TRUE(ladder_seen);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(page);
    EXPECT_EQ(w.stack()->currentWidget(), page.data());
}

// Asking for a rebuild under an open dialog must leave page and dialog alone, then take effect
// after the dialog closes.
TEST_F(NavigationFromDialogsTest, APageInUseIsRebuiltOnlyOnceItsDialogsHaveClosed) {
    MainWindow w;
    w.show();
    NavigationManager::go_to("exams");
    const auto rebuild = [&] {
        w.sidebar->activate_button(w.sidebar->button_map["exams"], nullptr, "exams");
    };

    struct Case {
        const char* what;
        bool modal;
    } cases[] = {{"a modal dialog of the page", true}, {"a window the page owns", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> old_page = w.entry("exams")->widget;
        ASSERT_TRUE(old_page);
        // The page is the dialog's parent, so deleting the page deletes the dialog too.
        QPointer<QDialog> dialog = new QDialog(old_page);
        bool kept_while_open = false;
        const auto ask_and_close = [&] {
            rebuild();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Read before reject(), since closing the dialog is what lets the rebuild go ahead.
            kept_while_open = old_page && w.entry("exams")->widget == old_page && dialog;
            dialog->reject();
        };
        if (c.modal) {
            // exec() blocks, so the step has to be queued first; show() returns at once, so the
            // other branch calls it directly.
            QTimer::singleShot(0, ask_and_close);
            dialog->exec();
        } else {
            dialog->show();
            ask_and_close();
        }
        EXPECT_TRUE(kept_while_open);
        // The postponed rebuild gets its turn in the loop first, then the old page's deferred
        // deletion is flushed.
        settle(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(old_page);  // rebuilt after all, the dialog with it
        EXPECT_FALSE(dialog);
        ASSERT_TRUE(w.entry("exams")->widget);
        EXPECT_EQ(w.stack()->currentWidget(), w.entry("exams")->widget.data());
    }
}

}  // namespace
}  // namespace tavirel
