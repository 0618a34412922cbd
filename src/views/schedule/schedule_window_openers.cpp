/*
 * Supplies the functions that create the timetable windows, one replaceable slot per window. Each
 * accessor returns a reference to a function-local static, made on the first call with a default
 * that builds the real view, so a caller can run the slot or assign another function to it, and
 * the assignment holds for the rest of the program. The caller receives a new widget with each run
 * and has to take care of its lifetime.
 */
#include "views/schedule/schedule_window_openers.h"

#include "views/schedule/pages/edit/editable_full_schedule_view.h"
#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"
#include "views/schedule/pages/print/printable_classroom_schedule_view.h"
#include "views/schedule/pages/print/printable_full_subject_schedule_view.h"
#include "views/schedule/pages/print/teacher_schedule_panel.h"
#include "views/schedule/pages/print/weekly_summary_schedule_view.h"
#include "views/schedule/pages/print/weekly_summary_teachers_schedule_view.h"

namespace tavirel {

ScheduleWindowOpener& full_schedule_opener() {
    static ScheduleWindowOpener opener = [] { return new PrintableFullScheduleView(); };
    return opener;
}

ScheduleWindowOpener& full_teacher_schedule_opener() {
    static ScheduleWindowOpener opener = [] { return new PrintableFullTeacherScheduleView(); };
    return opener;
}

ScheduleWindowOpener& full_subject_schedule_opener() {
    static ScheduleWindowOpener opener = [] { return new PrintableFullSubjectScheduleView(); };
    return opener;
}

ScheduleWindowOpener& teacher_print_opener() {
    static ScheduleWindowOpener opener = [] { return new TeacherSchedulePanel(); };
    return opener;
}

ScheduleWindowOpener& class_print_opener() {
    static ScheduleWindowOpener opener = [] { return new PrintableClassroomScheduleView(); };
    return opener;
}

ScheduleWindowOpener& student_print_opener() {
    static ScheduleWindowOpener opener = [] { return new MultiPrintableScheduleForStudentsView(); };
    return opener;
}

// Unlike the other openers this one takes an argument: the callback is received by value and moved
// into the new editor.
ScheduleEditorOpener& schedule_editor_opener() {
    static ScheduleEditorOpener opener = [](std::function<void()> on_close) {
        return new EditableFullScheduleHtmlView(nullptr, true, std::move(on_close));
    };
    return opener;
}

QString later_version_notice() {
    return QStringLiteral("این بخش در نسخه\u200cهای بعدی برنامه در دسترس قرار می\u200cگیرد.");
}

}  // namespace tavirel
