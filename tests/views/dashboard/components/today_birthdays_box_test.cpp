/*
 * Checks the box that lists the students whose birthday is today and offers a congratulation by
 * SMS for each. The rows are added before the box is constructed, since it reads them then. A
 * click leads through open_send_sms_dialog to a static opener, which the fixture replaces with a
 * recorder, so the tests inspect the prepared message and no dialog opens. The two message
 * builders are static and are also compared on their own, word for word.
 */
#include "views/dashboard/components/today_birthdays_box.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "di/di_container.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

// Today is 1404/05/10 (the students fixture's clock).
class TodayBirthdaysBoxTest : public testing::StudentsFixture {
protected:
    void SetUp() override {
        StudentsFixture::SetUp();
        // Cleared before and after each test, so that objects registered in one do not reach the
        // next.
        DIContainer::clear();
        // Records the call instead of showing a dialog. The prefill comes in by reference and is
        // copied, as it is examined after the click has returned.
        TodayBirthdaysBox::sms_dialog_opener() = [this](const SmsPrefill& prefill, QWidget* parent) {
            opened.push_back({prefill, parent});
        };
    }
    void TearDown() override {
        // The recorder captures this fixture and the opener is static, so it has to be removed
        // before the fixture is gone.
        TodayBirthdaysBox::sms_dialog_opener() = {};
        DIContainer::clear();
        StudentsFixture::TearDown();
    }
    struct Opened {
        SmsPrefill prefill;
        QWidget* parent;
    };
    std::vector<Opened> opened;
};

TEST_F(TodayBirthdaysBoxTest, WithoutBirthdaysTodayOnlyTheNoticeShows) {
    // Two near misses: the right month with the wrong day, then the right day with the wrong
    // month.
    add_student("علی", "احمدی", "1", "101", "1390/05/11");
    add_student("سارا", "کریمی", "2", "101", "1390/04/10");
    TodayBirthdaysBox box;
    // The table pointer stays null here, which is how the tests tell the notice from the list.
    EXPECT_EQ(box.table, nullptr);
    ASSERT_EQ(box.layout()->count(), 1);
    auto* label = qobject_cast<QLabel*>(box.layout()->itemAt(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "هیچ تولدی برای امروز ثبت نشده");
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(label->styleSheet().contains("font-size: 16px; color: gray"));
    EXPECT_EQ(box.minimumHeight(), 250);
}

TEST_F(TodayBirthdaysBoxTest, ListsTodaysStudentsAndCongratulatesTheRightFather) {
    // The birth years differ on purpose: only month and day decide, and 5/10 must count like
    // 05/10.
    add_student("رضا", "یزدانی", "30", "102", "1385/5/10");  // one-digit month
    add_student("مینا", "بهرامی", "10", "101", "1390/05/10");
    add_student("نگار", "تهرانی", "20", "101", "1390/05/09");  // not today
    // No class and an empty mobile number. The father's name is emptied by SQL afterwards, as the
    // other rows show that add_student fills one in.
    const int empty = add_student("کاوه", "جعفری", "40", std::nullopt, "1392/05/10", "");
    sql("UPDATE Students SET fathers_name = '' WHERE id = ?", {empty});

    TodayBirthdaysBox box;
    ASSERT_NE(box.table, nullptr);
    QTableWidget& t = *box.table;
    ASSERT_EQ(box.layout()->count(), 1);
    ASSERT_EQ(t.rowCount(), 3);
    ASSERT_EQ(t.columnCount(), 5);
    // Persian alphabetical order of last name, as the view-model returns them.
    const std::vector<std::vector<QString>> rows = {
        {"مینا بهرامی", "رضا", "09121234567", "101"},
        {"کاوه جعفری", "-", "-", "-"},
        {"رضا یزدانی", "رضا", "09121234567", "102"},
    };
    // Stops before column 4, which holds the button. Empty values appear as a dash in the table.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t.item(r, c)->text(), rows[r][c]) << r << "," << c;
    EXPECT_EQ(t.horizontalHeaderItem(4)->text(), "");
    EXPECT_EQ(t.horizontalHeaderItem(2)->text(), "موبایل پدر");
    EXPECT_FALSE(t.verticalHeader()->isHidden());
    EXPECT_EQ(t.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(t.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(t.layoutDirection(), Qt::RightToLeft);

    // Row 1 is the student added last, so this button shows that each one follows the sorted row
    // it stands in, not the order of adding.
    auto* second = qobject_cast<QPushButton*>(t.cellWidget(1, 4));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), "💌 تولدت مبارک");
    second->click();
    ASSERT_EQ(opened.size(), 1u);
    const SmsPrefill& p = opened[0].prefill;
    EXPECT_EQ(opened[0].parent, &box);
    // The stored (empty) number is the one recipient.
    EXPECT_EQ(p.preselected_recipients, std::vector<std::string>{""});
    EXPECT_EQ(p.recipient_name, "کاوه جعفری");
    EXPECT_EQ(p.pattern_tag, "تولد");
    EXPECT_EQ(p.student_code, "40");
    EXPECT_EQ(p.reception_type, "student");
    EXPECT_TRUE(p.auto_generate_body);
    ASSERT_TRUE(p.message);
    EXPECT_TRUE(QString::fromStdString(*p.message).startsWith("دانش\u200Cآموز گرامی کاوه جعفری،\n"));

    // A second row confirms that each button keeps its own student and that father's number.
    qobject_cast<QPushButton*>(t.cellWidget(0, 4))->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].prefill.student_code, "10");
    EXPECT_EQ(opened[1].prefill.preselected_recipients, std::vector<std::string>{"09121234567"});
}

