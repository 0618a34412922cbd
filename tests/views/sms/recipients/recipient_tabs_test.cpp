/*
 * Tests the recipient pages of the SMS picker one by one and then the dialog that holds them. A
 * test stores students or teachers first and then builds the page, because the rows are loaded on
 * construction. It ticks, searches or changes the kind of number and reads the selection back. The
 * selection is worked out when it is asked for, so the same ticks give other numbers after a radio
 * button changes, while a reload drops the ticks. On accept the dialog copies the answers of the
 * tab showing into its own fields.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>

#include "support/test_data.h"
#include "views/sms/recipients/dialog_select_recipients.h"
#include "views/sms/recipients/excel_import_widget.h"
#include "views/sms/recipients/tab_classrooms_contacts.h"
#include "views/sms/recipients/tab_manual.h"
#include "views/sms/recipients/tab_students_contacts.h"
#include "views/sms/recipients/tab_teachers_contacts.h"
#include "views/sms/sms_fixture.h"

namespace tavirel {
namespace {

using Numbers = std::vector<std::string>;

class RecipientTabsTest : public testing::SmsFixture {
protected:
    // Four students by last name; two share the father's number.
    void add_family() {
        // The last three arguments are the father's, the mother's and the student's own number. A
        // missing number is given both as nullopt and as "", so that the pages meet both kinds of
        // gap; the third student has no code either.
        add_student("علی", "احمدی", "1001", "701", "09121111111", "09352222222", "09193333333");
        add_student("زهرا", "بهرامی", "1002", "", std::nullopt, "09354444444", std::nullopt);
        add_student("مینا", "توکلی", "", "702", "", "", "09195555555");
        add_student("سارا", "رضایی", "1004", "701", "09121111111", std::nullopt, std::nullopt);
    }
    // Toggles, so a second call on the same row takes the tick away again. Tests further down pass
    // column 0 instead and reach the same tick.
    static void tick(StudentsContactsTab& tab, int row) { tab.toggle_checkbox(row, 3); }
};

TEST_F(RecipientTabsTest, TypedNumbersComeBackInTheNationalForm) {
    ManualNumberInputWidget tab;
    struct Case {
        QString text;
        Numbers numbers;
    };
    // Commas and line breaks separate numbers, while blanks and hyphens inside one are dropped.
    // +98, 0098 and a bare leading 9 all turn into a leading 0, and repeats are kept. A semicolon
    // does not separate, so the last text is one overlong entry and gives nothing. Entries that
    // are too short or too long, or that are no mobile number, are left out silently, 9812345678
    // among them despite its ten digits.
    const std::vector<Case> cases = {
        {"", {}},
        {" \n,,\n ", {}},
        {"09121234567\n09351234567,+989131234567", {"09121234567", "09351234567", "09131234567"}},
        {"0912 123-4567, 00989191234567,9121234567", {"09121234567", "09191234567", "09121234567"}},
        {"9812345678\n0912123456\n091212345678\n02112345678\nabc\n09121234567", {"09121234567"}},
        // Persian digits and the Persian comma are what many keyboards give.
        {"۰۹۱۲۱۲۳۴۵۶۷،۰۹۳۵۱۲۳۴۵۶۷", {"09121234567", "09351234567"}},
        {"٠٩١٢١٢٣٤٥٦٧ ، 09121234567", {"09121234567", "09121234567"}},
        {"09121234567; 09351234567", {}},
    };
    for (const auto& c : cases) {
        tab.manual_input->setPlainText(c.text);
        EXPECT_EQ(tab.get_selected_numbers(), c.numbers) << c.text.toStdString();
    }
}

TEST_F(RecipientTabsTest, StudentsGiveTheChosenNumberNamesAndTheFirstCode) {
    add_family();
    StudentsContactsTab tab;
    ASSERT_EQ(tab.table->rowCount(), 4);
    EXPECT_EQ(tab.status_label->text(), "📄 کل دانش\u200cآموزان: 4");
    // Column 3 shows the father's number; the second student has none, hence the dash.
    EXPECT_EQ(tab.table->item(1, 3)->text(), "—");
    EXPECT_TRUE(tab.receiver.radio_first_can->isChecked());
    EXPECT_EQ(tab.get_selected_numbers(), Numbers{});
    // nullopt means that nothing is ticked. A ticked student without a code gives "" instead,
    // which is checked at the end of this test.
    EXPECT_EQ(tab.first_item_student_code(), std::nullopt);

    for (int row : {0, 1, 2, 3}) tick(tab, row);
    struct Case {
        QRadioButton* choice;
        Numbers numbers;
    };
    // The first choice takes the father's number, else the mother's, else the student's: the four
    // rows give father, mother, student and father. The other choices skip a row that lacks their
    // number, so the father's gives two entries. The number shared by two rows comes twice, as the
    // page does not remove repeats.
    const std::vector<Case> cases = {
        {tab.receiver.radio_first_can, {"09121111111", "09354444444", "09195555555", "09121111111"}},
        {tab.receiver.radio_father, {"09121111111", "09121111111"}},
        {tab.receiver.radio_mother, {"09352222222", "09354444444"}},
        {tab.receiver.radio_student, {"09193333333", "09195555555"}},
    };
    for (const auto& c : cases) {
        c.choice->setChecked(true);
        EXPECT_EQ(tab.get_selected_numbers(), c.numbers) << c.choice->text().toStdString();
    }
    // A name comes for every ticked row, with a number or without.
    EXPECT_EQ(tab.get_selected_names(), (Numbers{"علی احمدی", "زهرا بهرامی", "مینا توکلی", "سارا رضایی"}));
    EXPECT_EQ(tab.first_item_student_code(), "1001");

    // Clears the ticks first, so that the third student, who has no code, becomes the first ticked
    // one.
    tab.deselect_all();
    tick(tab, 2);
    tick(tab, 3);
    EXPECT_EQ(tab.first_item_student_code(), "");  // the first ticked has no code; the next is not asked
    tab.select_all();
    EXPECT_EQ(tab.get_selected_names().size(), 4u);
}

// The lines of text drawn in a picture: bands of pixel rows with ink.
int inked_lines(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
    int lines = 0;
    bool in_line = false;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        // Goes over width() bytes and not the full scan line, since QImage pads each line to a
        // multiple of four bytes and the padding is not part of the picture.
        const bool inked = std::any_of(row, row + image.width(), [](uchar v) { return v < 128; });
        lines += inked && !in_line;
        in_line = inked;
    }
    return lines;
}

// A phone column narrower than a number (as a field of several numbers
// outgrows its share): each number stays on one line, cut where the column
// ends, and a field of several goes on only between them, a line a number.
// Rows are as tall as their cells ask, so that a number broken inside would
// show.
TEST_F(RecipientTabsTest, ANarrowColumnNeverWrapsANumberInside) {
    struct Case {
        const char* field;
        int lines;
    };
    // Blanks stand both inside a number and between two, so the place to break has to follow from
    // the digits: "912 123 4567 935 123 4567" is two numbers on two lines, not six groups that may
    // break anywhere.
    const Case cases[] = {
        {"0912 123 4567", 1},
        {"+98 912 100 20 51", 1},
        {"(+98) 912-123-4567", 1},
        {"0912-123-4567", 1},
        {"09121234567 09351234567", 2},
        {"0912 010 8038، 0935 004 9994", 2},
        {"0912-123-4567/0935-123-4567", 2},
        {"912 123 4567 935 123 4567", 2},
    };
    for (const Case& c : cases) add_student("علی", "احمدی", "1001", "701", c.field);
    StudentsContactsTab tab;
    tab.setLayoutDirection(Qt::RightToLeft);
    tab.show();
    ASSERT_EQ(tab.table->rowCount(), std::ssize(cases));
    // A stretched or content-sized section would ignore resizeSection, so the column is made Fixed
    // before it gets its 60 pixels.
    tab.table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
    tab.table->horizontalHeader()->resizeSection(3, 60);
    // Comes after the column width, because the height a cell asks for depends on how its text is
    // laid out in that width.
    tab.table->resizeRowsToContents();
    QTest::qWait(50);
    for (int row = 0; row < tab.table->rowCount(); ++row) {
        QTableWidgetItem* item = tab.table->item(row, 3);
        SCOPED_TRACE(item->text().toStdString());
        // The students all have the same name, which leaves the order of the rows open, so a row
        // finds its case by the text of its cell. This relies on the cell showing the stored field
        // unchanged.
        const Case& c = *std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) {
            return QString::fromUtf8(k.field) == item->text();
        });
        // The grab takes only what the viewport shows, so the row has to be scrolled into view
        // first.
        tab.table->scrollToItem(item);
        // One pixel less on each side keeps the grid lines out; a dark line across the picture
        // would count as a line of text.
        const QRect rect = tab.table->visualItemRect(item).adjusted(1, 1, -1, -1);
        EXPECT_EQ(inked_lines(tab.table->viewport()->grab(rect).toImage()), c.lines);
    }
}

TEST_F(RecipientTabsTest, StudentSearchRebuildsTheRowsUnticked) {
    add_family();
    StudentsContactsTab tab;
    tick(tab, 0);
    struct Case {
        QString query;
        int rows;
        QString status;
        bool notice;
    };
    // A blank query counts as no search and brings back the plain status. "702" is found through
    // the class and "0912111" through the start of the number that two students share.
    const std::vector<Case> cases = {
        {"  ", 4, "📄 کل دانش\u200cآموزان: 4", false},
        {"702", 1, "🔎 جستجو برای «702» - 1 نتیجه از 4 مخاطب یافت شد.", false},
        {"حسن", 4, "🔎 جستجو برای «حسن» - 4 نتیجه از 4 مخاطب یافت شد.", false},  // "فرزند حسن"
        {"ناشناس", 0, "🔎 جستجو برای «ناشناس» - 0 نتیجه از 4 مخاطب یافت شد.", true},
        {"0912111", 2, "🔎 جستجو برای «0912111» - 2 نتیجه از 4 مخاطب یافت شد.", false},
    };
    for (const auto& c : cases) {
        tab.search_input->setText(c.query);
        // Called directly instead of waiting for the delay that follows typing.
        tab.load_contacts();
        EXPECT_EQ(tab.table->rowCount(), c.rows) << c.query.toStdString();
        EXPECT_EQ(tab.status_label->text(), c.status);
        // The case after the empty result also proves that the notice goes away again once there
        // are rows.
        EXPECT_EQ(tab.no_result_label != nullptr, c.notice) << c.query.toStdString();
        EXPECT_TRUE(tab.get_selected_names().empty());
    }
    // Typing reloads by itself half a second later.
    tick(tab, 0);
    tab.search_input->setText("علی");
    QTest::qWait(700);
    EXPECT_EQ(tab.table->rowCount(), 1);
    EXPECT_TRUE(tab.get_selected_names().empty());
}

TEST_F(RecipientTabsTest, SingleSelectionKeepsOneStudentAndRefusesSelectAll) {
    add_family();
    StudentsContactsTab tab(false);
    // In this mode a tick on another row moves the selection there, and a tick on the chosen row
    // clears it.
    tick(tab, 0);
    tick(tab, 2);
    EXPECT_EQ(tab.get_selected_names(), Numbers{"مینا توکلی"});
    tick(tab, 2);
    EXPECT_TRUE(tab.get_selected_names().empty());
    tick(tab, 1);
    // Both buttons, the deselecting one too, only put up the message box here, so the student
    // ticked before stays chosen.
    tab.select_all_btn->click();
    tab.deselect_all_btn->click();
    EXPECT_EQ(message_box::answers().shown.size(), 2);
    EXPECT_EQ(last_box(), "در این حالت فقط یک نفر قابل انتخاب است. امکان انتخاب همه وجود ندارد.");
    EXPECT_EQ(tab.get_selected_names(), Numbers{"زهرا بهرامی"});
}

TEST_F(RecipientTabsTest, AnUnnamedStudentIsShownAndNamedAsSuch) {
    add_student("", "", "77", "701", "09121234567");
    StudentsContactsTab tab;
    // The table shows a dash, while the list of names has a text of its own for a student without
    // a name.
    EXPECT_EQ(tab.table->item(0, 1)->text(), "—");
    tick(tab, 0);
    EXPECT_EQ(tab.get_selected_names(), Numbers{"بدون\u200cنام"});
}

TEST_F(RecipientTabsTest, TeacherBoxesGiveTheirOwnTeachersNumbers) {
    // A bar in a name must not shift whose number is taken.
    add_teacher("مریم | ریاضی", "احمدی", "09351112222");
    add_teacher("رضا", "توکلی", "");
    add_teacher("Ali", "Karimi", "09121234567");
    add_teacher("سارا", "رحیمی", "09351112222");
    TeachersContactsTab tab;
    ASSERT_EQ(tab.contact_checkboxes.size(), 4u);
    EXPECT_EQ(tab.status_label->text(), "📄 کل مخاطبین: 4");
    // The label itself uses bars as dividers. Cutting it at the first bar would take part of this
    // name for the number, so a box has to find its teacher in some other way.
    EXPECT_EQ(tab.contact_checkboxes[0]->text(), "مریم | ریاضی احمدی  | 09351112222 | معلم");
    auto box_of = [&](const QString& name) -> QCheckBox* {
        for (QCheckBox* b : tab.contact_checkboxes)
            if (b->text().startsWith(name)) return b;
        return nullptr;
    };
    box_of("Ali")->setChecked(true);
    box_of("مریم")->setChecked(true);
    // Sorted because only the set of numbers and their repeats matter here, not the order in which
    // the page returns them.
    auto sorted_numbers = [&] {
        Numbers n = tab.get_selected_numbers();
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(sorted_numbers(), (Numbers{"09121234567", "09351112222"}));
    tab.select_all();
    // Without a number a teacher adds nothing; a shared number comes twice.
    EXPECT_EQ(sorted_numbers(), (Numbers{"09121234567", "09351112222", "09351112222"}));

    struct Case {
        QString query;
        std::size_t listed;
        bool notice;
    };
    // The search ignores case, as "ali" finds "Ali". "عل" lists all four although none of the
    // names contains it: it is part of the word معلم that ends each label.
    const std::vector<Case> cases = {{"ali", 1, false}, {"عل", 4, false}, {"xyz", 0, true}, {" ", 4, false}};
    for (const auto& c : cases) {
        tab.search_input->setText(c.query);
        tab.load_contacts();
        EXPECT_EQ(tab.contact_checkboxes.size(), c.listed) << c.query.toStdString();
        EXPECT_EQ(tab.no_result_label != nullptr, c.notice) << c.query.toStdString();
        EXPECT_TRUE(tab.get_selected_numbers().empty());
    }
    tab.search_input->setText("karimi");
    tab.load_contacts();
    // select_all reaches only the boxes listed by the search, so the three teachers filtered out
    // add nothing.
    tab.select_all();
    EXPECT_EQ(tab.get_selected_numbers(), Numbers{"09121234567"});
    EXPECT_EQ(tab.status_label->text(), "🔎 جستجو برای «karimi» - 1 نتیجه از 4 مخاطب یافت شد.");
}

TEST_F(RecipientTabsTest, ClassesGiveEveryStudentsChosenNumber) {
    {
        // Built before any student is stored, since the page reads its classes on construction;
        // the inner scope removes it before the filled one is made.
        ClassroomsContactsTab empty;
        EXPECT_TRUE(empty.contact_checkboxes.empty());
        EXPECT_NE(empty.scroll_content->findChild<QLabel*>(), nullptr);
        EXPECT_TRUE(empty.get_selected_numbers().empty());
    }
    add_family();
    ClassroomsContactsTab tab;
    // Three groups for four students, as those without a class form one of their own. The groups
    // stand in the order of their first student by last name.
    ASSERT_EQ(tab.contact_checkboxes.size(), 3u);
    EXPECT_EQ(tab.contact_checkboxes[0]->text(), " 📁کلاس  701 | تعداد2 دانش\u200cآموز دارای شماره ");
    EXPECT_EQ(tab.contact_checkboxes[1]->text(), " 📁کلاس  بدون کلاس | تعداد1 دانش\u200cآموز دارای شماره ");
    EXPECT_EQ(tab.contact_checkboxes[2]->text(), " 📁کلاس  702 | تعداد1 دانش\u200cآموز دارای شماره ");
    EXPECT_TRUE(tab.get_selected_numbers().empty());

    tab.contact_checkboxes[0]->setChecked(true);
    tab.contact_checkboxes[2]->setChecked(true);
    struct Case {
        QRadioButton* choice;
        Numbers numbers;
    };
    // The second group is not ticked, so the mother's choice gives only the number from class 701
    // and leaves out the one of the student without a class. In class 701 two students share the
    // father's number, which comes twice.
    const std::vector<Case> cases = {
        {tab.receiver.radio_first_can, {"09121111111", "09121111111", "09195555555"}},
        {tab.receiver.radio_mother, {"09352222222"}},
        {tab.receiver.radio_student, {"09193333333", "09195555555"}},
    };
    for (const auto& c : cases) {
        c.choice->setChecked(true);
        EXPECT_EQ(tab.get_selected_numbers(), c.numbers) << c.choice->text().toStdString();
    }
}

TEST_F(RecipientTabsTest, AWorkbookGivesItsNumbersOnce) {
    ExcelImportWidget tab;
    EXPECT_EQ(tab.file_label->text(), "هیچ فایلی انتخاب نشده.");
    file_dialog::answers().queue(
        QString::fromStdString(testing::test_data_path("students/phone_numbers.xlsx")));
    tab.import_button->click();
    EXPECT_EQ(tab.get_selected_numbers(),
              (Numbers{"09121234567", "09351112233", "09125556677", "09121112233", "09127654321"}));
    EXPECT_EQ(tab.file_label->text(), "✅ 5 شماره از فایل وارد شد.");

    file_dialog::answers().queue(QString());  // cancelled: the reading stays
    tab.import_button->click();
    EXPECT_EQ(tab.get_selected_numbers().size(), 5u);

    ::testing::internal::CaptureStdout();
    file_dialog::answers().queue(
        QString::fromStdString(testing::test_data_path("students/student_list.xls")));
    // Whatever the reader prints about the unusable workbook is captured and dropped, to keep the
    // test output short.
    tab.import_button->click();
    ::testing::internal::GetCapturedStdout();
    // A file that cannot be used clears the five numbers read before, unlike a cancelled choice,
    // which keeps them.
    EXPECT_TRUE(tab.get_selected_numbers().empty());
    EXPECT_EQ(tab.file_label->text(), "❌ فایل معتبر نیست یا ستونی با عنوان «شماره» ندارد.");
    // The cancelled choice counts as well, as the dialog was put up for it too.
    EXPECT_EQ(file_dialog::answers().shown.size(), 3);
}

TEST_F(RecipientTabsTest, ThePickerAsksOnlyTheTabShowing) {
    add_family();
    add_teacher("مریم", "احمدی", "09351112222");
    SelectRecipientsDialog dialog;
    ASSERT_EQ(dialog.tabs->count(), 5);
    EXPECT_EQ(dialog.tabs->currentWidget(), dialog.students_tab);

    dialog.handle_accept();  // nothing ticked on the students tab
    EXPECT_TRUE(dialog.selected_numbers.empty());
    EXPECT_EQ(dialog.first_item_student_code, std::nullopt);

    // Ticks on the hidden teachers tab must not get into the answer, so both tabs hold a selection
    // when the dialog is accepted.
    dialog.teachers_tab->select_all();
    dialog.students_tab->toggle_checkbox(1, 0);
    dialog.handle_accept();
    EXPECT_EQ(dialog.selected_numbers, Numbers{"09354444444"});
    EXPECT_EQ(dialog.selected_names, Numbers{"زهرا بهرامی"});
    EXPECT_EQ(dialog.first_item_student_code, "1002");

    dialog.tabs->setCurrentWidget(dialog.teachers_tab);
    dialog.handle_accept();
    EXPECT_EQ(dialog.selected_numbers, Numbers{"09351112222"});
    // The teachers tab knows neither names nor student codes. The values taken from the students
    // before have to be overwritten with empty ones, not left standing beside a teacher's number.
    EXPECT_TRUE(dialog.selected_names.empty());
    EXPECT_EQ(dialog.first_item_student_code, "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Enter in a search box of the picker runs that search once: the box acts on
// Enter itself, and no button of the picker runs it again.
TEST_F(RecipientTabsTest, EnterInASearchBoxSearchesOnce) {
    add_family();
    add_teacher("مریم", "احمدی", "09351112222");
    add_teacher("رضا", "کاظمی", "09121112222");
    SelectRecipientsDialog dialog;
    dialog.show();
    // Counts the check boxes a search puts on its page: one load, one set.
    struct BoxesAdded : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // ChildAdded is sent when a child gets its parent, so the cast recognises a check box
            // only if it was fully built first and put on the page afterwards.
            if (e->type() == QEvent::ChildAdded &&
                qobject_cast<QCheckBox*>(static_cast<QChildEvent*>(e)->child()))
                ++count;
            // Returning false lets the watched widget still handle the event.
            return false;
        }
    };
    StudentsContactsTab* students = dialog.students_tab;
    TeachersContactsTab* teachers = dialog.teachers_tab;
    struct Case {
        const char* tab;
        QWidget* page;
        QLineEdit* input;
        QWidget* boxes;  // where the listed contacts' check boxes go
        std::function<int()> listed;
        QString query;  // lists one contact
    };
    // The students' check boxes sit on the table's viewport and the teachers' on the content of
    // the scroll area, so each case names the widget to watch.
    const std::vector<Case> cases = {
        {"students", students, students->search_input, students->table->viewport(),
         [&] { return students->table->rowCount(); }, "702"},
        {"teachers", teachers, teachers->search_input, teachers->scroll_content,
         [&] { return int(teachers->contact_checkboxes.size()); }, "مریم"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        dialog.tabs->setCurrentWidget(c.page);
        c.input->setFocus();
        c.input->setText(c.query);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.listed() == 1; }, 5000));  // typing's own reload
        // Installed only after the reload from typing is over, otherwise its check box would be
        // counted too.
        BoxesAdded added;
        c.boxes->installEventFilter(&added);
        QTest::keyClick(c.input, Qt::Key_Return);
        // The query lists one contact, so the number of boxes added equals the number of searches
        // run.
        EXPECT_EQ(added.count, 1);
        // The Enter key of the number pad is a key of its own in Qt and is tried separately.
        QTest::keyClick(c.input, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(added.count, 2);
        c.boxes->removeEventFilter(&added);
        EXPECT_EQ(c.listed(), 1);
        // In a QDialog, Enter can also press a default button, which would close the picker in the
        // middle of a search.
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(RecipientTabsTest, PatternModeOffersOneStudentOnly) {
    add_family();
    SelectRecipientsDialog dialog(nullptr, true);
    // Only the students tab is left, and it works in single selection, so at most one student can
    // be ticked.
    ASSERT_EQ(dialog.tabs->count(), 1);
    EXPECT_EQ(dialog.tabs->widget(0), dialog.students_tab);
    EXPECT_TRUE(dialog.tabs->tabText(0).startsWith("در حالت ارسال با الگو"));
    EXPECT_FALSE(dialog.students_tab->multi_select);
    dialog.resize(1200, 600);
    testing::grab_to(dialog, "sms_recipients_pattern_mode.png");
}

TEST_F(RecipientTabsTest, TheStudentsPageButtonLeavesThePicker) {
    add_family();
    SelectRecipientsDialog dialog;
    dialog.show();
    dialog.students_tab->go_students_btn->click();
    // Going to the students page closes the picker as Rejected, so its caller does not take this
    // for a choice.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(RecipientTabsTest, LooksLikeAPickerOfContacts) {
    add_family();
    add_teacher("مریم", "احمدی", "09351112222");
    SelectRecipientsDialog dialog;
    dialog.resize(1200, 600);
    dialog.students_tab->toggle_checkbox(0, 0);
    testing::grab_to(dialog, "sms_recipients_students.png");
    // Pictures of the remaining tabs, meant for looking at; the body sets no expectations on them.
    for (int i : {1, 2, 3, 4}) {
        dialog.tabs->setCurrentIndex(i);
        testing::grab_to(dialog, QStringLiteral("sms_recipients_tab%1.png").arg(i));
    }
}

}  // namespace
}  // namespace tavirel
