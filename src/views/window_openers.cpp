#include "views/window_openers.h"

#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"
#include "views/exams/seat_assignment/seat_assignment_main_view.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"
#include "views/student_payments/student_payment_view.h"
#include "views/students/classrooms_from_students_edit_dialog.h"

namespace tavirel {

void install_window_openers() {
    // The derived-classroom editor, as every page opens it: dismissable,
    // without a parent, modal.
    const auto open_classroom_editor = [] {
        ClassroomFromStudentsEditDialog editor;
        editor.exec();
    };
    StudentPaymentView::classroom_dialog_opener() = open_classroom_editor;
    const auto open_from_page = [open_classroom_editor](QWidget*) { open_classroom_editor(); };
    StudentsIdCardMainWindow::classroom_editor_opener() = open_from_page;
    SeatAssignmentMainView::classroom_editor_opener() = open_from_page;
    ExamPaperDeliveryPage::classroom_editor_opener() = open_from_page;
}

}  // namespace tavirel
