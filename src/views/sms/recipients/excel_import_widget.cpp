#include "views/sms/recipients/excel_import_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/contacts_view_model.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/style/button_style.h"

namespace tavirel {

ExcelImportWidget::ExcelImportWidget() : QWidget(nullptr), vm(get_contacts_viewmodel()) {
    QVBoxLayout* card = nullptr;
    recipient_card(this, card);
    card->addWidget(recipient_section_title(QStringLiteral("✍️ وارد کردن شماره\u200cها")));
    auto* description = new QLabel(QStringLiteral("شماره\u200cها را از اکسل وارد کنید."));
    description->setStyleSheet(QStringLiteral("color: #555; font-size: 13px;border:None;"));
    card->addWidget(description);
    card->addWidget(recipient_section_title(QStringLiteral("📂 وارد کردن شماره\u200cها از فایل اکسل")));

    auto* row = new QHBoxLayout();
    file_label = new QLabel(QStringLiteral("هیچ فایلی انتخاب نشده."));
    file_label->setStyleSheet(QStringLiteral("color: #666; font-size: 13px;"));
    import_button = new QPushButton(QStringLiteral("انتخاب فایل"));
    import_button->setCursor(Qt::PointingHandCursor);
    import_button->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("sms_normal")}));
    connect(import_button, &QPushButton::clicked, this, &ExcelImportWidget::import_from_excel);
    row->addWidget(file_label);
    row->addWidget(import_button);
    card->addLayout(row);
}

void ExcelImportWidget::import_from_excel() {
    const QString path = file_dialog::open_file_name(this, QStringLiteral("📥 انتخاب فایل اکسل"), QString(),
                                                     file_dialog::excel_filter());
    if (path.isEmpty()) return;
    numbers_from_excel = vm->read_numbers_from_excel(path.toStdString());
    if (!numbers_from_excel.empty())
        file_label->setText(QStringLiteral("✅ ") + QString::number(numbers_from_excel.size()) +
                            QStringLiteral(" شماره از فایل وارد شد."));
    else
        file_label->setText(QStringLiteral("❌ فایل معتبر نیست یا ستونی با عنوان «شماره» ندارد."));
}

}  // namespace tavirel
