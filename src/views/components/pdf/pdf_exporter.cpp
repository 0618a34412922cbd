#include "views/components/pdf/pdf_exporter.h"

#include <QDir>

#include "utils/platform.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

PdfExporter::PdfExporter(const QString& file_name, const QString& path, QObject* parent)
    : QObject(parent), pdf_(new HtmlToPdf(this)) {
    output_path =
        !path.isEmpty()
            ? path
            : QDir(QString::fromStdString(platform::downloads_dir())).filePath(clean_file_name(file_name));
    connect(pdf_, &HtmlToPdf::finished, this, &PdfExporter::on_rendered);
}

PdfExporter::~PdfExporter() = default;

void PdfExporter::start() {
    pdf_->load_failed_line = load_error();
    pdf_->print_failed_line = QString::fromUtf8(save_error);
    // Built when the page asks for it, so that a document that cannot be
    // built still ends in `finished`.
    pdf_->start(1, [this](qsizetype) {
        QStringList parts = _build_parts();
        QList<qsizetype> order = parts.isEmpty() ? QList<qsizetype>() : _part_order();
        return PdfDocument{parts.isEmpty() ? _build_html() : QString(), output_path, page_layout(),
                           std::move(parts), std::move(order)};
    });
}

void PdfExporter::on_rendered(const QStringList& paths) { emit finished(paths); }

}  // namespace tavirel
