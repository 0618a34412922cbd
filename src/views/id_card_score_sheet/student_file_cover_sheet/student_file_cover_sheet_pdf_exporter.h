#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/school.h"
#include "models/student.h"
#include "views/components/pdf/batched_pdf_exporter.h"

namespace tavirel {

// The covers of one class: its name (for its folder and files only) and its
// students, in order.
struct FileCoverClass {
    QString classroom_name;
    std::vector<Student> students;
};

// The A5 covers of the school files of one class's students, one cover a
// page and ten to a file, in the Downloads folder's
// "_پوشه_پرونده_دانش_آموزان_کلاس" + class name, as "پوشه_پرونده_کلاس_" +
// class name + "_دسته_" + k + ".pdf". A batch that fails is left out and
// the next one follows; `finished` lists the files that were written.
//
// Several classes may go in one run: each class's files keep the folder and
// names they have when it is printed alone, and the files of every class
// are printed side by side rather than class after class.
class StudentFileCoverSheetPDFExporter : public BatchedPdfExporter {
    Q_OBJECT
public:
    static constexpr int covers_per_file = 10;

    // The rooms the style gives a cover's names, in CSS pixels: the sheet's
    // 136 mm less its frame of 2 px and padding of 4 mm a side; the head beside
    // the photo's 3.5 cm; a section's line within its padding of 5 px and its
    // rule; a field's half of the two-column grid, less the gap of 10 px.
    static constexpr double mm = 96 / 25.4;
    static constexpr double sheet_inside = 136 * mm - 2 * 2 - 2 * 4 * mm;
    static constexpr double head_width = sheet_inside - 35 * mm;
    static constexpr double section_width = sheet_inside - 2 * (5 + 1);
    static constexpr double field_width = (section_width - 10) / 2;

    // Makes the Downloads folder and the class's folder (or the given
    // `output_path` folder) at once; one that cannot be made throws.
    StudentFileCoverSheetPDFExporter(QString classroom_name, std::vector<Student> students,
                                     std::optional<School> school, const QString& output_path = {},
                                     QObject* parent = nullptr);
    // The classes in the given order; an `output_path` takes every class's
    // files.
    StudentFileCoverSheetPDFExporter(std::vector<FileCoverClass> classes, std::optional<School> school,
                                     const QString& output_path = {}, QObject* parent = nullptr);

    int batch_count() const override;
    QString batch_file(int k) const override;

    QString _build_html_for_batch(const std::vector<Student>& students_batch) const;
    QString _build_student_html(const Student& student) const;
    // The six years of the tables, from the school's academic year on;
    // "----" each when that is not two whole years joined by "-".
    static QStringList academic_years(const std::optional<School>& school);

    // Of the first class when there are several.
    QString classroom_name;
    // Every class's, in order.
    std::vector<Student> students;
    std::optional<School> school;
    // The first class's.
    QString output_dir;
    // Every class's, in order; none holds two classes.
    std::vector<std::vector<Student>> batched_students;

signals:
    // Every batch of a class has ended: the class's files written, in
    // order. Comes for every class, in class order, before `finished`.
    void class_finished(const QString& classroom_name, const QStringList& files);

protected:
    QString _build_batch_html(int batch) const override;
    QPageLayout page_layout() const override;
    void on_batch_failed(int batch, const QString& file, bool load_failed) override;

private:
    struct ClassRun {
        QString name;
        // The class's batch files but their number and ".pdf".
        QString base;
        int first_batch = 0;
        int batches = 0;
        QStringList files;
    };
    struct Prepared {
        std::vector<FileCoverClass> classes;
        std::vector<QString> bases;
    };
    static Prepared prepare(std::vector<FileCoverClass> classes, const QString& output_path);
    StudentFileCoverSheetPDFExporter(Prepared prepared, std::optional<School> school, QObject* parent);

    const ClassRun* class_of_batch(int batch) const;
    void on_batch_ended(int batch, const QString& file);
    void tell_finished_classes(int batches_done);

    QString photo_html(const Student& student) const;

    QStringList years_;
    std::vector<ClassRun> classes_;
    std::size_t told_classes_ = 0;
};

}  // namespace tavirel
