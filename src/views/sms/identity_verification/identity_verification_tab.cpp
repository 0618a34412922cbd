/*
 * Lets a school verify its identity by sending name, national code, address and an image of a
 * stamped form, and shows how far that has come. The constructor asks the profile view-model for
 * the profile; the answer, or an error, replaces the loading view with a built page, and later
 * announcements build it afresh. The verification status picks what the page holds: a notice
 * alone, or the entry form. A send passes through local checks and image compression to the
 * view-model, whose reply comes back through _on_verification_status_ready. The form pointers are
 * null while no form is shown, so code reached from signals tests them first.
 */
#include "views/sms/identity_verification/identity_verification_tab.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/settings.h"
#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/user_error.h"
#include "utils/error_text.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/user_profile_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/loader_label.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/button_style.h"
#include "views/sms/identity_verification/verify_identity_request_form_pdf.h"

namespace tavirel {

namespace {

// The name under which uploading() asks the view-model for a running task; it has to equal the key
// the view-model uses for the identity upload, or the send button would not follow the upload.
const char* const kUploadKey = "verify_identity";

}  // namespace

// Accepts ten decimal digits whose last one is a check digit over the first nine. Surrounding
// blanks are ignored, and digits of other scripts, such as Persian ones, count by their value. The
// text itself is not converted, so the caller still holds what was typed.
bool is_valid_iranian_national_code(const QString& national_code) {
    const QString trimmed = national_code.trimmed();
    const QList<uint> chars = trimmed.toUcs4();
    if (chars.size() != 10) return false;
    int digits[10];
    for (int i = 0; i < 10; ++i) {
        if (QChar::category(chars[i]) != QChar::Number_DecimalDigit) return false;
        digits[i] = QChar::digitValue(chars[i]);
    }
    // Ten equal digits satisfy the checksum and need a refusal of their own: for 1111111111 the
    // sum is 54, the remainder 10, and 11 - 10 gives the check digit 1.
    for (char d = '0'; d <= '9'; ++d)
        if (trimmed == QString(10, QLatin1Char(d))) return false;
    // Weights run from 10 down to 2. For 1000000001 the sum is 10, the remainder 10, and the last
    // digit must be 11 - 10 = 1.
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += digits[i] * (10 - i);
    const int r = sum % 11;
    const int check = digits[9];
    // Remainders 0 and 1 stand for themselves, because 11 - r would be 11 or 10 and not fit in one
    // digit. 1234567891 sums to 210, which leaves 1, and ends in 1.
    return r < 2 ? check == r : check == 11 - r;
}

// Returns the path to upload: the given one when the file is small enough, otherwise that of a
// JPEG copy written beside it. The original is left untouched. A missing, unreadable or unwritable
// file ends in an exception, which _on_verify_identity turns into a message.
QString compress_image_if_needed(const QString& image_path, int max_size_kb) {
    const QFileInfo info(image_path);
    if (!info.exists()) throw UserError<>("فایل تصویر یافت نشد.");
    // The limit itself still passes: with 500, a file of 512000 bytes is used as it is. The cast
    // keeps the product from overflowing an int.
    if (info.size() <= qint64(max_size_kb) * 1024) return image_path;
    QImageReader reader(image_path);
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error(reader.errorString().toStdString());
    // JPEG has no alpha channel, so the image is brought to plain 24-bit colour before writing.
    image = image.convertToFormat(QImage::Format_RGB888);
    // Only the file name gains the mark; a dot in a folder name stays where it is.
    const QString suffix = info.suffix();
    // completeBaseName keeps inner dots: scan.v2.png becomes scan.v2_compressed.png. A name
    // without a suffix gets no trailing dot.
    const QString name = info.completeBaseName() + QStringLiteral("_compressed") +
                         (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    const QString out = info.dir().filePath(name);
    // The format is named outright, so the content is JPEG whatever suffix the path carries. A
    // copy left by an earlier call under the same name is overwritten.
    QImageWriter writer(out, "jpeg");
    writer.setQuality(85);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) throw std::runtime_error(writer.errorString().toStdString());
    return out;
}

IdentityVerificationTab::IdentityVerificationTab(QWidget* parent) : QWidget(parent) {
    loading_view = create_loading_view();
    main_layout = new QVBoxLayout(this);
    main_layout->addWidget(loading_view);

    profile_vm = get_user_profile_viewmodel();
    connect(profile_vm.get(), &UserProfileViewModel::profile_loaded, this,
            &IdentityVerificationTab::_on_profile_loaded);
    connect(profile_vm.get(), &UserProfileViewModel::error_occurred, this,
            &IdentityVerificationTab::load_offline);
    connect(profile_vm.get(), &UserProfileViewModel::verification_status_ready, this,
            &IdentityVerificationTab::_on_verification_status_ready);
    // Comes after the connects, because an answer emitted inside this call would otherwise reach
    // nobody.
    profile_vm->fetch_user_profile(true);
    school = get_school_viewmodel()->get_single_school();
}

QWidget* IdentityVerificationTab::create_loading_view() {
    auto* view = new QWidget();
    view->setStyleSheet(
        QStringLiteral("background-color: #f9f9f9; border: 1px solid #e0e0e0; border-radius: 12px;"));
    auto* layout = new QVBoxLayout(view);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(50, 50, 50, 50);
    layout->setSpacing(20);
    layout->addWidget(make_loader_label(), 0, Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("⏳ در حال بارگذاری اطلاعات حساب کاربری..."));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: 16px; color: #555;"));
    layout->addWidget(text, 0, Qt::AlignCenter);
    return view;
}

// Reached both from the view-model's signal and from load_offline, so a failed fetch also ends in
// a usable page. setParent takes the loading view off the page at once, while its deletion waits
// for the event loop.
void IdentityVerificationTab::_on_profile_loaded() {
    if (loading_view) {
        loading_view->setParent(nullptr);
        loading_view->deleteLater();
    }
    _setup_ui();
}

// Builds the page from what the view-model already holds, then repeats the request with false. A
// profile announced by that repeat builds the page once more.
void IdentityVerificationTab::load_offline() {
    // Without a login the view-model answers the repeat inside the call with
    // another error, which would bring us straight back here.
    if (offline_running_) return;
    // Covers errors raised while this call is running; clearing it at the end lets a later error
    // come through here again.
    offline_running_ = true;
    _on_profile_loaded();
    profile_vm->fetch_user_profile(false);
    offline_running_ = false;
}

void IdentityVerificationTab::_setup_ui() {
    // Every profile announcement builds the tab again; the new build takes
    // the place of the last one and keeps what the user had typed.
    struct Typed {
        QString name, national_code, address;
    };
    std::optional<Typed> typed;
    // The three inputs exist together or not at all. They are read before the old page is given up
    // and the pointers are cleared; after a page without a form there is nothing to carry over.
    if (name_input && national_code_input && address_input)
        typed = Typed{name_input->text(), national_code_input->text(), address_input->text()};
    if (content) {
        main_layout->removeWidget(content);
        // The old page lives on until the event loop deletes it, so it is hidden now to keep it
        // from showing beside the new one.
        content->hide();
        content->deleteLater();
    }
    // The verified and pending pages create none of these, so the pointers must not go on naming
    // widgets of the old page.
    name_input = nullptr;
    national_code_input = nullptr;
    address_input = nullptr;
    upload_button = nullptr;
    verify_identity_button = nullptr;
    image_preview_label = nullptr;

    content = new QScrollArea();
    content->setWidgetResizable(true);
    auto* inner = new QWidget();
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    layout->setAlignment(Qt::AlignTop);
    // Both containers belong to the new page and must exist before a message or the help is shown.
    // Their order here puts the help on top, although show_help runs last.
    help_container = new QVBoxLayout();
    layout->addLayout(help_container);
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);