TEST_F(TodayBirthdaysBoxTest, TheCongratulationsAreSixLinesWithTheirIndents) {
    // Only the names are set, since the text uses nothing else of the student.
    Student s;
    s.name = "مینا";
    s.last_name = "بهرامی";
    const QString student =
        "دانش\u200Cآموز گرامی مینا بهرامی،\n"
        "\n"
        "        تولدتان را صمیمانه تبریک عرض می\u200Cنماییم. امید است در سایه تلاش، پشتکار و حمایت خانواده، "
        "آینده\u200Cای روشن و موفق پیشِ رو داشته باشید.\n"
        "\n"
        "        با آرزوی بهترین\u200Cها\n"
        "        مدیریت مدرسه";
    // The whole text is compared, so the blank lines and the eight-space indents count too.
    EXPECT_EQ(TodayBirthdaysBox::student_message(s), student);

    Teacher teacher;
    teacher.first_name = "حسن";
    teacher.last_name = "نادری";
    teacher.mobile_number = "09350000000";
    const QString expected =
        "جناب حسن نادری گرامی،\n"
        "\n"
        "        زادروزتان را تبریک عرض می\u200Cکنیم و از زحمات ارزنده\u200Cتان در مسیر آموزش و پرورش نسل آینده "
        "صمیمانه قدردانی می\u200Cنماییم.\n"
        "\n"
        "        با آرزوی سلامتی و موفقیت روزافزون\n"
        "        مدیریت مدرسه";
    EXPECT_EQ(TodayBirthdaysBox::teacher_message(teacher), expected);

    TodayBirthdaysBox box;
    // With no student given, the teacher's own number and text are used. The parent is null here,
    // while a click on a row's button passes the box.
    box.open_send_sms_dialog(std::nullopt, teacher);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].parent, nullptr);
    EXPECT_EQ(opened[0].prefill.reception_type, "teacher");
    EXPECT_EQ(opened[0].prefill.preselected_recipients, std::vector<std::string>{"09350000000"});
    EXPECT_EQ(opened[0].prefill.message, expected.toStdString());
    // The tag and the code are filled in for students only.
    EXPECT_FALSE(opened[0].prefill.pattern_tag);
    EXPECT_FALSE(opened[0].prefill.student_code);
}

}  // namespace
}  // namespace tavirel
