/*
 * Runs the class editor, its list settings dialog and the class deletion dialog against a seeded
 * school, then checks both the widgets and the stored rows. Classes come from the class names
 * written on students, so each test adds students before it shows or builds the dialog that lists
 * them. The editor is shown without blocking and its save method called directly, while the
 * settings dialog is modal and has to be answered by a callback queued beforehand.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/students/class_records_fixture.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/dialog_delete_students_by_classroom_name.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

namespace tavirel::testing {
namespace {

class ClassroomDialogsTest : public ClassRecordsFixture {
protected:
    void SetUp() override {
        ClassRecordsFixture::SetUp();
        // The tests count on the ids this creates: 10 and 11 for the first two grades, 3 and 4 for
        // the two majors.
        add_school();  // stage 3: grades دهم, یازدهم, دوازدهم; majors ریاضی, علوم تجربی
    }
    // An empty optional stands for a NULL column, a class whose grade or major has not been
    // chosen.
    struct Stored {
        std::optional<long long> grade, major;
    };
    // Keyed by name, so two rows of one name would count as one in size().
    static std::map<std::string, Stored> derived() {
        std::map<std::string, Stored> out;
        for (const auto& r : sql("SELECT name, grade_id, major_id FROM StudentsClassrooms").rows)
            out[r.text_at(0).value_or("")] = {r.int64_at(1), r.int64_at(2)};
        return out;
    }
    // The reference points into the dialog's own rows and holds only while that list is left
    // unchanged. An unknown name throws, which ends the test instead of reading a row that is not
    // there.
    static const ClassroomFromStudentsEditDialog::RowEntry& row(const ClassroomFromStudentsEditDialog& d,
                                                                const std::string& name) {
        for (const auto& e : d.editable_rows)
            if (e.classroom.name == name) return e;
        throw std::runtime_error("no row " + name);
    }
    // Pending events are run so that the dialog has settled before the test looks at it. This
    // would also fire a waiting when_shown timer, so that helper is called after show.
    static void show(QDialog& d) {
        d.show();
        QApplication::processEvents();
    }
};

TEST_F(ClassroomDialogsTest, EditorFollowsTheStudentsAndLocksCompleteRows) {
    // The spaces around the first name must not make a class of their own: " 701 " and "701" share
    // one row, which gives three rows for four students.
    add_student("a", "الف", " 701 ");
    add_student("b", "ب", "701");
    add_student("c", "پ", "702");
    add_student("d", "ت", "703");
    add_derived_class("702", 10, 3);
    add_derived_class("703", 11);            // no major
    add_derived_class("699", 10, 3);         // no student any more
    ClassroomFromStudentsEditDialog editor;  // builds without reading
    EXPECT_EQ(derived().size(), 3u);
    // Showing the editor brings the stored classes in line with the students: 701 is added without
    // a grade and 699 is dropped. The count is 3 before and after, so only the names reveal the
    // change.
    show(editor);
    const auto d = derived();
    EXPECT_EQ(d.size(), 3u);
    EXPECT_FALSE(d.count("699"));
    EXPECT_FALSE(d.at("701").grade);
    ASSERT_EQ(editor.table->rowCount(), 3);
    EXPECT_TRUE(editor.empty_label->isHidden());
    EXPECT_EQ(editor.table->item(0, 0)->text(), "701");

    // With both grade and major stored, the row starts locked and its button offers editing; item
    // 0 of the grade box is the prompt, not a grade.
    const auto& complete = row(editor, "702");
    EXPECT_FALSE(complete.grade_cb->isEnabled());
    EXPECT_EQ(complete.grade_cb->currentText(), "دهم");
    EXPECT_EQ(complete.major_cb->currentText(), "ریاضی");
    EXPECT_EQ(complete.grade_cb->itemText(0), "انتخاب پایه");
    EXPECT_EQ(complete.button->text(), "✏️ ویرایش");
    for (const char* name : {"701", "703"}) {
        const auto& open = row(editor, name);
        EXPECT_TRUE(open.grade_cb->isEnabled()) << name;
        EXPECT_FALSE(open.button->isEnabled()) << name;
        EXPECT_EQ(open.button->text(), "لطفا رشته و پایه انتخاب کنید");
    }
    // An incomplete row still shows the half that is stored: 703 has its grade 11 but the prompt
    // in place of a major.
    EXPECT_EQ(row(editor, "703").grade_cb->currentText(), "یازدهم");
    EXPECT_EQ(row(editor, "703").major_cb->currentText(), "انتخاب رشته");

    // Unlocked, changed and locked again: not written.
    complete.button->click();
    EXPECT_TRUE(complete.grade_cb->isEnabled());
    EXPECT_EQ(complete.button->text(), "✅ اعمال");
    complete.grade_cb->setCurrentText("دوازدهم");
    complete.button->click();

    // Three open rows, the middle one incomplete: the first is written, the
    // third is not looked at, and the editor stays open.
    row(editor, "701").grade_cb->setCurrentText("دهم");
    row(editor, "701").major_cb->setCurrentText("علوم تجربی");
    editor._save_changes();
    EXPECT_EQ(last_box(), "پایه و رشته کلاس «703» را کامل انتخاب کنید.");
    // 701 was written before the save stopped at 703, so a refused save keeps the rows already
    // stored.
    EXPECT_EQ(derived().at("701").major, 4);
    EXPECT_EQ(derived().at("702").grade, 10);
    EXPECT_TRUE(editor.isVisible());

    row(editor, "703").major_cb->setCurrentText("ریاضی");
    editor._save_changes();
    // The two are 701 and 703, the unlocked rows. 701 is counted again although the first attempt
    // had stored it, and the locked 702 is left out.
    EXPECT_EQ(last_box(), "2 کلاس ذخیره شدند.");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(derived().at("703").major, 3);
}

TEST_F(ClassroomDialogsTest, EditorWithoutClassesAndAKeptOpenEditor) {
    ClassroomFromStudentsEditDialog empty;
    show(empty);
    EXPECT_TRUE(empty.table->isHidden());
    EXPECT_FALSE(empty.empty_label->isHidden());
    EXPECT_EQ(
        empty.empty_label->text(),
        "⚠️ هیچ کلاسی یافت نشد. لطفاً ابتدا دانش\u200cآموزان را ثبت کنید.");
    // Saving with no rows is not an error: it reports zero and accepts the dialog.
    empty._save_changes();
    EXPECT_EQ(last_box(), "0 کلاس ذخیره شدند.");
    EXPECT_EQ(empty.result(), QDialog::Accepted);

    // Two grades of one name: the first is shown, the later one's id stored.
    sql("INSERT INTO Grades (id, stage_id, name) VALUES (13, 3, 'دهم')");
    add_student("a", "الف", "801");
    // Passing false gives an editor without a cancel button that stays open after saving and locks
    // the saved rows again.
    ClassroomFromStudentsEditDialog kept(false);
    EXPECT_FALSE(button(kept, "💾 ذخیره تغییرات") == nullptr);
    for (auto* b : kept.findChildren<QPushButton*>()) EXPECT_NE(b->text(), "❌ لغو");
    show(kept);
    row(kept, "801").grade_cb->setCurrentText("دهم");
    row(kept, "801").major_cb->setCurrentText("ریاضی");
    kept._save_changes();
    // Both 10 and 13 carry the chosen grade name; 13 is the row inserted above.
    EXPECT_EQ(derived().at("801").grade, 13);
    EXPECT_TRUE(kept.isVisible());
    EXPECT_FALSE(row(kept, "801").grade_cb->isEnabled());
    EXPECT_EQ(row(kept, "801").button->text(), "✏️ ویرایش");
}

TEST_F(ClassroomDialogsTest, EditorPrintsOneListPerChosenClassOneAfterAnother) {
    add_student("a", "الف", "701");
    add_student("b", "ب", "702");
    add_student("c", "پ", "703");
    ClassroomFromStudentsEditDialog editor;
    show(editor);
    QStringList finished;
    // Queued before the call that opens the settings dialog, since that call does not return until
    // the dialog is closed.
    when_shown<StudentListConfigDialog>([&](StudentListConfigDialog* d) {
        QStringList checked;
        // Each box is read before 703 is ticked, so the list holds only the initial ticks: the
        // class the dialog was opened for.
        for (auto* cb : d->class_checkboxes) {
            if (cb->isChecked()) checked << cb->text();
            if (cb->text() == "703") cb->setChecked(true);
        }
        EXPECT_EQ(checked, QStringList{"702"});
        EXPECT_EQ(d->spin_font->value(), 14);
        EXPECT_EQ(d->spin_rows->value(), 36);
        d->title_input->setText("حضور");
        d->_confirm();
    });
    editor._open_list_config_dialog(row(editor, "702").classroom);
    EXPECT_TRUE(editor.message_card->findChild<QLabel*>()->text().startsWith("در حال تولید PDF"));
    // No events are run in between, so both files must be written by the time the call returns.
    // Each name joins the title and the class.
    EXPECT_TRUE(QFile::exists(download("حضور_702.pdf")));
    EXPECT_TRUE(QFile::exists(download("حضور_703.pdf")));
    ASSERT_EQ(opened.opened().size(), 2u);
    EXPECT_TRUE(opened.opened()[0].toLocalFile().endsWith("حضور_702.pdf"));
    EXPECT_TRUE(opened.opened()[1].toLocalFile().endsWith("حضور_703.pdf"));

    // A cancelled settings dialog prints nothing.
    when_shown<StudentListConfigDialog>([](StudentListConfigDialog* d) { d->reject(); });
    editor._open_list_config_dialog(row(editor, "701").classroom);
    // Still the two files from the first run.
    EXPECT_EQ(opened.opened().size(), 2u);
}

TEST_F(ClassroomDialogsTest, DeletingAClassTakesItsStudentsAndTheirAbsences) {
    {
        // With no students there is no table at all, so the pointer has to be checked before use.
        DeleteStudentsByClassroomNameDialog none;
        EXPECT_EQ(none.table, nullptr);
    }
    const int a = add_student("a", "الف", "701 ");
    const int b = add_student("b", "ب", "701");
    const int c = add_student("c", "پ", "702");
    for (int s : {a, b, c}) absence(s, "1", 2);
    // A stored class without students is not offered for deletion, so the table has two rows, not
    // three.
    add_derived_class("600");
    DeleteStudentsByClassroomNameDialog dialog;
    ASSERT_NE(dialog.table, nullptr);
    ASSERT_EQ(dialog.table->rowCount(), 2);
    EXPECT_EQ(dialog.table->item(0, 0)->text(), "701");

    // The answer is queued before the click because the confirmation is asked for while the click
    // is handled.
    ConfirmDialog::answers().queue(false);
    qobject_cast<QPushButton*>(dialog.table->cellWidget(0, 1))->click();
    EXPECT_EQ(ConfirmDialog::answers().shown.back(),
              "آیا از حذف کلاس «701» و تمام دانش\u200cآموزان و اطلاعات مرتبط مطمئن هستید؟ این عملیات قابل "
              "بازگشت نیست.");
    EXPECT_EQ(count("Students"), 3);
    // Rejected is also the initial result of a QDialog, so this shows that the dialog was not
    // accepted, not that it closed.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    ConfirmDialog::answers().queue(true);
    // Selecting 702 while clicking the button of 701 proves that the button's own row decides what
    // is deleted.
    dialog.table->selectRow(1);
    qobject_cast<QPushButton*>(dialog.table->cellWidget(0, 1))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both students of 701 are gone, including the one stored with a trailing space; only c
    // remains.
    EXPECT_EQ(count("Students"), 1);
    EXPECT_TRUE(stored(a).empty());
    EXPECT_TRUE(stored(b).empty());
    EXPECT_EQ(stored(c), std::vector<std::string>{"1/2"});

    DeleteStudentsByClassroomNameDialog again;
    ASSERT_EQ(again.table->rowCount(), 1);
    EXPECT_EQ(again.table->item(0, 0)->text(), "702");
}

}  // namespace
}  // namespace tavirel::testing
