#include "views/window_openers.h"

#include <exception>

#include "views/components/dialog/message_box.h"
#include "views/exams/exam_paper_delivery/exam_paper_delivery_page.h"
#include "views/exams/seat_assignment/seat_assignment_main_view.h"
#include "views/id_card_score_sheet/students_id_card_main_window.h"
#include "views/student_payments/student_payment_view.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/discipline_step/discipline_step_view.h"
#include "views/students/discipline_step/discipline_tab.h"
#include "views/students/scores/recent_scores_box.h"
#include "views/students/scores/score_report_exporter.h"
#include "views/students/student_window_openers.h"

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

    // The discipline ladder, the discipline tab and the report card.
    discipline_steps_opener() = [](const Student& student, QWidget* parent) {
        try {
            DisciplineStepView view(student);
            view.exec();
        } catch (const std::exception& e) {
            message_box::critical(parent, QStringLiteral("خطا"), QString::fromUtf8(e.what()));
        }
    };
    discipline_tab_maker() = []() -> QWidget* { return new DisciplineTab(); };
    report_card_exporter_maker() = [](const Student& student, QObject* parent) -> QObject* {
        auto* exporter = new ScorePdfExporter(student, QString(), parent);
        exporter->start();
        return exporter;
    };
    RecentScoresBox::report_card_exporter_factory() = [](const Student& student) -> std::unique_ptr<QObject> {
        try {
            auto exporter = std::make_unique<ScorePdfExporter>(student);
            exporter->start();
            return exporter;
        } catch (const std::exception& e) {
            // The student's records could not be read.
            message_box::critical(nullptr, QStringLiteral("خطا"), QString::fromUtf8(e.what()));
            return nullptr;
        }
    };
}

}  // namespace tavirel
