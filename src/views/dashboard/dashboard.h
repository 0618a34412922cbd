#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/school.h"
#include "models/student.h"

class QDialog;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class AccurateDateTimeService;
class ClassroomFromStudentsViewModel;
class EnrollmentCertificateDialog;
class GradeViewModel;
class MajorViewModel;
class SchoolViewModel;
class StudentSelectionDialog;
class StudentSlideShow;
class StudentViewModel;

// The home page: the motivation panel and today's timetable, then rows of
// feature cards beside live lists of the other pages (students, scores,
// absences, birthdays, SMS, payments, ID cards, teachers, discipline). It is
// built anew at every show; the rows below the first screen are added one
// per turn of the event loop, so the window shows at once.
class Dashboard : public QWidget {
    Q_OBJECT
public:
    explicit Dashboard(QWidget* parent = nullptr);
    ~Dashboard() override;

    // Runs the page's modal dialogs (picker, certificate); tests answer them
    // through it.
    static std::function<int(QDialog&)>& exec_hook();

    void refresh_ui();
    void setup_ui();
    void set_header();
    QHBoxLayout* build_top_row();
    QLabel* build_title(const QString& text);
    // Navigation from a handler of this page, 100 ms later; the page may be
    // gone by then.
    static void go_page(const QString& page_id, const QVariant& extra_data = QVariant());

    QWidget* build_features_row();
    QHBoxLayout* build_students_list();
    QHBoxLayout* recent_sores();
    QHBoxLayout* recent_attendance();
    QHBoxLayout* build_students_birth_day();
    QHBoxLayout* build_recent_sms_list();
    QHBoxLayout* build_recent_payments();
    QHBoxLayout* build_card_demo_preview();
    QHBoxLayout* build_teachers_row();
    QHBoxLayout* build_recent_discipline_steps();
    StudentSlideShow* build_students_slide_show();

    // The single-choice student picker of the certificate card, made once per
    // page: in the turn after the last row, or at first use. Database errors
    // reach the caller.
    StudentSelectionDialog* picker();
    void select_student_for_certificate();
    void open_enrollment_certificate_dialog(const Student& student);

    // Rows of the current build not added yet.
    int rows_pending() const;
    // Adds them all now (tests, benchmarks).
    void finish_build();

    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    StudentSelectionDialog* student_selection_dialog = nullptr;
    std::optional<School> school;
    AccurateDateTimeService* dt;
    QPointer<EnrollmentCertificateDialog> dialog_enrollment;
    // The column of the current build; replaced by the next build.
    QWidget* content = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_next_row(int build);
    void make_picker_quietly();
    // Adds row `index` (1 to 11) under its title; false when it failed, which
    // ends the build with a notice in its place.
    bool add_row(int index);
    QVBoxLayout* main_layout_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int build_ = 0;
    int next_row_ = 0;
};

}  // namespace tavirel
