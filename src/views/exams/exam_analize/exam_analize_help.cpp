/*
 * Shows a fixed, right-to-left help card in a scroll area and opens one configured web address
 * from the button at its foot. The constructor sets the page's style and hands over to _init_ui,
 * which stacks rich-text labels in reading order and ends with the button. A click runs
 * open_info_page, which asks info_url for the address and passes it to the platform only once its
 * scheme and host are checked. The texts are constants, so the page keeps no state beyond the
 * button's pointer.
 */
#include "views/exams/exam_analize/exam_analize_help.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/settings.h"
#include "utils/platform.h"
#include "views/components/style/button_style.h"
#include "views/components/style/scrollbar_styles.h"

namespace tavirel {

namespace {

// The separate exam-analysis tool that the page introduces.
const QString tool_name = QStringLiteral("سنجه");

// The format is set outright because a QLabel otherwise guesses from the text whether it is rich.
// As HTML, the line feeds inside the paragraphs below count as spaces: lines break at tags and,
// with `wrap` on, at the label's width. The parent owns the label.
QLabel* rich_label(const QString& html, bool wrap, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(wrap);
    return label;
}

}  // namespace

ExamAnalysisHelp::ExamAnalysisHelp(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    // Set on the page itself, these rules reach the widgets made below it; the card's own sheet
    // wins where both set the same property.
    setStyleSheet(
        QStringLiteral("QWidget { background-color: #f5f7fa; font-family: Vazir, sans-serif; }"
                       "QLabel { color: #333; font-size: 14px; }"
                       "QScrollArea { border: none; }"));
    _init_ui();
}

// Reads the setting at each call and returns it unchecked: malformed text gives an invalid QUrl,
// which open_info_page turns away.
QUrl ExamAnalysisHelp::info_url() {
    return QUrl(QString::fromStdString(config::setting(config::setting_keys::exam_analysis_info_url)));
}

void ExamAnalysisHelp::open_info_page() {
    // QUrl accepts more than web addresses, so validity alone is not enough: a file: address is
    // valid but has the wrong scheme, and one typed without its scheme parses as a relative URL
    // with an empty one. Either ends in the warning, and so does an http address that names no
    // host.
    const QUrl url = info_url();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        qWarning() << "exam analysis: not a web address:" << url.toString();
        return;
    }
    platform::open_url(url);
}

