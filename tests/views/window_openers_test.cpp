/*
 * Installs the program's window openers and calls them through the seams the pages use, checking
 * which window or object comes out. The seams are shared state that outlives a test, so the
 * fixture copies them before the test body runs and restores them at tear-down. Modal windows
 * block their opener, so an answer is queued on a zero timer first and runs inside the dialog's
 * own event loop. Factories for tabs and pages return at once, and their results are checked by
 * type.
 */
#include "views/window_openers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <functional>
#include <vector>

#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"
#include "views/exams/seat_assignment/seat_assignment_main_view.h"
#include "views/id_card_score_sheet/id_card_score_sheet_main_window.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_handle_page.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_main_page.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"
#include "views/student_payments/student_payment_view.h"
#include "views/students/attendance/attendance_by_student.h"
#include "views/students/attendance/attendance_tab.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/dialog_delete_students_by_classroom_name.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"
#include "views/students/student_window_openers.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {
namespace {

// Every seam the openers fill is put back as it was: several have the
// program's own opener from the start, which later cases rely on.
class WindowOpenersTest : public TeachersFixture {
protected:
    // Runs before the test body, so the copies are taken before install_window_openers()
    // overwrites anything. A seam newly filled by that function needs a line here too, or its
    // opener leaks into later tests.
    WindowOpenersTest() {
        keep(StudentPaymentView::classroom_dialog_opener());
        keep(StudentsIdCardMainWindow::classroom_editor_opener());
        keep(SeatAssignmentMainView::classroom_editor_opener());
        keep(ExamPaperDeliveryPage::classroom_editor_opener());
        keep(discipline_steps_opener());
        keep(discipline_tab_maker());
        keep(report_card_exporter_maker());
        keep(tavirel::classroom_editor_opener());
        keep(student_attendance_opener());
        keep(class_list_config_opener());
        keep(class_list_exporter_maker());
        keep(group_delete_opener());
        keep(attendance_tab_maker());
        keep(classroom_editor_tab_maker());
        keep(IDCardScoreSheetMainWindow::score_sheet_page_factory());
        keep(IDCardScoreSheetMainWindow::file_cover_page_factory());
    }
    // The seams are restored before the base fixture takes down its own state.
    void TearDown() override {
        for (const auto& put_back : kept_) put_back();
        TeachersFixture::TearDown();
    }

private:
    // Captures the seam by reference and its present value by copy, so calling the stored function
    // later writes the old value back. The accessor must return a reference to the lasting object,
    // since a temporary would not bind to this parameter.
    template <typename Seam>
    void keep(Seam& seam) {
        kept_.push_back([&seam, saved = seam] { seam = saved; });
    }
    std::vector<std::function<void()>> kept_;
};

TEST_F(WindowOpenersTest, EveryClassroomSeamOpensTheDerivedClassroomEditor) {
    install_window_openers();
    // The seams differ in signature, so each is wrapped in a call without arguments. Null parents
    // are passed on purpose: the editor is expected to have no parent widget.
    const std::vector<std::function<void()>> openers = {
        [] { StudentPaymentView::classroom_dialog_opener()(); },
        [] { StudentsIdCardMainWindow::classroom_editor_opener()(nullptr); },
        [] { SeatAssignmentMainView::classroom_editor_opener()(nullptr); },
        [] { ExamPaperDeliveryPage::classroom_editor_opener()(nullptr); },
        [] { tavirel::classroom_editor_opener()(nullptr, true); },
    };
    for (std::size_t i = 0; i < openers.size(); ++i) {
        bool shown = false;
        // Has to be queued before the opener is called, as that call returns only after the dialog
        // closes. Capturing shown by reference is sound because the opener finishes within the
        // same iteration. The cast gives null for no window or one of another type, which leaves
        // shown false.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<ClassroomFromStudentsEditDialog*>(QApplication::activeModalWidget());
            shown = editor && editor->dismissable && !editor->parentWidget();
            if (editor) editor->reject();
        });
        openers[i]();
        EXPECT_TRUE(shown) << i;
    }
}

