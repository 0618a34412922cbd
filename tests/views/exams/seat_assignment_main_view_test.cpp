/*
 * Drives the seat assignment page through its own widgets and checks what the user reads, what is
 * stored and what gets printed. A test fills the school through the fixture, shows a tab, adds
 * rooms and grade groups through the real dialogs, then starts a run. A dialog blocks the click
 * that opens it, so the actions inside it are queued on the event loop beforehand. Results are
 * read from the view model that get_seat_assigment_viewmodel() hands out, while stored rooms are
 * read through a second view model, so unsaved state cannot pass as saved.
 */
#include "views/exams/seat_assignment/seat_assignment_main_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "di/exam_viewmodel_providers.h"
#include "di/helper_providers.h"
#include "viewmodels/exam/seat_assignment_view_model.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/exams/attendance_list_pdf_exporter.h"
#include "views/exams/exam_views_fixture.h"
#include "views/exams/seat_assignment/add_grade_group_dialog.h"
#include "views/exams/seat_assignment/add_room_dialog.h"
#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"

namespace tavirel {
namespace {

// The next modal dialog of the given type, once it runs.
template <typename Dialog>
void when_shown(std::function<void(Dialog*)> act) {
    // A zero timer fires when an event loop next runs, here the dialog's own, so this must be
    // called before the click that opens the dialog. The action is copied because this call has
    // returned by then. If the top modal window has another type, the cast gives null and the
    // action is skipped silently.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(d);
    });
}

// Reads text items, so it suits the columns of names and capacities. A cell that holds a widget
// and no item would give a null pointer here.
QStringList column(const QTableWidget* t, int c) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, c)->text();
    return out;
}

// Null when the cell holds no widget or one that is not a push button. Look the button up again
// after a removal, since rows move up.
QPushButton* row_button(QTableWidget* t, int row, int c) {
    return qobject_cast<QPushButton*>(t->cellWidget(row, c));
}

class SeatTabTest : public testing::ExamViewsFixture {
protected:
    void TearDown() override {
        // The opener is static and outlives the test. One test stores a lambda there that refers
        // to a local counter, so it is emptied before anything else is torn down.
        SeatAssignmentMainView::classroom_editor_opener() = {};
        ExamViewsFixture::TearDown();
    }
    static void add_room(SeatAssignmentMainView& tab, const QString& name, int capacity) {
        // The values are captured by copy and typed in once the dialog runs. The click on OK ends
        // the dialog, which lets the click on the tab's button below return.
        when_shown<AddRoomDialog>([=](AddRoomDialog* d) {
            d->name_input->setText(name);
            d->capacity_input->setValue(capacity);
            d->ok_btn->click();
        });
        tab.add_room_btn->click();
    }
    // Checks the grades at the given positions of the dialog's list.
    static void add_group(SeatAssignmentMainView& tab, std::vector<int> positions) {
        // Positions count within the grades the dialog offers at that moment, not grade ids. Once
        // grade 10 is grouped, position 0 means grade 11.
        when_shown<AddGradeGroupDialog>([=](AddGradeGroupDialog* d) {
            for (int p : positions) d->checkboxes[p]->setChecked(true);
            d->accept_selection();
        });
        tab.add_group_btn->click();
    }
    // Hiding and showing again makes the tab go through its show handling a second time, as when
    // the user leaves the page and returns.
    static void reshow(SeatAssignmentMainView& tab) {
        tab.hide();
        tab.show();
    }
    // An empty string means that no card is on the page, either because none was made or because
    // the last one was dismissed.
    static QString card(const SeatAssignmentMainView& tab) {
        // A dismissed card has left the page.
        return tab.message_card && tab.message_card->parent() ? tab.message_card->label->text() : QString();
    }
    std::vector<std::string> stored_rooms() {
        std::vector<std::string> out;
        auto vm = get_seat_assigment_viewmodel();
        // Shares the repository but starts with no configuration of its own, so the rooms returned
        // were really saved. They keep their stored order and read like "A:20". With no
        // configuration to load, the list is empty.
        SeatAssignmentViewModel fresh(vm->repo);
        if (!fresh.load_config()) return out;
        for (const auto& r : fresh.config->room_configs)
            out.push_back(*r.name + ":" + std::to_string(*r.capacity));
        return out;
    }
    // Students in classes 101 (grade 10, major 1), 201 (grade 11, major 1)
    // and 301 (grade 12, major 2), every class complete.
    void school_with_students() {
        // Six students in all: three in 101, two in 201 and one in 301. The expected seats and the
        // shortages in the tests below rest on these numbers.
        for (const char* n : {"a1", "a2", "a3"}) add_student(n, "x", "101");
        for (const char* n : {"b1", "b2"}) add_student(n, "x", "201");
        add_student("c1", "x", "301");
        // These rows give a class its grade and major. A student whose class has no such row
        // counts as incomplete and stops a run.
        sql("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (10, 1, '101'), (11, 1, '201'), "
            "(12, 2, '301')");
    }
};

