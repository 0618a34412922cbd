/*
 * Builds a student's class report card as one HTML page for a landscape A4 sheet. The constructor
 * collects what the card needs: the school, absences, discipline summary, scores, the class's
 * subjects, the months and the photo. build_html_report() then writes the head, a table with one
 * row per subject and the analysis paragraph from those members. The scores stay in the
 * view-model, which serves both the table and the analyzer, so they have to be loaded before the
 * report is built.
 */
#include "views/students/scores/score_report_exporter.h"

#include <utility>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/number_format.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/discipline_step_viewmodel.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/score_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/student_head.h"
#include "views/components/pdf/student_photo.h"
#include "views/components/style/student_score_report_style.h"
#include "views/students/scores/student_score_analyzer.h"

namespace tavirel {

namespace {

// The body across the landscape sheet: A4's 297 mm less its margins, and
// the body's own margins.
constexpr double body_width = (297 - 2 * score_report_margin_mm) * 96 / 25.4 - 2 * score_report_side_px;

}  // namespace

// The base class is initialised before the member, so the file name is put together from student_
// before it is moved from. Below this point only the member `student` may be read.
ScorePdfExporter::ScorePdfExporter(Student student_, const QString& output_path_, QObject* parent)
    : PdfExporter(
          qtext(student_.name) + QLatin1Char('_') + qtext(student_.last_name) + QStringLiteral("_report.pdf"),
          output_path_, parent),
      student(std::move(student_)) {
    classroom_from_students_vm = get_classroom_from_students_viewmodel();
    school_vm = get_school_viewmodel();
    // When no school is stored a blank one takes its place, and the card is built with those parts
    // empty.
    school = school_vm->get_single_school().value_or(School{});
    attendance_vm = get_attendance_viewmodel();
    discipline_vm = get_discipline_step_viewmodel();
    // A student without an id is looked up as 0 in the attendance and discipline data.
    const int id = student.id.value_or(0);
    absence_counts_for_student = attendance_vm->get_absence_counts_for_student(id);
    discipline_step_summary = discipline_vm->get_discipline_step_summary_for_student(id);
    score_vm = get_score_viewmodel(student);
    // Read afresh: the view-model is kept for the whole run, and scores
    // deleted since its last load must not reach the card.
    score_vm->load_existing_scores();
    // The rows come from the class and not from the scores, so a subject without a score is listed
    // too. A student without a class is looked up with an empty name.
    subjects = classroom_from_students_vm->get_classroom_subjects_by_students_classroom_name(
        student.classroom_name.value_or(""));
    months = ScoreViewModel::get_months();
    // Cuts the member's list to its first eight entries. A shorter list would be padded with empty
    // names, which would show as month columns without a title.
    months.resize(8);  // مهر to اردیبهشت
    // When no picture is found, student_image simply stays empty.
    if (const auto bytes = StudentImageFetcherThread::get_just_offline_image(student.code.value_or("")))
        student_image = QString::fromLatin1(bytes->toBase64());
}

// The margin constant is also taken off in body_width, so the width in which the names are fitted
// follows the sheet when the margin changes.
QPageLayout ScorePdfExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape,
                                  QMarginsF(score_report_margin_mm, score_report_margin_mm,
                                            score_report_margin_mm, score_report_margin_mm));
}

QString ScorePdfExporter::load_error() const { return QStringLiteral("❌ Error loading HTML"); }

