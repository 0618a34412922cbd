/*
 * Drives the lock settings page through its own widgets, setting text and clicking, then checks
 * both what the page shows and what the app lock repository reports. The lock state is kept in the
 * database, so a second window built later in a test starts from what the first one saved. Every
 * test begins with an emptied container and an initialised database. The last test turns to the
 * tabbed page around it and checks when its tabs get their content.
 */
#include "views/backup_password/lock/lock_activation_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "database/db.h"
#include "di/di_container.h"
#include "di/repository_providers.h"
#include "support/temp_data_dir.h"
#include "views/backup_password/backup/backup_restore_window.h"
#include "views/backup_password/backup_password_main_window.h"

namespace tavirel {
namespace {

class LockSettingsTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
    }
    void TearDown() override {
        // The annex test selects the other database; switching back here too keeps that choice
        // from reaching the next test if that one ends early.
        db::switch_db(false);
        DIContainer::clear();
    }
    // Asks isHidden() and not isVisible(), because these windows are never shown and isVisible()
    // would be false for every child.
    static bool form_shown(const LockActivationWindow& w) { return !w.new_password_input->isHidden(); }
    static void fill(LockActivationWindow& w, const QString& pw, const QString& conf, const QString& q,
                     const QString& a) {
        w.new_password_input->setText(pw);
        w.confirm_password_input->setText(conf);
        w.security_question_input->setText(q);
        w.security_answer_input->setText(a);
    }
    // Looks for the text "red" in the field's own style sheet, so a mark written as a hex colour
    // would not be found.
    static bool marked(QLineEdit* e) { return e->styleSheet().contains("red"); }
};

TEST_F(LockSettingsTest, SaveChecksInOrderAndMarksOnlyTheFaultyFields) {
    struct Case {
        const char* name;
        QString pw, conf, q, a;
        QString message;
        std::vector<int> marks;  // 0 password, 1 repeat, 2 question, 3 answer
    };
    // Several cases break more than one rule to pin the order of the checks. In the first, "abc"
    // is too short and the answer is empty, yet only the answer (3) is marked, so emptiness is
    // tested before length.
    const std::vector<Case> cases = {
        {"empty answer before short password",
         "abc",
         "abc",
         "q",
         "",
         "⚠️ لطفاً همه فیلد\u200cها را پر کنید.",
         {3}},
        {"blanks only count as empty",
         "    ",
         "abcd",
         "q",
         "a",
         "⚠️ لطفاً همه فیلد\u200cها را پر کنید.",
         {0}},
        {"three characters", "abc", "abc", "q", "a", "🔐 رمز عبور باید حداقل ۴ کاراکتر باشد.", {0}},
        {"case differs", "abcd", "ABCD", "q", "a", "❌ رمز عبور و تکرار آن یکسان نیستند.", {1}},
    };
    // One window serves all the cases, so marks must also be cleared between saves: field 3 is
    // marked by the first case and must be plain again in the second.
    LockActivationWindow w;
    w.lock_checkbox->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(w, c.pw, c.conf, c.q, c.a);
        w.save_settings_btn->click();
        EXPECT_EQ(w.status_label->text(), c.message);
        QLineEdit* fields[] = {w.new_password_input, w.confirm_password_input, w.security_question_input,
                               w.security_answer_input};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(marked(fields[i]), std::find(c.marks.begin(), c.marks.end(), i) != c.marks.end()) << i;
        // A refused save leaves the password as typed, blanks included.
        EXPECT_EQ(w.new_password_input->text(), c.pw);
        EXPECT_TRUE(form_shown(w));
    }
    EXPECT_FALSE(get_app_lock_repository()->is_lock_enabled());
}

