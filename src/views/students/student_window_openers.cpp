#include "views/students/student_window_openers.h"

#include <QDialog>
#include <exception>

#include "di/student_record_providers.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/schedule/schedule_window_openers.h"
#include "views/sms/send/send_dialog.h"
#include "views/student_payments/student_payment_dialog.h"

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
            message_box::critical(parent, QStringLiteral("خطا"), QString::fromUtf8(e.what()));
        }
    };
    return opener;
}

ClassroomEditorOpener& classroom_editor_opener() {
    static ClassroomEditorOpener opener;
    return opener;
}

StudentWindowOpener& student_score_opener() {
    static StudentWindowOpener opener;
    return opener;
}

StudentWindowOpener& discipline_steps_opener() {
    static StudentWindowOpener opener;
    return opener;
}

StudentWindowOpener& student_attendance_opener() {
    static StudentWindowOpener opener;
    return opener;
}

WindowOpener& batch_score_opener() {
    static WindowOpener opener;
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
    static ClassListConfigOpener opener;
    return opener;
}

ClassListExporterMaker& class_list_exporter_maker() {
    static ClassListExporterMaker maker;
    return maker;
}

GroupDeleteOpener& group_delete_opener() {
    static GroupDeleteOpener opener;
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
    static TabContentMaker maker;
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

}  // namespace tavirel
