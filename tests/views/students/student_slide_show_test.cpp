/*
 * Drives a slide show window through its widgets and checks what its labels, picture and buttons
 * give for the student at the current index. Each case makes its students in memory and hands them
 * over in the constructor; photos are written to the photo folder under a student's code before
 * the show is built. Steps come from direct calls or a button click, and text message requests are
 * caught by a replaced opener.
 */
#include "views/students/student_slide_show.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

class StudentSlideShowTest : public testing::StudentsFixture {
protected:
    static Student s(const std::string& name, const std::string& last, const std::string& code,
                     const std::string& classroom = "101", const std::string& mobile = "0912") {
        Student st;
        st.name = name;
        st.last_name = last;
        st.code = code;
        st.classroom_name = classroom;
        st.fathers_mobile_number = mobile;
        return st;
    }
};

TEST_F(StudentSlideShowTest, StepsWrapAtBothEndsAndShowNameAndClass) {
    // The second student has neither first name nor class, which brings out both fallbacks: no
    // blank before the last name, and a question mark for the class.
    StudentSlideShow show({s("علی", "احمدی", "1"), s("", "کریمی", "2", ""), s("رضا", "نوری", "3")},
                          "آلبوم تصاویر");
    EXPECT_EQ(show.title_label->text(), "آلبوم تصاویر");
    EXPECT_EQ(show.auto_timer->interval(), 4000);
    EXPECT_TRUE(show.auto_timer->isActive());
    EXPECT_EQ(show.name_label->text(), "علی  احمدی کلاس: 101");
    show.show_previous();
    // Back from 0 wraps to 2, then forward from 2 wraps to 0.
    EXPECT_EQ(show.current_index, 2);
    show.show_next();
    EXPECT_EQ(show.current_index, 0);
    show.next_btn->click();
    EXPECT_EQ(show.name_label->text(), "کریمی کلاس: ?");
}

TEST_F(StudentSlideShowTest, ThePhotoAreaShowsThePictureOrWhyNot) {
    // Student 1 stays without a photo, so the four slides meet a missing, an unreadable, a tall
    // and a square picture in turn.
    store_photo("2", QByteArray("not a picture"));
    store_photo("3", std::nullopt, Qt::red, {100, 160});
    store_photo("4", std::nullopt, Qt::blue, {120, 120});
    StudentSlideShow show({s("a", "b", "1"), s("a", "b", "2"), s("a", "b", "3"), s("a", "b", "4")});
    EXPECT_EQ(show.image_label->text(), "📷 تصویری موجود نیست");
    show.show_next();
    EXPECT_EQ(show.image_label->text(), "❌ تصویر نامعتبر");
    show.show_next();
    EXPECT_TRUE(show.image_label->text().isEmpty());
    const QPixmap portrait = show.image_label->pixmap();
    EXPECT_EQ(portrait.width(), 200);
    EXPECT_GT(portrait.height(), 200);
    show.show_next();
    const QImage square = show.image_label->pixmap().toImage();
    EXPECT_EQ(square.size(), QSize(200, 200));
    EXPECT_EQ(qAlpha(square.pixel(0, 0)), 0);  // a rounded corner
    // An opaque centre shows that the clear corner comes from the rounding and not from an empty
    // picture.
    EXPECT_EQ(qAlpha(square.pixel(100, 100)), 255);
}

TEST_F(StudentSlideShowTest, TheSmsButtonAddressesTheShownStudentOnly) {
    std::vector<StudentSmsRequest> requests;
    student_sms_opener() = [&](const StudentSmsRequest& r, QWidget*) { requests.push_back(r); };
    StudentSlideShow show({s("علی", "احمدی", "1", "101", ""), s("رضا", "نوری", "3", "101", "0935")});
    // Three steps over two students go 0, 1, 0, 1.
    show.show_next();
    show.show_next();
    show.show_next();
    show.sms_btn->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].recipient_name, "رضا نوری");
    EXPECT_EQ(requests[0].preselected_recipients, (std::vector<std::optional<std::string>>{"0935"}));
    EXPECT_EQ(requests[0].student_code, "3");

    StudentSlideShow empty({});
    // Without students a step or a click must do nothing, so the request count stays at 1.
    empty.show_next();
    empty.sms_btn->click();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(empty.name_label->text().isEmpty());
    EXPECT_TRUE(empty.title_label->text().isEmpty());
    empty.set_title("آلبوم");
    EXPECT_EQ(empty.title_label->text(), "آلبوم");
}

}  // namespace
}  // namespace tavirel