TEST_F(WindowOpenersTest, TheStudentsPageGetsItsClassAndAbsenceWindows) {
    install_window_openers();
    add_school();
    const int id = insert(
        "INSERT INTO Students (name, last_name, code, fathers_name, classroom_name) "
        "VALUES ('علی', 'احمدی', '1001', 'حسن', '701')");
    // Queues act for the next modal window and hands it that window, or null if none is active. It
    // must come before the call that opens the dialog.
    auto answer = [](auto act) { QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); }); };
    Student student;
    student.id = id;
    student.name = "علی";
    student.last_name = "احمدی";
    bool grid = false;
    // The title has to end with the first and last name from the Student passed in, which shows
    // that the opener forwards the record. grid stays false if another window appears.
    answer([&](QWidget* w) {
        auto* d = qobject_cast<AttendanceByStudentDialog*>(w);
        grid = d && d->windowTitle().endsWith("علی احمدی");
        if (d) d->reject();
    });
    student_attendance_opener()(student, nullptr);
    EXPECT_TRUE(grid);

    // The ASSERT ends only this lambda. Confirming with the first class ticked is what gives the
    // opener a config to return.
    answer([](QWidget* w) {
        auto* d = qobject_cast<StudentListConfigDialog*>(w);
        ASSERT_NE(d, nullptr);
        d->class_checkboxes.at(0)->setChecked(true);
        d->_confirm();
    });
    // The timer above has not fired yet, because no event loop has run, so this class is stored
    // before the dialog opens and there is a checkbox at index 0.
    sql("INSERT INTO StudentsClassrooms (name) VALUES ('701')");
    const auto config = class_list_config_opener()({}, nullptr);
    // Stops the test on an empty result, since config is dereferenced just below.
    ASSERT_TRUE(config);
    QObject owner;
    QObject* exporter =
        class_list_exporter_maker()(School{}, config->selected_classes.at(0), *config, 14, 30, &owner);
    EXPECT_NE(qobject_cast<StudentListGeneratorToPDF*>(exporter), nullptr);

    answer([](QWidget* w) {
        if (auto* d = qobject_cast<DeleteStudentsByClassroomNameDialog*>(w)) d->reject();
    });
    // A dialog that is rejected must report false, meaning that no group was deleted.
    EXPECT_FALSE(group_delete_opener()(nullptr));

    std::unique_ptr<QWidget> tab(attendance_tab_maker()());
    EXPECT_NE(qobject_cast<AttendanceTab*>(tab.get()), nullptr);
    std::unique_ptr<QWidget> page(classroom_editor_tab_maker()());
    // Here the editor is embedded in a page rather than opened as a dialog: it is found as a
    // child, is no window of its own and cannot be dismissed, the reverse of the modal case, where
    // dismissable is true.
    auto* editor = page->findChild<ClassroomFromStudentsEditDialog*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isWindow());
    EXPECT_FALSE(editor->dismissable);
}

TEST_F(WindowOpenersTest, TheClassDocumentsPageGetsItsScoreBookAndFileCoverTabs) {
    install_window_openers();
    add_school();
    // The factory's result is owned here and freed at the end of the test. The cast on the raw
    // pointer fails both for a null result and for a page of another type.
    std::unique_ptr<QWidget> score_books(IDCardScoreSheetMainWindow::score_sheet_page_factory()());
    EXPECT_NE(qobject_cast<ScoreSheetMainWindow*>(score_books.get()), nullptr);
    std::unique_ptr<QWidget> covers(IDCardScoreSheetMainWindow::file_cover_page_factory()());
    EXPECT_NE(qobject_cast<StudentFileCoverSheetMainWindow*>(covers.get()), nullptr);
}

}  // namespace
}  // namespace tavirel::testing
