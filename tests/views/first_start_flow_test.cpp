// A user's first day, through the real windows: a fresh data folder, the
// welcome that leads to the organization page, the school defined, classes
// added (each with its empty week), a subject edited, then the annex school
// chosen in the sidebar and every page showing the school now current.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <optional>

#include "repositories/app_meta/app_meta_repository.h"
#include "utils/encryption_helper.h"
#include "views/app_shell.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/dashboard/dashboard.h"
#include "views/main_window.h"
#include "views/organization/forms/classroom_form.h"
#include "views/organization/forms/subject_form.h"
#include "views/organization/organization_main_window.h"
#include "views/organization/tabs/define_class_tab.h"
#include "views/organization/tabs/define_school_tab.h"
#include "views/organization/tabs/define_subject_tab.h"
#include "views/program_look.h"
#include "views/shell_fixture.h"

namespace tavirel {
namespace {

// The helpers work on the organization page through main_window, which the test sets first. A
// failed ASSERT leaves just the helper it stands in, and the test goes on, so results are checked
// again afterwards.
class FirstStartFlow : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Made after the base has set up and dropped after the base has torn down, so the look is
        // in place for as long as the base's windows may exist.
        look_.emplace();
        testing::ProgramLook::apply();
        // The prepared answers are static and would carry over between tests, hence the clearing
        // here and in TearDown. The default answer keeps an alert from waiting for a user.
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
    }
    void TearDown() override {
        AlertDialog::answers().clear();
        ShellTest::TearDown();
        look_.reset();
    }

    static void choose_data(QComboBox* list, const QVariant& data) {
        // findData gives -1 for a missing entry, and setting that index would quietly clear the
        // choice. The assertion names the missing entry instead.
        const int index = list->findData(data);
        ASSERT_GE(index, 0) << data.toString().toStdString();
        list->setCurrentIndex(index);
    }
    static void choose_text(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }
    OrganizationMainWindow* org_page() {
        // Null while another page is in front, so callers check it before use.
        return qobject_cast<OrganizationMainWindow*>(main_window->stack()->currentWidget());
    }
    void define_school(const QString& name, int stage_id, int periods, bool thursday) {
        OrganizationMainWindow* org = org_page();
        ASSERT_TRUE(org);
        org->tabs->setCurrentIndex(0);
        auto* tab = org->findChild<DefineSchoolTab*>();
        ASSERT_TRUE(tab);
        // The toggle works both ways. Calling it on a tab that is already in edit mode would leave
        // that mode before the fields are filled.
        if (!tab->editing) tab->toggle_edit_mode();
        tab->name_input->setText(name);
        tab->code_input->setText("12345678");
        choose_data(tab->stage_combo, stage_id);
        tab->admin_mobile_input->setText("09121234567");
        tab->admin_name_input->setText("رضا احمدی");
        tab->type_combo->setCurrentIndex(1);
        // Periods and the Thursday choice set the size of a class's week: four periods with
        // Thursday give 6 x 4 = 24 cells, three without it give 5 x 3 = 15.
        choose_data(tab->slot_combo, periods);
        choose_data(tab->is_including_thursday_combo, thursday ? 1 : 0);
        // The second toggle submits the form. A tab still in edit mode afterwards means that the
        // school was not accepted.
        tab->toggle_edit_mode();
        EXPECT_FALSE(tab->editing);
    }
    // Adds one class through the classes tab and its form.
    void add_class(const QString& name, const QString& grade, const QString& major, bool picture = false) {
        OrganizationMainWindow* org = org_page();
        ASSERT_TRUE(org);
        org->tabs->setCurrentIndex(1);
        auto* tab = org->findChild<DefineClassTab*>();
        ASSERT_TRUE(tab && tab->add_button);
        tab->add_button->click();
        // Saving builds the tab anew: only guarded pointers are read after it.
        QPointer<ClassroomForm> form = tab->form_page.data();
        ASSERT_TRUE(form && form->isVisible());
        form->name_input->setText(name);
        choose_text(form->grade_dropdown, grade);
        choose_text(form->major_dropdown, major);
        if (picture) snapshot(*form, "flow_classroom_form");
        form->submit_btn->click();
        // Gives the save and the rebuilding of the tab time to run before the form is looked at.
        settle(50);
        // Either outcome counts as closed: the form was deleted with the old tab, or it is still
        // there but hidden.
        EXPECT_TRUE(form.isNull() || !form->isVisible());
    }
    int class_rows() {
        OrganizationMainWindow* org = org_page();
        // -1 tells a missing page or table from a table with no rows. ASSERT cannot be used here,
        // because it needs a function that returns void. The call also leaves the classes tab in
        // front.
        if (!org) return -1;
        org->tabs->setCurrentIndex(1);
        auto* tab = org->findChild<DefineClassTab*>();
        return tab && tab->table ? tab->table->rowCount() : -1;
    }
    static int cells_of(const std::string& classroom) {
        // Counts cells with neither subject set, in the school now current. A cell that has been
        // given a subject drops out of the number.
        return count(
            "SELECT COUNT(*) FROM Schedules s JOIN Classrooms c ON c.id = s.classrooms_id WHERE c.name = '" +
            classroom + "' AND s.subject_id_1 IS NULL AND s.subject_id_2 IS NULL");
    }
    void switch_school(int index) {
        // Index 0 is the main school and 1 the annex. Choosing the index already set changes
        // nothing, as a combo box signals changes alone.
        main_window->sidebar->school_switcher->setCurrentIndex(index);
        settle();
    }

