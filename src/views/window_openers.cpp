/*
 * Connects pages to the windows they open by storing lambdas in the function slots that those
 * pages expose. Nothing is built at installation; a window comes into being when its slot is
 * called. Openers keep their dialog on the stack and block in exec until it closes, while makers
 * and factories return a heap object for the caller to place or own. Some openers also hand back a
 * result taken from the dialog.
 */
#include "views/window_openers.h"

#include <QVBoxLayout>
#include <exception>

#include "utils/error_text.h"
#include "views/components/dialog/message_box.h"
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
#include "views/students/discipline_step/discipline_step_view.h"
#include "views/students/discipline_step/discipline_tab.h"
#include "views/students/scores/score_report_exporter.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

// Each slot is assigned, not appended to, so calling this again leaves one handler per slot.
void install_window_openers() {
    // The derived-classroom editor, as every page opens it: dismissable,
    // without a parent, modal.
    const auto open_classroom_editor = [] {
        ClassroomFromStudentsEditDialog editor;
        editor.exec();
    };
    StudentPaymentView::classroom_dialog_opener() = open_classroom_editor;
    // These slots pass the calling page as an argument; the adapter drops it, so the editor has no
    // parent here either.
    const auto open_from_page = [open_classroom_editor](QWidget*) { open_classroom_editor(); };
    StudentsIdCardMainWindow::classroom_editor_opener() = open_from_page;
    SeatAssignmentMainView::classroom_editor_opener() = open_from_page;
    ExamPaperDeliveryPage::classroom_editor_opener() = open_from_page;

    // The discipline ladder, the discipline tab and the report card.
    discipline_steps_opener() = [](const Student& student, QWidget* parent) {
        // The try block covers construction as well as exec, so an exception from either becomes
        // an error box over the calling page. The parent serves that box only; the view itself
        // gets none.
        try {
            DisciplineStepView view(student);
            view.exec();
        } catch (const std::exception& e) {
            message_box::critical(parent, QStringLiteral("خطا"), error_text(e));
        }
    };
    discipline_tab_maker() = []() -> QWidget* { return new DisciplineTab(); };
    report_card_exporter_maker() = [](const Student& student, QObject* parent) -> QObject* {
        // The exporter belongs to the given parent and has already been started when the caller
        // receives it, unlike the class list exporter below, which is returned without a start.
        auto* exporter = new ScorePdfExporter(student, QString(), parent);
        exporter->start();
        return exporter;
    };
    // The students page's windows and tabs of the class and absence records.
    tavirel::classroom_editor_opener() = [](QWidget*, bool dismissable) {
        // Here the caller decides whether the editor can be dismissed, so the shared lambda above,
        // which takes no argument, does not fit.
        ClassroomFromStudentsEditDialog editor(dismissable);
        editor.exec();
    };
    student_attendance_opener() = [](const Student& student, QWidget*) {
        AttendanceByStudentDialog grid(student.to_dict());
        grid.exec();
    };
    class_list_config_opener() = [](const StudentListConfigDialog::Options& options,
                                    QWidget*) -> std::optional<StudentListConfig> {
        StudentListConfigDialog dialog(options);
        // An empty optional tells the caller that the user cancelled. Otherwise the configuration
        // is copied out before the local dialog is destroyed.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.config;
    };
    class_list_exporter_maker() = [](const School& school, const Classroom& classroom,
                                     const StudentListConfig& config, int font_size, int max_rows,
                                     QObject* parent) -> QObject* {
        return new StudentListGeneratorToPDF(school, classroom, config, {}, font_size, max_rows, parent);
    };
    group_delete_opener() = [](QWidget*) {
        DeleteStudentsByClassroomNameDialog dialog;
        // True only when the dialog ended as accepted; cancelling or closing it gives false.
        return dialog.exec() == QDialog::Accepted;
    };
    // The tab is created without a parent, so it belongs to the caller until it is placed in a
    // parent widget.
    attendance_tab_maker() = [] { return new AttendanceTab; };
    // The score-book and file-cover tabs of the class documents page.
    IDCardScoreSheetMainWindow::score_sheet_page_factory() = []() -> QWidget* {
        return new ScoreSheetMainWindow();
    };
    IDCardScoreSheetMainWindow::file_cover_page_factory() = []() -> QWidget* {
        return new StudentFileCoverSheetMainWindow();
    };
    classroom_editor_tab_maker() = []() -> QWidget* {
        // A page of the tab, not a window: a save keeps it open (and
        // refreshes it) and there is no cancel that would hide it.
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* editor = new ClassroomFromStudentsEditDialog(false, page);
        // A QDialog is a top-level window even when it has a parent. Plain widget flags make it a
        // child that the layout can embed; they are set before the page is shown because changing
        // flags hides a widget.
        editor->setWindowFlags(Qt::Widget);
        layout->addWidget(editor);
        return page;
    };
}

}  // namespace tavirel
