/*
 * Drives the ladder of eight disciplinary steps for one student and checks it from both ends.
 * Records written beforehand show up as ticked cards when a view is built; clicks on a card go
 * through the confirmation or note dialog, and the outcome is read back from the stored records
 * and from the cards as they stand afterwards. Handlers for dialogs are registered before the call
 * that opens them. Card indexes start at 0 while ladder numbers start at 1, so index 4 is the
 * fifth step.
 */
#include "views/students/discipline_step/discipline_step_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include "repositories/discipline_step/discipline_steps_static.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/hoverable_image_label.h"
#include "views/students/discipline_step/components/step_card.h"
#include "views/students/discipline_step/discipline_fixture.h"
#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"

namespace tavirel {
namespace {

// Takes the ladder number, counted from 1, and shifts it to the template's index: title(3) reads
// element 2. A number below 1 or past the last template would read outside the list.
std::string title(int n) { return discipline_step_templates()[n - 1].title; }

// Texts copied out of one card, so that they stay usable after the view has thrown that card away
// and built a new one.
struct CardState {
    QString badge;
    QString date;
    QStringList buttons;
};

class DisciplineStepViewTest : public testing::DisciplineFixture {
protected:
    // Builds the record in memory instead of reading it back, so only the id ties it to the stored
    // student. The name is the same for whichever id is passed, and id 7 would get the code
    // "1007".
    static std::optional<Student> student_record(int id) {
        Student s;
        s.id = id;
        s.name = "سارا";
        s.last_name = "کریمی";
        s.code = std::to_string(1000 + id);
        return s;
    }
    static std::vector<CardState> cards(DisciplineStepView& view) {
        // An object released with deleteLater stays a child of its parent until the deletion event
        // runs. Running those events first keeps cards from before a rebuild out of the list;
        // otherwise a view could seem to hold more than eight.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<CardState> out;
        for (auto* card : view.findChildren<StepCard*>()) {
            CardState c;
            c.badge = card->findChild<QLabel*>(QStringLiteral("badge"))->text();
            c.date = card->findChild<QLabel*>(QStringLiteral("date_label"))->text();
            for (auto* b : card->findChildren<QPushButton*>()) c.buttons << b->text();
            out.push_back(c);
        }
        return out;
    }
    // The index counts from 0 in ladder order, and the caption picks the button within that card.
    // Pending deletions are run first here too, so that the click cannot land on a card that is
    // about to go.
    static void click_on_card(DisciplineStepView& view, int index, const QString& caption) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        click(*view.findChildren<StepCard*>().at(index), caption);
    }
    // Answers the confirmation with the given note and, when given, date.
    static void answer_confirmation(bool accept, QString note = {}, std::optional<QString> date = {}) {
        // The captures are copies because the handler runs later, when the dialog opens, and by
        // then this function has returned and its arguments are gone.
        when_shown<QDialog>([=](QDialog* d) {
            d->findChild<QTextEdit*>()->setPlainText(note);
            // Without a date the field keeps what the dialog offered, and that is what gets
            // stored. A blank date is a different case: it overwrites the offer.
            if (date) d->findChild<QLineEdit*>()->setText(*date);
            accept ? d->accept() : d->reject();
        });
    }
};

TEST_F(DisciplineStepViewTest, WithoutAStudentOnlyTheTopRowIsShown) {
    DisciplineStepView view;
    EXPECT_EQ(view.student_label->text(),
              QStringLiteral("هنوز دانش‌آموزی انتخاب نشده است."));
    EXPECT_TRUE(cards(view).empty());
    EXPECT_EQ(view.image_label->size(), QSize(80, 80));
    // Printing and saving both need a student. Each refuses with the same message, which is why
    // the list below holds it twice.
    view.print_steps();
    view.confirm_and_save("x", "y", 1);
    EXPECT_EQ(
        message_box::answers().shown,
        QStringList(
            2, QStringLiteral("لطفاً ابتدا یک دانش‌آموز را انتخاب کنید.")));
}

TEST_F(DisciplineStepViewTest, RecordsAreMatchedToTheLadderByTitle) {
    const int id = add_student("سارا", "کریمی", "7-1");
    // The title alone decides the card. The number 6 stored here must not tick the sixth card,
    // which is expected to stay open.
    record_step(id, title(3), "1403/07/15", 6);  // another number, still the third card
    record_step(id, title(5), "1403/07/01", 5);
    record_step(id, title(5), "1403/07/20", 5);  // the older date is shown
    record_step(id, title(7), "", 7);            // completed without a date
    // A title that is not on the ladder gets no card of its own: five records go in under four
    // titles, and still eight cards come out, three of them ticked.
    record_step(id, "عنوانی بیرون از نردبان", "1403/07/02", 1);
    DisciplineStepView view(student_record(id));
    EXPECT_EQ(view.student_label->text(), QStringLiteral("دانش‌آموز: سارا کریمی"));
    const auto c = cards(view);
    // Asserted rather than expected, since the loop below indexes all eight entries.
    ASSERT_EQ(c.size(), 8u);
    const QStringList open = {QStringLiteral("ثبت مرحله")};
    const QStringList done = {QStringLiteral("لغو مرحله/اصلاح"), QStringLiteral("مشاهده یادداشت")};
    const std::vector<std::pair<QString, QString>> expected = {{"1", ""},
                                                               {"2", ""},
                                                               {"3✓", "تاریخ ثبت: 1403/07/15"},
                                                               {"4", ""},
                                                               {"5✓", "تاریخ ثبت: 1403/07/01"},
                                                               {"6", ""},
                                                               {"7✓", ""},
                                                               {"8", ""}};
    // The tick in the expected badge also decides which buttons are due. Card 7 has a tick but no
    // date, so it must offer cancelling and the note just as cards 3 and 5 do.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(c[i].badge, expected[i].first) << i;
        EXPECT_EQ(c[i].date, expected[i].second) << i;
        EXPECT_EQ(c[i].buttons, expected[i].first.endsWith("✓") ? done : open) << i;
    }
}