TEST_F(SeatTabTest, RoomsAreSavedAtOnceAndComeBackLargestFirst) {
    SeatAssignmentMainView tab;
    tab.show();
    EXPECT_EQ(card(tab), "تنظیمی یافت نشد.");
    EXPECT_EQ(tab.add_room_btn->text(), "➕ افزودن اتاق (0)");
    EXPECT_TRUE(tab.empty_label->isVisible());
    EXPECT_FALSE(tab.room_table->isVisible());

    // The blanks around the name are dropped on the way in, as the table and the stored rooms
    // show.
    add_room(tab, "  اتاق ۱  ", 10);
    add_room(tab, "سالن", 30);
    EXPECT_EQ(column(tab.room_table, 0), (QStringList{"اتاق ۱", "سالن"}));
    EXPECT_EQ(column(tab.room_table, 1), (QStringList{"10", "30"}));
    EXPECT_EQ(tab.add_room_btn->text(), "➕ افزودن اتاق (2)");
    EXPECT_FALSE(tab.empty_label->isVisible());
    // The table still lists the rooms as they were added, but storage already holds them by
    // falling capacity, 30 before 10. The table takes on that order when the tab is shown again.
    EXPECT_EQ(stored_rooms(), (std::vector<std::string>{"سالن:30", "اتاق ۱:10"}));

    reshow(tab);
    EXPECT_EQ(card(tab), "تنظیمات قبلی شما با موفقیت بارگذاری شد.");
    EXPECT_EQ(column(tab.room_table, 0), (QStringList{"سالن", "اتاق ۱"}));

    row_button(tab.room_table, 1, 2)->click();  // the room of 10
    EXPECT_EQ(column(tab.room_table, 0), QStringList{"سالن"});
    EXPECT_EQ(stored_rooms(), std::vector<std::string>{"سالن:30"});
    // The room of 30 is now the sole row, so its button sits at row 0. Removing it brings back the
    // empty label and the count of 0.
    row_button(tab.room_table, 0, 2)->click();
    EXPECT_TRUE(tab.empty_label->isVisible());
    EXPECT_EQ(tab.add_room_btn->text(), "➕ افزودن اتاق (0)");
    EXPECT_TRUE(stored_rooms().empty());
}

TEST_F(SeatTabTest, EqualRoomsAreTwoRoomsAndTheDialogRefusesABlankName) {
    SeatAssignmentMainView tab;
    tab.show();
    add_room(tab, "A", 20);
    add_room(tab, "A", 20);
    add_room(tab, "B", 20);
    // Rows 0 and 1 hold the same name and capacity. A removal that matched by value could take
    // both, so one A has to remain next to B.
    QPushButton* second = row_button(tab.room_table, 1, 2);
    second->click();
    EXPECT_EQ(column(tab.room_table, 0), (QStringList{"A", "B"}));
    EXPECT_EQ(tab.room_configs.size(), 2u);
    // Equal capacities keep their table order.
    EXPECT_EQ(stored_rooms(), (std::vector<std::string>{"A:20", "B:20"}));

    // Without a ready answer, the warning about the blank name would wait for a user.
    message_box::answers().set_default(QMessageBox::Ok);
    when_shown<AddRoomDialog>([](AddRoomDialog* d) {
        EXPECT_EQ(d->capacity_input->value(), 20);
        d->name_input->setText("   ");
        d->ok_btn->click();  // refused: the dialog stays
        EXPECT_TRUE(d->isVisible());
        // A refused dialog yields no room, so a caller that asks for one gets an empty result.
        EXPECT_FALSE(d->get_room_config());
        // Cancel ends the dialog's loop. Without it the click that opened the dialog would never
        // return.
        d->cancel_btn->click();
    });
    tab.add_room_btn->click();
    EXPECT_EQ(message_box::answers().shown, QStringList{"لطفاً نام اتاق را وارد کنید."});
    EXPECT_EQ(tab.room_configs.size(), 2u);
}

