/*
 * Exercises the class list of a school: showing, adding, editing, deleting, copying from the
 * students' classes and printing. Cases write rows straight into the store and then make the tab
 * reload, since the table does not follow the store by itself. Dialog answers are queued before
 * the action that asks for them, and the alerts and questions shown are read back afterwards from
 * the same shared objects.
 */
#include "views/organization/tabs/define_class_tab.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QShowEvent>
#include <QTemporaryDir>

#include "support/pdf_tools.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/message_card.h"
#include "views/organization/forms/classroom_form.h"
#include "views/organization/tabs/organization_tab_fixture.h"

namespace tavirel {
namespace {

class DefineClassTabTest : public testing::OrganizationTabTest {
protected:
    // The base set-up seeds the majors and grades, so it has to run before id_of looks them up;
    // id_of throws when the name is not found. The school is of stage 3 with 4 periods a day, a
    // number the weekly grid count further down depends on.
    void SetUp() override {
        OrganizationTabTest::SetUp();
        add_school(3, 4);
        math = id_of("Majors", "ریاضی");
        tenth = id_of("Grades", "دهم");
    }
    static int add_timetable_class(const std::string& name, int grade, int major) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade, major, name});
    }
    static void add_student_class(const std::string& name, std::optional<int> grade,
                                  std::optional<int> major) {
        // An empty optional goes in as NULL, which is how a student class without a grade or a
        // major is made.
        insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
               {grade, major, name});
    }
    static std::vector<std::string> class_names() {
        std::vector<std::string> out;
        for (const auto& r : sql("SELECT name FROM Classrooms ORDER BY id").rows)
            out.push_back(*r.text_at(0));
        return out;
    }
    int math = 0, tenth = 0;
};

TEST_F(DefineClassTabTest, WithoutASchoolOnlyTheWarningShows) {
    // Takes away the school that SetUp added, before the tab is built and looks for one.
    sql("DELETE FROM School");
    DefineClassTab tab;
    EXPECT_EQ(tab.table, nullptr);
    EXPECT_TRUE(tab.findChildren<QTableWidget*>().isEmpty());
    EXPECT_TRUE(tab.findChildren<QPushButton*>().isEmpty());
    auto labels = tab.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0]->text().startsWith("⚠️ لطفاً ابتدا مدرسه را"));
    EXPECT_EQ(labels[0]->alignment(), Qt::AlignCenter);
}

TEST_F(DefineClassTabTest, ListsTheClassesWithGradeAndMajorNames) {
    DefineClassTab tab;
    EXPECT_EQ(tab.table->rowCount(), 0);
    EXPECT_TRUE(tab.total_label->text().startsWith("تعداد کل کلاس\u200cها: 0   نکته:"));
    add_timetable_class("102", tenth, math);
    add_timetable_class("", tenth, math);
    tab.refresh_classrooms();
    // The unnamed class was inserted second but is listed first, because the list goes by name and
    // the empty name sorts ahead of "102".
    EXPECT_EQ(cells(tab.table, 3),
              (std::vector<std::vector<QString>>{{"—", "دهم", "ریاضی"}, {"102", "دهم", "ریاضی"}}));
    EXPECT_TRUE(tab.total_label->text().startsWith("تعداد کل کلاس\u200cها: 2"));
    ASSERT_TRUE(row_button(tab.table, 1, "ویرایش"));
    EXPECT_GE(row_button(tab.table, 1, "حذف")->minimumWidth(), 70);
    EXPECT_EQ(tab.btn_import_from_students_classroom->text(), "کپی کلاس\u200cها از دانش\u200cآموزان");
    EXPECT_EQ(tab.add_button->text(), "اضافه کردن تکی کلاس");
}

TEST_F(DefineClassTabTest, TheFormsReloadTheListWhenTheyHaveSaved) {
    DefineClassTab tab;
    tab.add_button->click();
    ASSERT_TRUE(tab.form_page);
    EXPECT_FALSE(tab.form_page->classroom_id);
    EXPECT_TRUE(tab.form_page->isVisible());
    const int id = add_timetable_class("401", tenth, math);
    // The row went in behind the tab's back, so the table still shows the old list. The count
    // rises to 1 when form_closed reaches the tab, which proves that the signal causes the reload.
    EXPECT_EQ(tab.table->rowCount(), 0);
    emit tab.form_page->form_closed();
    EXPECT_EQ(tab.table->rowCount(), 1);

    row_button(tab.table, 0, "ویرایش")->click();
    ASSERT_TRUE(tab.form_page);
    // The add button opened a form without an id; the edit button has to pass on the id of the
    // class in its own row.
    EXPECT_EQ(tab.form_page->classroom_id, id);
    tab.form_page->close();
}

