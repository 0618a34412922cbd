#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/toast.h"

namespace tavirel {

PDFProgressDialog* get_pdf_progress_dialog() {
    auto dialog = DIContainer::get<PDFProgressDialog>("PDFProgressDialog", [] {
        auto* d = new PDFProgressDialog();
        // Every message in a toast window of its own, which goes when it closes.
        QObject::connect(d, &PDFProgressDialog::toast_requested, d,
                         [](const QString& message, const QString& level, int duration, QWidget* parent) {
                             auto* toast = new Toast();
                             toast->setAttribute(Qt::WA_DeleteOnClose);
                             toast->show_message(message, level, duration, parent);
                         });
        // Kept for the whole run: never deleted through the container.
        return std::shared_ptr<PDFProgressDialog>(d, [](PDFProgressDialog*) {});
    });
    return dialog.get();
}

}  // namespace tavirel
