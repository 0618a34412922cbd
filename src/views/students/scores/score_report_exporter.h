#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/student.h"
#include "models/subject.h"
#include "models/support/json_writer.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

class AttendanceViewModel;
class ClassroomFromStudentsViewModel;
class DisciplineStepViewModel;
class SchoolViewModel;
class ScoreViewModel;

// One student's report card, A4 landscape: the header and the monthly
// scores of every subject of the class, then on a new page the written
// analysis with its charts; "<name>_<last name>_report.pdf" in Downloads
// unless a path is given. Everything is read when it is built; `finished`
// always comes, empty on failure.
class ScorePdfExporter : public PdfExporter {
    Q_OBJECT
public:
    explicit ScorePdfExporter(Student student, const QString& output_path = {}, QObject* parent = nullptr);

    QString _build_html() const override { return build_html_report(); }
    QString build_html_report() const;

    static constexpr int scores_per_month = 4;

    Student student;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_students_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    School school;
    std::shared_ptr<AttendanceViewModel> attendance_vm;
    std::shared_ptr<DisciplineStepViewModel> discipline_vm;
    json::Json absence_counts_for_student;
    json::Json discipline_step_summary;
    std::shared_ptr<ScoreViewModel> score_vm;
    std::vector<Subject> subjects;
    std::vector<std::string> months;
    QString student_image;

protected:
    QPageLayout page_layout() const override;
    QString load_error() const override;
};

}  // namespace tavirel
