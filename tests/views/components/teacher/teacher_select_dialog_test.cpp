#include "views/components/teacher/teacher_select_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QStackedLayout>
#include <cmath>
#include <map>

#include "views/components/navigation_manager.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

// The main window as far as navigation goes: it records the page shown.
class RecordingHost : public NavigationHost {
public:
    RecordingHost() : stack_(new QStackedLayout(&root)) {}
    QWidget* get_page(const QString& id, bool) override {
        // Just the organisation page exists here, so a page that is still null means that no
        // navigation to it has happened.
        if (id != "org") return nullptr;
        // Made on the first request and reused afterwards. Adding it to the layout gives it root
        // as its parent, which then deletes it.
        if (!page) stack_->addWidget(page = new QWidget());
        return page;
    }
    QStackedLayout* stack() override { return stack_; }
    QWidget* sidebar_button(const QString&) override { return nullptr; }
    void activate_button(QWidget*, std::function<void()>, const QString&) override {}
    // Must stay declared before stack_: members are built in this order, and the layout is
    // constructed on root.
    QWidget root;
    QStackedLayout* stack_;
    QWidget* page = nullptr;
};

// Three teachers, two of them with the same full name, so that a lookup by name instead of id
// would show up.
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
    // The rows are not in the order of adding: the teacher added first comes last.
    EXPECT_EQ(rows(plain), (QStringList{"-- انتخاب معلم --", "رضا احمدی", "رضا احمدی", "علی کریمی"}));
    // On the empty row the id is nullopt, but the name is still the placeholder text. A caller has
    // to test the id to learn whether a teacher was chosen.
    EXPECT_EQ(plain.selected_teacher_id(), std::nullopt);
    EXPECT_EQ(plain.selected_teacher_name(), "-- انتخاب معلم --");
    // Two teachers of one name: each row gives its own id.
    plain.combo->setCurrentIndex(2);
    // Row 0 is the placeholder, so the namesakes sit in rows 1 and 2, and row 2 belongs to the one
    // added second.
    EXPECT_EQ(plain.selected_teacher_id(), twin);

    // An empty list of taken teachers counts like none at all, and no filter box is made.
    TeacherSelectDialog current(nullptr, ali, {});
    EXPECT_EQ(current.filter_checkbox, nullptr);
    EXPECT_EQ(current.selected_teacher_id(), ali);
    EXPECT_EQ(current.selected_teacher_name(), "علی کریمی");
    // An id that is not in the list leaves the empty row selected.
    TeacherSelectDialog gone(nullptr, 999);
    EXPECT_EQ(gone.selected_teacher_id(), std::nullopt);
}

TEST_F(TeacherSelectDialogTest, TheBoxHidesTakenTeachersAndEveryRefillSelectsTheCurrentOne) {
    // With ali and twin taken, the ticked box leaves reza under the placeholder, hence two rows;
    // unticked, there are four.
    TeacherSelectDialog d(nullptr, ali, {ali, twin}, "عدم نمایش معلمان انتخاب شده روز جاری");
    ASSERT_TRUE(d.filter_checkbox);
    EXPECT_EQ(d.filter_checkbox->text(), "عدم نمایش معلمان انتخاب شده روز جاری");
    EXPECT_TRUE(d.filter_checkbox->isChecked());
    EXPECT_EQ(rows(d), (QStringList{"-- انتخاب معلم --", "رضا احمدی"}));
    EXPECT_EQ(d.selected_teacher_id(), std::nullopt);  // the current teacher is hidden

    d.filter_checkbox->setChecked(false);
    EXPECT_EQ(rows(d).size(), 4);
    EXPECT_EQ(d.selected_teacher_id(), ali);
    // Picks another row by hand, then refills the list twice. The refill does not keep that
    // choice: it goes back to the teacher given to the constructor.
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
        // A pointer to member, so one loop can press a different button on each new dialog.
        QPushButton* TeacherSelectDialog::*button;
        QDialog::DialogCode result;
        bool navigates;
    };
    // The navigating case has to come last: host.page is not reset between the cases, and the
    // others expect it to be null.
    for (const Case c : {Case{&TeacherSelectDialog::ok_btn, QDialog::Accepted, false},
                         Case{&TeacherSelectDialog::cancel_btn, QDialog::Rejected, false},
                         Case{&TeacherSelectDialog::edit_btn, QDialog::Accepted, true}}) {
        auto* d = new TeacherSelectDialog(nullptr, reza);
        // open() returns at once, whereas exec() would block here before the click.
        d->open();
        (d->*c.button)->click();
        EXPECT_EQ(d->result(), c.result) << (d->*c.button)->text().toStdString();
        // The id stays readable after cancel too, so callers must look at the result before using
        // it.
        EXPECT_EQ(d->selected_teacher_id(), reza);
        EXPECT_FALSE(d->isVisible());
        delete d;  // the page still opens after the dialog has gone
        if (c.navigates) {
            EXPECT_TRUE(wait_for([&] { return host.page && host.stack_->currentWidget() == host.page; }));
        } else {
            // Navigation may come after the click has returned, so its absence can be checked only
            // after some time has passed.
            QTest::qWait(200);
            EXPECT_EQ(host.page, nullptr);
        }
    }
    // The host is a local object; the manager must not keep its address beyond this test.
    NavigationManager::set_main_window(nullptr);
}

