/*
 * Drives the students page and checks that a tab's content is built on its first selection rather
 * than with the page, apart from the list in tab 0. The page keeps three things in step by index:
 * the tab in tabs, its container in tab_containers and its flag in loaded_tabs. Selecting a tab
 * fills the container and sets the flag, while a builder that throws leaves the flag clear so that
 * a later selection can try again. Two tests replace the attendance or discipline maker, which has
 * to happen before that tab is selected. The last test fills the page with forty students and
 * saves pictures of it.
 */
#include "views/students/students_main_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/pending_page.h"
#include "views/students/add_students/add_students.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/scores/score_tab.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

using StudentsMainWindowTest = testing::StudentsFixture;

// Counts the direct child widgets of a tab's container; a layout is no widget and is not counted.
// 0 therefore means not built yet, 1 built once, and 2 would mean that a second selection built
// the content again.
int contents(StudentsMainWindow& page, int index) {
    return static_cast<int>(
        page.tab_containers[index]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

TEST_F(StudentsMainWindowTest, OnlyTheTableIsBuiltWithThePage) {
    StudentsMainWindow page;
    EXPECT_EQ(page.windowTitle(), "دانش\u200cآموزان");
    ASSERT_EQ(page.tabs->count(), 6);
    QStringList captions;
    for (int i = 0; i < 6; ++i) captions << page.tabs->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{"لیست دانش\u200cآموزان", "ثبت دانش\u200cآموزان - تغذیه خودکار",
                           "ثبت نمره و کارنامه کلاسی", "حضور و غیاب", "موارد انضباطی", "تنظیم پایه و رشته"}));
    EXPECT_EQ(page.tabs->currentIndex(), 0);
    EXPECT_EQ(page.loaded_tabs, (std::array<bool, 6>{true, false, false, false, false, false}));
    auto* list = page.tab_containers[0]->findChild<StudentsList*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->parent_tabs, page.tabs);
    EXPECT_TRUE(list->make_student_list_pdf_button);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(contents(page, i), 0) << i;
}

TEST_F(StudentsMainWindowTest, EachTabIsBuiltOnceOnItsFirstSelection) {
    int attendance_tabs = 0;
    attendance_tab_maker() = [&] {
        ++attendance_tabs;
        return new QLabel("attendance");
    };
    StudentsMainWindow page;
    // QTabWidget reports index -1 when no tab is current, so this index has to be ignored, not
    // used on the arrays.
    page.load_tab_content(-1);
    // Going 2, 0, 2 is a real return to a built tab. The second 3 changes nothing, and QTabWidget
    // sends no currentChanged for it.
    for (int i : {2, 0, 2, 3, 3}) page.tabs->setCurrentIndex(i);
    EXPECT_EQ(page.tab_containers[2]->findChildren<ScoreTab*>().size(), 1u);
    EXPECT_EQ(attendance_tabs, 1);
    for (int i : {1, 4, 5}) page.tabs->setCurrentIndex(i);
    EXPECT_EQ(page.loaded_tabs, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_TRUE(page.tab_containers[1]->findChild<AddStudents*>());
    // Contents still to come say so.
    EXPECT_TRUE(page.tab_containers[4]->findChild<PendingPage*>());
    auto* editor = page.tab_containers[5]->findChild<ClassroomFromStudentsEditDialog*>();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->dismissable);  // a save reloads it instead of leaving the tab empty
    EXPECT_FALSE(editor->isWindow());
    for (int i = 1; i < 6; ++i) EXPECT_EQ(contents(page, i), 1) << i;

    // The flags belong to one page: a second page starts with its list alone, whatever the first
    // has loaded.
    StudentsMainWindow again;
    EXPECT_EQ(again.loaded_tabs, (std::array<bool, 6>{true, false, false, false, false, false}));
}

TEST_F(StudentsMainWindowTest, ATabThatFailsToBuildIsTriedAgain) {
    bool fail = true;
    discipline_tab_maker() = [&]() -> QWidget* {
        if (fail) throw std::runtime_error("not yet");
        return new QLabel("discipline");
    };
    StudentsMainWindow page;
    page.tabs->setCurrentIndex(4);
    EXPECT_FALSE(page.loaded_tabs[4]);
    // Selecting tab 4 while it is still current would send no signal, so the test has to leave it
    // before the second try. The maker captured fail by reference and sees the new value.
    page.tabs->setCurrentIndex(0);
    fail = false;
    page.tabs->setCurrentIndex(4);
    EXPECT_TRUE(page.loaded_tabs[4]);
}

TEST_F(StudentsMainWindowTest, APageOfFortyStudents) {
    const char* names[] = {"علی", "رضا", "محمد", "حسین", "مهدی", "امیر", "سینا", "کیان"};
    const char* families[] = {"احمدی", "بهرامی", "پارسا", "تهرانی", "ثابتی",
                              "جعفری", "حسینی",  "خسروی", "داوودی", "رحیمی"};
    for (int i = 0; i < 40; ++i) {
        const std::string code = std::to_string(1000000 + i);
        // Names repeat every 8 and families every 10, so the pairs first repeat after 40 and all
        // the full names differ. For i = 13 the birth date is month 1 + 13 % 9 = 5 and day 13,
        // giving 1390/05/13.
        add_student(names[i % 8], families[i % 10], code, i < 20 ? "101" : "102",
                    "1390/0" + std::to_string(1 + i % 9) + "/1" + std::to_string(i % 10));
        // Every third student gets a photo. The largest hue is 39 * 9 = 351, inside the 0 to 359
        // that fromHsv accepts.
        if (i % 3 == 0) store_photo(code, std::nullopt, QColor::fromHsv(i * 9, 120, 200));
    }
    add_derived_class("101");
    add_derived_class("102");
    StudentsMainWindow page;
    page.resize(1400, 900);
    page.show();
    auto* list = page.findChild<StudentsList*>();
    // Rows arrive in batches through the event loop, so the test waits for the first 15 and not
    // for all 40.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->table->rowCount() >= 15; }, 20000));
    QTest::qWait(1500);  // photos and later batches
    QDir().mkpath("/tmp/shots-27");
    page.grab().save("/tmp/shots-27/students_page.png");
    page.tabs->setCurrentIndex(1);
    QTest::qWait(300);
    page.grab().save("/tmp/shots-27/add_students_import.png");
    page.tabs->setCurrentIndex(2);
    QTest::qWait(1500);
    page.grab().save("/tmp/shots-27/score_tab.png");
    page.tabs->setCurrentIndex(1);
    for (auto* inner : page.tab_containers[1]->findChildren<QTabWidget*>()) inner->setCurrentIndex(1);
    QTest::qWait(300);
    page.grab().save("/tmp/shots-27/add_student_form.png");
    EXPECT_EQ(list->status_label->text(), "📄 تعداد کل دانش\u200Cآموزان: 40");
}

}  // namespace
}  // namespace tavirel
