/*
 * Cuts a class's students into batches, one per file, and builds each batch's HTML from the
 * style() and card() of the derived class.
 */
#include "views/id_card_score_sheet/batched_cards_pdf_exporter.h"

#include <QStringList>
#include <algorithm>

#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

// The base is initialised before `students`, so the size is read before the vector is moved from.
BatchedCardsPdfExporter::BatchedCardsPdfExporter(std::vector<Student> students_, const QString& default_base,
                                                 const QString& output_path, QObject* parent)
    : BatchedPdfExporter(static_cast<int>(students_.size()), cards_per_file, default_base, output_path,
                         parent),
      students(std::move(students_)) {
    // 25 students give batches of 12, 12 and 1, and no students give no batch. The batches are
    // copies, so later changes to `students` do not reach them.
    for (std::size_t i = 0; i < students.size(); i += cards_per_file)
        batched_students.emplace_back(
            students.begin() + static_cast<std::ptrdiff_t>(i),
            students.begin() + static_cast<std::ptrdiff_t>(std::min(students.size(), i + cards_per_file)));
}

QString BatchedCardsPdfExporter::_build_html(const std::vector<Student>& batch) const {
    QStringList parts{style(), QStringLiteral("<div class='page'>")};
    for (std::size_t i = 0; i < batch.size(); ++i) {
        parts << card(batch[i]);
        // A page is opened only if another card follows: eight cards give two pages, with no empty
        // third.
        if ((i + 1) % cards_per_page == 0 && i + 1 != batch.size())
            parts << QStringLiteral("</div><div class='page'>");
    }
    parts << QStringLiteral("</div>");
    return parts.join(QLatin1Char('\n'));
}

QString BatchedCardsPdfExporter::_build_batch_html(int batch) const {
    // at() throws for a batch number out of range.
    return _build_html(batched_students.at(static_cast<std::size_t>(batch)));
}

QPageLayout BatchedCardsPdfExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5));
}

}  // namespace tavirel
