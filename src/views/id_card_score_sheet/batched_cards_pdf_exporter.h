#pragma once

#include <QString>
#include <vector>

#include "models/student.h"
#include "views/components/pdf/batched_pdf_exporter.h"

namespace tavirel {

// The students of one class as cards on A4 portrait pages, four to a page
// and twelve to a file: file k (from 1) is the base name, "_", k and ".pdf"
// beside the base. `finished` always comes, from the event loop, with every
// file written in batch order, or empty when any batch failed.
class BatchedCardsPdfExporter : public BatchedPdfExporter {
    Q_OBJECT
public:
    static constexpr int cards_per_file = 12;
    static constexpr int cards_per_page = 4;

    // One batch's document: the style sheet, then pages of four cards.
    QString _build_html(const std::vector<Student>& students_batch) const;

    std::vector<Student> students;
    std::vector<std::vector<Student>> batched_students;

protected:
    // `default_base` is the base name in the Downloads folder (cleaned
    // here); an `output_path` puts its own name, without extension, in its
    // own folder instead.
    BatchedCardsPdfExporter(std::vector<Student> students, const QString& default_base,
                            const QString& output_path, QObject* parent);

    virtual QString style() const = 0;
    virtual QString card(const Student& student) const = 0;

    QString _build_batch_html(int batch) const override;
    QPageLayout page_layout() const override;
};

}  // namespace tavirel
