#pragma once

#include <QString>
#include <vector>

#include "models/grade.h"
#include "models/subject.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// One filled cell of the designer grid as printed: the text it shows.
struct DesignerTableEntry {
    int subject_id = 0;
    int grade_id = 0;
    QString teacher_name;
};

// The designer grid of one major as one table on A4 portrait: a row per
// subject, a column per grade, the designer's name in each cell ("-" where
// nobody is named). Written as "لیست_طراحان_سوالات_امتحانی.pdf".
class QuestionDesignerPDFExporter : public PdfExporter {
    Q_OBJECT
public:
    static constexpr const char* file_name = "لیست_طراحان_سوالات_امتحانی.pdf";

    QuestionDesignerPDFExporter(QString major_name, std::vector<DesignerTableEntry> results,
                                std::vector<Grade> grades, std::vector<Subject> subjects,
                                const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const override;

    QString major_name;
    std::vector<DesignerTableEntry> results;
    std::vector<Grade> grades;
    std::vector<Subject> subjects;

protected:
    QPageLayout page_layout() const override;
    QString load_error() const override;
};

}  // namespace tavirel