TEST_F(SeatTabTest, GradeGroupsTakeGradesOutAndGiveThemBack) {
    SeatAssignmentMainView tab;
    tab.show();
    EXPECT_EQ(tab.add_group_btn->text(), "➕ افزودن گروه پایه (0)");
    EXPECT_TRUE(tab.group_empty_label->isVisible());
    add_group(tab, {0});     // دهم
    // Grade 10 left the list with the first group, so positions 0 and 1 now stand for 11 and 12.
    add_group(tab, {0, 1});  // یازدهم, دوازدهم
    EXPECT_EQ(column(tab.group_table, 0), (QStringList{"پایه دهم", "پایه یازدهم، پایه دوازدهم"}));
    EXPECT_EQ(tab.grouped_grades, (std::vector<std::vector<int>>{{10}, {11, 12}}));
    EXPECT_TRUE(tab.remaining_grades.empty());
    EXPECT_EQ(tab.add_group_btn->text(), "➕ افزودن گروه پایه (2)");

    // With every grade grouped the dialog lists none and refuses to accept.
    message_box::answers().set_default(QMessageBox::Ok);
    when_shown<AddGradeGroupDialog>([](AddGradeGroupDialog* d) {
        EXPECT_TRUE(d->checkboxes.empty());
        d->accept_selection();
        EXPECT_TRUE(d->isVisible());
        // The refused dialog is still running and has to be closed by hand before the outer click
        // can return.
        d->reject();
    });
    tab.add_group_btn->click();
    EXPECT_EQ(message_box::answers().shown, QStringList{"لطفاً حداقل یک پایه را انتخاب کنید."});

    row_button(tab.group_table, 0, 1)->click();
    EXPECT_EQ(tab.grouped_grades, (std::vector<std::vector<int>>{{11, 12}}));
    ASSERT_EQ(tab.remaining_grades.size(), 1u);
    // Group {11, 12} moved up to row 0 when the first group went. Its button must remove the group
    // at its present row, not at the row it was built for.
    row_button(tab.group_table, 0, 1)->click();  // the button of the former second row
    EXPECT_TRUE(tab.grouped_grades.empty());
    std::vector<int> ids;
    for (const auto& g : tab.remaining_grades) ids.push_back(*g.id);
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12}));  // given back at the end, in grade order
    EXPECT_TRUE(tab.group_empty_label->isVisible());

    // Position 2 is ticked before position 0, yet the group is named by list order, so the order
    // of ticking leaves no trace.
    add_group(tab, {2, 0});  // دوازدهم and دهم, named in the dialog's order
    EXPECT_EQ(column(tab.group_table, 0), QStringList{"پایه دهم، پایه دوازدهم"});
    reshow(tab);
    EXPECT_EQ(column(tab.group_table, 0), QStringList{"پایه دهم، پایه دوازدهم"});
    ASSERT_EQ(tab.remaining_grades.size(), 1u);
    // The second show must not offer the grouped grades again: 10 and 12 stay taken and 11 alone
    // is left.
    EXPECT_EQ(tab.remaining_grades[0].id, 11);
}

TEST_F(SeatTabTest, AGroupedSettingSurvivesNewTabs) {
    {
        SeatAssignmentMainView tab;
        tab.show();
        tab.grouped_radio->click();
        add_room(tab, "A", 5);  // the method is written with the next change of rooms
    }
    // The first visit shows that the method is read back. The second shows that merely opening the
    // tab did not overwrite it with another one.
    for (int visit = 0; visit < 2; ++visit) {
        SeatAssignmentMainView tab;
        tab.show();
        EXPECT_TRUE(tab.grouped_radio->isChecked()) << visit;
        EXPECT_EQ(tab.get_config().method, "grouped");
    }
}

