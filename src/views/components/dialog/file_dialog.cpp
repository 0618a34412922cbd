#include "views/components/dialog/file_dialog.h"

#include <QFileDialog>

namespace tavirel::file_dialog {

ModalAnswers<QString>& answers() {
    static ModalAnswers<QString> a;
    return a;
}

QString save_file_name(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter) {
    answers().shown << caption;
    if (auto answer = answers().take()) return *answer;
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString open_file_name(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) {
    answers().shown << caption;
    if (auto answer = answers().take()) return *answer;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

}  // namespace tavirel::file_dialog
