#include "views/id_card_score_sheet/batched_cards_pdf_exporter.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <exception>

#include "utils/platform.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

BatchedCardsPdfExporter::BatchedCardsPdfExporter(std::vector<Student> students_, const QString& default_base,
                                                 const QString& output_path, QObject* parent)
    : QObject(parent), students(std::move(students_)), pdf_(new HtmlToPdf(this)) {
    // Made even when a path is given, as every export of the program does.
    const QDir downloads(QString::fromStdString(platform::downloads_dir()));
    if (!output_path.isEmpty()) {
        const QFileInfo info(output_path);
        base_output_path = QDir(info.path()).filePath(info.completeBaseName());
    } else {
        base_output_path = downloads.filePath(clean_file_name(default_base));
    }
    for (std::size_t i = 0; i < students.size(); i += batch_size)
        batched_students.emplace_back(
            students.begin() + static_cast<std::ptrdiff_t>(i),
            students.begin() + static_cast<std::ptrdiff_t>(std::min(students.size(), i + batch_size)));
    connect(pdf_, &HtmlToPdf::finished, this, &BatchedCardsPdfExporter::on_rendered);
}

BatchedCardsPdfExporter::~BatchedCardsPdfExporter() = default;

QString BatchedCardsPdfExporter::batch_file(int k) const {
    const QFileInfo base(base_output_path);
    return QDir(base.path())
        .filePath(base.fileName() + QLatin1Char('_') + QString::number(k) + QStringLiteral(".pdf"));
}

QString BatchedCardsPdfExporter::_build_html(const std::vector<Student>& batch) const {
    QStringList parts{style(), QStringLiteral("<div class='page'>")};
    for (std::size_t i = 0; i < batch.size(); ++i) {
        parts << card(batch[i]);
        if ((i + 1) % cards_per_page == 0 && i + 1 != batch.size())
            parts << QStringLiteral("</div><div class='page'>");
    }
    parts << QStringLiteral("</div>");
    return parts.join(QLatin1Char('\n'));
}

void BatchedCardsPdfExporter::start() {
    const QPageLayout layout =
        HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5));
    QList<PdfDocument> documents;
    generated_files.clear();
    try {
        for (std::size_t k = 0; k < batched_students.size(); ++k) {
            const QString file = batch_file(static_cast<int>(k) + 1);
            documents.append({_build_html(batched_students[k]), file, layout});
            generated_files << file;
        }
    } catch (const std::exception& e) {
        // A card that cannot be built (its QR file) ends the export, still
        // with its report.
        qWarning("card export failed: %s", e.what());
        QTimer::singleShot(0, this, [this] { emit finished({}); });
        return;
    }
    pdf_->start(documents);
}

void BatchedCardsPdfExporter::on_rendered(const QStringList& paths) {
    if (paths.isEmpty() && !batched_students.empty()) qWarning("%s", "❌ خطا در ذخیره PDF");
    emit finished(paths);
}

}  // namespace tavirel