// Each step cures the problem just reported, which brings up the next: no room, then no group,
// then grades outside the groups.
TEST_F(SeatTabTest, ValidationStopsARunWithItsFirstProblem) {
    school_with_students();
    SeatAssignmentMainView tab;
    tab.show();
    tab.assign_button->click();
    EXPECT_EQ(card(tab), "حداقل یک اتاق باید تعریف شود.");
    add_room(tab, "A", 10);
    tab.grouped_radio->click();
    tab.assign_button->click();
    EXPECT_EQ(card(tab), "در حالت ترکیبی باید حداقل یک گروه پایه تعریف شود.");
    // Position 1 is grade 11, so the next message has to name grades 10 and 12.
    add_group(tab, {1});
    tab.assign_button->click();
    EXPECT_EQ(card(tab), "پایه\u200cهای زیر هنوز در هیچ گروهی قرار نگرفته\u200cاند:\nپایه دهم، پایه دوازدهم");
    EXPECT_TRUE(get_seat_assigment_viewmodel()->assignments.empty());
    // The simultaneous method ignores the groups.
    tab.simultaneous_radio->click();
    tab.assign_button->click();
    // The group still covers grade 11 alone, yet all six students (3 + 2 + 1) get a seat.
    EXPECT_EQ(get_seat_assigment_viewmodel()->assignments.size(), 6u);
}

// One line per student: room number, seat number, room name, student name, as in "1 101 بزرگ a1".
// The room name and student name must be set, as both are dereferenced.
std::vector<std::string> seats() {
    std::vector<std::string> out;
    for (const auto& a : get_seat_assigment_viewmodel()->assignments)
        out.push_back(std::to_string(a.room_number) + " " + std::to_string(a.seat_number) + " " +
                      *a.room_name + " " + *a.student.name);
    return out;
}

TEST_F(SeatTabTest, ARunSeatsTheChosenStudentsAndAnyChangeDiscardsIt) {
    school_with_students();
    // A major without students, needed further down for a run that finds nobody.
    sql("INSERT INTO Majors (id, stage_id, name) VALUES (3, 3, 'انسانی')");
    SeatAssignmentMainView tab;
    tab.show();
    EXPECT_EQ(tab.major_dropdown->count(), 4);
    add_room(tab, "کوچک", 2);
    add_room(tab, "بزرگ", 4);
    // Numbering starts here and runs on from room to room: the room of 4 takes 101 to 104 and the
    // room of 2 goes on with 105 and 106.
    tab.start_seat_spin->setValue(101);
    tab.assign_button->click();
    EXPECT_EQ(card(tab),
              "شماره صندلی\u200cها تخصیص یافت، اکنون می\u200cتوانید گزارش مورد نظر را دریافت کنید.");
    // Ordered by grade name (دهم, دوازدهم, یازدهم), then class; the largest room is room 1.
    EXPECT_EQ(seats(), (std::vector<std::string>{"1 101 بزرگ a1", "1 102 بزرگ a2", "1 103 بزرگ a3",
                                                 "1 104 بزرگ c1", "2 105 کوچک b1", "2 106 کوچک b2"}));

    tab.major_dropdown->setCurrentText("تجربی");
    EXPECT_TRUE(seats().empty());
    tab.assign_button->click();
    // This major has c1 as its one student, and numbering starts over at 101 for the new run.
    EXPECT_EQ(seats(), std::vector<std::string>{"1 101 بزرگ c1"});
    tab.major_dropdown->setCurrentText("انسانی");
    tab.assign_button->click();
    EXPECT_EQ(card(tab), "با این شرایط دانش\u200cآموزی یافت نشد.");

    // The first entry sets no limit by major, so the next run seats all six again.
    tab.major_dropdown->setCurrentIndex(0);
    tab.assign_button->click();
    ASSERT_EQ(seats().size(), 6u);
    reshow(tab);  // showing the tab again keeps the results
    EXPECT_EQ(seats().size(), 6u);
    // A new first number makes the old seats wrong, so they are dropped at once and not at the
    // next run.
    tab.start_seat_spin->setValue(5);
    EXPECT_TRUE(seats().empty());
    tab.export_pdf_button->click();
    EXPECT_EQ(card(tab), "❗ ابتدا باید شماره صندلی\u200cها تولید شوند.");
    // The print is refused before an exporter is made, so the pointer stays empty.
    EXPECT_FALSE(tab.exporter);
}

TEST_F(SeatTabTest, IncompleteClassesOpenTheClassEditorInsteadOfARun) {
    school_with_students();
    // Class 999 has no row in StudentsClassrooms. The room of 30 holds all seven students, so lack
    // of seats cannot be what stops the run.
    add_student("d1", "x", "999");
    int editors = 0;
    SeatAssignmentMainView::classroom_editor_opener() = [&](QWidget*) { ++editors; };
    SeatAssignmentMainView tab;
    tab.show();
    add_room(tab, "A", 30);
    tab.assign_button->click();
    EXPECT_EQ(editors, 1);
    // The waiting card stays up because the run ended at the editor and put no result in its
    // place.
    EXPECT_EQ(card(tab), "در حال تخصیص شماره\u200cها لطفا کمی صبر کنید...............");
    EXPECT_TRUE(seats().empty());
}

