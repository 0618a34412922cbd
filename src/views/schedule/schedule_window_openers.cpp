#include "views/schedule/schedule_window_openers.h"

namespace tavirel {

ScheduleWindowOpener& full_schedule_opener() {
    static ScheduleWindowOpener opener;
    return opener;
}

ScheduleWindowOpener& full_teacher_schedule_opener() {
    static ScheduleWindowOpener opener;
    return opener;
}

ScheduleWindowOpener& full_subject_schedule_opener() {
    static ScheduleWindowOpener opener;
    return opener;
}

ScheduleWindowOpener& teacher_print_opener() {
    static ScheduleWindowOpener opener;
    return opener;
}

ScheduleWindowOpener& class_print_opener() {
    static ScheduleWindowOpener opener;
    return opener;
}

ScheduleWindowOpener& student_print_opener() {
    static ScheduleWindowOpener opener;
    return opener;
}

ScheduleEditorOpener& schedule_editor_opener() {
    static ScheduleEditorOpener opener;
    return opener;
}

QString later_version_notice() {
    return QStringLiteral("این بخش در نسخه\u200cهای بعدی برنامه در دسترس قرار می\u200cگیرد.");
}

}  // namespace tavirel
