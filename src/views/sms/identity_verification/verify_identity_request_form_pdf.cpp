#include "views/sms/identity_verification/verify_identity_request_form_pdf.h"

#include "config/clock.h"
#include "utils/jalali_date.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/base_letter_template.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"

namespace tavirel {

VerifyIdentityFormToPdf::VerifyIdentityFormToPdf(School school_, const QString& output_path, QObject* parent)
    : PdfExporter(QString::fromUtf8(file_name), output_path, parent), school(std::move(school_)) {}

QPageLayout VerifyIdentityFormToPdf::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8));
}

QString VerifyIdentityFormToPdf::load_error() const {
    return QStringLiteral("❌ بارگذاری HTML فرم درخواست پیامک ناموفق بود.");
}

QString VerifyIdentityFormToPdf::_build_html() const {
    const auto today = JalaliDate::from_gregorian(clock::now_local().date());
    const QString date = today ? QString::fromStdString(today->strftime("%Y/%m/%d")) : QString();
    const QString admin_name = qtext(school.admin_name);

    const QString body =
        QStringLiteral("<p>احتراما اینجانب <strong>") + escape_html(admin_name) +
        QStringLiteral("</strong> با کد ملی ..................  و موبایل ") +
        escape_html(school.admin_mobile) + QStringLiteral(" مدیر/معاون  ") + escape_html(school.type) +
        QStringLiteral(" <strong>") + escape_html(school.name) +
        QStringLiteral(
            "</strong> درخواست فعال سازی سامانه پیامک اینترنتی تاویرل را برای این مدرسه دارم و "
            "مسولیت پیامک های ارسالی را می پذیرم.</p>\n"
            "<p class=\"note\">«قوانین جاری کشور در زمینه ارسال پیامک های اینترنتی را می پذیرم و از "
            "این سامانه تنها در امورات مدرسه جاری استفاده خواهم کرد.<br>»</p>\n"
            "<p class=\"note\">نکته این درخواست بدون مهر و امضا فاقد اعتبار است.</p>");

    return BaseLetterTemplate({.date = date,
                               .number = QStringLiteral("1"),
                               .admin_name = admin_name,
                               .school_name = qtext(school.name),
                               .school_type = qtext(school.type),
                               .school_code = qtext(school.code),
                               .show_qr = true,
                               .qr_data_base64 = QString(),
                               .show_image = false,
                               .image_base64 = QString(),
                               .font_base64 = get_vazir_base_64(),
                               .title = QStringLiteral("درخواست فعال سازی پیامک اینترنتی تاویرل"),
                               .header_margin_bottom = 20,
                               .margin = 10,
                               .title_margin_top = 80})
        .render(body);
}

}  // namespace tavirel
