#include "views/affiliate/affiliate_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/api/http_client.h"
#include "services/api/service_address.h"
#include "views/components/info_card_page.h"
#include "views/components/style/button_style.h"

namespace tavirel {

using info_card_page::rich_label;

AffiliatePage::AffiliatePage(QWidget* parent) : QWidget(parent) {
    setStyleSheet(info_card_page::page_style());
    _init_ui();
}

QUrl AffiliatePage::affiliate_url() { return QUrl(QString::fromStdString(BASE_URL() + "affiliate")); }

void AffiliatePage::_init_ui() { info_card_page::place_in_scroll(this, _create_affiliate_card()); }

QFrame* AffiliatePage::_create_affiliate_card() {
    QFrame* card = info_card_page::new_card(20, 28, 20);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());

    auto* header = new QHBoxLayout();
    header->setSpacing(20);
    header->addWidget(rich_label(
        QStringLiteral(
            "<h2 style='color:#2b2b2b; font-size:22px;'>🤝 همکاری در معرفی تاویرل</h2>"),
        false));
    layout->addLayout(header);

    const QString p = QStringLiteral("<p style='font-size:16px; color:#444; line-height:1.6;'>");
    const QString h4 = QStringLiteral("<h4 style='color:#2b2b2b; font-size:18px;'>");
    const QString ul = QStringLiteral("<ul style='padding-right:15px; font-size:15px; line-height:1.8;'>");
    layout->addWidget(rich_label(
        p +
            QStringLiteral(
                "برنامه فقط وقتی می‌تواند همیشه بهتر شود که مدرسه‌ها و همکاران بیشتری از آن استفاده "
                "کنند؛ نرم‌افزاری که کاربر نداشته باشد دیر یا زود از توسعه بازمی‌ماند. استفاده و معرفی "
                "شما به ادامه‌ی راه برنامه و رشد امکانات آن کمک می‌کند.</p>") +
            p +
            QStringLiteral(
                "برای همین طرح <b>همکاری در معرفی</b> راه‌اندازی شده است: با معرفی برنامه به همکاران، "
                "به رشد ابزاری ارزشمند کمک می‌کنید، خودتان هم از آن بهره می‌برید و کار روزانه‌ی همکاران "
                "ساده‌تر می‌شود.</p>") +
            p +
            QStringLiteral(
                "معرفی برنامه آسان است، به‌ویژه در شبکه‌های اجتماعی؛ کافی است تجربه‌ی واقعی خود را "
                "بگویید، مثلاً اینکه برنامه‌ی هفتگی یا امتحانات را چطور با چند کلیک آماده می‌کنید؛ "
                "بی‌اغراق و فقط با واقعیت‌های برنامه.</p>") +
            h4 + QStringLiteral("مزایای همکاری برای شما:</h4>") + ul +
            QStringLiteral(
                "<li>💼 درآمد از هر معرفی موفق، با زحمتی اندک؛ شغل دومی بی‌دردسر</li>"
                "<li>🚀 کمک به رشد و بهتر شدن برنامه، به سود خودتان و مدرسه</li>"
                "<li>📱 معرفی آسان در شبکه‌های اجتماعی یا گروه‌های همکاران، با یک پست یا استوری</li>"
                "<li>🤝 شبکه‌ای از همکاران راضی که کارشان ساده‌تر شده است</li></ul>") +
            h4 +
            QStringLiteral(
                "مزایای برای همکاری که با معرفی شما از برنامه استفاده می‌کند:</h4>") +
            ul +
            QStringLiteral(
                "<li>⚙️ کارهای تکراری و دردسرساز، ساده و در زمانی کوتاه‌تر</li>"
                "<li>⏰ وقت بیشتر برای آموزش و هدف‌های اصلی</li>"
                "<li>📈 مدیریت مدرسه با کیفیت و کارایی بیشتر</li></ul>") +
            h4 + QStringLiteral("شرایط همکاری:</h4>") + ul +
            QStringLiteral(
                "<li>✅ معرف‌ها صادقانه رفتار می‌کنند و کمک به همکاران دیگر را مقدم می‌دارند.</li>"
                "<li>✅ معرفی شفاف و بر پایه‌ی امکانات واقعی برنامه است.</li></ul>") +
            p +
            QStringLiteral(
                "با این همکاری در ساختن جامعه‌ی آموزشی قوی‌تر سهیم می‌شوید و از مزایای آن بهره "
                "می‌برید؛ همین حالا شروع کنید و <b>تاویرل</b> را به دوستانتان معرفی کنید.</p>"),
        true));

    join_button = new QPushButton(QStringLiteral("🌐 ورود به بخش همکاری در معرفی"));
    join_button->setStyleSheet(button_style(QStringLiteral("primary")));
    join_button->setCursor(Qt::PointingHandCursor);
    connect(join_button, &QPushButton::clicked, this, &AffiliatePage::_open_affiliate_page);
    layout->addWidget(join_button, 0, Qt::AlignCenter);
    return card;
}

void AffiliatePage::_open_affiliate_page() { open_service_address(affiliate_url().toString().toStdString()); }

}  // namespace tavirel
