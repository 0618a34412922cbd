#pragma once

#include <QString>

#include "views/components/dialog/modal_answers.h"

class QWidget;

// The standard file choosers with the test seam of the modal dialogs: a
// queued answer (a path, or "" for cancel) is returned instead of showing one.
namespace tavirel::file_dialog {

QString save_file_name(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter);
QString open_file_name(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

// The filters the choosers offer.
QString excel_filter();
QString zip_filter();
QString image_filter();

// Test seam; `shown` records each chooser's caption.
ModalAnswers<QString>& answers();
// Each chooser's filter, in the order they were asked for.
QStringList& shown_filters();

}  // namespace tavirel::file_dialog
