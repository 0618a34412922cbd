#include "views/sms/operator_line_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/operator_line_view_model.h"
#include "viewmodels/support/json_text.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/style/button_style.h"
#include "views/sms/sms_check_list.h"

namespace tavirel {

SelectLineDialog::SelectLineDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("انتخاب خط ارسال پیامک"));
    setMinimumWidth(500);
    setLayoutDirection(Qt::RightToLeft);
    operator_line_vm = get_operator_line_viewmodel();
    setStyleSheet(QStringLiteral(
        "QDialog { background: #f5f5f5; } * { font-family: Vazir, Tahoma; font-size: 13px; }"));
    init_ui();
    load_lines();
}

void SelectLineDialog::init_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);

    auto* info = new QLabel(QStringLiteral(
        "🔁 بعضی از خطوط زیر از نوع «دلیوربیس» هستند؛ در این خطوط، در صورتی که پیامک به شماره\u200cهای همراه اول "
        "تحویل داده نشود، هزینه\u200cی آن به شما برگشت داده می\u200cشود.\nضریب تعرفه برای همراه اول 1، ایرانسل "
        "1.3 و سایر خطوط 2 می\u200cباشد.خطوط ...ویژه... و خدماتی  درصد تحویل بیشتری دارند."));
    info->setWordWrap(true);
    info->setStyleSheet(QStringLiteral("color: #555; font-size: 13px; margin-bottom: 8px;"));
    layout->addWidget(info);

    auto* title = new QLabel(QStringLiteral("لطفاً یکی از خطوط زیر را برای ارسال پیامک انتخاب کنید:"));
    title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; color: #333;"));
    layout->addWidget(title);

    layout->addWidget(sunken_rule(this));
    const CheckList list = make_check_list(this, 6, true);
    scroll_area = list.area;
    scroll_content = list.content;
    scroll_layout = list.layout;
    layout->addWidget(scroll_area);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    ok_button = new QPushButton(QStringLiteral("✅ تأیید"), this);
    ok_button->setCursor(Qt::PointingHandCursor);
    ok_button->setStyleSheet(button_style(QStringLiteral("sms_normal")));
    cancel_button = new QPushButton(QStringLiteral("❌ بستن"), this);
    cancel_button->setCursor(Qt::PointingHandCursor);
    cancel_button->setStyleSheet(button_style(QStringLiteral("cancel")));
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel_button);
    layout->addLayout(buttons);

    connect(cancel_button, &QPushButton::clicked, this, &QDialog::close);
    DialogEnterKeys::mark_discarding(cancel_button);
    connect(ok_button, &QPushButton::clicked, this, &SelectLineDialog::accept_selection);
}

void SelectLineDialog::load_lines() {
    clear_lines();
    ready_ = false;
    add_notice(QStringLiteral("⏳ در حال دریافت خطوط ارسال..."));
    // The list may need the web service; the window stays usable meanwhile.
    // Answers asked for by another window are as good as our own.
    connect(operator_line_vm.get(), &OperatorLineViewModel::lines_loaded, this, &SelectLineDialog::show_lines,
            Qt::UniqueConnection);
    operator_line_vm->get_all_lines_async();
}

void SelectLineDialog::add_notice(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #888; padding: 20px;"));
    scroll_layout->addWidget(label);
}

void SelectLineDialog::show_lines(const std::vector<OperatorLine>& lines) {
    clear_lines();
    ready_ = true;
    all_lines = lines;
    if (all_lines.empty()) {
        add_notice(QStringLiteral(
            "🙁 هیچ خطی یافت نشد.\nلطفاً اتصال اینترنت را بررسی کنید و صفحه را دوباره باز "
            "کنید.\nدر صورت تداوم مشکل با پشتیبانی تماس بگیرید."));
        return;
    }
    for (std::size_t i = 0; i < all_lines.size(); ++i) {
        const OperatorLine& line = all_lines[i];
        const QString description = line.description && !line.description->empty()
                                        ? QString::fromStdString(*line.description)
                                        : QStringLiteral("بدون توضیح");
        auto* box = new QCheckBox(QStringLiteral(" خط: ") + json_qtext(line.line) + QStringLiteral("  | ") +
                                  description);
        box->setLayoutDirection(Qt::RightToLeft);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setStyleSheet(QStringLiteral(
            "QCheckBox { padding: 8px 10px; font-size: 13px; border: 1px solid #ccc; border-radius: 8px; "
            "background: white; } QCheckBox:hover { background: #f1f8e9; } "
            "QCheckBox::indicator { width: 18px; height: 18px; }"));
        connect(box, &QCheckBox::stateChanged, this, [this, box] { ensure_single_selection(box); });
        scroll_layout->addWidget(box);
        line_checkboxes.push_back(box);
        if (i == 0) box->setChecked(true);
    }
}

void SelectLineDialog::clear_lines() {
    empty_check_list(scroll_layout);
    line_checkboxes.clear();
    all_lines.clear();
}

void SelectLineDialog::ensure_single_selection(QCheckBox* sender) {
    if (!sender->isChecked()) return;
    for (QCheckBox* box : line_checkboxes)
        if (box != sender) box->setChecked(false);
}

void SelectLineDialog::accept_selection() {
    for (std::size_t i = 0; i < line_checkboxes.size() && i < all_lines.size(); ++i)
        if (line_checkboxes[i]->isChecked()) {
            selected_line = all_lines[i];
            break;
        }
    accept();
}

std::function<int(SelectLineDialog&)>& SelectLineDialog::exec_hook() {
    static std::function<int(SelectLineDialog&)> hook;
    return hook;
}

int SelectLineDialog::exec() {
    if (auto& hook = exec_hook()) return hook(*this);
    return QDialog::exec();
}

}  // namespace tavirel
