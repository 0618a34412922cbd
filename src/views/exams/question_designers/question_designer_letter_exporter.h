#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "models/grade.h"
#include "models/school.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "views/components/pdf/batched_pdf_exporter.h"

namespace tavirel {

// One cell of the designer grid with its teacher.
struct DesignerAssignment {
    int subject_id = 0;
    int grade_id = 0;
    std::optional<int> major_id;
    Teacher teacher;
};

// One letter: the subject's name, the grade names as markup (each escaped
// and bold, joined by "، ") and the teacher's title and name.
struct DesignerLetter {
    QString subject;
    QString grades;
    QString teacher_fullname;
};

// The official letters to the question designers of one major: one per
// teacher and subject naming all its grades, two side by side on each A4
// landscape page and twelve to a file:
// "نامه_به_طراحان_سوالات_امتحانی_" + the file's number + ".pdf".
class QuestionDesignerLetterHTMLExporter : public BatchedPdfExporter {
    Q_OBJECT
public:
    static constexpr int letters_per_batch = 12;
    static constexpr const char* base_name = "نامه_به_طراحان_سوالات_امتحانی";

    QuestionDesignerLetterHTMLExporter(const std::vector<DesignerAssignment>& assignments,
                                       const std::vector<Grade>& grades, const std::vector<Subject>& subjects,
                                       const QString& output_path = {}, QString date = {}, QString term = {},
                                       QString note = {}, QObject* parent = nullptr);

    // The document of one batch of letters.
    QString _build_html(const std::vector<DesignerLetter>& letters_batch) const;
    // The five paragraphs of one letter.
    QString generate_letter_body(const DesignerLetter& letter) const;

    std::vector<DesignerLetter> letters;
    School school;
    QString until_date;
    QString term;
    QString note;
    QString today_str;

protected:
    QString _build_batch_html(int batch) const override;
    QPageLayout page_layout() const override;

private:
    QuestionDesignerLetterHTMLExporter(std::vector<DesignerLetter> prepared, const QString& output_path,
                                       QString date, QString term, QString note, QObject* parent);
    static std::vector<DesignerLetter> _prepare_letters(const std::vector<DesignerAssignment>& assignments,
                                                        const std::vector<Grade>& grades,
                                                        const std::vector<Subject>& subjects);
};

}  // namespace tavirel
