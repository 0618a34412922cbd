/*
 * Builds the dashboard's box with one day's lessons on a school filled by the fixture, then checks
 * its warning card, its table and its report buttons. Each test writes its rows first and
 * constructs the box afterwards, because the widgets are read straight after construction with no
 * refresh in between. The day shown comes from the service handed to the constructor, which
 * service_at sets to a moment, or from the local calendar when that service has no date. The
 * report windows come from a static map of factories shared by the tests, so a test that edits the
 * map puts its copy back at the end.
 */
#include "views/dashboard/components/daily_schedule_box.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <stdexcept>

#include "models/support/user_error.h"
#include "views/components/dialog/message_box.h"
#include "views/components/pending_page.h"
#include "views/dashboard/components/box_wide_card.h"
#include "views/dashboard/dashboard_fixture.h"
#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"
#include "views/schedule/pages/print/printable_classroom_schedule_view.h"
#include "views/schedule/pages/print/printable_full_subject_schedule_view.h"
#include "views/schedule/pages/print/teacher_schedule_panel.h"
#include "views/schedule/pages/print/weekly_summary_schedule_view.h"
#include "views/schedule/pages/print/weekly_summary_teachers_schedule_view.h"

namespace tavirel {
namespace {

// The name the title must carry for 2024-10-07, which is a Monday.
const char* const kMonday = "دوشنبه";

// Holds the ids of the arranged subjects and teachers and the helpers that read a box back as
// text. The ids stay 0 until arrange_school runs, so it has to come before a call of cell that
// uses them.
class DailyScheduleBoxTest : public testing::DashboardFixture {
protected:
    // A school of three classes with two teachers and three subjects.
    void arrange_school(int classes = 3) {
        add_school(3, 4, false);
        // With the default of three the names end in 101, 102 and 103. The tests address these
        // classes as ids 1 to 3, in the order they are added here, and find each one in the table
        // column of the same number, since column 0 holds the period names.
        for (int i = 1; i <= classes; ++i) add_classroom("کلاس " + std::to_string(100 + i));
        math = add_subject("ریاضی", 3, 4);
        physics = add_subject("فیزیک", 3, 3);
        // The tags in this name, and in the second teacher's last name, are there to be escaped: a
        // box that passed them on unchanged would fail the cell comparisons.
        odd = add_subject("<b>شیمی</b>", 3, 2);
        ali = add_teacher("علی", "رضایی");
        sara = add_teacher("سارا", "<i>کاظمی</i>");
    }
    // Writes one period straight into the timetable. A period has two halves, each with a subject
    // and a teacher: the same id twice makes a whole period, and nullopt leaves that half without
    // a value.
    static void cell(int classroom, int day, int slot, std::optional<int> s1, std::optional<int> s2,
                     std::optional<int> t1, std::optional<int> t2) {
        // The bound values follow the column list (slot, day, class), not the parameter order
        // (class, day, slot). Both sides are plain ints, so a swap would compile.
        sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {slot, day, classroom, s1, s2, t1, t2});
    }
    static QString cell_text(DailyScheduleBox& box, int row, int column) {
        if (auto* label = qobject_cast<QLabel*>(box.table->cellWidget(row, column))) return label->text();
        return box.table->item(row, column) ? box.table->item(row, column)->text() : QString("<none>");
    }
    // Finds the title by its fixed opening words among the direct children only, so labels inside
    // the table or a card are not considered. The result is a null string if there is no title.
    static QString title_of(DailyScheduleBox& box) {
        for (auto* l : box.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text().startsWith("برنامه روز ")) return l->text();
        return {};
    }

    int math = 0, physics = 0, odd = 0, ali = 0, sara = 0;
};

TEST_F(DailyScheduleBoxTest, WithoutClassesOrTeachersOnlyTheCardSaysWhy) {
    add_school(3, 4, false);
    DailyScheduleBox box(false, nullptr, &service_at(QDateTime(QDate(2024, 10, 7), QTime(9, 0))));
    // The warning is one WideCard holding two labels, the heading first and the explanation
    // second; the later indexes rely on that order.
    auto cards = box.findChildren<WideCard*>();
    ASSERT_EQ(cards.size(), 1);
    QStringList texts;
    for (auto* l : cards[0]->findChildren<QLabel*>()) texts << l->text();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "برنامه مدرسه را ایجاد کنید.");
    // Only the end is compared: the reasons form a bulleted list after the introduction, classes
    // before teachers.
    EXPECT_TRUE(texts[1].endsWith("تولید کنید\n• هیچ کلاسی تعریف نشده است.\n• هیچ معلمی تعریف نشده است."));
    EXPECT_TRUE(cards[0]->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(box.table, nullptr);
    EXPECT_TRUE(box.findChildren<QPushButton*>().isEmpty());
    // No day is chosen when the box stops at the warning.
    EXPECT_FALSE(box.day_id);
}

TEST_F(DailyScheduleBoxTest, AnEmptyTimetableIsNotPreparedYet) {
    arrange_school();
    // Classes and teachers exist here, so the empty timetable is the one reason left to report.
    DailyScheduleBox box(false, nullptr, &service_at(QDateTime(QDate(2024, 10, 7), QTime(9, 0))));
    auto cards = box.findChildren<WideCard*>();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards[0]->findChildren<QLabel*>()[1]->text().endsWith("\n• برنامه هنوز تهیه نشده است."));
    EXPECT_EQ(box.table, nullptr);
}

