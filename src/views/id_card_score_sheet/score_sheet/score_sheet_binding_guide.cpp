/*
 * Returns the guide as one HTML block of fixed Persian text in which the contact list alone
 * varies. That list is filled from the program's settings, read afresh at each call, and nothing
 * is kept between calls. The block brings no body or style sheet: it names its font but relies on
 * the caller's page to provide it and to set the right-to-left direction.
 */
#include "views/id_card_score_sheet/score_sheet/score_sheet_binding_guide.h"

#include <QUrl>

#include "config/settings.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/phone_field.h"

namespace tavirel {

namespace {

// Decodes the setting's std::string as UTF-8, so that it can be joined to the page's QString text.
QString setting(const char* key) { return QString::fromStdString(config::setting(key)); }

// Returns bare li elements, so they must stand inside a list: generate_html opens the ul before
// this call and closes it after.
QString contact_items() {
    const QString email = setting(config::setting_keys::support_email);
    const QString phone = setting(config::setting_keys::support_phone);
    const QString site = setting(config::setting_keys::product_url);
    // The link keeps the whole address but shows the host alone, without scheme or path.
    QString site_name = QUrl(site).host();
    // QUrl finds no host in an address written without a scheme, as it takes the text for a path;
    // the setting is then shown as it stands, so that the link has words to click.
    if (site_name.isEmpty()) site_name = site;
    // Email and site stand both in a quoted attribute and as text, and are escaped in both places:
    // a quote or an ampersand in a setting must not end the attribute or start an entity. With no
    // phone set, the line names the program's support section instead of ending after its label.
    return QStringLiteral("<li>📧 ایمیل: <a href=\"mailto:") + escape_html(email) + QStringLiteral("\">") +
           escape_html(email) + QStringLiteral("</a></li><li>📱 پاسخگویی سریع: ") +
           (phone.isEmpty() ? QStringLiteral("بخش پشتیبانی برنامه") : mobile_markup(phone)) +
           QStringLiteral("</li><li>🌐 وب\u200cسایت: <a href=\"") + escape_html(site) + QStringLiteral("\">") +
           escape_html(site_name) + QStringLiteral("</a></li>");
}

}  // namespace

// The wording describes the cover's QR code and how many pages a subject gets, so it has to change
// along with them.
QString ScoreSheetBindingGuidePage::generate_html() const {
    const QString rule =
        QStringLiteral("<hr style=\"margin: 20px 0; border: none; border-top: 1px dashed #999;\">");
    // With border-box the padding counts within the 210 by 287 mm, which leaves 170 mm of width
    // and 257 mm of height for the text. The score book's style caps a sheet at 294 mm and hides
    // what lies beyond, so longer text here would lose its end instead of running on to a new
    // page.
    return QStringLiteral(
               "<div style=\"width: 210mm; height: 287mm; padding: 10mm 20mm 20mm 20mm; box-sizing: "
               "border-box; font-family: 'IRANSans', sans-serif; font-size: 12px; line-height: 2; "
               "background: white; color: #333;\">"
               "<h1 style=\"text-align: center; margin: 0 0 20px 0; font-size: 20px;\">📘 راهنمای چاپ و "
               "صحافی دفتر نمره تاویرل</h1>"
               "<p>این دفتر نمره بر اساس لیست دانش\u200cآموزان ثبت\u200cشده تا این تاریخ، از طریق سامانه "
               "تاویرل تولید شده است. تعداد صفحات هر درس بر پایه\u200cی تعداد واحد آن تعیین گردیده و نام "
               "همکاران نیز با توجه به برنامه\u200cی هفتگی درج شده است، حاشیه مناسب از سمت راست برای صحافی "
               "پیش بینی شده است. لطفاً مراحل زیر را برای چاپ و صحافی دفتر دنبال کنید:</p>"
               "<ul style=\"padding-right: 18px;\">"
               "<li>ابتدا فایل دفتر نمره را <b>به\u200cصورت تک\u200cرو</b> چاپ کنید (فقط صفحات رو).</li>"
               "<li>سپس برگه\u200cی مخصوص <b>ثبت خلاصه فعالیت\u200cهای آموزشی</b> را در پشت هر صفحه چاپ یا "
               "کپی نمایید.</li>"
               "<li><b>پیشنهاد می\u200cشود</b> برای هر پایه، جلد دفتر نمره را در یک رنگ متفاوت چاپ کنید؛ "
               "مثلاً پایه هفتم: سبز، هشتم: آبی، نهم: نارنجی، تا مدیریت و دسترسی آسان\u200cتر شود.</li>"
               "<li>در پایان از <b>طلق شفاف صحافی ضخیم</b> برای جلد و پشت\u200cجلد دفتر استفاده کنید تا "
               "ماندگاری آن افزایش یابد.</li></ul>") +
           rule +
           QStringLiteral(
               "<h2 style=\"font-size: 16px; margin-bottom: 5px;\">🔍 درباره کد QR</h2>"
               "<p>در پایین جلد دفتر، یک کد QR قرار دارد که اطلاعات تماس اولیای دانش\u200cآموزان "
               "به\u200cصورت کاملاً آفلاین در آن ذخیره شده است. این امکان به شما کمک می\u200cکند در شرایط "
               "ضروری بدون نیاز به دفتر جداگانه، سریعاً به شماره\u200cها دسترسی داشته باشید. در پایان سال "
               "تحصیلی یا در صورت عدم نیاز، تنها کافی است روی کد را با ماژیک مشکی مخدوش کنید تا "
               "به\u200cطور کامل غیرفعال شود.</p>") +
           rule +
           QStringLiteral(
               "<h2 style=\"font-size: 16px; margin-bottom: 5px;\">💡 درباره برنامه</h2>"
               "<p>این برنامه با هدف ساده\u200cسازی فرآیندهای مدارس، به\u200cویژه تولید سریع و هوشمند دفتر "
               "نمره طراحی شده است. شما می\u200cتوانید تنها با چند کلیک، دفتر نمره کامل، با قابلیت چاپ و "
               "ثبت اطلاعات، به همراه واقعیت افزوده (کد QR) تولید نمایید.</p>"
               "<p>امکانات دیگر برنامه شامل: تهیه برنامه هفتگی، لیست حضور و غیاب، شماره\u200cصندلی، کارت "
               "امتحان، تعیین طراح و مراقب، کارنامه تحلیلی، گزارش انضباطی، اطلاع\u200cرسانی سریع پیامکی و... "
               "می\u200cباشد.</p>") +
           rule +
           QStringLiteral(
               "<h2 style=\"font-size: 16px; margin-bottom: 8px;\">📬 اطلاعات تماس و توسعه\u200cدهنده</h2>"
               "<p>👤 <b>سازنده تاویرل</b>، همکاری فرهنگی و برنامه\u200cنویس که ابزارهای ساده برای "
               "کارهای روزانه مدرسه می\u200cسازد.</p>"
               "<p>برای پشتیبانی و ارتباط:</p>"
               "<ul style=\"padding-right: 18px;\">") +
           contact_items() +
           QStringLiteral(
               "</ul>"
               "<p style=\"text-align: center; margin-top: 30px; font-size: 12px; color: #666;\">اگر مفید "
               "یافتید، با معرفی آن به حداقل یک همکار—به\u200cویژه در گروه\u200cها و شبکه\u200cهای "
               "اجتماعی—مرا در ادامه\u200cی این مسیر یاری کنید.</p>"
               "<p style=\"text-align: center; margin-top: 35px; font-size: 12px; color: #666;\">"
               "توسعه\u200cیافته با ❤️ برای همکاران عزیزم.</p></div>");
}

}  // namespace tavirel