TEST_F(DisciplineStepViewTest, ConfirmingStoresTheTrimmedNoteAndDateAndRebuilds) {
    const int id = add_student("سارا", "کریمی", "7-1");
    DisciplineStepView view(student_record(id));

    // Rejecting the dialog must store nothing, even though a note has been typed into it.
    answer_confirmation(false, "نادیده");
    click_on_card(view, 4, "ثبت مرحله");
    EXPECT_TRUE(steps_of(id).empty());

    // The fifth step while the first four are open; the date as offered.
    answer_confirmation(true, "  صفحه ۱۲ دفتر  ");
    click_on_card(view, 4, "ثبت مرحله");
    // Blanks replace the offered date, so this step is stored with an empty date, whereas the one
    // before keeps 1403/07/05.
    answer_confirmation(true, "   ", QStringLiteral("  "));
    click_on_card(view, 0, "ثبت مرحله");
    // Each string reads title, note, date and number between bars, in the order of recording, so
    // the fifth step comes before the first. An empty note and an empty date leave three bars in a
    // row before the 1.
    EXPECT_EQ(steps_of(id),
              (std::vector<std::string>{title(5) + "|صفحه ۱۲ دفتر|1403/07/05|5", title(1) + "||" + "|1"}));
    EXPECT_EQ(
        message_box::answers().shown.last(),
        QStringLiteral("مرحله «") + QString::fromStdString(title(1)) + QStringLiteral("» با موفقیت ثبت شد."));
    // Read anew, since the cards fetched before a save no longer describe the view. The first card
    // is ticked without a date, as an empty date still counts as completed.
    const auto c = cards(view);
    EXPECT_EQ(c[0].badge, "1✓");
    EXPECT_EQ(c[0].date, "");
    EXPECT_EQ(c[4].date, "تاریخ ثبت: 1403/07/05");

    // A note of blanks reads as none.
    QString shown;
    when_shown<QDialog>([&](QDialog* d) {
        shown = d->findChild<QLabel*>(QStringLiteral("note_label"))->text();
        // Closing the dialog lets the click that opened it return.
        d->accept();
    });
    click_on_card(view, 0, "مشاهده یادداشت");
    EXPECT_EQ(shown, QStringLiteral("یادداشتی ثبت نشده است."));
    // Registered again for the second note dialog; the text is copied into the same variable, so
    // the first result has to be checked before this point.
    when_shown<QDialog>([&](QDialog* d) {
        shown = d->findChild<QLabel*>(QStringLiteral("note_label"))->text();
        d->accept();
    });
    click_on_card(view, 4, "مشاهده یادداشت");
    EXPECT_EQ(shown, QStringLiteral("صفحه ۱۲ دفتر"));
}

// A note typed, the date field clicked and Enter pressed there: the dialog
// stays with the note, and its record button stores both.
TEST_F(DisciplineStepViewTest, EnterInTheDateFieldKeepsTheDialogAndTheNote) {
    const int id = add_student("سارا", "کریمی", "7-1");
    DisciplineStepView view(student_record(id));
    // Starts as false, so the test also fails when no dialog opens at all.
    bool open_after_enter = false;
    when_shown<QDialog>([&](QDialog* d) {
        auto* note = d->findChild<QTextEdit*>();
        note->setFocus();
        note->insertPlainText(QStringLiteral("برگه در پرونده"));
        auto* date = d->findChild<QLineEdit*>();
        QTest::mouseClick(date, Qt::LeftButton);
        QTest::keyClick(date, Qt::Key_Return);
        // Read directly after the key press. In a Qt dialog, Enter in a line edit can press the
        // default button, which would close the dialog before the note is finished.
        open_after_enter = d->isVisible();
        // The button is pressed only while the dialog is still open; had Enter closed it, the
        // expectation on the flag reports that.
        if (open_after_enter) click(*d, QStringLiteral("✅ ثبت"));
    });
    click_on_card(view, 2, "ثبت مرحله");
    EXPECT_TRUE(open_after_enter);
    EXPECT_EQ(steps_of(id), std::vector<std::string>{title(3) + "|برگه در پرونده|1403/07/05|3"});
}

