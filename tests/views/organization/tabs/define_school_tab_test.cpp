/*
 * Covers the school form from its empty state through checking, first save and later update, down
 * to storage errors and the annex file. toggle_edit_mode does two jobs: while the form is being
 * edited it checks and saves, otherwise it opens the form for editing. Cases fill the boxes, call
 * it, and compare the alerts with the single School row. The date is fixed by the fixture, and the
 * year list is derived from it.
 */
#include "views/organization/tabs/define_school_tab.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "services/api/http_client.h"
#include "views/organization/tabs/organization_tab_fixture.h"
#include "views/pasted_text.h"

namespace tavirel {
namespace {

class DefineSchoolTabTest : public testing::OrganizationTabTest {
protected:
    static QStringList items(QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // A complete, valid form: upper secondary, 4 periods.
    static void fill(DefineSchoolTab& tab) {
        // Name and mobile are untidy on purpose, so that a save has something to clean: the spaces
        // go, and " +98 912-123 4567 " is stored as 09121234567.
        tab.name_input->setText("  فرزانگان ");
        tab.code_input->setText("123456");
        tab.admin_mobile_input->setText(" +98 912-123 4567 ");
        tab.admin_name_input->setText("مریم احمدی");
        // Entries are picked by their data, not by position, because index 0 is the "choose" entry
        // that counts as no choice.
        tab.stage_combo->setCurrentIndex(tab.stage_combo->findData(3));
        tab.type_combo->setCurrentIndex(tab.type_combo->findData(QString("دبیرستان")));
        tab.slot_combo->setCurrentIndex(tab.slot_combo->findData(4));
    }
    static db::Row school_row() {
        // Cases read this row by position: 1 name, 2 code, 3 mobile, 4 periods, 5 principal, 6
        // year, 8 Thursday. Changing the column order breaks them. at(0) throws when no school is
        // stored.
        return sql("SELECT stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
                   "academic_year, type, "
                   "is_including_thursday FROM School")
            .rows.at(0);
    }
};

TEST_F(DefineSchoolTabTest, WithoutASchoolTheFormOpensForEditingWithTheCurrentYear) {
    DefineSchoolTab tab;
    EXPECT_TRUE(tab.editing);
    EXPECT_FALSE(tab.school);
    EXPECT_FALSE(tab.name_input->isReadOnly());
    EXPECT_TRUE(tab.stage_combo->isEnabled());
    EXPECT_EQ(tab.edit_btn->text(), "✔ ذخیره");
    EXPECT_EQ(tab.edit_btn->property("class").toString(), "edit-mode");
    EXPECT_EQ(tab.stage_combo->currentText(), "انتخاب کنید");
    EXPECT_EQ(items(tab.stage_combo),
              (QStringList{"انتخاب کنید", "دوره ابتدائی", "متوسطه اول", "متوسطه دوم"}));
    EXPECT_EQ(tab.type_combo->currentText(), "انتخاب کنید");
    EXPECT_EQ(tab.slot_combo->currentText(), "انتخاب کنید");
    EXPECT_EQ(tab.is_including_thursday_combo->currentText(), "خیر");
    // With the date in 1404 the list runs from one year back to two years ahead, and the current
    // year is preselected.
    EXPECT_EQ(items(tab.year_combo), (QStringList{"1403-1404", "1404-1405", "1405-1406", "1406-1407"}));
    EXPECT_EQ(tab.year_combo->currentText(), "1404-1405");
    ASSERT_TRUE(tab.message_card);
}

TEST_F(DefineSchoolTabTest, TheYearListKeeps1404AndFallsBackOutsideTheCalendar) {
    fixed.set(QDateTime(QDate(2021, 6, 1), QTime(10, 0)));  // 1400/03/11
    DefineSchoolTab tab;
    // In 1400 the window gives 1399-1400 to 1402-1403. 1404-1405 lies outside it and is added at
    // the end, so the fallback year can be chosen whatever the date.
    EXPECT_EQ(items(tab.year_combo),
              (QStringList{"1399-1400", "1400-1401", "1401-1402", "1402-1403", "1404-1405"}));
    EXPECT_EQ(tab.year_combo->currentText(), "1400-1401");

    // Reset before the clock moves again, so that the second tab does not depend on what the date
    // service took from the first date.
    AccurateDateTimeService::reset_for_tests();
    fixed.set(QDateTime(QDate(2200, 6, 1), QTime(10, 0)));  // beyond 1500
    DefineSchoolTab late;
    EXPECT_EQ(late.year_combo->currentText(), "1404-1405");
}

TEST_F(DefineSchoolTabTest, ChecksRunInOrderAndOnlyTheFirstFailureIsShown) {
    struct Case {
        const char* what;
        // Runs on a form that fill has made valid, so the message can come from nothing but the
        // fields changed here.
        std::function<void(DefineSchoolTab&)> spoil;
        QString message;
    };
    const QString fill_all = "لطفاً تمام فیلد\u200cها را پر کنید.";
    const std::vector<Case> cases = {
        {"no name", [](auto& t) { t.name_input->setText("   "); }, fill_all},
        {"no periods", [](auto& t) { t.slot_combo->setCurrentIndex(0); }, fill_all},
        {"no principal", [](auto& t) { t.admin_name_input->clear(); }, fill_all},
        {"no stage", [](auto& t) { t.stage_combo->setCurrentIndex(0); },
         "لطفا مقطع تحصیلی مدرسه را انتخاب کنید."},
        {"no stage nor type",
         [](auto& t) {
             // With both choices missing, the stage message must win, which fixes the order of
             // these two checks.
             t.stage_combo->setCurrentIndex(0);
             t.type_combo->setCurrentIndex(0);
         },
         "لطفا مقطع تحصیلی مدرسه را انتخاب کنید."},
        {"no type", [](auto& t) { t.type_combo->setCurrentIndex(0); }, "لطفا نوع مدرسه را انتخاب کنید."},
        {"short code", [](auto& t) { t.code_input->setText("۱۲۳۴"); },
         "لطفا کد مدرسه را به شکل صحیح وارد نمائید."},
        {"long code", [](auto& t) { t.code_input->setText("1234567890123"); },
         "لطفا کد مدرسه را به شکل صحیح وارد نمائید."},
        {"bad code and mobile",
         [](auto& t) {
             // Both values are wrong but one alert is expected: the code is checked before the
             // mobile.
             t.code_input->setText("1234");
             t.admin_mobile_input->setText("12345");
         },
         "لطفا کد مدرسه را به شکل صحیح وارد نمائید."},
        {"bad mobile", [](auto& t) { t.admin_mobile_input->setText("0912123456"); },
         "لطفا موبایل را به شکل صحیح وارد نمائید."},
    };
    for (const auto& c : cases) {
        AlertDialog::answers().shown.clear();
        // A new tab for each case, so that a spoiled field cannot leak into the next one.
        DefineSchoolTab tab;
        fill(tab);
        c.spoil(tab);
        tab.toggle_edit_mode();
        EXPECT_EQ(alerts(), QStringList{c.message}) << c.what;
        EXPECT_TRUE(tab.editing) << c.what;
        EXPECT_EQ(count("School"), 0) << c.what;
    }
}

TEST_F(DefineSchoolTabTest, TheFirstSaveAddsTheSchoolAndTheNextOneUpdatesIt) {
    // The save has to drop the login token. The storage error case below expects the opposite, so
    // the token may be cleared only once the row is written.
    get_http_client().set_token("old-token");
    DefineSchoolTab tab;
    fill(tab);
    // Five digits are accepted here and twelve in the update below, while the checks above refuse
    // four and thirteen: these are the two ends of the allowed length.
    tab.code_input->setText("12345");
    tab.toggle_edit_mode();
    EXPECT_EQ(alerts(), QStringList{"✅ مدرسه جدید با موفقیت ثبت شد."});
    EXPECT_FALSE(tab.editing);
    EXPECT_TRUE(tab.name_input->isReadOnly());
    EXPECT_FALSE(tab.year_combo->isEnabled());
    EXPECT_EQ(tab.edit_btn->text(), "✏️ ویرایش");
    EXPECT_EQ(get_http_client().token(), std::nullopt);
    // Trimmed, the mobile in its normalised form.
    EXPECT_EQ(school_row(),
              db::Row({3, "فرزانگان", "12345", "09121234567", 4, "مریم احمدی", "1404-1405", "دبیرستان", 0}));

    // The save closed the form, so this call just reopens it; the next one stores the changes.
    tab.toggle_edit_mode();
    EXPECT_TRUE(tab.editing);
    tab.code_input->setText("123456789012");
    tab.is_including_thursday_combo->setCurrentIndex(1);
    tab.year_combo->setCurrentIndex(tab.year_combo->findText("1405-1406"));
    tab.toggle_edit_mode();
    EXPECT_EQ(alerts().back(), "✅ اطلاعات مدرسه بروزرسانی شد.");
    // Still one row: the second save must update the existing school instead of adding another.
    EXPECT_EQ(count("School"), 1);
    EXPECT_EQ(school_row().text_at(2), "123456789012");
    EXPECT_EQ(school_row().int_at(8), 1);
    EXPECT_EQ(school_row().text_at(6), "1405-1406");
}

TEST_F(DefineSchoolTabTest, ANulPastedIntoABoxIsLeftOutAndTheRestStored) {
    using testing::with_nul;
    struct Case {
        // A pointer to member, because the boxes belong to a tab that does not exist until the
        // loop builds it.
        QLineEdit* DefineSchoolTab::*box;
        int column;
        QString pasted;
        std::string stored;
    };
    // The principal's name carries two NULs, one in the middle and one at the very end, so that
    // removal cannot stop at the first.
    const Case cases[] = {
        {&DefineSchoolTab::name_input, 1, with_nul("فرزا", "نگان"), "فرزانگان"},
        {&DefineSchoolTab::code_input, 2, with_nul("123", "45"), "12345"},
        {&DefineSchoolTab::admin_name_input, 5, with_nul("مریم", with_nul(" احمدی")), "مریم احمدی"},
        // Last: a mobile with a NUL in it is no mobile, and stores no row.
        {&DefineSchoolTab::admin_mobile_input, 3, with_nul("0912", "1234567"), "09121234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Each round starts without a school, so the save is a first one and its alert is the same
        // for all boxes.
        sql("DELETE FROM School");
        AlertDialog::answers().shown.clear();
        DefineSchoolTab tab;
        fill(tab);
        testing::paste_into(tab.*c.box, c.pasted);
        // Makes sure that the NUL got into the box. Without this the case would pass even if the
        // paste had already dropped it and the save did nothing about it.
        ASSERT_EQ((tab.*c.box)->text(), c.pasted);
        tab.toggle_edit_mode();
        EXPECT_EQ(alerts(), QStringList{"✅ مدرسه جدید با موفقیت ثبت شد."});
        EXPECT_EQ(school_row().text_at(c.column), c.stored);
    }
}

TEST_F(DefineSchoolTabTest, PeriodsUnusualForTheStageAreAdvisedAndKept) {
    DefineSchoolTab tab;
    fill(tab);
    tab.stage_combo->setCurrentIndex(tab.stage_combo->findData(1));
    tab.slot_combo->setCurrentIndex(tab.slot_combo->findData(6));
    tab.toggle_edit_mode();
    // The advice comes first and the success message second: unusual periods do not stop the save,
    // and the chosen 6 is stored.
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(
        alerts()[0],
        "معمولا تعداد زنگ در هر روز برای مدارس عادی  دوره ابتدائی  5  زنگ است، شما 6 انتخاب کرده\u200cاید "
        "می\u200cتوانید "
        "اصلاح کنید یا انتخاب فعلی را نگه دارید، برنامه درسی با توجه به انتخاب شما تولید خواهد شد.");
    EXPECT_EQ(school_row().int_at(4), 6);

    // The usual numbers are 5 periods for stage 1, 3 for stage 2 and 4 for stage 3. Stage 2 with 4
    // periods therefore gives the advice and the save message, stage 2 with 3 the save message
    // alone.
    for (auto [stage, periods, advised] :
         {std::tuple(1, 5, false), std::tuple(2, 3, false), std::tuple(2, 4, true), std::tuple(3, 4, false),
          std::tuple(3, 3, true)}) {
        AlertDialog::answers().shown.clear();
        // The save before has locked the form, so it is opened again before the next one.
        tab.set_editable(true);
        tab.stage_combo->setCurrentIndex(tab.stage_combo->findData(stage));
        tab.slot_combo->setCurrentIndex(tab.slot_combo->findData(periods));
        tab.save_data();
        EXPECT_EQ(alerts().size(), advised ? 2 : 1) << stage << " " << periods;
    }
    // A stage that is not known falls back to 4 periods.
    EXPECT_EQ(DefineSchoolTab::collect_school_slots(7), 4);
}

TEST_F(DefineSchoolTabTest, StoredValuesTheListsDoNotHoldLeaveTheirDefaults) {
    add_school();
    // Year, periods and type get values that their lists lack, while the Thursday flag gets one
    // that its list has. The first three must stay on their defaults and the last must show yes.
    sql("UPDATE School SET academic_year = '1390-1391', total_slots_per_day = 7, type = 'هنرستان', "
        "is_including_thursday = 1");
    DefineSchoolTab tab;
    EXPECT_FALSE(tab.editing);
    EXPECT_TRUE(tab.code_input->isReadOnly());
    EXPECT_TRUE(tab.code_input->isEnabled());
    EXPECT_FALSE(tab.stage_combo->isEnabled());
    EXPECT_EQ(tab.name_input->text(), "فرزانگان");
    EXPECT_EQ(tab.code_input->text(), "123456");
    EXPECT_EQ(tab.stage_combo->currentText(), "متوسطه دوم");
    EXPECT_EQ(tab.year_combo->currentText(), "1404-1405");
    EXPECT_EQ(tab.slot_combo->currentText(), "انتخاب کنید");
    EXPECT_EQ(tab.type_combo->currentText(), "انتخاب کنید");
    EXPECT_EQ(tab.is_including_thursday_combo->currentText(), "بلی");
    tab.toggle_edit_mode();
    tab.save_data();
    // Periods and type are both unset. The general message wins, because missing periods count as
    // an empty field and those are checked before the type.
    EXPECT_EQ(alerts(), QStringList{"لطفاً تمام فیلد\u200cها را پر کنید."});
}

TEST_F(DefineSchoolTabTest, AStorageErrorKeepsTheFormOpenAndTheLogin) {
    DefineSchoolTab tab;
    get_http_client().set_token("kept");
    // Dropped after the tab has read the store, so the first thing to fail is the save itself.
    sql("DROP TABLE School");
    fill(tab);
    tab.toggle_edit_mode();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts()[0].startsWith("❌ ")) << alerts()[0].toStdString();
    // The cross and the space take two characters, so a longer text means that some reason follows
    // them.
    EXPECT_GT(alerts()[0].size(), 2);
    EXPECT_TRUE(tab.editing);
    EXPECT_EQ(tab.name_input->text(), "  فرزانگان ");
    EXPECT_EQ(get_http_client().token(), "kept");
    // The client is shared by the whole process; the token must not reach later cases.
    get_http_client().clear_token();
}

TEST_F(DefineSchoolTabTest, TheAnnexFileShowsItsOwnTitle) {
    auto titles = [](DefineSchoolTab& tab) {
        QStringList out;
        for (auto* label : tab.card->findChildren<QLabel*>())
            if (label->property("class") == "section-title") out << label->text();
        return out;
    };
    DefineSchoolTab main_tab;
    EXPECT_EQ(titles(main_tab), QStringList{"تعریف مدرسه "});
    // The annex is a separate file, so it needs its own tables and stages before a tab can open on
    // it. It holds no school yet, which is why the form opens for editing.
    db::switch_db(true);
    db::init_db();
    seed_stages();
    DefineSchoolTab annex;
    EXPECT_EQ(titles(annex), QStringList{"تعریف مدرسه «ضمیمه»"});
    EXPECT_TRUE(annex.editing);
    // Later cases expect the main file to be the current one.
    db::switch_db(false);
}

}  // namespace
}  // namespace tavirel