TEST_F(DefineClassTabTest, DeletingAsksFirstAndTakesTheGridWithTheClass) {
    const int id = add_timetable_class("102", tenth, math);
    // One period without a subject and two with one. All three must go with the class, so the
    // delete may not stop at filled periods or leave empty ones behind.
    insert("INSERT INTO Schedules (slot, day_id, classrooms_id) VALUES (1, 1, ?)", {id});
    for (int slot : {2, 3})
        insert("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1) VALUES (?, 1, ?, 1)",
               {slot, id});
    DefineClassTab tab;
    // Queued before the click, because click() runs the handler at once and the question is asked
    // inside it.
    ConfirmDialog::answers().queue(false);
    row_button(tab.table, 0, "حذف")->click();
    EXPECT_EQ(count("Classrooms"), 1);
    ConfirmDialog::answers().queue(true);
    row_button(tab.table, 0, "حذف")->click();
    EXPECT_EQ(count("Classrooms"), 0);
    EXPECT_EQ(count("Schedules"), 0);
    EXPECT_EQ(tab.table->rowCount(), 0);
    const QString asked = "آیا از حذف این مورد مطمئن هستید؟";
    EXPECT_EQ(ConfirmDialog::answers().shown, (QStringList{asked, asked}));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DefineClassTabTest, CopyAddsTheStudentsClassesThatAreNew) {
    DefineClassTab tab;
    ConfirmDialog::answers().queue(false);
    tab.import_classroom_from_students_classroom();
    // A refused question ends the copy silently, without even the "nothing found" alert that the
    // same empty store gives after a yes.
    EXPECT_TRUE(alerts().isEmpty());

    ConfirmDialog::answers().queue(true);
    tab.import_classroom_from_students_classroom();
    EXPECT_EQ(alerts(), QStringList{"هیچ کلاسی در مشخصات دانش\u200cآموزان یافت نشد."});

    add_timetable_class("101", tenth, math);
    add_student_class("101", tenth, math);  // present already
    add_student_class("102", tenth, math);
    add_student_class(" 102 ", tenth, math);  // the same class once trimmed
    add_student_class("A1", tenth, math);
    add_student_class("a1", tenth, math);                       // letter case counts
    add_student_class("101", id_of("Grades", "یازدهم"), math);  // same name, another grade
    AlertDialog::answers().shown.clear();
    ConfirmDialog::answers().queue(true);
    tab.import_classroom_from_students_classroom();
    // Six student rows give four new classes: "101" in the tenth grade exists, "102" and " 102 "
    // count as one, "A1" and "a1" are two, and "101" in the eleventh grade is new because the
    // grade is part of the comparison.
    EXPECT_EQ(alerts(), QStringList{"4 کلاس جدید با موفقیت اضافه شد."});
    // " 102 " sorts before "102" and is stored untrimmed.
    EXPECT_EQ(class_names(), (std::vector<std::string>{"101", " 102 ", "101", "A1", "a1"}));
    EXPECT_EQ(tab.table->rowCount(), 5);
    // Each new class has its empty weekly grid: 5 days of 4 periods.
    EXPECT_EQ(count("Schedules"), 4 * 20);

    AlertDialog::answers().shown.clear();
    ConfirmDialog::answers().queue(true);
    // A second copy adds nothing, even though " 102 " was stored with its spaces: stored names
    // must be trimmed for the comparison too, or this class would be added again.
    tab.import_classroom_from_students_classroom();
    EXPECT_EQ(alerts(), QStringList{"همه کلاس\u200cها قبلاً موجود بودند و کلاسی اضافه نشد."});
}