// WCAG's contrast of two colours: 1 for the same, 21 for black on white.
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto lin = [](double v) {
            // Undoes the sRGB gamma curve, since luminance has to be summed from linear light. The
            // channels run from 0 to 1.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The row's ground (its commonest colour) and the colour of its text (the
// one farthest from the ground).
std::pair<QColor, QColor> ground_and_ink(const QImage& image, QRect row) {
    std::map<QRgb, int> seen;
    // QRect's bottom and right are the last pixels inside it, so both loops include them. The row
    // must lie within the image.
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) ++seen[image.pixel(x, y)];
    QRgb ground = 0;
    for (const auto& [rgb, n] : seen)
        if (n > seen[ground]) ground = rgb;
    QColor ink = QColor(ground);
    for (const auto& [rgb, n] : seen)
        if (contrast(QColor(rgb), QColor(ground)) > contrast(ink, QColor(ground))) ink = QColor(rgb);
    return {QColor(ground), ink};
}

// The open list's highlighted row, hovered or reached with the arrow keys,
// stands out from the other rows and its name reads on it.
TEST_F(TeacherSelectDialogTest, TheHighlightedRowOfTheOpenListCanBeRead) {
    TeacherSelectDialog d(nullptr, ali);
    d.show();
    d.combo->showPopup();
    QAbstractItemView* view = d.combo->view();
    ASSERT_TRUE(wait_for([&] { return view->isVisible(); }));
    // Rows 1 and 2 are the two namesakes. Their text is the same, so the two rows differ by the
    // highlight and not by their content.
    const QModelIndex highlighted = d.combo->model()->index(1, 0);
    const QModelIndex plain = d.combo->model()->index(2, 0);
    view->setCurrentIndex(highlighted);
    const QImage image = view->viewport()->grab().toImage();
    // The grabbed image is measured in device pixels, but visualRect in logical ones. At a scale
    // of 2, a row starting at y = 20 starts at 40 in the image.
    const qreal scale = image.devicePixelRatio();
    const auto rect = [&](const QModelIndex& i) {
        const QRect r = view->visualRect(i);
        // Clipped to the image so that no pixel outside it is read.
        return QRect(r.topLeft() * scale, r.bottomRight() * scale).intersected(image.rect());
    };
    const auto [ground, ink] = ground_and_ink(image, rect(highlighted));
    const auto [plain_ground, plain_ink] = ground_and_ink(image, rect(plain));
    // 4.5 is the WCAG minimum for text of normal size.
    EXPECT_GE(contrast(ground, ink), 4.5) << ground.name().toStdString() << " " << ink.name().toStdString();
    EXPECT_GE(contrast(ground, plain_ground), 1.5) << ground.name().toStdString();
    EXPECT_GE(contrast(plain_ground, plain_ink), 4.5);
    d.combo->hidePopup();
}

}  // namespace
}  // namespace tavirel