TEST_F(DailyScheduleBoxTest, TodaysCellsShowSubjectsOverTeachersWithNamesEscaped) {
    arrange_school();
    // Days are numbered from Saturday as 1, so Sunday is 2, Monday 3 and Friday 7.
    const int monday = 3;
    cell(1, monday, 1, math, math, ali, ali);                           // a whole period
    cell(1, monday, 2, math, physics, ali, sara);                       // two halves
    cell(2, monday, 1, physics, physics, ali, sara);                    // one subject, two teachers
    cell(2, monday, 2, odd, std::nullopt, std::nullopt, std::nullopt);  // no teacher
    cell(3, 1, 1, math, math, ali, ali);                                // another day
    DailyScheduleBox box(false, nullptr, &service_at(QDateTime(QDate(2024, 10, 7), QTime(9, 0))));
    ASSERT_NE(box.table, nullptr);
    EXPECT_EQ(box.day_id, monday);
    EXPECT_EQ(title_of(box), QString("برنامه روز ") + kMonday);
    EXPECT_EQ(box.table->rowCount(), 4);
    // One column of period names plus one for each of the three classes.
    EXPECT_EQ(box.table->columnCount(), 4);
    EXPECT_EQ(box.table->horizontalHeaderItem(0)->text(), "زنگ");
    EXPECT_EQ(box.table->horizontalHeaderItem(1)->text(), "کلاس 101");
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cell_text(box, r, 0), "زنگ " + QString::number(r + 1));

    // The markup between the two lines of a cell: subjects stand before it, teachers after it in
    // small grey type.
    const QString grey = "<br><span style='color:gray; font-size:8pt;'>";
    // Equal halves collapse into one name. In the next check the halves differ, so both names
    // appear, joined by " | ".
    EXPECT_EQ(cell_text(box, 0, 1), "ریاضی" + grey + "علی رضایی</span>");
    EXPECT_EQ(cell_text(box, 1, 1),
              "ریاضی | فیزیک" + grey + "علی رضایی | سارا &lt;i&gt;کاظمی&lt;/i&gt;</span>");
    // Subjects and teachers collapse separately: physics fills both halves and is named once,
    // while its two teachers are both listed.
    EXPECT_EQ(cell_text(box, 0, 2), "فیزیک" + grey + "علی رضایی | سارا &lt;i&gt;کاظمی&lt;/i&gt;</span>");
    // Without a teacher the second line is left out altogether, and the subject is still escaped.
    EXPECT_EQ(cell_text(box, 1, 2), "&lt;b&gt;شیمی&lt;/b&gt;");
    // This class has a lesson on day 1 only; a dash here shows that the query keeps to the chosen
    // day.
    EXPECT_EQ(cell_text(box, 0, 3), "-");
    EXPECT_EQ(cell_text(box, 2, 1), "-");
    EXPECT_EQ(cell_text(box, 3, 3), "-");
    // A two-line cell makes its row taller; rows of dashes keep the default.
    EXPECT_GT(box.table->rowHeight(1), box.table->rowHeight(3));
    EXPECT_EQ(box.table->rowHeight(3), box.table->verticalHeader()->defaultSectionSize());

    box.resize(900, 420);
    testing::grab_to(box, "shots-38/daily_schedule_box.png");
}

TEST_F(DailyScheduleBoxTest, ADayWithoutLessonsShowsDashesUnderItsName) {
    arrange_school();
    // One lesson anywhere in the week is needed, because an entirely empty timetable would bring
    // the warning card instead of a table.
    cell(1, 3, 1, math, math, ali, ali);  // an incomplete timetable is shown like a complete one
    DailyScheduleBox box(false, nullptr, &service_at(QDateTime(QDate(2024, 10, 11), QTime(9, 0))));  // Friday
    ASSERT_NE(box.table, nullptr);
    EXPECT_EQ(box.day_id, 7);
    EXPECT_EQ(title_of(box), "برنامه روز جمعه");
    // Starts at column 1, as column 0 holds the period names even on a free day.
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c < 4; ++c) EXPECT_EQ(cell_text(box, r, c), "-");
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 6);
}

