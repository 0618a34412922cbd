/*
 * Tests the subject list, which shows the subjects of the major selected in the combo box, with
 * deletion and a restore of the initial subjects. Most cases start from the seeded curriculum,
 * change rows by SQL, and call display_subjects to reload the table. Both deletion and restore ask
 * first, so an answer is queued before each. Building the tab without a school leaves major_combo
 * null.
 */
#include "views/organization/tabs/define_subject_tab.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "views/components/message_card.h"
#include "views/organization/tabs/organization_tab_fixture.h"

namespace tavirel {
namespace {

class DefineSubjectTabTest : public testing::OrganizationTabTest {
protected:
    static QStringList majors(DefineSubjectTab& tab) {
        QStringList out;
        for (int i = 0; i < tab.major_combo->count(); ++i) out << tab.major_combo->itemText(i);
        return out;
    }
    static QStringList names(DefineSubjectTab& tab) {
        QStringList out;
        for (int r = 0; r < tab.table->rowCount(); ++r) out << tab.table->item(r, 0)->text();
        return out;
    }
};

TEST_F(DefineSubjectTabTest, WithoutASchoolOnlyTheWarningShows) {
    // The fixture adds no school by itself, so here nothing has to be removed first.
    DefineSubjectTab tab;
    EXPECT_EQ(tab.major_combo, nullptr);
    EXPECT_TRUE(tab.findChildren<QTableWidget*>().isEmpty());
    auto labels = tab.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0]->text().contains("دروس بطور اتوماتیک"));
}

TEST_F(DefineSubjectTabTest, ListsTheSubjectsOfTheSelectedMajor) {
    add_school(2, 3);
    DefineSubjectTab tab;
    ASSERT_EQ(tab.major_combo->count(), 1);  // lower secondary has one major
    const int major = tab.major_combo->currentData().toInt();
    sql("DELETE FROM Subjects");
    insert(
        "INSERT INTO Subjects (stage_id, major_id, name, hours, difficulty_level, applicable_grades) "
        "VALUES (2, ?, 'علوم', 4, 3, '7,x,9'), (2, ?, '', 2, 1, ''), (2, NULL, 'عمومی', 2, 2, '7')",
        {major, major});
    tab.display_subjects();
    // Of the three rows two are shown; the one with a NULL major belongs to no selected major. In
    // '7,x,9' the part that is not a grade is skipped and the rest becomes "هفتم، نهم", while an
    // empty grade list gives a dash.
    EXPECT_EQ(cells(tab.table, 5), (std::vector<std::vector<QString>>{
                                       {"علوم", tab.major_combo->currentText(), "4", "3", "هفتم، نهم"},
                                       {"—", tab.major_combo->currentText(), "2", "1", "—"},
                                   }));
    EXPECT_EQ(tab.total_label->text(), "تعداد کل دروس: 2");
    EXPECT_TRUE(tab.restore_button->isEnabled());
    ASSERT_TRUE(row_button(tab.table, 0, "ویرایش"));
    ASSERT_TRUE(row_button(tab.table, 0, "حذف"));
}

TEST_F(DefineSubjectTabTest, ASchoolWhoseStageHasNoMajorShowsAnEmptyList) {
    add_school(3, 4);
    sql("DELETE FROM Subjects");
    sql("DELETE FROM Majors WHERE stage_id = 3");
    DefineSubjectTab tab;
    EXPECT_EQ(tab.major_combo->count(), 0);
    EXPECT_EQ(tab.table->rowCount(), 0);
    // With no major to select, the label stays empty instead of saying 0.
    EXPECT_EQ(tab.total_label->text(), "");
}

