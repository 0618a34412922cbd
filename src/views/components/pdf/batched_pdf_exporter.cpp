/*
 * Cuts a count of items into batches and runs each as one document of a single HtmlToPdf run. The
 * constructor fixes the base path and wires the signals; start() then asks the subclass for the
 * page layout once and for each batch's HTML when its turn comes. Results come back through
 * document_written and finished, and through document_failed once skip_failed_batches() was
 * called.
 */
#include "views/components/pdf/batched_pdf_exporter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "utils/platform.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

BatchedPdfExporter::BatchedPdfExporter(int items, int size, const QString& default_base,
                                       const QString& output_path, QObject* parent)
    : QObject(parent),
      batch_size(std::max(size, 1)),
      item_count(std::max(items, 0)),
      pdf_(new HtmlToPdf(this)) {
    const QDir downloads(QString::fromStdString(platform::downloads_dir()));
    if (!output_path.isEmpty()) {
        // Only the last extension goes: "out/cards.v2.pdf" gives the base "out/cards.v2".
        const QFileInfo info(output_path);
        base_output_path = QDir(info.path()).filePath(info.completeBaseName());
    } else {
        base_output_path = downloads.filePath(clean_file_name(default_base));
    }
    connect(pdf_, &HtmlToPdf::finished, this, &BatchedPdfExporter::on_rendered);
    connect(pdf_, &HtmlToPdf::document_written, this, [this](qsizetype batch, const QString& file) {
        emit batch_ended(static_cast<int>(batch), file);
    });
}

BatchedPdfExporter::~BatchedPdfExporter() = default;

// Rounds up: 45 items by 20 give (45 + 19) / 20 = 3 batches, and no items give 0, a run that still
// reports. The constructor keeps batch_size at 1 or more, so the division holds.
int BatchedPdfExporter::batch_count() const { return (item_count + batch_size - 1) / batch_size; }

QString BatchedPdfExporter::batch_file(int k) const {
    const QFileInfo base(base_output_path);
    return QDir(base.path())
        .filePath(base.fileName() + QLatin1Char('_') + QString::number(k) + QStringLiteral(".pdf"));
}

void BatchedPdfExporter::start() {
    generated_files.clear();
    pdf_->load_failed_line = load_error();
    pdf_->print_failed_line = QString::fromUtf8(save_error);
    const QPageLayout layout = page_layout();
    pdf_->start(batch_count(), [this, layout](qsizetype k) {
        return PdfDocument{_build_batch_html(static_cast<int>(k)), batch_file(static_cast<int>(k) + 1),
                           layout};
    });
}

void BatchedPdfExporter::skip_failed_batches() {
    // A second call must not connect again, or each failed batch would be told twice.
    if (pdf_->skip_failed_documents) return;
    pdf_->skip_failed_documents = true;
    connect(pdf_, &HtmlToPdf::document_failed, this, [this](qsizetype batch, const QString& file) {
        // HtmlToPdf sets last_failure() to this batch's own reason just before it emits
        // document_failed, so it has to be read here, inside the slot.
        const auto why = pdf_->last_failure();
        on_batch_failed(static_cast<int>(batch), file,
                        why == HtmlToPdf::Failure::load || why == HtmlToPdf::Failure::build ||
                            why == HtmlToPdf::Failure::timeout);
        emit batch_ended(static_cast<int>(batch), {});
    });
}

void BatchedPdfExporter::on_batch_failed(int, const QString&, bool) {}

QString BatchedPdfExporter::load_error() const { return QStringLiteral("❌ خطا در بارگذاری HTML"); }

void BatchedPdfExporter::on_rendered(const QStringList& paths) {
    // Stored before the signal, so that a listener already finds the list in generated_files.
    generated_files = paths;
    emit finished(paths);
}

}  // namespace tavirel
