#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>

#include "support/fake_http_server.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "views/components/dialog/attendance_edit_dialog.h"
#include "views/components/dialog/date_selector_dialog.h"
#include "views/components/rounded_hover_image.h"
#include "views/students/attendance/attendance_by_student.h"
#include "views/students/attendance/attendance_tab.h"
#include "views/students/attendance/students_with_absent.h"
#include "views/students/attendance/submit_attendance_dialog.h"
#include "views/students/class_records_fixture.h"
#include "views/students/classrooms_from_students_edit_dialog.h"

namespace tavirel::testing {
namespace {

// The helpers fix the table's layout in one place: column 0 holds the photo widget, columns 1 to 4
// hold text (name, class, number of absences, latest day) and column 5 holds the row's buttons.
// Moving a column in the panel means changing the numbers here.
class AbsenceListTest : public ClassRecordsFixture {
protected:
    // Photos are never downloaded: the photo service is a closed port.
    ScopedEnv photo_base{"TAVIREL_PHOTO_BASE",
                         "http://127.0.0.1:" + std::to_string(FakeHttpServer::closed_port())};

    void SetUp() override {
        ClassRecordsFixture::SetUp();
        add_school();
    }
    // The opener is reached through a static function, so it outlives the test that sets it. The
    // SMS test stores a lambda there that refers to its own local variables; left in place, a
    // later click would call it after those are gone.
    void TearDown() override {
        StudentsWithAbsent::sms_dialog_opener() = {};
        ClassRecordsFixture::TearDown();
    }
    static int rows(StudentsWithAbsent& list) { return list.table->rowCount(); }
    // Runs the event loop until the count equals n, for up to 10 seconds. It returns at once if
    // the count already matches and says nothing of rows added later, so a test that needs the
    // count to stay put waits a fixed time and checks again.
    static bool wait_rows(StudentsWithAbsent& list, int n) {
        return QTest::qWaitFor([&] { return rows(list) == n; }, 10000);
    }
    // Reads the cells' items without a null check, so the row must already be built: call
    // wait_rows first.
    static QStringList row_texts(StudentsWithAbsent& list, int row) {
        QStringList out;
        for (int c = 1; c <= 4; ++c) out << list.table->item(row, c)->text();
        return out;
    }
    // The caption must match the button's whole text, emoji included. A null result means the row
    // has no such button; callers that click straight away rely on finding one.
    static QPushButton* row_button(StudentsWithAbsent& list, int row, const QString& caption) {
        for (auto* b : list.table->cellWidget(row, 5)->findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }
    static RoundedHoverImage* photo(StudentsWithAbsent& list, int row) {
        return list.table->cellWidget(row, 0)->findChild<RoundedHoverImage*>();
    }
    // Encodes a small red square in memory. The format is named because a buffer has no file name
    // to take it from, and the buffer must be open before the save writes to it.
    static QByteArray png() {
        QPixmap p(8, 8);
        p.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        p.save(&buffer, "PNG");
        return bytes;
    }
};

TEST_F(AbsenceListTest, ListsStudentsWithAbsencesMostRecentFirst) {
    {
        // With nothing stored, the wait gives a late batch time to show up; checking at once would
        // pass even if rows were on their way.
        StudentsWithAbsent empty;
        EXPECT_EQ(empty.status_label->text(), "📄 تعداد دانش\u200cآموزان دارای غیبت: 0");
        QTest::qWait(400);
        EXPECT_EQ(rows(empty), 0);
    }
    const int ali = add_student("Ali", "احمدی", "701", "1001");
    const int sara = add_student("سارا", "کاظمی", "702", "1002");
    add_student("رضا", "بی‌غیبت", "702", "1003");
    // Months are stored as numbers counted from مهر, so Ali's 3/2 is later than his 1/5 and than
    // Sara's 2/9. Ali therefore comes first, with 2 absences and «2 آذر» as the latest, and Sara
    // follows with «9 آبان». The third student has no absence and gets no row.
    absence(ali, "1", 5);
    absence(ali, "3", 2);
    absence(sara, "2", 9);
    StudentsWithAbsent list;
    EXPECT_EQ(list.status_label->text(), "📄 تعداد دانش\u200cآموزان دارای غیبت: 2");
    EXPECT_EQ(rows(list), 0);  // the first batch comes from the event loop
    ASSERT_TRUE(wait_rows(list, 2));
    EXPECT_EQ(list.table->columnCount(), 6);
    EXPECT_EQ(list.table->horizontalHeaderItem(3)->text(), "تعداد غیبت\u200cها");
    EXPECT_EQ(row_texts(list, 0), (QStringList{"Ali احمدی", "701", "2", "2 آذر"}));
    EXPECT_EQ(row_texts(list, 1), (QStringList{"سارا کاظمی", "702", "1", "9 آبان"}));
    for (const char* caption : {"ویرایش", "📝علت غیبت", "🖨️ چاپ", "پیامک"})
        EXPECT_NE(row_button(list, 0, caption), nullptr) << caption;
    EXPECT_EQ(photo(list, 0)->text(), "⏳");
}

TEST_F(AbsenceListTest, BuildsTwentyRowsAtATimeAsTheUserScrolls) {
    // The remainder keeps the days between 1 and 28, valid in whatever month, while giving 45
    // separate students: two full batches of 20 and a last one of 5.
    for (int i = 0; i < 45; ++i) absence(add_student("n" + std::to_string(i), "l", "701"), "1", 1 + i % 28);
    StudentsWithAbsent list;
    list.resize(700, 300);
    list.show();
    ASSERT_TRUE(wait_rows(list, 20));
    QTest::qWait(700);
    EXPECT_EQ(rows(list), 20);  // the table scrolls, so no batch comes on its own
    QScrollBar* bar = list.table->verticalScrollBar();
    // Reaching the bottom asks for the next batch. New rows raise the maximum, so it is read again
    // before each further jump.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(wait_rows(list, 40));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(wait_rows(list, 45));
    // A scroll bar signals only a change of value, so it goes to the top first to make the second
    // jump count. With all 45 records shown, reaching the bottom again must add nothing.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTest::qWait(400);
    EXPECT_EQ(rows(list), 45);

    // A table too tall to scroll keeps loading until every record has a row.
    StudentsWithAbsent tall;
    tall.resize(700, 20000);
    tall.show();
    EXPECT_TRUE(wait_rows(tall, 45));
}

// The typed text is trimmed and put in lower case, and stored names match whatever their case: «
// aLi » finds «ALI». First and last name are compared separately, so «ali rezaei» finds nobody
// although each half alone would. An empty field brings back the full count.
TEST_F(AbsenceListTest, SearchFiltersFirstOrLastNameInLowerCase) {
    absence(add_student("ALI", "Rezaei", "701"), "1", 1);
    absence(add_student("سارا", "علوی", "701"), "1", 2);
    StudentsWithAbsent list;
    struct Case {
        QString typed;
        QString status;
        int rows;
    };
    const std::vector<Case> cases = {
        {"  aLi ", "🔎 جستجو برای «ali» - 1 نتیجه یافت شد.", 1},
        {"rez", "🔎 جستجو برای «rez» - 1 نتیجه یافت شد.", 1},
        {"ali rezaei", "🔎 جستجو برای «ali rezaei» - نتیجه\u200cای یافت نشد.", 0},
        {"علوی", "🔎 جستجو برای «علوی» - 1 نتیجه یافت شد.", 1},
        {"", "📄 تعداد دانش\u200cآموزان دارای غیبت: 2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        list.search_input->setText(c.typed);
        // Called directly, so the label and the flag can be checked at once instead of waiting for
        // typing to trigger the reload.
        list.load_students();
        EXPECT_EQ(list.status_label->text(), c.status);
        EXPECT_EQ(list.searching, !c.typed.trimmed().isEmpty());
        EXPECT_TRUE(wait_rows(list, c.rows));
    }
    // Typing reloads on its own; showing the panel again empties the field.
    list.search_input->setText("سارا");
    // The last case left the field empty and the flag false, so only a reload started by the new
    // text can turn it true.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.searching; }, 5000));
    list.show();
    EXPECT_EQ(list.search_input->text(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.searching; }, 5000));
}

// The days 3, 2 and 1 put the students in rows 0, 1 and 2. The first two share the code 2001, and
// a fetched picture is matched to a row by code alone.
TEST_F(AbsenceListTest, PhotosFollowTheirStudentCodes) {
    absence(add_student("a", "الف", "701", "2001"), "1", 3);
    absence(add_student("b", "ب", "701", "2001"), "1", 2);
    absence(add_student("c", "پ", "701", "2003"), "1", 1);
    StudentsWithAbsent list;
    ASSERT_TRUE(wait_rows(list, 3));
    // The download fails (closed port) for every code.
    EXPECT_TRUE(QTest::qWaitFor([&] { return photo(list, 2)->text() == "❌"; }, 10000));
    list.on_image_fetched("2001", png());
    EXPECT_EQ(photo(list, 0)->text(), "⏳");  // the same code on a later row: only that row
    EXPECT_FALSE(photo(list, 1)->_original_pixmap.isNull());
    // Bytes that do not decode as a picture give the same cross as a failed download.
    list.on_image_fetched("2003", "not a picture");
    EXPECT_EQ(photo(list, 2)->text(), "❌");
    list.on_image_fetched("9999", png());  // no such row: ignored
}

TEST_F(AbsenceListTest, TheSmsAnnouncesTheLatestAbsenceToTheFather) {
    const int s = add_student("علی", "احمدی", "701", "3001");
    // Sets a number of its own for this father, so the recipient checked below does not depend on
    // what add_student stores.
    sql("UPDATE Students SET fathers_mobile_number = '09120001111' WHERE id = ?", {s});
    absence(s, "3", 12);
    StudentsWithAbsent list;
    ASSERT_TRUE(wait_rows(list, 1));
    std::vector<StudentsWithAbsent::SmsRequest> sent;
    // Takes the dialog's place and keeps each request. The click calls it before returning, so the
    // requests can be read on the next line without waiting.
    StudentsWithAbsent::sms_dialog_opener() = [&](const StudentsWithAbsent::SmsRequest& r, QWidget* parent) {
        EXPECT_EQ(parent, &list);
        sent.push_back(r);
    };
    row_button(list, 0, "پیامک")->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].preselected_recipients, (std::vector<std::optional<std::string>>{"09120001111"}));
    EXPECT_EQ(sent[0].recipient_name, "علی احمدی");
    EXPECT_EQ(sent[0].message,
              "دانش\u200cآموز گرامی علی احمدی،\n"
              "        احتراما روز12 آذر برای شما غیبت ثبت شد.\n"
              "        با احترام\n"
              "        مدرسه ...");
    EXPECT_EQ(sent[0].pattern_tag, "غیبت");
    EXPECT_EQ(sent[0].initial_variables, (std::map<QString, QString>{{"day", "12 آذر"}}));
    EXPECT_EQ(sent[0].student_code, "3001");
    EXPECT_TRUE(sent[0].auto_generate_body);
    EXPECT_EQ(sent[0].reception_type, "student");