    const QVariantMap status = profile_vm->get_verification_status();
    const QString state = status.value(QStringLiteral("status")).toString();
    const QString message = status.value(QStringLiteral("message")).toString();
    // Any state other than these two and pending, an empty one included, leads to the form.
    if (state == QLatin1String("verified") || state == QLatin1String("completed")) {
        show_already_verified_status();
    } else if (state == QLatin1String("pending")) {
        show_pending_verified_status(message);
    } else {
        _create_verification_form(layout, message);
        // Runs after the form has been filled with the school's admin name, so the user's own text
        // wins, even where the user had emptied the field.
        if (typed) {
            name_input->setText(typed->name);
            national_code_input->setText(typed->national_code);
            address_input->setText(typed->address);
        }
        // The chosen path is held by the tab and not by the form, so it survives a rebuild and
        // only its display has to be restored.
        if (id_card_image_path) {
            upload_button->setText(QStringLiteral("✅ تصویر انتخاب شد"));
            _show_image_preview(*id_card_image_path);
        }
    }
    show_help();
    content->setWidget(inner);
    main_layout->addWidget(content);
}

void IdentityVerificationTab::show_already_verified_status() {
    show_message(*this, QStringLiteral("✅ احراز هویت شما قبلاً به درستی انجام شده است."),
                 QStringLiteral("success"), false);
}