void ExamAnalysisHelp::_init_ui() {
    auto* main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(12, 12, 12, 12);
    auto* scroll = new QScrollArea(this);
    scroll->setStyleSheet(get_scrollbar_style());
    // Lets the content follow the viewport's width, so that the wrapped labels break their lines
    // anew when the window changes size.
    scroll->setWidgetResizable(true);
    auto* scroll_content = new QWidget();
    scroll->setWidget(scroll_content);
    auto* scroll_layout = new QVBoxLayout(scroll_content);
    scroll_layout->setAlignment(Qt::AlignTop);

    auto* card = new QFrame(scroll_content);
    // The QFrame selector also matches subclasses, QLabel among them, so the card's labels take
    // the white ground, padding and border too.
    card->setStyleSheet(QStringLiteral(
        "QFrame { background-color: white; border-radius: 20px; padding: 28px; border: 1px solid #ccc; }"));
    // Maximum keeps the card no taller than its contents ask for; with the top alignment above,
    // spare height stays empty below it.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setSpacing(15);

    // The heading is the one label not wrapped, so its single line sets a lower bound on the
    // card's width.
    card_layout->addWidget(rich_label(
        QStringLiteral(
            "<h2 style=\"color:#2b2b2b; font-size: 22px; border:none;\">📊 راهنمای تحلیل امتحانات</h2>"),
        false, card));
    card_layout->addWidget(rich_label(
        QStringLiteral(
            "<p>تحلیل نتایج امتحانات به بررسی عملکرد دانش‌آموزان و معلمان بر اساس درس، کلاس و مدرسه گفته "
            "می‌شود.\nاز تحلیل برای <strong>برنامه‌ریزی</strong> و <strong>شناخت نقاط قوت و ضعف</strong> استفاده "
            "می‌شود.</p>"
            "<p>شاید بتوان گفت <strong>تحلیل امتحانات باارزش‌تر از بسیاری از کارهای دیگر</strong> است،\nچرا که "
            "با یک گزارش دقیق می‌توان برای بهبود اوضاع تلاش کرد.\nتحلیل، نتایج پراکنده را در قالب گزارشی "
            "<strong>قابل درک و جذاب</strong> ارائه می‌کند\nو دید جامعی درباره وضعیت مدرسه به شما می‌دهد.</p>"
            "<p>برای تحلیل نتایج می‌توانید از <strong>سامانه دانش‌آموزی</strong> و قسمت «پایش تحصیلی» استفاده "
            "کنید\nتا درصد قبولی و میانگین نمرات را مشاهده کنید.\nاین گزارشات معمولاً نیازهای پایه را برطرف "
            "می‌کنند، این گزینه ممکن است در قسمت <strong>مدیریت</strong> یا <strong>گزارشات</strong> سامانه رسمی "
            "دانش‌آموزی مدرسه باشد.\nبهتر است با نقش مدیر، منوهای سامانه دانش‌آموزی رسمی را بررسی کنید، زیرا "
            "برخی دسترسی‌ها فقط برای مدیر فعال است.</p>"
            "<p>همچنین در برخی شرایط می‌توان با استفاده از گزینه <strong>چاپ گروهی کارنامه‌ها</strong> و در "
            "مرحله پیش‌نمایش،\nاطلاعات جامع‌تری در مورد وضعیت مدرسه به‌دست آورد.</p>"),
        true, card));
    card_layout->addWidget(rich_label(
        QStringLiteral(
            "<h3 style=\"color:#2b2b2b;\">📈 تحلیل پیشرفته</h3>"
            "<p>تحلیل پیشرفته نتایج امتحانات می‌تواند شامل موارد زیر باشد:</p>"
            "<ul style=\"padding-right:20px;\">"
            "<li>📄 گزارش وضعیت کلی مدرسه</li>"
            "<li>🚸 گزارش افراد غایب و ترک تحصیل</li>"
            "<li>📊 گزارش درصد قبولی دروس (کلی، پایه‌به‌پایه، کلاس‌به‌کلاس)</li>"
            "<li>\U0001F469\u200D\U0001F6AA گزارش درصد قبولی بر اساس معلمان</li>"
            "<li>⚠️ گزارش دروس با نمرات ناقص یا وارد نشده همراه با نام دبیر و دانش‌آموز</li>"
            "<li>📋 گزارش دانش‌آموزان تجدید و لیست دروس مربوطه</li>"
            "<li>📉 گزارش تجدید بر اساس هر درس</li>"
            "<li>🔍 گزارش دانش‌آموزان با تعداد تجدید مشخص (تک تجدید، دو تجدید و ...)</li>"
            "<li>🏆 لیست تمام دانش‌آموزان هر کلاس بر اساس معدل (برای اعلام شاگردان برتر)</li>"
            "<li>📈 نمودارها و جداول آماری و سایر اطلاعات مفید</li>"
            "</ul>"),
        true, card));
    card_layout->addWidget(rich_label(
        QStringLiteral(
            "<p>تمام این موارد در کمتر از <strong>۵ دقیقه</strong> و با چند کلیک ساده انجام می‌شود.\nفایل تحلیل "
            "به صورت <strong>PDF حرفه‌ای و کتابچه‌مانند</strong> آماده چاپ بوده\nو شامل نام مدیر و معاون اجرایی "
            "مدرسه است.\nاین تحلیل می‌تواند در برنامه‌ریزی، شناسایی نقاط قوت و ضعف و بهبود عملکرد مدرسه استفاده "
            "شود.</p>"
            "<p>به عنوان مثال، جدولی که درصد قبولی را همراه با تعداد تجدید نشان می‌دهد،\nاگر تعداد تجدید در یک "
            "درس آسان زیاد باشد، ممکن است نشان‌دهنده یک مشکل\nدر ارتباط دانش‌آموزان با معلم باشد.</p>"
            "<p>یا لیست نمرات ناقص همراه با نام دانش‌آموز و دبیر می‌تواند فوراً به دبیر ارسال شود\nتا قبل از "
            "بسته شدن نمرات، اصلاحات لازم انجام شود.</p>"),
        true, card));
    // tool_name goes into the markup unescaped at both places, so it has to stay free of
    // characters that HTML treats as markup.
    card_layout->addWidget(rich_label(
        QStringLiteral(
            "<p>انجام این کارها به صورت دستی بسیار زمان‌بر و طاقت‌فرساست،\nاما <strong>") +
            tool_name +
            QStringLiteral(
                "</strong> همه این فرآیندها را در کمترین زمان ممکن انجام می‌دهد.</p>"
                "<p>این برنامه در حال حاضر برای <strong>متوسطه اول</strong> و <strong>متوسطه دوم "
                "نظری</strong> طراحی شده است.</p>"
                "<p>نکته: در حال حاضر تاویرل خدمات تحلیل امتحانات انجام نمی‌دهد،\nاین قسمت صرفا معرفی ") +
            tool_name + QStringLiteral(" می‌باشد.</p>"),
        true, card));

    // Owned by the card; the member is a plain pointer that must not be deleted through.
    link_button = new QPushButton(QStringLiteral("🌐 اطلاعات بیشتر، دانلود و راهنمایی"), card);
    link_button->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(link_button, &QPushButton::clicked, this, &ExamAnalysisHelp::open_info_page);
    card_layout->addWidget(link_button, 0, Qt::AlignRight);

    scroll_layout->addWidget(card);
    main_layout->addWidget(scroll);
}

}  // namespace tavirel