TEST_F(DefineClassTabTest, CopySkipsClassesWithoutGradeOrMajorAndNamesThem) {
    add_student_class("201", std::nullopt, math);
    add_student_class("202", tenth, math);
    add_student_class("203", tenth, std::nullopt);
    DefineClassTab tab;
    ConfirmDialog::answers().queue(true);
    tab.import_classroom_from_students_classroom();
    // The number added and the names left out share one alert, so a partly successful copy does
    // not show two.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].startsWith("1 کلاس جدید با موفقیت اضافه شد."));
    EXPECT_TRUE(alerts()[0].endsWith(": 201، 203")) << alerts()[0].toStdString();
    EXPECT_EQ(class_names(), std::vector<std::string>{"202"});

    // Leaves just the two incomplete rows as a source, so the copy has nothing it could add and
    // the alert must open with the other sentence.
    sql("DELETE FROM StudentsClassrooms WHERE name = '202'");
    AlertDialog::answers().shown.clear();
    ConfirmDialog::answers().queue(true);
    tab.import_classroom_from_students_classroom();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].startsWith("کلاسی اضافه نشد.")) << alerts()[0].toStdString();
}

TEST_F(DefineClassTabTest, EveryShowRebuildsTheTabFromTheStore) {
    DefineClassTab tab;
    tab.show();
    QApplication::processEvents();
    EXPECT_EQ(tab.table->rowCount(), 0);
    add_timetable_class("301", tenth, math);
    tab.hide();
    tab.show();
    // Widgets handed to deleteLater remain children until this event is delivered. Sending it by
    // hand clears the previous build, so that the counts below see one card and one table instead
    // of two.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tab.table->rowCount(), 1);
    EXPECT_EQ(tab.findChildren<MessageCard*>().size(), 1);
    EXPECT_EQ(tab.findChildren<QTableWidget*>().size(), 1);

    sql("DELETE FROM Classrooms");
    sql("DELETE FROM School");
    tab.hide();
    tab.show();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointer must be reset when the rebuild finds no school, or it would still point at the
    // deleted table.
    EXPECT_EQ(tab.table, nullptr);
    EXPECT_TRUE(tab.findChildren<QTableWidget*>().isEmpty());
    // Without a school the form is refused with an alert; the method has to cope with being called
    // while the tab shows the warning alone.
    tab.show_classroom_form();
    EXPECT_EQ(alerts(), QStringList{"لطفا ابتدا مدرسه را تعریف نمائید!"});
}

TEST_F(DefineClassTabTest, ThePrintedListUsesPersianDigitsAndEscapesNames) {
    DefineClassTab tab;
    const QString empty = tab.print_html();
    EXPECT_TRUE(empty.contains("تعداد کل کلاس\u200cها  ۰</th>"));
    EXPECT_TRUE(empty.contains("<th>رشته</th><th>پایه</th><th>نام کلاس</th>"));
    EXPECT_FALSE(empty.contains("<td>"));
    add_timetable_class("10<1>", tenth, math);
    // The table has not been refreshed since the insert, yet the class is printed: the HTML is
    // made from the store, not from the cells on screen.
    const QString html = tab.print_html();
    // For the name "10<1>" the digits become Persian and the angle brackets become entities,
    // giving ۱۰&lt;۱&gt;. The name is the last cell of the row, after major and grade.
    EXPECT_TRUE(html.contains("<tr><td>ریاضی</td><td>دهم</td><td>۱۰&lt;۱&gt;</td></tr>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("تعداد کل کلاس\u200cها  ۱"));
    tab.refresh_classrooms();
    // The table cell keeps the stored text; digits and entities are changed for print alone.
    EXPECT_EQ(tab.table->item(0, 0)->text(), "10<1>");
}

TEST_F(DefineClassTabTest, PrintingGoesThroughThePrintDialogSeam) {
    add_timetable_class("۱۰۲", tenth, math);
    DefineClassTab tab;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("classes.pdf");
    print_dialog::answers().clear();
    // The first answer stands for a cancelled dialog, after which no file may exist. The second
    // accepts and names the target path, so the PDF can be read back.
    print_dialog::answers().queue({false, {}});
    tab.print_table();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    print_dialog::answers().queue({true, pdf});
    tab.print_table();
    EXPECT_EQ(print_dialog::answers().shown.size(), 2);
    const QString text = testing::pdf_plain_text(pdf);
    EXPECT_TRUE(text.contains("۱۰۲")) << text.toStdString();
    EXPECT_TRUE(text.contains("ریاضی")) << text.toStdString();
}

}  // namespace
}  // namespace tavirel
