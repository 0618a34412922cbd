#include "views/exams/exam_pdf_exporter.h"

#include <QDebug>
#include <QDir>

#include "utils/platform.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

ExamPdfExporter::ExamPdfExporter(const QString& file_name, QPageLayout::Orientation orientation_,
                                 const QMarginsF& margins, const QString& path, QObject* parent)
    : QObject(parent), orientation(orientation_), margins_mm(margins), pdf_(new HtmlToPdf(this)) {
    output_path =
        !path.isEmpty() ? path : QDir(QString::fromStdString(platform::downloads_dir())).filePath(file_name);
    connect(pdf_, &HtmlToPdf::finished, this, &ExamPdfExporter::on_rendered);
}

ExamPdfExporter::~ExamPdfExporter() = default;

void ExamPdfExporter::start() {
    pdf_->start(
        {{_build_html(), output_path, HtmlToPdf::page_layout(QPageSize::A4, orientation, margins_mm)}});
}

void ExamPdfExporter::on_rendered(const QStringList& paths) {
    if (paths.isEmpty()) qWarning().noquote() << QString::fromUtf8(save_error);
    emit finished(paths);
}

}  // namespace tavirel
