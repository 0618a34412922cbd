#include "views/components/teacher/teacher_select_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStackedLayout>

#include "views/components/navigation_manager.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

// The main window as far as navigation goes: it records the page shown.
class RecordingHost : public NavigationHost {
public:
    RecordingHost() : stack_(new QStackedLayout(&root)) {}
    QWidget* get_page(const QString& id, bool) override {
        if (id != "org") return nullptr;
        if (!page) stack_->addWidget(page = new QWidget());
        return page;
    }
    QStackedLayout* stack() override { return stack_; }
    QWidget* sidebar_button(const QString&) override { return nullptr; }
    void activate_button(QWidget*, std::function<void()>, const QString&) override {}
    QWidget root;
    QStackedLayout* stack_;
    QWidget* page = nullptr;
};

class TeacherSelectDialogTest : public testing::ScheduleViewsTest {
protected:
    void SetUp() override {
        ScheduleViewsTest::SetUp();
        add_school(3, 6);
        ali = add_teacher("علی", "کریمی");
        reza = add_teacher("رضا", "احمدی");
        twin = add_teacher("رضا", "احمدی");
    }
    static QStringList rows(const TeacherSelectDialog& d) {
        QStringList out;
        for (int i = 0; i < d.combo->count(); ++i) out << d.combo->itemText(i);
        return out;
    }
    int ali = 0, reza = 0, twin = 0;
};

TEST_F(TeacherSelectDialogTest, ListsEveryTeacherUnderTheEmptyRow) {
    TeacherSelectDialog plain;
    EXPECT_EQ(plain.windowTitle(), "انتخاب معلم");
    EXPECT_EQ(plain.filter_checkbox, nullptr);
    EXPECT_EQ(rows(plain), (QStringList{"-- انتخاب معلم --", "رضا احمدی", "رضا احمدی", "علی کریمی"}));
    EXPECT_EQ(plain.selected_teacher_id(), std::nullopt);
    EXPECT_EQ(plain.selected_teacher_name(), "-- انتخاب معلم --");
    // Two teachers of one name: each row gives its own id.
    plain.combo->setCurrentIndex(2);
    EXPECT_EQ(plain.selected_teacher_id(), twin);

    TeacherSelectDialog current(nullptr, ali, {});
    EXPECT_EQ(current.filter_checkbox, nullptr);
    EXPECT_EQ(current.selected_teacher_id(), ali);
    EXPECT_EQ(current.selected_teacher_name(), "علی کریمی");
    TeacherSelectDialog gone(nullptr, 999);
    EXPECT_EQ(gone.selected_teacher_id(), std::nullopt);
}

TEST_F(TeacherSelectDialogTest, TheBoxHidesTakenTeachersAndEveryRefillSelectsTheCurrentOne) {
    TeacherSelectDialog d(nullptr, ali, {ali, twin}, "عدم نمایش معلمان انتخاب شده روز جاری");
    ASSERT_TRUE(d.filter_checkbox);
    EXPECT_EQ(d.filter_checkbox->text(), "عدم نمایش معلمان انتخاب شده روز جاری");
    EXPECT_TRUE(d.filter_checkbox->isChecked());
    EXPECT_EQ(rows(d), (QStringList{"-- انتخاب معلم --", "رضا احمدی"}));
    EXPECT_EQ(d.selected_teacher_id(), std::nullopt);  // the current teacher is hidden

    d.filter_checkbox->setChecked(false);
    EXPECT_EQ(rows(d).size(), 4);
    EXPECT_EQ(d.selected_teacher_id(), ali);
    d.combo->setCurrentIndex(1);
    d.filter_checkbox->setChecked(true);
    d.filter_checkbox->setChecked(false);
    EXPECT_EQ(d.selected_teacher_id(), ali);
}

// OK and the edit-list button accept with the row shown, cancel rejects;
// after the edit-list button the organisation page follows.
TEST_F(TeacherSelectDialogTest, OkAndTheEditListButtonAcceptAndTheEditListButtonMovesToTheOrganisationPage) {
    RecordingHost host;
    NavigationManager::set_main_window(&host);
    struct Case {
        QPushButton* TeacherSelectDialog::*button;
        QDialog::DialogCode result;
        bool navigates;
    };
    for (const Case c : {Case{&TeacherSelectDialog::ok_btn, QDialog::Accepted, false},
                         Case{&TeacherSelectDialog::cancel_btn, QDialog::Rejected, false},
                         Case{&TeacherSelectDialog::edit_btn, QDialog::Accepted, true}}) {
        auto* d = new TeacherSelectDialog(nullptr, reza);
        d->open();
        (d->*c.button)->click();
        EXPECT_EQ(d->result(), c.result) << (d->*c.button)->text().toStdString();
        EXPECT_EQ(d->selected_teacher_id(), reza);
        EXPECT_FALSE(d->isVisible());
        delete d;  // the page still opens after the dialog has gone
        if (c.navigates) {
            EXPECT_TRUE(wait_for([&] { return host.page && host.stack_->currentWidget() == host.page; }));
        } else {
            QTest::qWait(200);
            EXPECT_EQ(host.page, nullptr);
        }
    }
    NavigationManager::set_main_window(nullptr);
}

}  // namespace
}  // namespace tavirel
