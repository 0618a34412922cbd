#include "views/components/dialog/file_dialog.h"

#include <QFileDialog>

namespace tavirel::file_dialog {

QString excel_filter() { return QStringLiteral("فایل\u200cهای اکسل (*.xlsx *.xls)"); }

QString zip_filter() { return QStringLiteral("فایل\u200cهای فشرده (*.zip)"); }

QString image_filter() { return QStringLiteral("تصویرها (*.png *.jpg *.jpeg)"); }

ModalAnswers<QString>& answers() {
    static ModalAnswers<QString> a;
    return a;
}

QStringList& shown_filters() {
    static QStringList filters;
    return filters;
}

QString save_file_name(QWidget* parent, const QString& caption, const QString& proposed,
                       const QString& filter) {
    answers().shown << caption;
    shown_filters() << filter;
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