TEST_F(LockSettingsTest, SwitchOnWithTrimmedPasswordThenOffKeepsTheSecrets) {
    {
        LockActivationWindow w;
        EXPECT_FALSE(w.lock_checkbox->isChecked());
        EXPECT_TRUE(form_shown(w));
        w.lock_checkbox->setChecked(true);
        // Four Persian letters pass; blanks around are dropped.
        fill(w, " رمزم۱ ", "رمزم۱", " نام مدرسه؟ ", "Alborz");
        // Ticking the box stores nothing by itself; the lock is switched on by this save.
        w.save_settings_btn->click();
        EXPECT_EQ(w.status_label->text(), "✅ تنظیمات با موفقیت ذخیره شد.");
        EXPECT_FALSE(form_shown(w));
        EXPECT_FALSE(w.change_password_btn->isHidden());
        EXPECT_EQ(w.new_password_input->text(), "");
    }
    auto repo = get_app_lock_repository();
    EXPECT_TRUE(repo->is_lock_enabled());
    EXPECT_TRUE(repo->verify_password("رمزم۱"));
    EXPECT_EQ(repo->get_security_question(), "نام مدرسه؟");

    // A new window takes its state from the stored lock: box ticked and form hidden.
    LockActivationWindow w;
    EXPECT_TRUE(w.lock_checkbox->isChecked());
    EXPECT_FALSE(form_shown(w));
    // Switching off needs no save click; unticking the box writes at once.
    w.lock_checkbox->setChecked(false);
    EXPECT_FALSE(repo->is_lock_enabled());
    EXPECT_EQ(w.status_label->text(), "✅ تنظیمات با موفقیت ذخیره شد.");
    EXPECT_TRUE(form_shown(w));
    EXPECT_TRUE(w.change_password_btn->isHidden());
    // The password survives the switch-off, so only the enabled state has changed.
    EXPECT_TRUE(repo->verify_password("رمزم۱"));
}

TEST_F(LockSettingsTest, WithTheAnnexSelectedTheLockIsStillTheMainFiles) {
    db::switch_db(true);
    db::init_db();
    {
        LockActivationWindow w;
        w.lock_checkbox->setChecked(true);
        fill(w, "1234", "1234", "q", "a");
        w.save_settings_btn->click();
    }
    // Back to the main database before reading, so a lock saved only in the annex would show up as
    // off.
    db::switch_db(false);
    EXPECT_TRUE(get_app_lock_repository()->is_lock_enabled());
}

TEST_F(LockSettingsTest, AFailedSwitchOffShowsTheErrorAndNoSuccess) {
    get_app_lock_repository()->set_lock(true, "1234", "q", "a");
    LockActivationWindow w;
    {
        auto c = db::get_connection();
        // From here each UPDATE that touches a row of AppMeta aborts while reads still work, so
        // the switch-off meets a real database error. The window is built beforehand and so opens
        // with the box ticked.
        c->execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON AppMeta BEGIN SELECT RAISE(ABORT, 'read only'); END");
        c->commit();
    }
    w.lock_checkbox->setChecked(false);
    EXPECT_TRUE(w.status_label->text().startsWith("خطا در تنظیم قفل: "))
        << w.status_label->text().toStdString();
    EXPECT_TRUE(w.status_label->styleSheet().contains("#c0392b"));
    EXPECT_FALSE(form_shown(w));
    EXPECT_TRUE(get_app_lock_repository()->is_lock_enabled());
}

TEST_F(LockSettingsTest, ThePageBuildsTheLockTabOnceOnFirstSelection) {
    BackupPasswordMainWindow page;
    EXPECT_EQ(page.tabs->count(), 2);
    EXPECT_EQ(page.tabs->tabText(1), "🔒 فعال\u200cسازی قفل و تعیین رمز");
    EXPECT_EQ(page.tab_containers[0]->findChildren<BackupRestoreWindow*>().size(), 1);
    EXPECT_TRUE(page.tab_containers[1]->findChildren<LockActivationWindow*>().isEmpty());
    page.tabs->setCurrentIndex(1);
    page.tabs->setCurrentIndex(0);
    page.tabs->setCurrentIndex(1);
    // There are only tabs 0 and 1, so index 7 must be ignored without building anything or
    // crashing.
    page.load_tab_content(7);
    EXPECT_EQ(page.tab_containers[1]->findChildren<LockActivationWindow*>().size(), 1);
    EXPECT_EQ(page.tab_containers[0]->findChildren<BackupRestoreWindow*>().size(), 1);
}

}  // namespace
}  // namespace tavirel