    // Belongs to the shell, a local of the test body that is gone by TearDown, so nothing there
    // may use this pointer.
    MainWindow* main_window = nullptr;
    std::optional<testing::ProgramLook> look_;
};

// One long journey in which later steps need what earlier ones left behind: classes need the
// school, the subject edit needs its major, and the return needs both schools. Steps cannot be
// reordered or run alone.
TEST_F(FirstStartFlow, FromTheWelcomeToTwoSchoolsOfTheirOwn) {
    AppShell shell;
    shell.resize(1280, 800);
    shell.show();
    main_window = qobject_cast<MainWindow*>(shell.centralWidget());
    ASSERT_TRUE(main_window);

    // No school yet: the welcome, then the organization page; home stays unbuilt.
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 1);
    settle();
    ASSERT_TRUE(org_page());
    EXPECT_EQ(main_window->sidebar->active_button, main_window->sidebar->button_map["org"]);
    EXPECT_FALSE(main_window->entry("home")->widget);
    snapshot(shell, "flow_1_welcome_leads_to_org");

    // Pages that need a school are refused before they are built.
    main_window->sidebar->activate_button(main_window->sidebar->button_map["schedule"], nullptr, "schedule");
    // The sidebar button and direct navigation are two ways to a page, and both must be refused.
    // That adds two notices to the first, which makes three.
    NavigationManager::go_to("students");
    settle();
    EXPECT_FALSE(main_window->entry("schedule")->widget);
    EXPECT_FALSE(main_window->entry("students")->widget);
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 3);

    define_school("شهید بهشتی", 3, 4, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE name = 'شهید بهشتی' AND admin_mobile = '09121234567'"),
              1);
    snapshot(shell, "flow_2_school_defined");

    add_class("1001", "دهم", "ریاضی", true);
    add_class("1101", "یازدهم", "علوم تجربی");
    EXPECT_EQ(class_rows(), 2);
    // Each class has its empty week: six days of four periods.
    EXPECT_EQ(cells_of("1001"), 24);
    EXPECT_EQ(cells_of("1101"), 24);
    snapshot(shell, "flow_3_classes");

    // A subject of the mathematics major edited through its form.
    org_page()->tabs->setCurrentIndex(2);
    auto* subjects = org_page()->findChild<DefineSubjectTab*>();
    ASSERT_TRUE(subjects && subjects->major_combo && subjects->table);
    choose_text(subjects->major_combo, "ریاضی");
    ASSERT_GT(subjects->table->rowCount(), 0);
    const QString first_subject =
        subjects->table->item(0, 0) ? subjects->table->item(0, 0)->text() : QString();
    bool edited = false;
    // Queued before the click on edit, since that click does not return until the form closes. A
    // failed ASSERT in here would leave just the lambda, so the flag tells the test whether the
    // form was really handled.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<SubjectForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        form->hours_input->setValue(5);
        form->cb_math->setChecked(true);
        snapshot(*form, "flow_subject_form");
        form->submit_form();
        edited = true;
    });
    QPushButton* edit = nullptr;
    // The cell holds a container with several buttons, so the right one is found by its text.
    for (QPushButton* b : subjects->table->cellWidget(0, 5)->findChildren<QPushButton*>())
        if (b->text() == "ویرایش") edit = b;
    ASSERT_TRUE(edit);
    edit->click();
    EXPECT_TRUE(edited);
    const int math_major = count("SELECT id FROM Majors WHERE name = 'ریاضی'");
    // Reads the major's subject with the lowest id, which is the one expected in the first row of
    // the table, where the edit was made.
    EXPECT_EQ(count("SELECT hours FROM Subjects WHERE major_id = " + std::to_string(math_major) +
                    " ORDER BY id LIMIT 1"),
              5);
    snapshot(shell, "flow_4_subjects");

    // Restoring the major asks first and says what would be lost.
    auto c = db::get_connection();
    // Puts a subject of this major into the first schedule cell, so a restore that went ahead
    // would have something to lose.
    c->execute(
        "UPDATE Schedules SET subject_id_1 = (SELECT MIN(id) FROM Subjects WHERE major_id = ?) WHERE id = "
        "(SELECT MIN(id) FROM Schedules)",
        {math_major});
    c->commit();
    // Lets go of the connection before the tab does its own work on the database.
    c.reset();
    const int before = count("SELECT COUNT(*) FROM Subjects");
    // The tab is built anew on every show, the end of the form's own
    // included: the major is chosen again.
    choose_text(subjects->major_combo, "ریاضی");
    // One refusal for the next question, so the subjects and the filled cell must both be
    // unchanged afterwards.
    ConfirmDialog::answers().queue(false);
    subjects->restore_initial_subjects();
    ASSERT_EQ(ConfirmDialog::answers().shown.size(), 1);
    EXPECT_EQ(ConfirmDialog::answers().shown[0],
              "آیا از بازیابی دروس اولیه برای این رشته اطمینان دارید؟ دروس فعلی حذف خواهند شد.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Schedules WHERE subject_id_1 IS NOT NULL"), 1);

    // With a school, home opens and names it.
    AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", "main-token");
    NavigationManager::go_to("home");
    settle();
    EXPECT_TRUE(qobject_cast<Dashboard*>(main_window->stack()->currentWidget()));
    EXPECT_TRUE(main_window->header->school_name_label->text().contains("شهید بهشتی"));

    // The annex school: its own file, no school yet, the login handed over.
    switch_school(1);
    EXPECT_TRUE(db::is_aux_current());
    EXPECT_EQ(AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token"), "main-token");
    ASSERT_TRUE(org_page());
    // The annex has no school either, so it brings the fourth notice and leads to the organization
    // page like the first start did.
    EXPECT_EQ(NoSchoolErrorDialog::answers().shown.size(), 4);
    EXPECT_EQ(org_page()->findChild<DefineSchoolTab*>()->name_input->text(), "");
    define_school("ضمیمه بهشتی", 2, 3, false);
    add_class("701", "هفتم", "متوسطه اول");
    EXPECT_EQ(class_rows(), 1);
    EXPECT_EQ(cells_of("701"), 15);
    NavigationManager::go_to("home");
    settle();
    EXPECT_TRUE(main_window->header->school_name_label->text().contains("ضمیمه بهشتی"));
    snapshot(shell, "flow_5_annex_home");

    // Back to the main school: its own name and classes again.
    switch_school(0);
    EXPECT_FALSE(db::is_aux_current());
    EXPECT_TRUE(qobject_cast<Dashboard*>(main_window->stack()->currentWidget()));
    EXPECT_TRUE(main_window->header->school_name_label->text().contains("شهید بهشتی"));
    // The two names share a word, so the part that belongs to the annex alone is checked to be
    // absent.
    EXPECT_FALSE(main_window->header->school_name_label->text().contains("ضمیمه"));
    NavigationManager::go_to("org");
    settle();
    EXPECT_EQ(class_rows(), 2);
    // The annex's class must not show up in the main school's data, which the row count alone
    // would not prove.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Classrooms WHERE name = '701'"), 0);
    // A second visit to the annex, which now has its school: its one class must still be there
    // after the time spent in the main school.
    switch_school(1);
    NavigationManager::go_to("org");
    settle();
    EXPECT_EQ(class_rows(), 1);
    snapshot(shell, "flow_6_annex_classes");
}

}  // namespace
}  // namespace tavirel
