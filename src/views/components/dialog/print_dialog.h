#pragma once

#include <QPageLayout>
#include <QString>
#include <vector>

#include "views/components/dialog/modal_answers.h"

class QPrinter;
class QWidget;

namespace tavirel {

// The one way to the system print dialog. In the program it shows
// QPrintDialog; a test queues an answer instead: accept turns the printer
// into a PDF writer on `pdf_path`, cancel returns false without a dialog.
struct PrintAnswer {
    bool accept = false;
    QString pdf_path;
};

namespace print_dialog {

// True when the user (or the queued answer) accepted; the printer then
// holds the chosen settings.
bool run(QPrinter& printer, QWidget* parent);

ModalAnswers<PrintAnswer>& answers();

// Page layouts of the printers that reached the seam, in call order.
std::vector<QPageLayout>& seen_layouts();

}  // namespace print_dialog
}  // namespace tavirel
