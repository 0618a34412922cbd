/*
 * Wraps Qt's open and save choosers so that each call first notes its caption and filter, then
 * uses a queued answer if there is one, and only otherwise shows a chooser.
 */
#include "views/components/dialog/file_dialog.h"

#include <QFileDialog>

namespace tavirel::file_dialog {

QString excel_filter() { return QStringLiteral("Excel Files (*.xlsx *.xls)"); }

QString zip_filter() { return QStringLiteral("Zip Files (*.zip)"); }

QString image_filter() { return QStringLiteral("Images (*.png *.jpg *.jpeg)"); }

ModalAnswers<QString>& answers() {
    static ModalAnswers<QString> a;
    return a;
}

// Grows in step with answers().shown: entry i here belongs to caption i there, as long as both are
// cleared together.
QStringList& shown_filters() {
    static QStringList filters;
    return filters;
}

QString save_file_name(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter) {
    answers().shown << caption;
    shown_filters() << filter;
    // Tests whether an answer is present, not whether it is empty, so a queued "" is returned as a
    // cancelled choice.
    if (auto answer = answers().take()) return *answer;
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString open_file_name(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) {
    answers().shown << caption;
    shown_filters() << filter;
    if (auto answer = answers().take()) return *answer;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

}  // namespace tavirel::file_dialog