void IdentityVerificationTab::show_pending_verified_status(const QString& message) {
    show_message(*this, message, QStringLiteral("warning"), false);
    // The text comes from the verification status; as plain text, any markup in it appears
    // literally. This follows show_message because it concerns the card just shown.
    message_card->label->setTextFormat(Qt::PlainText);
}

// Adds the entry form to the given layout. A message that came with the status is shown as a
// warning, so the user reads it before sending again.
void IdentityVerificationTab::_create_verification_form(QVBoxLayout* layout, const QString& message) {
    if (!message.isEmpty()) show_pending_verified_status(message);
    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("card"));
    card->setFixedWidth(400);
    card->setStyleSheet(QStringLiteral(
        "#card { background-color: #fdfdfd; border-radius: 12px; border: 1px solid #dcdde1; padding: 25px; }"));
    auto* column = new QVBoxLayout(card);
    column->setSpacing(15);

    verification_label = new QLabel(QStringLiteral("لطفاً اطلاعات زیر را برای تأیید هویت وارد کنید:"));
    verification_label->setStyleSheet(QStringLiteral("font-size: 14px; color: #34495e;"));
    column->addWidget(verification_label);

    name_input = new QLineEdit();
    name_input->setPlaceholderText(QStringLiteral("👤 نام کامل"));
    _style_input(name_input);
    // Only a first suggestion: _setup_ui replaces it with typed text when there is some, and
    // without a school it stays empty.
    name_input->setText(school ? qtext(school->admin_name) : QString());
    column->addWidget(name_input);
    national_code_input = new QLineEdit();
    national_code_input->setPlaceholderText(QStringLiteral("🆔 کد ملی"));
    _style_input(national_code_input);
    column->addWidget(national_code_input);
    address_input = new QLineEdit();
    address_input->setPlaceholderText(QStringLiteral("📍 آدرس  محل کار(مدرسه)"));
    _style_input(address_input);
    column->addWidget(address_input);

    upload_button = new QPushButton(QStringLiteral("📤 انتخاب تصویر درخواست مهر شده"));
    upload_button->setCursor(Qt::PointingHandCursor);
    upload_button->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(upload_button, &QPushButton::clicked, this, &IdentityVerificationTab::_choose_id_card_image);
    column->addWidget(upload_button);
    image_preview_label = new QLabel();
    image_preview_label->setAlignment(Qt::AlignCenter);
    image_preview_label->hide();
    column->addWidget(image_preview_label);
    verify_identity_button = new QPushButton(QStringLiteral("✅ ارسال اطلاعات برای تأیید"));
    verify_identity_button->setCursor(Qt::PointingHandCursor);
    verify_identity_button->setStyleSheet(button_style(QStringLiteral("accept")));
    // An upload started before this build is still on its way.
    verify_identity_button->setEnabled(!uploading());
    connect(verify_identity_button, &QPushButton::clicked, this,
            &IdentityVerificationTab::_on_verify_identity);
    column->addWidget(verify_identity_button);

    layout->addWidget(card, 0, Qt::AlignHCenter);
}

void IdentityVerificationTab::_style_input(QLineEdit* widget) {
    widget->setStyleSheet(QStringLiteral(
        "QLineEdit { padding: 10px; font-size: 14px; border: 1px solid #ccc; border-radius: 6px; }"
        "QLineEdit:focus { border-color: #3498db; }"));
}

