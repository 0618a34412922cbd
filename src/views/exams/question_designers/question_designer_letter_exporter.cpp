/*
 * Turns the cells of a designer grid into official letters and renders them as HTML, one document
 * per batch. _prepare_letters first groups the assignments by subject and teacher, because the
 * base class needs the number of letters when it is constructed. For each batch _build_batch_html
 * cuts a slice of letters and _build_html lays it out two to a page, with generate_letter_body
 * supplying the text inside the frame of BaseLetterTemplate. The school and today's date are read
 * once in the constructor and shared by all letters.
 */
#include "views/exams/question_designers/question_designer_letter_exporter.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "di/viewmodel_providers.h"
#include "utils/date_time_service.h"
#include "viewmodels/school_view_model.h"
#include "views/components/base_letter_template.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

namespace {

// Used when an id is not in the lists passed in; a record that is there but has no name gives an
// empty string through part instead.
const QString unknown = QStringLiteral("نامشخص");

QString part(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

// Adds the tags only, so the caller must have passed the text through escape_html first.
QString bold(const QString& escaped) {
    return QStringLiteral("<strong>") + escaped + QStringLiteral("</strong>");
}

// Two wrappers of 48% fill 96% of a page's width and flex spreads the rest; border-box keeps the
// padding inside the 48%. The string is static, so the font face is put into it once and reused by
// every batch.
const QString& document_style() {
    static const QString style =
        QStringLiteral("<style>\n") + embedded_font_face() +
        QStringLiteral(
            "body { font-family: 'IRANSans', sans-serif; margin: 0; padding: 0; }\n"
            ".page { width: 100%; height: 100%; display: flex; flex-direction: row; "
            "justify-content: space-around; align-items: flex-start; page-break-after: always; }\n"
            ".letter-wrapper { width: 48%; padding: 10px; box-sizing: border-box; }\n"
            "</style>\n");
    return style;
}

}  // namespace

QuestionDesignerLetterHTMLExporter::QuestionDesignerLetterHTMLExporter(
    const std::vector<DesignerAssignment>& assignments, const std::vector<Grade>& grades,
    const std::vector<Subject>& subjects, const QString& output_path, QString date, QString term_,
    QString note_, QObject* parent)
    : QuestionDesignerLetterHTMLExporter(_prepare_letters(assignments, grades, subjects), output_path,
                                         std::move(date), std::move(term_), std::move(note_), parent) {}

// The base is initialised before the members, so prepared.size() is read while the vector is still
// full, and only then is it moved into letters.
QuestionDesignerLetterHTMLExporter::QuestionDesignerLetterHTMLExporter(std::vector<DesignerLetter> prepared,
                                                                       const QString& output_path,
                                                                       QString date, QString term_,
                                                                       QString note_, QObject* parent)
    : BatchedPdfExporter(static_cast<int>(prepared.size()), letters_per_batch, QString::fromUtf8(base_name),
                         output_path, parent),
      letters(std::move(prepared)),
      until_date(std::move(date)),
      term(std::move(term_)),
      note(std::move(note_)) {
    school = get_school_viewmodel()->get_single_school().value_or(School{});
    today_str = QString::fromStdString(AccurateDateTimeService::instance(true).get_persian_date_str());
}

// Cells (subject 5, grade 2, teacher 7), (6, 1, 7) and (5, 1, 7) give two letters: subject 5 with
// grades 1 and 2, then subject 6 with grade 1.
std::vector<DesignerLetter> QuestionDesignerLetterHTMLExporter::_prepare_letters(
    const std::vector<DesignerAssignment>& assignments, const std::vector<Grade>& grades,
    const std::vector<Subject>& subjects) {
    // A later record of the same id wins, as in a map made in list order.
    std::map<int, QString> grade_names, subject_names;
    for (const Grade& g : grades)
        if (g.id) grade_names[*g.id] = part(g.name);
    for (const Subject& s : subjects)
        if (s.id) subject_names[*s.id] = part(s.name);

    // One letter per subject and teacher, in the order first met.
    struct Group {
        int subject_id;
        // Points into assignments, which the caller keeps alive for the whole call; groups must
        // not outlive it.
        const Teacher* teacher;
        // A set lists the grades by ascending id whatever the order of the cells, and a grade met
        // twice, for instance under two majors, is named once.
        std::set<int> grade_ids;
    };
    std::vector<Group> groups;
    for (const DesignerAssignment& a : assignments) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.subject_id == a.subject_id && g.teacher->id == a.teacher.id;
        });
        if (it == groups.end()) {
            groups.push_back({a.subject_id, &a.teacher, {}});
            // push_back may reallocate the vector and invalidate the iterator, so it is taken anew
            // before the insert below.
            it = std::prev(groups.end());
        }
        it->grade_ids.insert(a.grade_id);
    }

    std::vector<DesignerLetter> out;
    out.reserve(groups.size());
    for (const Group& g : groups) {
        DesignerLetter letter;
        const auto subject = subject_names.find(g.subject_id);
        letter.subject = subject == subject_names.end() ? unknown : subject->second;
        QStringList names;
        for (int id : g.grade_ids) {
            const auto grade = grade_names.find(id);
            // Escaped here because grades becomes markup; subject and teacher_fullname stay plain
            // text until generate_letter_body escapes them.
            names << bold(escape_html(grade == grade_names.end() ? unknown : grade->second));
        }
        letter.grades = names.join(QStringLiteral("، "));
        letter.teacher_fullname = part(g.teacher->gender) + QLatin1Char(' ') + part(g.teacher->first_name) +
                                  QLatin1Char(' ') + part(g.teacher->last_name);
        out.push_back(std::move(letter));
    }
    return out;
}

QPageLayout QuestionDesignerLetterHTMLExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
}

// With 30 letters and a batch size of 12, batch 2 starts at 24 and its end is the smaller of 36
// and 30, so it holds six letters.
QString QuestionDesignerLetterHTMLExporter::_build_batch_html(int batch) const {
    const auto first = letters.begin() + static_cast<std::ptrdiff_t>(batch) * batch_size;
    const auto last =
        letters.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(batch + 1) * batch_size,
                                                   static_cast<std::ptrdiff_t>(letters.size()));
    return _build_html(std::vector<DesignerLetter>(first, last));
}

// letter.grades goes in as it is, since escaping it again would print its strong tags as text.
QString QuestionDesignerLetterHTMLExporter::generate_letter_body(const DesignerLetter& letter) const {
    return QStringLiteral("<p class=\"p2\">همکار گرامی ") + bold(escape_html(letter.teacher_fullname)) +
           QStringLiteral(
               "</p>\n<p class=\"p2\">با سلام و احترام،</p>\n"
               "<p>با توجه به تجارب ارزنده، جنابعالی به عنوان طراح سؤالات ") +
           bold(escape_html(letter.subject)) + QStringLiteral(" در ") + bold(escape_html(term)) +
           QStringLiteral(" برای پایه\u200cهای ") + letter.grades +
           QStringLiteral(
               " انتخاب شده\u200cاید.</p>\n"
               "<p>لذا با توجه به مسئولیت\u200cهای حرفه\u200cای، خواهشمند است سوالات آزمون را حداکثر تا تاریخ ") +
           bold(escape_html(until_date)) +
           QStringLiteral(
               " طرح نموده و فایل قابل ویرایش Word و نسخه PDF را به مدیریت یا معاونت اجرایی آموزشگاه تحویل "
               "فرمایید.</p>\n<p style=\"font-style: italic;\">") +
           escape_html(note) + QStringLiteral("</p>\n");
}

QString QuestionDesignerLetterHTMLExporter::_build_html(
    const std::vector<DesignerLetter>& letters_batch) const {
    LetterFields fields{.date = today_str,
                        .number = QStringLiteral(" 1 "),
                        .admin_name = part(school.admin_name),
                        .school_name = part(school.name),
                        .school_type = part(school.type)};
    fields.header_margin_bottom = 100;
    const BaseLetterTemplate frame(fields);

    QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"fa\">\n<head>\n<meta charset=\"utf-8\">\n") +
        document_style() + QStringLiteral("</head>\n<body>\n");
    // Five letters make pages of 0 and 1, 2 and 3, and 4 alone: the inner bound stops at the end
    // of an odd batch.
    for (std::size_t i = 0; i < letters_batch.size(); i += 2) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (std::size_t j = i; j < std::min(i + 2, letters_batch.size()); ++j)
            html += QStringLiteral("<div class=\"letter-wrapper\">\n") +
                    frame.render(generate_letter_body(letters_batch[j])) + QStringLiteral("\n</div>\n");
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

}  // namespace tavirel
