#include "views/window_openers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"
#include "views/exams/seat_assignment/seat_assignment_main_view.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"
#include "views/student_payments/student_payment_view.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {
namespace {

class WindowOpenersTest : public TeachersFixture {
protected:
    void TearDown() override {
        StudentPaymentView::classroom_dialog_opener() = {};
        StudentsIdCardMainWindow::classroom_editor_opener() = {};
        SeatAssignmentMainView::classroom_editor_opener() = {};
        ExamPaperDeliveryPage::classroom_editor_opener() = {};
        TeachersFixture::TearDown();
    }
};

TEST_F(WindowOpenersTest, EveryClassroomSeamOpensTheDerivedClassroomEditor) {
    install_window_openers();
    const std::vector<std::function<void()>> openers = {
        [] { StudentPaymentView::classroom_dialog_opener()(); },
        [] { StudentsIdCardMainWindow::classroom_editor_opener()(nullptr); },
        [] { SeatAssignmentMainView::classroom_editor_opener()(nullptr); },
        [] { ExamPaperDeliveryPage::classroom_editor_opener()(nullptr); },
    };
    for (std::size_t i = 0; i < openers.size(); ++i) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<ClassroomFromStudentsEditDialog*>(QApplication::activeModalWidget());
            shown = editor && editor->dismissable && !editor->parentWidget();
            if (editor) editor->reject();
        });
        openers[i]();
        EXPECT_TRUE(shown) << i;
    }
}

}  // namespace
}  // namespace tavirel::testing