TEST_F(DefineSubjectTabTest, DeletingAsksFirst) {
    add_school(3, 4);
    DefineSubjectTab tab;
    const int before = tab.table->rowCount();
    ASSERT_GT(before, 0);
    const int subjects = static_cast<int>(count("Subjects"));
    ConfirmDialog::answers().queue(false);
    row_button(tab.table, 0, "حذف")->click();
    EXPECT_EQ(tab.table->rowCount(), before);
    // The store is checked as well as the table, since a row could vanish from the screen alone or
    // the other way round.
    EXPECT_EQ(count("Subjects"), subjects);
    ConfirmDialog::answers().queue(true);
    row_button(tab.table, 0, "حذف")->click();
    EXPECT_EQ(tab.table->rowCount(), before - 1);
    EXPECT_EQ(count("Subjects"), subjects - 1);
    EXPECT_EQ(tab.total_label->text(), "تعداد کل دروس: " + QString::number(before - 1));
}

TEST_F(DefineSubjectTabTest, RestoreBringsBackTheInitialSubjectsOfTheSelectedMajor) {
    add_school(3, 4);
    DefineSubjectTab tab;
    ASSERT_GE(tab.major_combo->count(), 2);
    // The second major is used so that a restore which simply took the first one would be noticed.
    tab.major_combo->setCurrentIndex(1);
    const QStringList initial = names(tab);
    const int other_major = tab.major_combo->itemData(0).toInt();
    const long long others =
        sql("SELECT COUNT(*) FROM Subjects WHERE major_id = ?", {other_major}).rows[0].int64_at(0).value();
    sql("DELETE FROM Subjects WHERE major_id = ?", {tab.major_combo->currentData().toInt()});
    // One subject is taken from the other major as a marker. If the restore touched that major
    // too, the subject would come back and the count would be others instead of others - 1.
    sql("DELETE FROM Subjects WHERE id = (SELECT MIN(id) FROM Subjects WHERE major_id = ?)", {other_major});
    tab.display_subjects();
    EXPECT_EQ(tab.table->rowCount(), 0);

    ConfirmDialog::answers().queue(false);
    tab.restore_initial_subjects();
    EXPECT_EQ(tab.table->rowCount(), 0);
    ConfirmDialog::answers().queue(true);
    tab.restore_initial_subjects();
    // The selection survives a restore, unlike a new show, which goes back to the first major.
    EXPECT_EQ(tab.major_combo->currentIndex(), 1);
    EXPECT_EQ(names(tab), initial);
    // The other major keeps what it had.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM Subjects WHERE major_id = ?", {other_major}).rows[0].int64_at(0),
              others - 1);
    // The question is the same when the major's subjects stand in the
    // timetable.
    const int major = tab.major_combo->currentData().toInt();
    sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES ((SELECT MIN(id) FROM Grades), ?, '101')",
        {major});
    // MAX(id) finds the class inserted just before, and the period refers to a subject of the
    // selected major, so a restore would now hit a subject in use. The question is refused, as its
    // text is all that matters here.
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1) "
        "SELECT 1, 1, (SELECT MAX(id) FROM Classrooms), MIN(id) FROM Subjects WHERE major_id = ?",
        {major});
    ConfirmDialog::answers().queue(false);
    tab.restore_initial_subjects();
    const QString asked = "آیا از بازیابی دروس اولیه برای این رشته اطمینان دارید؟ دروس فعلی حذف خواهند شد.";
    // Three calls, three identical questions: refused, accepted, refused.
    EXPECT_EQ(ConfirmDialog::answers().shown, (QStringList{asked, asked, asked}));
}

TEST_F(DefineSubjectTabTest, EveryShowSelectsTheFirstMajorAgain) {
    DefineSubjectTab tab;
    EXPECT_EQ(tab.major_combo, nullptr);
    add_school(3, 4);
    // The tab was built before the school existed, so showing it must create the combo box that
    // the constructor left out.
    tab.show();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(tab.major_combo, nullptr);
    tab.major_combo->setCurrentIndex(1);
    tab.hide();
    tab.show();
    // Delivers the pending deletions, so that the counts below find the new widgets alone and not
    // those of the previous show.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tab.major_combo->currentIndex(), 0);
    EXPECT_EQ(tab.findChildren<MessageCard*>().size(), 1);
    EXPECT_EQ(tab.findChildren<QComboBox*>().size(), 1);
}

}  // namespace
}  // namespace tavirel
