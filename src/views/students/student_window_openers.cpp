#include "views/students/student_window_openers.h"

#include <QDialog>
#include <exception>

#include "di/student_record_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/schedule/schedule_window_openers.h"
#include "views/sms/send/send_dialog.h"
#include "views/student_payments/student_payment_dialog.h"
#include "views/students/attendance/attendance_by_student.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/dialog_delete_students_by_classroom_name.h"
#include "views/students/scores/submit_score_dialog.h"
#include "views/students/scores/submit_scores_batch_dialog.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"

namespace tavirel {

StudentSmsOpener& student_sms_opener() {
    static StudentSmsOpener opener = [](const StudentSmsRequest& request, QWidget* parent) {
        SmsPrefill prefill{.recipient_name = request.recipient_name,
                           .auto_generate_body = request.auto_generate_body,
                           .student_code = request.student_code};
        // A father without a number gets an empty list, so the form asks for one.
        for (const auto& n : request.preselected_recipients)
            if (n && !n->empty()) prefill.preselected_recipients.push_back(*n);
        try {
            SendSmsDialog dialog(prefill, parent);
            dialog.exec();
        } catch (const std::exception& e) {
            message_box::critical(parent, QStringLiteral("خطا"), error_text(e));
        }
    };
    return opener;
}

ClassroomEditorOpener& classroom_editor_opener() {
    static ClassroomEditorOpener opener = [](QWidget* parent, bool dismissable) {
        ClassroomFromStudentsEditDialog editor(dismissable, parent);
        editor.exec();
    };
    return opener;
}

StudentWindowOpener& student_score_opener() {
    static StudentWindowOpener opener = [](const Student& student, QWidget* parent) {
        SubmitScoreDialog dialog(student, parent);
        dialog.exec();
    };
    return opener;
}

StudentWindowOpener& discipline_steps_opener() {
    static StudentWindowOpener opener;
    return opener;
}

StudentWindowOpener& student_attendance_opener() {
    static StudentWindowOpener opener = [](const Student& student, QWidget* parent) {
        AttendanceByStudentDialog dialog(student.to_dict(), parent);
        dialog.exec();
    };
    return opener;
}

WindowOpener& batch_score_opener() {
    static WindowOpener opener = [](QWidget* parent) {
        SubmitScoresBySubjectDialog dialog(parent);
        dialog.exec();
    };
    return opener;
}

PaymentDialogOpener& student_payment_opener() {
    static PaymentDialogOpener opener = [](const Student& student, QWidget* parent) {
        StudentPaymentDialog dialog(parent, get_student_viewmodel(), get_student_payment_viewmodel(),
                                    get_payment_item_viewmodel(), std::nullopt, student);
        return dialog.exec() == QDialog::Accepted;
    };
    return opener;
}

ReportCardExporterMaker& report_card_exporter_maker() {
    static ReportCardExporterMaker maker;
    return maker;
}

ClassListConfigOpener& class_list_config_opener() {
    static ClassListConfigOpener opener = [](const StudentListConfigDialog::Options& options,
                                             QWidget* parent) {
        StudentListConfigDialog dialog(options, parent);
        return dialog.exec() == QDialog::Accepted ? dialog.config : std::nullopt;
    };
    return opener;
}

ClassListExporterMaker& class_list_exporter_maker() {
    static ClassListExporterMaker maker = [](const School& school, const Classroom& classroom,
                                             const StudentListConfig& config, int font_size, int max_rows,
                                             QObject* parent) -> QObject* {
        return new StudentListGeneratorToPDF(school, classroom, config, {}, font_size, max_rows, parent);
    };
    return maker;
}

GroupDeleteOpener& group_delete_opener() {
    static GroupDeleteOpener opener = [](QWidget* parent) {
        DeleteStudentsByClassroomNameDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return opener;
}

TabContentMaker& attendance_tab_maker() {
    static TabContentMaker maker;
    return maker;
}

TabContentMaker& discipline_tab_maker() {
    static TabContentMaker maker;
    return maker;
}

TabContentMaker& classroom_editor_tab_maker() {
    // The editor that cannot be dismissed: a save reloads it, so the tab
    // never ends up empty.
    static TabContentMaker maker = []() -> QWidget* {
        auto* editor = new ClassroomFromStudentsEditDialog(false);
        editor->setWindowFlags(Qt::Widget);
        return editor;
    };
    return maker;
}

void notice_for_missing_window(QWidget* parent) { AlertDialog(later_version_notice(), parent).exec(); }

bool check_classrooms_grade(ClassroomFromStudentsViewModel& classroom_from_student_vm) {
    const auto [ready, message] = classroom_from_student_vm.check_classroom_and_students_ready();
    if (ready) return true;
    AlertDialog(QString::fromStdString(message)).exec();
    if (auto& editor = classroom_editor_opener())
        editor(nullptr, true);
    else
        notice_for_missing_window();
    return false;
}

std::optional<CertificateClassNames> certificate_class_names(
    const Student& student, ClassroomFromStudentsViewModel& classroom_from_student_vm,
    GradeViewModel& grade_vm, MajorViewModel& major_vm, QWidget* parent) {
    const auto classroom =
        classroom_from_student_vm.get_classroom_by_name(student.classroom_name.value_or(""));
    const auto grade =
        classroom && classroom->grade_id ? grade_vm.get_grade(*classroom->grade_id) : std::nullopt;
    const auto major =
        classroom && classroom->major_id ? major_vm.get_major(*classroom->major_id) : std::nullopt;
    // The certificate names both; the class editor sets them together. A
    // grade or major deleted after it was chosen counts as missing.
    if (!grade || !major) {
        AlertDialog(
            QStringLiteral("خطا لطفا ابتدا کلاس دانش\u200Cآموز و سپس در تنظیمات کلاس پایه آن را مشخص کنید."),
            parent)
            .exec();
        return std::nullopt;
    }
    return CertificateClassNames{grade->name.value_or(""), major->name.value_or("")};
}

}  // namespace tavirel
