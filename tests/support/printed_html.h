#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSignalSpy>
#include <QString>

#include "views/components/pdf/html_to_pdf.h"

namespace tavirel::testing {

// Prints `html` into `path` through the program's own pipeline, on A4 with
// margins of 10 mm unless `layout` is given: whether it was written.
inline bool print_html(const QString& html, const QString& path,
                       const QPageLayout& layout = HtmlToPdf::page_layout(QPageSize::A4,
                                                                          QPageLayout::Portrait,
                                                                          QMarginsF(10, 10, 10, 10))) {
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    if (!pdf.start({{html, path, layout}})) return false;
    if (spy.isEmpty()) spy.wait(90000);
    return !spy.isEmpty();
}

}  // namespace tavirel::testing
