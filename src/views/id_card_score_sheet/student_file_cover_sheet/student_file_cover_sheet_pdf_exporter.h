#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/student.h"
#include "views/components/pdf/batched_pdf_exporter.h"

namespace tavirel {

// The A5 covers of the school files of one class's students, one cover a
// page and ten to a file, in the Downloads folder's
// "_پوشه_پرونده_دانش_آموزان_کلاس" + class name, as "پوشه_پرونده_کلاس_" +
// class name + "_دسته_" + k + ".pdf". A batch that fails is left out and
// the next one follows; `finished` lists the files that were written.
class StudentFileCoverSheetPDFExporter : public BatchedPdfExporter {
    Q_OBJECT
public:
    static constexpr int covers_per_file = 10;

    // Makes the Downloads folder and the class's folder (or the given
    // `output_path` folder) at once; one that cannot be made throws.
    StudentFileCoverSheetPDFExporter(QString classroom_name, std::vector<Student> students,
                                     std::optional<School> school, const QString& output_path = {},
                                     QObject* parent = nullptr);

    QString _build_html_for_batch(const std::vector<Student>& students_batch) const;
    QString _build_student_html(const Student& student) const;
    // The six years of the tables, from the school's academic year on;
    // "----" each when that is not two whole years joined by "-".
    static QStringList academic_years(const std::optional<School>& school);

    QString classroom_name;
    std::vector<Student> students;
    std::optional<School> school;
    QString output_dir;
    std::vector<std::vector<Student>> batched_students;

protected:
    QString _build_batch_html(int batch) const override;
    QPageLayout page_layout() const override;
    void on_batch_failed(int batch, const QString& file, bool load_failed) override;

private:
    QString photo_html(const Student& student) const;

    QStringList years_;
};

}  // namespace tavirel
