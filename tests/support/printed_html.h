#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include "views/components/pdf/html_to_pdf.h"

namespace tavirel::testing {

// The markup without the boxes a planned name's lines are set in, which
// hold no text of their own, a cell that is such a box a plain cell.
inline QString without_line_boxes(QString html) {
    static const QRegularExpression box(
        QStringLiteral("<span style=\"white-space: nowrap\"(?: data-planned)?>((?:[^<]|<wbr>)*)</span>"));
    static const QRegularExpression cell(QStringLiteral("<td style=\"white-space: nowrap\" data-planned>"));
    return html.replace(box, QStringLiteral("\\1")).replace(cell, QStringLiteral("<td>"));
}

// Prints `document` through the program's own pipeline: whether it was
// written.
inline bool print_document(const PdfDocument& document) {
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    if (!pdf.start({document})) return false;
    if (spy.isEmpty()) spy.wait(90000);
    return !spy.isEmpty();
}

// Prints `html` into `path`, on A4 with margins of 10 mm unless `layout` is
// given.
inline bool print_html(const QString& html, const QString& path,
                       const QPageLayout& layout = HtmlToPdf::page_layout(QPageSize::A4,
                                                                          QPageLayout::Portrait,
                                                                          QMarginsF(10, 10, 10, 10))) {
    return print_document({html, path, layout});
}

// Prints whole documents into `path` as one file, each from a sheet of its
// own, in order.
inline bool print_parts(const QStringList& parts, const QString& path, const QPageLayout& layout) {
    return print_document({{}, path, layout, parts});
}

}  // namespace tavirel::testing
