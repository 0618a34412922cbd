/*
 * Follows a click on a grid link through to the database and back to the redrawn grid. A test
 * hands the link straight to the view's handler, a hook answers the edit dialog in place of a
 * user, and the test then compares the stored cell, the messages shown and the browser's HTML. The
 * hook is shared by all dialogs, so it has to be set before the click and is removed when the test
 * ends. The cases cover new cells, edits, cancelling, bad links and rows that vanish along the
 * way.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTextBrowser>

#include "views/schedule/pages/edit/editable_full_schedule_view.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class EditingFromGridTest : public testing::ScheduleViewsTest {
protected:
    // The hook is static and its lambda holds this fixture's pointer, so it must be cleared before
    // the fixture is destroyed, or a later dialog would call into a dead object.
    void TearDown() override {
        ScheduleEditDialog::exec_hook() = nullptr;
        ScheduleViewsTest::TearDown();
    }
    // No id selects entry 0, the placeholder. An id that the box does not list gives -1 from
    // findData, which the assertion reports; it ends only this helper, not the calling test.
    static void choose(QComboBox* box, std::optional<int> id) {
        box->setCurrentIndex(id ? box->findData(*id) : 0);
        ASSERT_GE(box->currentIndex(), 0);
    }
    // The dialog is answered by `answer`; the number of dialogs is counted.
    void answer_with(std::function<int(ScheduleEditDialog&)> answer) {
        // The number returned stands for the result of running the dialog. The answer is copied
        // into the hook, but what a test's lambda captures by reference must live until the click
        // is over.
        ScheduleEditDialog::exec_hook() = [this, answer](ScheduleEditDialog& d) {
            ++dialogs;
            return answer(d);
        };
    }
    // Both subjects come first, then both teachers; the expected vectors below use this order.
    static std::vector<std::optional<int>> halves(const Schedule& s) {
        return {s.subject_id_1, s.subject_id_2, s.teacher_id_1, s.teacher_id_2};
    }
    // Calls the handler directly, so no window has to be shown and malformed links can be tried as
    // well.
    static void click(EditableFullScheduleHtmlView& view, const QString& link) {
        view.handle_link_click(QUrl(link));
    }
    int dialogs = 0;
};

TEST_F(EditingFromGridTest, ANewLinkAddsTheCellAtItsPosition) {
    struct Case {
        int stage;
        bool second_half_free;
    };
    // The same answer is given at both stages. Only the first half is filled in, and at stage 1
    // the second half must be stored as free although the dialog's answer does not say so.
    for (const Case c : {Case{3, false}, Case{1, true}}) {
        sql("DELETE FROM School");
        sql("DELETE FROM Schedules");
        sql("DELETE FROM Classrooms");
        // The messages are compared as a whole list below, so those of the previous pass must go.
        message_box::answers().shown.clear();
        add_school(c.stage, 4);
        // Inserted with a fixed id so that the link "new:5-2-3" can be written out: class 5, day
        // 2, period 3.
        insert("INSERT INTO Classrooms (id, grade_id, major_id, name) VALUES (5, 10, 1, 'الف')");
        const int math = add_subject("ریاضی", 4);
        const int t = add_teacher("علی", "احمدی");
        EditableFullScheduleHtmlView view;
        answer_with([&](ScheduleEditDialog& d) {
            // The position must reach the dialog from the link alone, as nothing is stored there
            // yet.
            EXPECT_EQ(d.schedule->classrooms_id, 5);
            EXPECT_EQ(d.schedule->day_id, 2);
            EXPECT_EQ(d.schedule->slot, 3);
            choose(d.sub1_cb, math);
            choose(d.teach1_cb, t);
            return int(QDialog::Accepted);
        });
        click(view, "new:5-2-3");
        const auto stored = get_schedule_viewmodel()->get_all_schedules();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].classrooms_id, 5);
        EXPECT_EQ(stored[0].day_id, 2);
        EXPECT_EQ(stored[0].slot, 3);
        EXPECT_EQ(halves(stored[0]), (std::vector<std::optional<int>>{math, std::nullopt, t, std::nullopt}));
        EXPECT_FALSE(stored[0].is_forbidden_slot_1);
        EXPECT_EQ(stored[0].is_forbidden_slot_2, c.second_half_free);
        EXPECT_EQ(messages(), QStringList{"برنامه جدید افزوده شد."});
        // The new cell's id in the HTML shows that the grid was redrawn after the write, its
        // position now leading to an edit.
        EXPECT_TRUE(view.browser->toHtml().contains("edit:" + QString::number(*stored[0].id)));
        sql("DELETE FROM Subjects");
        sql("DELETE FROM Teachers");
    }
}

TEST_F(EditingFromGridTest, AnEditKeepsThePositionAndStoresTheChosenHalves) {
    add_school(3, 4);
    const int k = add_class("الف");
    const int math = add_subject("ریاضی", 4), physics = add_subject("فیزیک", 4);
    const int ali = add_teacher("علی", "احمدی"), reza = add_teacher("رضا", "رضایی");
    const int id = add_cell(k, 3, 2, math, math, ali, ali);
    EditableFullScheduleHtmlView view;
    answer_with([&](ScheduleEditDialog& d) {
        choose(d.sub1_cb, ScheduleEditDialog::kFree);  // freeing half 1 drops its teacher too
        choose(d.sub2_cb, physics);
        choose(d.teach2_cb, reza);
        return int(QDialog::Accepted);
    });
    click(view, "edit:" + QString::number(id));
    const auto s = cell(id);
    // The dialog was asked only about subjects and teachers; period 2, day 3 and the class must
    // come through the update unchanged.
    EXPECT_EQ((std::vector<std::optional<int>>{s.slot, s.day_id, s.classrooms_id}),
              (std::vector<std::optional<int>>{2, 3, k}));
    EXPECT_EQ(halves(s), (std::vector<std::optional<int>>{std::nullopt, physics, std::nullopt, reza}));
    EXPECT_TRUE(s.is_forbidden_slot_1);
    EXPECT_FALSE(s.is_forbidden_slot_2);
    EXPECT_EQ(messages(), QStringList{"برنامه به‌روزرسانی شد."});

    // The clear button empties the period without freeing it.
    answer_with([](ScheduleEditDialog& d) {
        d.clear_fields();
        // clear_fields() closes the dialog as accepted by itself, so its own result is passed on.
        return d.result();
    });
    click(view, "edit:" + QString::number(id));
    // Four empty values. The flag that the first edit set on half 1 must be gone too, since
    // cleared means open, not free.
    EXPECT_EQ(halves(cell(id)), std::vector<std::optional<int>>(4));
    EXPECT_FALSE(cell(id).is_forbidden_slot_1);
    EXPECT_FALSE(cell(id).is_forbidden_slot_2);
}

TEST_F(EditingFromGridTest, AFreeHalfStaysFreeWhenTheOtherIsSaved) {
    add_school(3, 4);
    const int k = add_class("الف");
    const int math = add_subject("ریاضی", 4), physics = add_subject("فیزیک", 4);
    const int ali = add_teacher("علی", "احمدی");
    const int id = add_cell(k, 1, 1, math, std::nullopt, ali, std::nullopt, false, true);
    EditableFullScheduleHtmlView view;
    answer_with([&](ScheduleEditDialog& d) {
        // Only one box is touched. Teacher 1 and the free second half survive because the dialog
        // opens with the stored values selected and returns them.
        choose(d.sub1_cb, physics);
        return int(QDialog::Accepted);
    });
    click(view, "edit:" + QString::number(id));
    EXPECT_EQ(cell(id).subject_id_1, physics);
    EXPECT_EQ(cell(id).teacher_id_1, ali);
    EXPECT_TRUE(cell(id).is_forbidden_slot_2);
}

TEST_F(EditingFromGridTest, ACancelWritesNothingButRedraws) {
    add_school(3, 4);
    const int k = add_class("الف");
    const int math = add_subject("ریاضی", 4);
    const int id = add_cell(k, 1, 1, std::nullopt, std::nullopt);
    EditableFullScheduleHtmlView view;
    // Runs after the view has drawn its grid, so the subject's name can reach the browser only
    // through a redraw.
    sql("UPDATE Schedules SET subject_id_1 = ?", {math});  // changed elsewhere meanwhile
    answer_with([](ScheduleEditDialog&) { return int(QDialog::Rejected); });
    click(view, "edit:" + QString::number(id));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(cell(id).subject_id_1, math);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(view.browser->toHtml().contains("ریاضی"));
}

TEST_F(EditingFromGridTest, MalformedOrForeignLinksOpenNothing) {
    add_school(3, 4);
    add_class("الف");
    EditableFullScheduleHtmlView view;
    // The hook would accept, so a link that slipped through would show up in the dialog count.
    answer_with([](ScheduleEditDialog&) { return int(QDialog::Accepted); });
    for (const char* link :
         {"edit:x", "edit:", "new:1-2", "new:1-2-3-4", "new:a-b-c", "http://example.com/1"})
        click(view, link);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(count("Schedules"), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// A cell deleted after the grid was drawn, or a write the database refuses,
// is reported, and the grid is redrawn from what is stored.
TEST_F(EditingFromGridTest, AGoneCellOrAFailedWriteIsReportedAndTheGridRedrawn) {
    add_school(3, 1);
    const int k = add_class("الف");
    const int math = add_subject("ریاضی", 4);
    const int gone = add_cell(k, 1, 1, math, math);
    EditableFullScheduleHtmlView view;
    sql("DELETE FROM Schedules");
    answer_with([](ScheduleEditDialog&) { return int(QDialog::Accepted); });
    click(view, "edit:" + QString::number(gone));
    // The missing cell is noticed before a dialog opens, so the user is not asked to fill in
    // something that cannot be saved.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(count("Schedules"), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("دیگر در برنامه نیست"));
    // The position is still in the grid, but it now offers a new cell instead of the deleted one.
    EXPECT_FALSE(view.browser->toHtml().contains("edit:"));
    EXPECT_TRUE(view.browser->toHtml().contains("new:"));

    message_box::answers().shown.clear();
    answer_with([&](ScheduleEditDialog& d) {
        choose(d.sub1_cb, math);
        // Deleting inside the hook puts the loss between the choice and the write, so the dialog
        // could still list the subject but the insert refers to a missing row.
        sql("DELETE FROM Subjects");  // the choice no longer exists when it is written
        return int(QDialog::Accepted);
    });
    click(view, QStringLiteral("new:%1-1-1").arg(k));
    EXPECT_EQ(count("Schedules"), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("ذخیره زنگ انجام نشد")) << messages()[0].toStdString();
    // The name was known when the dialog opened; its absence shows that the grid was read afresh
    // after the failure.
    EXPECT_FALSE(view.browser->toHtml().contains("ریاضی"));
}

}  // namespace
}  // namespace tavirel