TEST_F(DisciplineStepViewTest, CancellingRemovesOnlyTheNewestRecordOfTheTitle) {
    const int id = add_student("سارا", "کریمی", "7-1");
    // Two records share one title and differ in note and date, so what is left after a cancel
    // tells which of them was removed.
    record_step(id, title(2), "1403/07/01", 2, "قدیمی");
    record_step(id, title(2), "1403/07/03", 2, "تازه");
    DisciplineStepView view(student_record(id));
    click_on_card(view, 1, "لغو مرحله/اصلاح");
    EXPECT_EQ(steps_of(id), std::vector<std::string>{title(2) + "|قدیمی|1403/07/01|2"});
    // The older record keeps the card ticked. Only when the second cancel removes that one too
    // does the badge fall back to a plain 2.
    EXPECT_EQ(cards(view)[1].badge, "2✓");
    // A title without any record leaves the stored steps alone. The count covers this call and the
    // cancel before it: one message for both.
    view.cancel_step(QStringLiteral("بی‌سابقه"));
    EXPECT_EQ(message_box::answers().shown.size(), 1);
    click_on_card(view, 1, "لغو مرحله/اصلاح");
    EXPECT_TRUE(steps_of(id).empty());
    EXPECT_EQ(cards(view)[1].badge, "2");
}

TEST_F(DisciplineStepViewTest, PrintingTakesOnlyCompletedSteps) {
    const int id = add_student("سارا", "کریمی", "7-1");
    // No date at all means not completed, unlike the empty date used further down, which counts as
    // completed.
    record_step(id, title(4), std::nullopt, 4);
    DisciplineStepView view(student_record(id));
    view.print_steps();
    EXPECT_FALSE(view.exporter);
    EXPECT_EQ(message_box::answers().shown.last(),
              QStringLiteral("هیچ مرحله‌ای ثبت نشده است."));

    // Added after the view was built, and yet printed: printing does not rely on what the cards
    // showed at first.
    record_step(id, title(1), "", 1);
    record_step(id, title(2), "1403/07/02", 2);
    view.print_steps();  // returns when the progress dialog closes
    ASSERT_TRUE(view.exporter);
    // Three records are stored by now, but step 4 has no date value and is left out, which leaves
    // steps 1 and 2. Asserted because the first element is read next.
    ASSERT_EQ(view.exporter->steps.size(), 2u);
    EXPECT_EQ(view.exporter->steps[0].title, title(1));
    EXPECT_TRUE(QFile::exists(download("سارا_کریمی_discipline.pdf")));
    EXPECT_EQ(opened.opened().size(), 1u);
}

TEST_F(DisciplineStepViewTest, ThePickerReplacesTheStudentOnlyWhenOneIsChosen) {
    const int first = add_student("سارا", "کریمی", "7-1");
    const int second = add_student("مینا", "احمدی", "7-2");
    record_step(second, title(8), "1403/07/09", 8);
    DisciplineStepView view(student_record(first));
    // Accepting without a choice must leave the first student in place.
    when_shown<StudentSelectionDialog>([](StudentSelectionDialog* d) { d->accept(); });
    view.select_student();
    EXPECT_EQ(view.selected_student->id, first);
    when_shown<StudentSelectionDialog>([&](StudentSelectionDialog* d) {
        // The student is looked up by id in the picker's own list, so the test does not depend on
        // the order in which the picker shows them.
        for (const auto& s : d->all_students)
            if (s.id == second) d->_select_single(s);
    });
    view.select_student();
    EXPECT_EQ(view.student_label->text(), QStringLiteral("دانش‌آموز: مینا احمدی"));
    // Index 7 is the eighth step, recorded only for the second student, so the tick shows that the
    // cards were rebuilt and not just the label.
    EXPECT_EQ(cards(view)[7].badge, "8✓");
}

TEST_F(DisciplineStepViewTest, TheStoredPhotoIsScaledIntoTheBox) {
    const int id = add_student("سارا", "کریمی", "7-1", "555");
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    // Three to four, like the expected size: 400 shrinks by four to 100 and 300 to 75, so the
    // proportions are kept.
    QImage tall(300, 400, QImage::Format_RGB32);
    tall.fill(Qt::red);
    ASSERT_TRUE(tall.save(QString::fromStdString(*StudentImageFetcherThread::photo_path("555")), "JPG"));
    auto s = student_record(id);
    // The photo was saved under "555", while student_record gives a code made from the id; without
    // this line the view would look for another file.
    s->code = "555";
    DisciplineStepView view(s);
    EXPECT_EQ(view.image_label->_original_pixmap.size(), QSize(75, 100));
    view.show();
    EXPECT_TRUE(view.windowState() & Qt::WindowMaximized);
    view.grab().save("/tmp/shots-30/ladder.png");
}

}  // namespace
}  // namespace tavirel
