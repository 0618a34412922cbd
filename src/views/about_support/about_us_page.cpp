#include "views/about_support/about_us_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/config.h"
#include "di/viewmodel_providers.h"
#include "services/api/service_address.h"
#include "viewmodels/about_app_view_model.h"
#include "views/about_support/contact_details.h"
#include "views/components/asset_path.h"
#include "views/components/info_card_page.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/style/button_style.h"

namespace tavirel {

using info_card_page::rich_label;

AboutUsPage::AboutUsPage(QWidget* parent) : QWidget(parent) {
    setStyleSheet(info_card_page::page_style());
    _init_ui();
}

void AboutUsPage::_init_ui() {
    _setup_main_layout();
    _setup_viewmodel();
    app_download_link.clear();
    // Connected before the check: a cached record arrives inside it.
    _connect_signals();
    about_viewmodel->check_latest_version();
}

void AboutUsPage::_setup_main_layout() { info_card_page::place_in_scroll(this, _create_card()); }

void AboutUsPage::_setup_viewmodel() { about_viewmodel = get_about_app_viewmodel(); }

void AboutUsPage::_connect_signals() {
    auto* vm = about_viewmodel.get();
    connect(vm, &AboutAppVersionViewModel::on_loading_started, this, &AboutUsPage::_on_version_loading);
    connect(vm, &AboutAppVersionViewModel::on_version_loaded, this, &AboutUsPage::_on_version_loaded);
    connect(vm, &AboutAppVersionViewModel::on_error, this, &AboutUsPage::_on_version_error);
    connect(vm, &AboutAppVersionViewModel::on_update_required, this, &AboutUsPage::_on_update_required);
}

QFrame* AboutUsPage::_create_card() {
    QFrame* card = info_card_page::new_card(20, 28, 15);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addLayout(_create_header_layout());
    layout->addLayout(_create_version_layout());
    layout->addWidget(_create_tell_a_freand());
    layout->addWidget(_create_contact_label());
    layout->addWidget(_create_developer_label());
    return card;
}

QHBoxLayout* AboutUsPage::_create_header_layout() {
    auto* row = new QHBoxLayout();
    row->setSpacing(20);
    auto* logo = new QLabel();
    logo->setStyleSheet(QStringLiteral("border:None;"));
    QPixmap pixmap(asset_path(QString::fromLatin1(kLogoPath)));
    if (!pixmap.isNull())
        logo->setPixmap(pixmap.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(logo, 0, Qt::AlignTop);

    QLabel* intro = rich_label(
        QStringLiteral(
            "<h2 style='color:#2b2b2b; font-size:22px;'>🌞 درباره‌ی تاویرل</h2>"
            "<p>تاویرل برای ساده‌تر و خودکار کردن کارهای آموزشی و اداری مدرسه ساخته شده است تا همکاران "
            "وقت و توان خود را به جای کارهای تکراری، صرف آموزش و پرورش دانش‌آموزان کنند.</p>"
            "<p>برنامه‌ی هفتگی کلاس‌ها، معلمان، درس‌ها و دانش‌آموزان، شماره صندلی امتحانات، لیست حضور و "
            "غیاب، کارت ورود به جلسه، طراحان سؤال و مراقبان امتحان، اطلاع‌رسانی سریع با پیامک و دسترسی "
            "آسان به اطلاعات تماس، همه با چند کلیک آماده می‌شوند.</p>"
            "<p>ثبت نمره‌ها، کارنامه با تحلیل خودکار، مراحل انضباطی و دفتر نمره‌ی کاغذی نیز در برنامه "
            "فراهم است.</p>"),
        true);
    intro->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addWidget(intro);
    return row;
}

QHBoxLayout* AboutUsPage::_create_version_layout() {
    auto* row = new QHBoxLayout();
    version_label = new QLabel();
    version_label->setWordWrap(true);
    retry_button = new QPushButton(QStringLiteral("تلاش دوباره"));
    retry_button->setStyleSheet(button_style(QStringLiteral("retry")));
    retry_button->setCursor(Qt::PointingHandCursor);
    update_button = new QPushButton(QStringLiteral("بروزرسانی برنامه"));
    update_button->setStyleSheet(button_style(QStringLiteral("primary")));
    update_button->setCursor(Qt::PointingHandCursor);
    connect(retry_button, &QPushButton::clicked, this, &AboutUsPage::_retry_fetch_version);
    connect(update_button, &QPushButton::clicked, this, &AboutUsPage::_on_update_clicked);
    row->addWidget(version_label);
    row->addStretch();
    row->addWidget(retry_button);
    row->addWidget(update_button);
    _show_waiting();
    return row;
}

QLabel* AboutUsPage::_create_tell_a_freand() {
    return rich_label(
        QStringLiteral(
            "<b>💡 آباد یا رها شده</b>"
            "<p>برنامه‌ای که کاربر نداشته باشد، مانند مغازه‌ای است که مشتری ندارد: دیر یا زود درش بسته "
            "می‌شود.</p>"
            "<p>اگر تاویرل به کارتان آمده است، آن را به همکاران، گروه‌های مدرسه و در شبکه‌های اجتماعی معرفی "
            "کنید؛ حتی معرفی به یک نفر هم ارزشمند است.</p>"
            "<p>در این سال‌ها همکارانی را دیده‌ام که از کنار برنامه گذشتند و همکارانی که آن را به دیگران "
            "رساندند؛ کاری که در جایی دیده نشود، در جای دیگری به کار می‌آید.</p>"
            "<p>برنامه‌های دیگر این توسعه‌دهنده را هم می‌توانید در <a href='https://cafebazaar.ir'>"
            "کافه‌بازار</a> و <a href='https://myket.ir'>مایکت</a> ببینید.</p>"),
        true, true);
}

QLabel* AboutUsPage::_create_contact_label() {
    QLabel* label = rich_label(
        QStringLiteral(
            "<b>📞 اطلاعات تماس</b>"
            "<p>پشتیبانی برنامه فقط از سوی توسعه‌دهنده و از راه‌های زیر انجام می‌شود؛ بهترین راه، "
            "«سامانه پشتیبانی برنامه» در زبانه‌ی پشتیبانی آنلاین است. در موارد فوری، پس از نصب یک "
            "برنامه‌ی کنترل از راه دور، پشتیبانی از راه دور هم ممکن است.</p>") +
            contact_details::list_html(15),
        true, true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}

QLabel* AboutUsPage::_create_developer_label() {
    return rich_label(
        QStringLiteral(
            "<b>👨‍💻 توسعه‌دهنده</b>"
            "<p>معلمی با سال‌ها تجربه در آموزش و پرورش که برنامه‌نویسی با زبان‌های ‎C++‎ و "
            "Python را برای ساده‌تر کردن کار مدرسه به کار گرفته است.</p>"
            "<p>برآورد ما این است که تاویرل هر سال چند روز کاری را برای هر مدرسه آزاد می‌کند؛ "
            "در همه‌ی مدرسه‌های کشور، این زمان به هزاران سال کار می‌رسد.</p>"
            "<p>به امید ایرانی آباد و سربلند.</p>"),
        true);
}

void AboutUsPage::_show_waiting() {
    version_label->setText(QStringLiteral("در حال دریافت آخرین نسخه..."));
    version_label->setStyleSheet(QStringLiteral("font-weight: bold; color: #444;"));
    retry_button->hide();
    update_button->hide();
}

void AboutUsPage::_on_version_loading() { _show_waiting(); }

void AboutUsPage::_on_version_loaded(const AppVersion& app_version) {
    app_download_link = QString::fromStdString(app_version.download_link);
    const QString published = QStringLiteral("نسخه‌ی منتشر شده: ") +
                              escape_html(QString::fromStdString(app_version.version_name)) +
                              QStringLiteral(" (کد: ") + QString::number(app_version.version_code) +
                              QStringLiteral(")");
    const QString installed = QStringLiteral("نسخه‌ی نصب‌شده فعلی: کد ") +
                              QString::number(config::installed_app_version);
    const bool newer = app_version.version_code > config::installed_app_version;
    const QString status =
        newer
            ? QStringLiteral("<b style='color:#d35400;'>نسخه جدیدی در دسترس است. لطفاً بروزرسانی نمایید.</b>")
            : QStringLiteral(
                  "<b style='color:green;'>شما از آخرین نسخه استفاده می‌کنید ✅</b>");
    version_label->setTextFormat(Qt::RichText);
    version_label->setText(
        QStringLiteral("<div style='font-weight:bold; color:#2c3e50;'><p>%1</p><p>%2</p><p>%3</p></div>")
            .arg(published, installed, status));
    version_label->setStyleSheet(
        QStringLiteral("font-size: 14px; background-color: #f9f9f9; padding: 12px; margin-top: 5px; "
                       "margin-bottom: 5px; border: none;"));
    version_label->setAlignment(Qt::AlignVCenter);
    version_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    update_button->setVisible(newer);
    retry_button->hide();
}

void AboutUsPage::_on_version_error(const QString& error_msg) {
    version_label->setTextFormat(Qt::PlainText);
    version_label->setText(QStringLiteral("خطا در دریافت نسخه: ") + error_msg);
    version_label->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    retry_button->show();
    update_button->hide();
}

void AboutUsPage::_on_update_required(const AppVersion& app_version) {
    version_label->setTextFormat(Qt::PlainText);
    version_label->setText(QStringLiteral("نسخه جدیدی موجود است: ") +
                           QString::fromStdString(app_version.version_name) + QStringLiteral(" (کد نسخه: ") +
                           QString::number(app_version.version_code) + QStringLiteral(")"));
    version_label->setStyleSheet(QStringLiteral("font-weight: bold; color: orange;"));
    retry_button->hide();
    update_button->show();
}

void AboutUsPage::_retry_fetch_version() { about_viewmodel->check_latest_version(); }

void AboutUsPage::_on_update_clicked() {
    // The link comes from the service: only a web address goes to the browser.
    if (app_download_link.trimmed().isEmpty()) return;
    open_service_address(app_download_link.toStdString());
}

}  // namespace tavirel