void IdentityVerificationTab::show_help() {
    // The old card still sits in the previous page when a rebuild gets here; it is detached and
    // deleted before the new one goes into the new help_container.
    if (help_card) {
        help_card->setParent(nullptr);
        help_card->deleteLater();
    }
    auto* frame = new QFrame();
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background-color: #f1f9ff; border: 1px solid #cce5ff; border-radius: 10px; }"
        "QLabel { color: #1e3d59; font-size: 14px; line-height: 1.7; border: none; }"
        "QPushButton { background-color: #3498db; color: white; padding: 8px 16px; border-radius: 6px; "
        "font-weight: bold; }"
        "QPushButton:hover { background-color: #2d82c7; }"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(15);

    // Both values are joined into rich text below, so characters such as < must be escaped or they
    // would be read as markup.
    const QString mobile = school ? escape_html(school->admin_mobile) : QString();
    const QString support =
        escape_html(QString::fromStdString(config::setting(config::setting_keys::support_number)));
    auto* text = new QLabel(
        QStringLiteral(
            "📢 <b>چرا تأیید هویت کنیم؟</b><br>احراز هویت فقط برای بخش سامانه پیامکی است، اپراتورها برای ارئه "
            "خط ارسال پیامک اینترنتی ملزم به احراز هویت هستند تا از هویت ارسال کننده پیام مطلع باشند دقیقا "
            "مثل سیم کارت، در این سامانه چند خط ارسال پیامک در اختیار شما قرار می گیرد. با فعال‌سازی این "
            "بخش، امکان <b>دریافت رایگان پنل پیامک اینترنتی</b> برای شما فراهم می‌شود؛ این سرویس توسط اپراتور "
            "مجاز ارائه می‌گردد.<br><br>این خدمات با هدف <b>ارتباط سریع و آسان</b> با اولیا و دانش‌آموزان "
            "طراحی شده و جایگزینی مؤثر برای تماس‌های تلفنی است. همچنین شما به <b>سابقه‌ی ارسال</b> و وضعیت "
            "تحویل پیام‌ها به‌صورت مستند دسترسی خواهید داشت، که برای پیگیری‌ها بسیار ارزشمند است.<br><br>📄 "
            "لطفاً فرم درخواست رسمی را پرینت گرفته و پس از مهر و امضا، آن را در همین بخش بارگذاری نمایید، "
            "درخواست ها معمولا حداکثر تا 1 ساعت پردازش می شود.<br>در صورت بروز مشکل، می‌توانید تصویر فرم را "
            "از طریق همین شماره ای که وارد برنامه کردید <b>") +
        mobile +
        QStringLiteral("</b> (در صورت نیاز به تغییر شماره از ستون سمت راست سازمان مدرسه تغییر دهید) در "
                       "پیام‌رسان شاد به شماره <b>") +
        support +
        QStringLiteral("</b> ارسال فرمایید.پس از فعال سازی امکان پیامک، برای امنیت از منوی سمت راست گزینه "
                       "<b>قفل و...</b> قفل ورود به برنامه را فعال کنید، و از دسترسی غیر مجاز به برنامه "
                       "جلوگیری کنید."));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    column->addWidget(text);

    auto* button_row = new QVBoxLayout();
    print_form_btn = new QPushButton(QStringLiteral("🖨️ پرینت فرم درخواست"));
    print_form_btn->setFixedWidth(180);
    print_form_btn->setCursor(Qt::PointingHandCursor);
    connect(print_form_btn, &QPushButton::clicked, this, &IdentityVerificationTab::print_form);
    button_row->addWidget(print_form_btn, 0, Qt::AlignLeft);
    column->addLayout(button_row);

    help_card = frame;
    help_container->addWidget(frame);
}

void IdentityVerificationTab::_choose_id_card_image() {
    const QString path = file_dialog::open_file_name(
        this, QStringLiteral("انتخاب تصویر درخواست کتبی مهر شده را انتخاب نمائید."), QString(),
        file_dialog::image_filter());
    // A cancelled dialog gives an empty path and leaves the earlier choice in place.
    if (path.isEmpty()) return;
    id_card_image_path = path;
    // The path is stored first and the button tested, since the page may have been rebuilt without
    // a form while the dialog was open; a later form picks the path up.
    if (upload_button) upload_button->setText(QStringLiteral("✅ تصویر انتخاب شد"));
    _show_image_preview(path);
}