TEST_F(SeatTabTest, AGroupedRunThatRunsOutLeavesNothingToPrint) {
    school_with_students();
    SeatAssignmentMainView tab;
    tab.show();
    add_room(tab, "A", 2);
    tab.grouped_radio->click();
    add_group(tab, {0, 2});  // دهم and دوازدهم: 4 students for 2 seats
    // Takes in grade 11, the last one left. Otherwise validation would stop the run before seats
    // were counted.
    add_group(tab, {0});
    tab.assign_button->click();
    EXPECT_EQ(card(tab), "تعداد اتاق\u200cها برای گروه 1 کافی نیست.");
    // Two of the four students would have fitted, but a run that fails keeps no partial seating.
    EXPECT_TRUE(seats().empty());
    tab.export_table_pdf_button->click();
    EXPECT_EQ(card(tab), "❗ ابتدا باید شماره صندلی\u200cها تولید شوند.");
    EXPECT_FALSE(tab.table_exporter);
}

TEST_F(SeatTabTest, TheThreePrintsWriteTheirFilesFromTheLastRun) {
    school_with_students();
    add_classroom("101", 10, 1);
    // Matches class 101 by grade and major, which gives the attendance list a lesson to print.
    add_curriculum_subject("هندسه", 1, "10");
    std::vector<QString> toasts;
    SeatAssignmentMainView tab;
    // The tab is the context object, so the connection ends with it. The list of toasts is
    // declared before the tab and therefore outlives it.
    QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested, &tab,
                     [&](const QString& m, const QString&, int, QWidget*) { toasts.push_back(m); });
    tab.show();
    add_room(tab, "کارگاه", 3);
    add_room(tab, "سالن", 4);
    tab.grouped_radio->click();
    add_group(tab, {0, 1});  // دهم, یازدهم
    add_group(tab, {0});     // دوازدهم
    tab.assign_button->click();
    ASSERT_EQ(seats().size(), 6u);
    // Desks shared: c1 sits at seat 1 with a1.
    EXPECT_EQ(seats()[0], "1 1 سالن a1");
    // The two groups number their seats separately from 1, so one desk appears in two entries, one
    // for each student.
    EXPECT_EQ(seats()[1], "1 1 سالن c1");

    tab.export_table_pdf_button->click();  // returns once the progress dialog closed
    EXPECT_EQ(
        card(tab),
        "در حال تولید pdf لطفا کمی صبر کنید. در دانلود\u200cها ذخیره خواهد شد، اگر فایل قبلی وجود دارد ابتدا "
        "حذف کنید.");
    ASSERT_TRUE(tab.table_exporter);
    // The exporter takes its method from the run, which was grouped. The printed list says so in
    // words, as checked below.
    EXPECT_FALSE(tab.table_exporter->simultaneous_exam);
    tab.export_pdf_button->click();
    ASSERT_TRUE(tab.exporter);
    EXPECT_TRUE(tab.exporter->remove_none_student_grades);
    tab.export_pdf_attendance_list->click();
    ASSERT_TRUE(tab.attendance_exporter);
    EXPECT_EQ(tab.attendance_exporter->lesson_names, QStringList{"هندسه"});

    const QString list = testing::pdf_plain_text(download(SeatAssignmentPDFExporter::file_name));
    EXPECT_TRUE(list.contains("غیر همزمان"));
    EXPECT_TRUE(list.contains("دوازدهم"));
    EXPECT_TRUE(testing::pdf_plain_text(download(SeatCardPDFExporter::file_name)).contains("سالن"));
    EXPECT_TRUE(testing::pdf_plain_text(download(AttendanceListPDFExporter::file_name)).contains("هندسه"));
    // Each print reports its own single file, so there are three equal toasts and not one that
    // speaks of three files.
    EXPECT_EQ(toasts, std::vector<QString>(3, "1 فایل PDF با موفقیت ذخیره شد."));
    EXPECT_EQ(opened.opened().size(), 3u);

    tab.resize(1200, 700);
    // Saving a picture does not create missing folders. No check depends on the picture.
    QDir().mkpath("/tmp/shots-33");
    tab.grab().save("/tmp/shots-33/seat_tab.png");
}

}  // namespace
}  // namespace tavirel
