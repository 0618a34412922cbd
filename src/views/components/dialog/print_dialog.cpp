/*
 * Decides whether a print job goes ahead and leaves the printer set up for it, from the system
 * dialog or from a prepared answer.
 */
#include "views/components/dialog/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tavirel::print_dialog {

bool run(QPrinter& printer, QWidget* parent) {
    // Recorded before any decision, so a cancelled job leaves its layout too.
    seen_layouts().push_back(printer.pageLayout());
    if (const auto answer = answers().take()) {
        answers().shown.append(QStringLiteral("print"));
        if (!answer->accept) return false;
        // Set explicitly, so that a path without a .pdf suffix gives a PDF as well.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer->pdf_path);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

ModalAnswers<PrintAnswer>& answers() {
    static ModalAnswers<PrintAnswer> a;
    return a;
}

std::vector<QPageLayout>& seen_layouts() {
    static std::vector<QPageLayout> layouts;
    return layouts;
}

}  // namespace tavirel::print_dialog