TEST_F(DailyScheduleBoxTest, WithoutAServiceDateTheLocalCalendarGivesTheDay) {
    arrange_school();
    cell(1, 3, 1, math, math, ali, ali);
    // A file where the file cache belongs: the service cannot start and has no date.
    QFile blocker(QString::fromStdString(data_.data_dir() + "/file_cache"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_ANY_THROW(AccurateDateTimeService::instance());
    // The first call threw, yet this one returns an object that merely lacks a date. The assertion
    // below makes sure the box really is tested on the fallback path.
    auto& dateless = AccurateDateTimeService::instance();
    ASSERT_FALSE(dateless.get_weekday_number());
    DailyScheduleBox box(false, nullptr, &dateless);  // the fixed clock's Monday
    EXPECT_EQ(box.day_id, 3);
    EXPECT_EQ(title_of(box), QString("برنامه روز ") + kMonday);
    // Frees the name again for later code that wants its cache there.
    QFile::remove(blocker.fileName());
}

TEST_F(DailyScheduleBoxTest, FooterButtonsOpenTheirWindowsMaximisedUnderTheirKeys) {
    arrange_school();
    cell(1, 3, 1, math, math, ali, ali);
    // A copy, not a reference: report_windows hands out the live map, which is edited next and
    // restored from this copy at the end.
    const auto real_windows = DailyScheduleBox::report_windows();
    // A bare widget stands in for the real window, so this test depends only on what the box
    // itself does with a window. The erased entry below exercises the case of a key without a
    // factory.
    DailyScheduleBox::report_windows()["for_class"] = [] { return new QWidget(); };
    DailyScheduleBox::report_windows().erase("type_all_subject");
    DailyScheduleBox box(false, nullptr, &service_at(QDateTime(QDate(2024, 10, 7), QTime(9, 0))));
    QStringList captions;
    for (auto* b : box.findChildren<QPushButton*>()) captions << b->text();
    // This order fixes the indexes used for clicking: 2 is the subject report and 5 the class
    // report.
    EXPECT_EQ(captions, (QStringList{"برنامه کل کلاس محور", "برنامه کل معلم محور", "برنامه کل درس محور",
                                     "برنامه معلم", "برنامه دانش\u200cآموز", "برنامه کلاس"}));

    box.findChildren<QPushButton*>()[5]->click();
    // A QPointer turns null when its widget is destroyed, so the assertion also catches a window
    // that did not survive the click.
    QPointer<QWidget> first = box.report_window;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "for_class");
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->windowState() & Qt::WindowMaximized);

    box.findChildren<QPushButton*>()[2]->click();  // no window yet: a notice stands in
    ASSERT_TRUE(box.report_window);
    // The box remembers just the latest window, so the earlier one needs its own pointer to be
    // closed at the end.
    EXPECT_NE(box.report_window, first);
    EXPECT_EQ(box.report_window->windowTitle(), "type_all_subject");
    EXPECT_TRUE(qobject_cast<PendingPage*>(box.report_window.data()));
    first->close();
    box.report_window->close();
    DailyScheduleBox::report_windows() = real_windows;
}

TEST_F(DailyScheduleBoxTest, TheClassStudentAndTeacherButtonsOpenThePrintWindows) {
    arrange_school();
    cell(1, 3, 1, math, math, ali, ali);
    DailyScheduleBox box(false, nullptr, &service_at(QDateTime(QDate(2024, 10, 7), QTime(9, 0))));
    const auto buttons = box.findChildren<QPushButton*>();
    // Ties a button's position to its key and to a check of the window's type. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct Case {
        int button;
        const char* key;
        bool (*is_window)(QWidget*);
    };
    const Case cases[] = {
        {0, "type_all_class",
         [](QWidget* w) { return qobject_cast<PrintableFullScheduleView*>(w) != nullptr; }},
        {1, "type_all_teacher",
         [](QWidget* w) { return qobject_cast<PrintableFullTeacherScheduleView*>(w) != nullptr; }},
        {2, "type_all_subject",
         [](QWidget* w) { return qobject_cast<PrintableFullSubjectScheduleView*>(w) != nullptr; }},
        {3, "for_teacher", [](QWidget* w) { return qobject_cast<TeacherSchedulePanel*>(w) != nullptr; }},
        {4, "for_student",
         [](QWidget* w) { return qobject_cast<MultiPrintableScheduleForStudentsView*>(w) != nullptr; }},
        {5, "for_class",
         [](QWidget* w) { return qobject_cast<PrintableClassroomScheduleView*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        buttons[c.button]->click();
        QPointer<QWidget> window = box.report_window;
        ASSERT_TRUE(window) << c.key;
        EXPECT_TRUE(c.is_window(window)) << c.key;
        EXPECT_EQ(window->windowTitle(), c.key);
        // Closed before the next click, so the windows do not pile up.
        window->close();
    }
    // A window that cannot be built is reported, and the click goes on.
    const auto real_windows = DailyScheduleBox::report_windows();
    // The box already exists when this entry changes, and the click still uses it: factories are
    // looked up on clicking, not on construction.
    DailyScheduleBox::report_windows()["type_all_class"] = []() -> QWidget* {
        throw UserError<>(no_school_defined);
    };
    // Empties the record of shown messages, so that the comparison below sees this click's message
    // alone.
    message_box::answers().shown.clear();
    // The loop left its last window here. Without this reset the final check could not tell
    // whether the failed click had set one.
    box.report_window = nullptr;
    buttons[0]->click();
    EXPECT_EQ(message_box::answers().shown, QStringList{QString::fromUtf8(no_school_defined)});
    EXPECT_FALSE(box.report_window);
    DailyScheduleBox::report_windows() = real_windows;
}

}  // namespace
}  // namespace tavirel