QString ScorePdfExporter::build_html_report() const {
    const QString print_date = to_farsi_number(A4ReportExporter::today() + QLatin1Char(' '));
    QString html = QStringLiteral("<html dir='rtl'><head><meta charset=\"UTF-8\"><style>") +
                   get_student_score_report_style() + QStringLiteral("</style></head><body>");

    html += QStringLiteral("<div class=\"header-container\"><div class=\"student-photo\">") +
            student_photo_img(student_image) + QStringLiteral("</div>");
    html += QStringLiteral("<h3>📋 ") + escape_html(school.type) + QLatin1Char(' ') +
            escape_html(school.name) + QStringLiteral("   | کارنامه کلاسی دانش\u200cآموز</h3>");
    // The names go on to a further line only where their line in the row
    // beside the photo is full (head_name); «کلاس:» keeps its class on its
    // line, after a no-break blank.
    html += QStringLiteral("<div class=\"info-row\"><div class=\"info-item\">") +
            head_name({}, qtext(student.name) + QLatin1Char(' ') + qtext(student.last_name), body_width,
                      info_row_pt) +
            QStringLiteral("</div><div class=\"info-item\">") +
            head_name(QStringLiteral("نام پدر: "), qtext(student.fathers_name), body_width, info_row_pt) +
            QStringLiteral("</div><div class=\"info-item\">تلفن: ") +
            mobile_markup(to_farsi_number(qtext(student.fathers_mobile_number))) +
            QStringLiteral("</div><div class=\"info-item\"><span>کلاس:</span>&nbsp;<span>") +
            escape_html(to_farsi_number(qtext(student.classroom_name))) +
            QStringLiteral("</span></div><div class=\"print-time\">") + labelled_school_year(school) +
            QStringLiteral("</div><div class=\"print-time\">زمان چاپ: ") + print_date +
            QStringLiteral("</div></div></div>");

    // The head has two rows: the subject cell spans both, and each month spans scores_per_month
    // columns of the second.
    html += QStringLiteral("<table><thead><tr><th class=\"subject-col\" rowspan=\"2\">درس</th>");
    for (const auto& month : months)
        html += QStringLiteral("<th class=\"month-header\" colspan=\"") + QString::number(scores_per_month) +
                QStringLiteral("\">") + QString::fromStdString(month) + QStringLiteral("</th>");
    html += QStringLiteral("</tr><tr>");
    // One empty cell for each score column, that is eight months times scores_per_month. The body
    // rows below write the same number of cells after the subject; if the counts differ, scores
    // slide under the wrong month.
    for (size_t m = 0; m < months.size() * scores_per_month; ++m)
        html += QStringLiteral("<th class=\"score-header\"></th>");
    html += QStringLiteral("</tr></thead><tbody>");
    for (const auto& subject : subjects) {
        // Scores belong to the subject's own id: two subjects of one name
        // keep their own rows.
        const ScoreViewModel::SubjectScores* scores =
            subject.id ? score_vm->find_subject(*subject.id) : nullptr;
        html += QStringLiteral("<tr><td class=\"subject-col\">") + escape_html(subject.name) +
                QStringLiteral("</td>");
        for (const auto& month : months) {
            // An unknown subject, a month without entries and an empty slot all end in a dash, so
            // each row keeps its full number of cells.
            const ScoreViewModel::Slots* month_slots = scores ? scores->find(month) : nullptr;
            for (int i = 0; i < scores_per_month; ++i) {
                const std::optional<double> value = month_slots ? (*month_slots)[i] : std::nullopt;
                // A stored 0 is shown as a dash, just like no score. The test looks at the value
                // before it is cut to a whole number, so 0.5 counts as a score and is still
                // printed as a number.
                const bool shown = value && *value != 0.0;
                html += QStringLiteral("<td class=\"score-col\">") +
                        (shown ? to_farsi_number(numfmt::integer(numfmt::trunc_int(*value)))
                               : QStringLiteral("-")) +
                        QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table>");

    // Gets the whole score collection, not just the eight months printed above, along with the
    // absence and discipline data gathered in the constructor.
    StudentScoreAnalyzer analyzer(student, score_vm->scores_by_subject_and_month, absence_counts_for_student,
                                  discipline_step_summary, score_vm);
    html += QStringLiteral("<div class=\"analysis\"><h3>📊 تحلیل وضعیت دانش\u200cآموز</h3><p>") +
            analyzer.analyze() + QStringLiteral("</p></div></body></html>");
    return html;
}

}  // namespace tavirel
