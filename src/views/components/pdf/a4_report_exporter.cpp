/*
 * Turns a report into a one-document run of HtmlToPdf. The constructor passes that run's finished
 * signal on as its own, and render() hands over the failure lines and a builder that is called
 * later, from the event loop. The builder reads output_path at that moment, so a path changed
 * before then still counts.
 */
#include "views/components/pdf/a4_report_exporter.h"

#include <QDir>

#include "config/clock.h"
#include "utils/jalali_date.h"
#include "utils/platform.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

A4ReportExporter::A4ReportExporter(School school_, QString output_path_, QObject* parent)
    : QObject(parent),
      school(std::move(school_)),
      output_path(std::move(output_path_)),
      pdf_(new HtmlToPdf(this)) {
    connect(pdf_, &HtmlToPdf::finished, this, &A4ReportExporter::finished);
}

A4ReportExporter::~A4ReportExporter() = default;

QString A4ReportExporter::downloads_file(const QString& file_name) {
    return QDir(QString::fromStdString(platform::downloads_dir())).filePath(clean_file_name(file_name));
}

QString A4ReportExporter::today() {
    const auto date = JalaliDate::from_gregorian(clock::now_local().date());
    return date ? QString::fromStdString(date->strftime("%Y/%m/%d")) : QString();
}

// True for a failed load alone: a build that threw or a timeout also prints the load line but
// gives false here.
bool A4ReportExporter::load_failed() const { return pdf_->last_failure() == HtmlToPdf::Failure::load; }

void A4ReportExporter::render(std::function<QString()> build, const QString& load_line) {
    pdf_->load_failed_line = load_line;
    pdf_->print_failed_line = QString::fromUtf8(save_error);
    const QPageLayout layout = HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait,
                                                      QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm));
    pdf_->start(1, [this, build = std::move(build), layout](qsizetype) {
        return PdfDocument{build(), output_path, layout};
    });
}

}  // namespace tavirel
