#pragma once

#include <QString>
#include <string>
#include <vector>

#include "models/school.h"
#include "models/support/insertion_ordered_map.h"
#include "models/teacher.h"
#include "views/components/base_letter_template.h"
#include "views/components/pdf/batched_pdf_exporter.h"
#include "views/components/pdf/printed_text.h"

namespace tavirel {

// One exam that a teacher supervises, as his letter lists it.
struct SupervisedExam {
    std::string subject;
    std::string date;
    std::string day;  // the Persian weekday name

    bool operator==(const SupervisedExam&) const = default;
};

// A supervising teacher and his exams in row order.
struct SupervisorEntry {
    Teacher teacher;
    std::vector<SupervisedExam> exams;
};

// Teacher id to his entry, teachers in the order first met.
using SupervisorExamMap = InsertionOrderedMap<int, SupervisorEntry>;

// One official letter per supervising teacher with every exam he supervises
// (by date), the exam term and the note, two letters side by side on each A4
// landscape page and twelve letters to a file:
// "نامه_مراقبین_امتحانات_" + the file's number + ".pdf". A letter too long
// for its half of a sheet runs on over the same half of the next sheets, at
// most ten rows to a sheet, each under the table's heading, its last rows
// with the note and the signature.
class ExamSupervisorLetterHTMLExporter : public BatchedPdfExporter {
    Q_OBJECT
public:
    explicit ExamSupervisorLetterHTMLExporter(const SupervisorExamMap& supervisor_map,
                                              const QString& output_path = {}, QString term = {},
                                              QString note = {}, QObject* parent = nullptr);

    // The document of one batch of letters.
    QString _build_html(const std::vector<SupervisorEntry>& supervisors_batch) const;
    // One letter, in its official frame.
    QString letter(const SupervisorEntry& entry) const;

    static constexpr int letters_per_batch = 12;
    static constexpr int rows_per_sheet = 10;

    std::vector<std::vector<SupervisorEntry>> batched_supervisors;
    QString term;
    QString note;
    School school;
    QString today_str;

protected:
    // The frame's values, the same for every letter of the run.
    LetterFields frame_fields() const;
    // The rows of each sheet the letter takes, in order; none on a sheet
    // that its head keeps to itself.
    std::vector<int> sheets_of(const QString& name, const std::vector<SupervisedExam>& exams) const;

    QString _build_batch_html(int batch) const override;
    // Texts laid out for the plan of the letters' sheets, by their setting.
    mutable PrintedText measured;
    QPageLayout page_layout() const override;
    QString load_error() const override;
};

}  // namespace tavirel
