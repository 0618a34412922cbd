#include "views/sms/recipients/tab_manual.h"

#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/contacts_view_model.h"

namespace tavirel {

ManualNumberInputWidget::ManualNumberInputWidget() : QWidget(nullptr), vm(get_contacts_viewmodel()) {
    QVBoxLayout* card = nullptr;
    recipient_card(this, card);
    card->addWidget(recipient_section_title(QStringLiteral("✍️ وارد کردن شماره\u200cها")));
    auto* description =
        new QLabel(QStringLiteral("شماره\u200cها را با ویرگول (,) یا در خط\u200cهای جداگانه وارد کنید."));
    description->setStyleSheet(QStringLiteral("color: #555; font-size: 13px; border: None;"));
    card->addWidget(description);

    manual_input = new QTextEdit();
    manual_input->setAcceptRichText(false);
    manual_input->setPlaceholderText(
        QStringLiteral("مثال:\n09121234567, 09351234567\nیا:\n09131234567\n09191234567"));
    manual_input->setStyleSheet(
        QStringLiteral("border: 1px solid #ddd; border-radius: 8px; padding: 6px; "
                       "font-size: 14px; background: white;"));
    manual_input->setFixedHeight(300);
    card->addWidget(manual_input);
}

std::vector<std::string> ManualNumberInputWidget::get_selected_numbers() const {
    static const QRegularExpression separators(QStringLiteral("[\\n,\u060C]"));
    std::vector<std::string> numbers;
    const QString text = manual_input->toPlainText();
    if (text.isEmpty()) return numbers;
    for (const QString& piece : text.split(separators)) {
        std::string number = vm->normalize_iranian_mobile(piece.toStdString());
        if (!number.empty()) numbers.push_back(std::move(number));
    }
    return numbers;
}

}  // namespace tavirel