    struct Name {
        json::Json row;
        QString full;
    };
    // A missing first name becomes a dash, but a missing last name adds nothing: «— احمدی» against
    // plain «علی», whose blanks are trimmed. With both missing there is one dash, not two.
    for (const auto& c : std::vector<Name>{{{{"name", "علی"}, {"last_name", "احمدی"}}, "علی احمدی"},
                                           {{{"last_name", "احمدی"}}, "— احمدی"},
                                           {json::Json::object(), "—"},
                                           {{{"name", " علی "}}, "علی"}})
        EXPECT_EQ(StudentsWithAbsent::row_full_name(c.row), c.full) << c.row.dump();
}

// Editing reloads the list however its dialog closes; giving a reason reloads it only when saved.
// Each absence is stored behind the list's back, so the count in column 3 tells whether a reload
// took place: 1, then 2 after the edit, still 2 after the cancel, and 3 after the save.
TEST_F(AbsenceListTest, EditAndJustifyReloadTheListAsTheyShould) {
    const int s = add_student("علی", "احمدی", "701");
    absence(s, "1", 3);
    StudentsWithAbsent list;
    ASSERT_TRUE(wait_rows(list, 1));

    when_shown<AttendanceByStudentDialog>([&](AttendanceByStudentDialog* d) {
        EXPECT_EQ(d->windowTitle(), "📘 مدیریت غیبت دانش\u200cآموز: علی احمدی");
        absence(s, "1", 4);  // stored meanwhile; closing without saving still reloads
        d->reject();
    });
    row_button(list, 0, "ویرایش")->click();
    // A reload may leave the table without rows until the event loop brings the batch, so the cell
    // is read only after this wait.
    ASSERT_TRUE(wait_rows(list, 1));
    EXPECT_EQ(list.table->item(0, 3)->text(), "2");

    absence(s, "1", 5);
    when_shown<AttendanceEditDialog>([](AttendanceEditDialog* d) { d->reject(); });
    row_button(list, 0, "📝علت غیبت")->click();
    EXPECT_EQ(list.table->item(0, 3)->text(), "2");  // cancelled: not reloaded
    when_shown<AttendanceEditDialog>([](AttendanceEditDialog* d) { d->_save_and_accept(); });
    row_button(list, 0, "📝علت غیبت")->click();
    ASSERT_TRUE(wait_rows(list, 1));
    EXPECT_EQ(list.table->item(0, 3)->text(), "3");
}

// While class 701 lacks its grade and major, the button leads to the class dialog, and closing
// that unfilled ends in the message naming the class. Once both are set, the same button opens the
// attendance grid.
TEST_F(AbsenceListTest, BatchEntryWaitsForReadyClasses) {
    const int s = add_student("علی", "احمدی", "701");
    StudentsWithAbsent list;
    bool grid_opened = false;
    when_shown<ClassroomFromStudentsEditDialog>([](ClassroomFromStudentsEditDialog* d) { d->reject(); });
    list.btn_batch->click();
    EXPECT_EQ(AlertDialog::answers().shown.back().toStdString(),
              ClassroomFromStudentsViewModel::incomplete_classroom_message("701"));

    sql("UPDATE StudentsClassrooms SET grade_id = 10, major_id = 3");
    when_shown<AttendanceDialog>([&](AttendanceDialog* d) {
        grid_opened = true;
        // Stored while the grid is open, then the grid is cancelled: the row that appears shows
        // that the list reloads even when nothing was saved there.
        absence(s, "1", 3);
        d->reject();
    });
    list.btn_batch->click();
    EXPECT_TRUE(grid_opened);
    EXPECT_TRUE(wait_rows(list, 1));
}

// The only absence is month 2, day 7, which is 7 آبان. The month box counts from 0, so index 1 is
// آبان and index 0 is مهر, where both the day's and the month's report find nothing.
TEST_F(AbsenceListTest, ExportsTheDailyOrMonthlyReportOrSaysThereIsNone) {
    const int s = add_student("علی", "احمدی", "701");
    absence(s, "2", 7);
    StudentsWithAbsent list;
    struct Case {
        int month_index;
        std::optional<int> day;  // none: "انتخاب روز" left unticked
        QString box;             // the no-data message, or empty when a file is made
        QString file;
    };
    const std::vector<Case> cases = {
        {0, 5, "در تاریخ 5 مهر، هیچ غیبتی ثبت نشده است.", {}},
        {0, std::nullopt, "در ماه مهر، هیچ غیبتی ثبت نشده است.", {}},
        {1, 7, {}, "گزارش_غیبت_روز_آبان_7.pdf"},
        {1, std::nullopt, {}, "گزارش_غیبت_ماه_آبان.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month_index);
        // Emptied for each case, so that a message left by the case before cannot satisfy the
        // check.
        message_box::answers().shown.clear();
        when_shown<DateSelectorDialog>([c](DateSelectorDialog* d) {
            EXPECT_FALSE(d->day_checkbox->isChecked());
            d->month_combo->setCurrentIndex(c.month_index);
            if (c.day) {
                d->day_checkbox->setChecked(true);
                // The day box counts from 0 too: day 7 is index 6.
                d->day_combo->setCurrentIndex(*c.day - 1);
            }
            d->_on_accept();
        });
        list.export_absence_pdf();
        if (!c.box.isEmpty()) {
            EXPECT_EQ(last_box(), c.box);
            continue;
        }
        EXPECT_TRUE(QFile::exists(download(c.file)));
    }
    when_shown<DateSelectorDialog>([](DateSelectorDialog* d) { d->reject(); });
    list.export_absence_pdf();
    // One file opened for each of the two آبان cases; the two without data and the cancelled
    // dialog open none.
    EXPECT_EQ(opened.opened().size(), 2u);
}

TEST_F(AbsenceListTest, PrintsOneStudentsAbsences) {
    absence(add_student("علی", "احمدی", "701"), "2", 7);
    StudentsWithAbsent list;
    ASSERT_TRUE(wait_rows(list, 1));
    // The file is looked for right after the click, so the click has to return only once the
    // report is written.
    row_button(list, 0, "🖨️ چاپ")->click();
    EXPECT_TRUE(QFile::exists(download("علی_احمدی_گزارش_غیبت.pdf")));
    EXPECT_EQ(opened.opened().size(), 1u);
}

TEST_F(AbsenceListTest, AttendanceTabHoldsTheCardAndTheList) {
    AttendanceTab tab;
    ASSERT_NE(tab.students_list_widget, nullptr);
    EXPECT_EQ(tab.students_list_widget->parentWidget(), &tab);
    bool card = false;
    // The card has no member to reach it by here, so it is found by how its label's text begins.
    for (auto* l : tab.findChildren<QLabel*>())
        if (l->text().startsWith("ثبت حضور و غیاب")) card = true;
    EXPECT_TRUE(card);
    EXPECT_EQ(tab.students_list_widget->btn_batch->text(), "📚 ثبت گروهی");
}

}  // namespace
}  // namespace tavirel::testing
