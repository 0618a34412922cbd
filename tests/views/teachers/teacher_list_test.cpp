/*
 * Runs the teacher list widget against a fresh school database and checks its rows, search, status
 * line and SMS buttons. Each case stores its teachers first and builds the widget afterwards,
 * since the checks read what a newly built widget shows. Searches are driven through the search
 * field, then either by calling the refresh directly or by waiting for the delayed one. SMS clicks
 * end in a replaceable opener, so a case can inspect the request itself.
 */
#include "views/teachers/teacher_list.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

class TeacherListTest : public testing::TeachersFixture {
protected:
    // The fixture's SetUp has to come first: it creates the tables and the stage that the school
    // row refers to.
    void SetUp() override {
        TeachersFixture::SetUp();
        add_school();
    }
    // Reads cell items, so it suits columns 0 and 1; the buttons of column 2 are cell widgets.
    static QStringList column(QTableWidget* t, int c) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, c)->text();
        return out;
    }
    // Gives null when the cell holds no widget or no button.
    static QPushButton* sms_button(QTableWidget* t, int row) {
        QWidget* cell = t->cellWidget(row, 2);
        return cell ? cell->findChild<QPushButton*>() : nullptr;
    }
};

TEST_F(TeacherListTest, ListsSearchesAndCounts) {
    {
        TeacherList empty;
        EXPECT_EQ(empty.status_label->text(), "📄 تعداد کل معلمان: 0");
        EXPECT_EQ(empty.table->rowCount(), 0);
    }
    add_teacher("مریم", "احمدی", "09351112222");
    add_teacher("رضا", "توکلی", std::nullopt);
    add_teacher("علی", "بهرامی", "");
    TeacherList list;
    // Rows follow the last name, not the order of insertion: توکلی was added second but comes
    // third.
    EXPECT_EQ(column(list.table, 0), (QStringList{"مریم احمدی", "علی بهرامی", "رضا توکلی"}));
    // A null mobile and an empty one both show as a dash.
    EXPECT_EQ(column(list.table, 1), (QStringList{"09351112222", "—", "—"}));
    EXPECT_EQ(list.table->rowHeight(0), 36);
    EXPECT_EQ(sms_button(list.table, 0)->text(), "ارسال پیامک");

    struct Case {
        QString text;
        QStringList found;
        QString status;
    };
    // Blank text counts as no search, "1112" matches inside a mobile number, and a first and last
    // name typed together find nobody. All cases run on one widget, so each also replaces the
    // search before it.
    const std::vector<Case> cases = {
        {"  ", {"مریم احمدی", "علی بهرامی", "رضا توکلی"}, "📄 تعداد کل معلمان: 3"},
        {"1112", {"مریم احمدی"}, "🔎 جستجو برای «1112» - 1 نتیجه یافت شد."},
        {" مریم احمدی", {}, "🔎 جستجو برای «مریم احمدی» - هیچ نتیجه\u200cای یافت نشد."},
        {"ی", {"مریم احمدی", "علی بهرامی", "رضا توکلی"}, "🔎 جستجو برای «ی» - 3 نتیجه یافت شد."},
    };
    for (const auto& c : cases) {
        list.search_input->setText(c.text);
        // Called directly so that the loop need not wait for the delayed search.
        list.display_teachers();
        EXPECT_EQ(list.searching, !c.text.trimmed().isEmpty());
        EXPECT_EQ(column(list.table, 0), c.found) << c.text.toStdString();
        EXPECT_EQ(list.status_label->text(), c.status);
    }
    add_teacher("سارا", "یزدانی", "09");  // what an import stores: no number yet
    TeacherList again;
    EXPECT_EQ(column(again.table, 1), (QStringList{"09351112222", "—", "—", "—"}));
}

TEST_F(TeacherListTest, EachRowOpensAnSmsToItsTeacher) {
    add_teacher("مریم", "احمدی", "09351112222");
    add_teacher("رضا", "توکلی", std::nullopt);
    std::vector<TeacherList::SmsRequest> requests;
    // The opener is reached through a static function, not through one widget, so the replacement
    // is in place before the list is built.
    TeacherList::sms_dialog_opener() = [&](const TeacherList::SmsRequest& r, QWidget*) {
        requests.push_back(r);
    };
    TeacherList list;
    list.search_input->setText("رضا");
    QTest::qWait(700);  // the typed text takes effect half a second later
    ASSERT_EQ(list.table->rowCount(), 1);
    sms_button(list.table, 0)->click();
    // The lambda refers to the local vector, so it is taken out while that vector still exists.
    TeacherList::sms_dialog_opener() = {};
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].recipient_name, "رضا توکلی");
    // A teacher without a mobile still yields one recipient entry, an empty one.
    EXPECT_EQ(requests[0].preselected_recipients, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(requests[0].reception_type, "teacher");
    EXPECT_TRUE(requests[0].auto_generate_body);
}

// Nothing is asserted here; the case only leaves a picture in /tmp.
TEST_F(TeacherListTest, LooksLikeTheHomePageList) {
    add_teacher("مریم", "احمدی", "09351112222");
    add_teacher("رضا", "توکلی", std::nullopt);
    add_teacher("علی", "بهرامی", "09121234567");
    TeacherList list;
    list.resize(620, 360);
    testing::grab_to(list, "teacher_list.png");
}

}  // namespace
}  // namespace tavirel