void IdentityVerificationTab::_show_image_preview(const QString& file_path) {
    if (!image_preview_label) return;
    QPixmap pixmap(file_path);
    // Only wide images are scaled, keeping their proportions: 1200 by 900 becomes 300 by 225,
    // while one 200 wide stays as it is.
    if (pixmap.width() > 300) pixmap = pixmap.scaledToWidth(300, Qt::SmoothTransformation);
    image_preview_label->setPixmap(pixmap);
    image_preview_label->setVisible(true);
}

// Shows one outcome twice, as a card on the page and as a modal alert. exec runs its own event
// loop, so the page can be rebuilt before this returns; callers touch no form widget afterwards.
void IdentityVerificationTab::report(const QString& card_text, const QString& alert_text,
                                     const QString& level) {
    show_message(*this, card_text, level);
    message_card->label->setTextFormat(Qt::PlainText);
    AlertDialog alert(alert_text);
    // Messages may carry error text from elsewhere, so the alert's labels are kept from reading it
    // as markup.
    for (QLabel* l : alert.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
    alert.exec();
}

bool IdentityVerificationTab::uploading() const {
    return profile_vm->is_running(QString::fromUtf8(kUploadKey));
}

// Checks from cheap to costly: empty fields, national code, chosen image, and last the
// compression, which may write a file. The first failure is reported and ends the attempt with the
// entries kept.
void IdentityVerificationTab::_on_verify_identity() {
    if (!name_input || uploading()) return;
    const QString name = name_input->text().trimmed();
    const QString address = address_input->text().trimmed();
    const QString national_code = national_code_input->text().trimmed();
    const QString error = QStringLiteral("error");
    if (name.isEmpty() || address.isEmpty() || national_code.isEmpty()) {
        report(QStringLiteral("لطفاً تمام فیلدها را پر کنید."),
               QStringLiteral("لطفاً تمام فیلدها را پر کنید. "), error);
        return;
    }
    if (!is_valid_iranian_national_code(national_code)) {
        report(QStringLiteral("کد ملی وارد شده نامعتبر است."),
               QStringLiteral("کد ملی وارد شده نامعتبر است. "), error);
        return;
    }
    if (!id_card_image_path) {
        report(QStringLiteral("لطفاً تصویر درخواست  مهر شده را انتخاب کنید."),
               QStringLiteral("لطفاً تصویر درخواست کتبی مهر شده را انتخاب کنید "), error);
        return;
    }
    QString upload_path;
    try {
        upload_path = compress_image_if_needed(*id_card_image_path);
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("خطا در پردازش تصویر: ") + error_text(e);
        report(text, text, error);
        return;
    }
    // The strings go out as UTF-8, trimmed but otherwise as typed. The answer arrives later in
    // _on_verification_status_ready.
    profile_vm->verify_identity(upload_path.toStdString(), name.toStdString(), address.toStdString(),
                                national_code.toStdString());
    // Until its answer comes a second send would only be refused.
    verify_identity_button->setEnabled(false);
}

void IdentityVerificationTab::_on_verification_status_ready(const QVariantMap& result) {
    // Enabled again on success and failure alike, so a failed send can be repeated. The button is
    // missing when the page was rebuilt without a form in the meantime.
    if (verify_identity_button) verify_identity_button->setEnabled(true);
    // The presence of the key decides; its value is not read.
    if (result.contains(QStringLiteral("success"))) {
        QString text = result.value(QStringLiteral("message")).toString();
        if (text.isEmpty()) text = QStringLiteral("تأیید هویت با موفقیت انجام شد.");
        report(text, text, QStringLiteral("success"));
        // Listeners hear of the success only after the user has closed the alert, because report
        // blocks until then.
        emit identity_verified(result);
        return;
    }
    const QString text = result.contains(QStringLiteral("error"))
                             ? result.value(QStringLiteral("error")).toString()
                             : QStringLiteral("خطایی رخ داده است. لطفاً دوباره تلاش کنید.");
    report(text, text, QStringLiteral("error"));
}

// Each print gets an exporter of its own, and the one from the previous print is released first.
// The tab is its parent, so the last one goes with the tab at the latest. Without a school the
// form is made from a default record.
void IdentityVerificationTab::print_form() {
    if (exporter) exporter->deleteLater();
    exporter = new VerifyIdentityFormToPdf(school.value_or(School{}), QString(), this);
    exporter->start();
    get_pdf_progress_dialog()->start(exporter);
}

}  // namespace tavirel
