/*
 * Appends a right-sized button row to a dialog's layout and hands the confirming button back
 * unconnected, so that each dialog decides what confirming does.
 */
#include "views/components/dialog/dialog_footer.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/style/button_style.h"

namespace tavirel {

QPushButton* add_dialog_footer(QVBoxLayout* layout, QDialog* dialog, const QString& ok_text,
                               bool with_cancel) {
    auto* row = new QHBoxLayout;
    // The buttons get no parent here; they become children of the dialog through the layout, which
    // should therefore already be installed on it.
    row->setContentsMargins(0, 6, 0, 0);
    row->addStretch();
    auto* ok = new QPushButton(ok_text);
    ok->setStyleSheet(button_style(QStringLiteral("default")));
    ok->setObjectName(QStringLiteral("ok-button"));
    row->addWidget(ok);
    if (with_cancel) {
        auto* cancel = new QPushButton(QStringLiteral("❌ انصراف"));
        cancel->setStyleSheet(button_style(QStringLiteral("cancel")));
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        // Keeps Enter in a field from rejecting the dialog.
        DialogEnterKeys::mark_discarding(cancel);
        row->addWidget(cancel);
    }
    layout->addLayout(row);
    return ok;
}

}  // namespace tavirel
