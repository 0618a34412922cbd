/*
 * Renders the fields of a letter and a caller's body into one complete HTML document. render()
 * prepares the optional photo, QR image and font first, leaving an empty string for what is
 * absent, then assembles the style sheet and joins the parts in page order. Values are filtered or
 * escaped on their way in, by base64_only for raw Base64 and by esc for text and the QR address.
 */
#include "views/components/base_letter_template.h"

#include "views/components/farsi_text.h"

namespace tavirel {

namespace {

// Base64 text may hold only its own alphabet; anything else is dropped so
// that a value can never leave the attribute or the style rule it sits in.
QString base64_only(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Line breaks and the "-" and "_" of the URL variant are dropped as well. Letters inside
        // foreign text survive: QUJD"><b> comes out as QUJDb, which may spoil the image but can't
        // close the attribute.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
            u == '/' || u == '=')
            out += c;
    }
    return out;
}

QString esc(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

BaseLetterTemplate::BaseLetterTemplate(LetterFields fields) : fields_(std::move(fields)) {}

// Reads the fields without changing them, so one template can frame several bodies. The body is
// inserted as it is given, and escaping any record text inside it is up to the caller.
QString BaseLetterTemplate::render(const QString& body_html) const {
    const LetterFields& f = fields_;

    QString photo;
    // The flag and the data are both needed; with either missing, no image element is written and
    // the header starts with the date.
    if (f.show_image && !f.image_base64.isEmpty())
        photo = QStringLiteral(
                    "<div class=\"logo\"><img src=\"data:image/jpeg;base64,%1\" "
                    "style=\"width: 3cm; height: 4cm; display: inline-block;\"></div>")
                    .arg(base64_only(f.image_base64));

    QString qr;
    // This field is a whole data URL, so it is escaped and not filtered: base64_only would strip
    // the colon, semicolon and comma that the address needs.
    if (f.show_qr && !f.qr_data_base64.isEmpty())
        qr = QStringLiteral(
                 "<div class=\"qr-placeholder-container\"><img class=\"qr-placeholder\" src=\"%1\" "
                 "alt=\"QR\"></div>")
                 .arg(esc(f.qr_data_base64));

    // No font, an empty one and one without a single Base64 character all end as an empty string
    // and are treated alike below.
    const QString font = f.font_base64 ? base64_only(*f.font_base64) : QString();

    QString css;
    // Without a font of its own the letter takes the face of the page it sits
    // in; an empty data address would only be a font that fails to load.
    if (!font.isEmpty())
        css += QStringLiteral(
                   "@font-face {\n"
                   "    font-family: 'IRANSans';\n"
                   "    src: url(data:font/woff2;base64,%1) format('woff2');\n"
                   "}\n")
                   .arg(font);
    // The family is named even when no @font-face was written above, so a surrounding document
    // that declares it once still serves the letter. Each arg() call fills the lowest marker left,
    // so the three values must stay in the order margin, header, title.
    css += QStringLiteral(
               "body {\n"
               "    font-family: 'IRANSans', sans-serif;\n"
               "    font-size: 11pt;\n"
               "    color: #000;\n"
               "    direction: rtl;\n"
               "    word-spacing: -0.2px;\n"
               "    line-height: 2;\n"
               "    background-color: white;\n"
               "    margin: %1px;\n"
               "}\n"
               ".header {\n"
               "    display: flex;\n"
               "    justify-content: flex-start;\n"
               "    align-items: flex-start;\n"
               "    margin-bottom: %2px;\n"
               "    direction: ltr;\n"
               "}\n"
               ".meta {\n"
               "    display: flex;\n"
               "    flex-direction: column;\n"
               "    gap: 6px;\n"
               "    font-size: 10pt;\n"
               "    text-align: right;\n"
               "}\n"
               ".logo {\n"
               "    width: 3cm;\n"
               "    height: 4cm;\n"
               "    border: 1px dashed #ccc;\n"
               "    font-size: 9pt;\n"
               "    color: #999;\n"
               "    display: flex;\n"
               "    align-items: center;\n"
               "    justify-content: center;\n"
               "    margin-bottom: 5px;\n"
               "}\n"
               ".title {\n"
               "    text-align: center;\n"
               "    font-weight: bold;\n"
               "    font-size: 16pt;\n"
               "    margin: %3px 0 30px 0;\n"
               "}\n")
               .arg(f.margin)
               .arg(f.header_margin_bottom)
               .arg(f.title_margin_top);
    // These two numbers come from the class constants because text_width() counts on the same
    // padding. For a sheet 700 wide with a margin of 10 it gives 700 - 20 - 10 = 670; a padding
    // typed into the CSS by hand would make that width wrong.
    css += QStringLiteral(
               ".content {\n"
               "    font-size: 11pt;\n"
               "    line-height: 2.1;\n"
               "    padding: 0 %1px;\n"
               "    text-align: justify;\n"
               "    text-indent: %2px;\n"
               "}\n")
               .arg(content_padding)
               .arg(content_indent);
    css += QStringLiteral(
        ".content p {\n"
        "    margin: 0 0 15px 0;\n"
        "}\n"
        ".note {\n"
        "    font-size: 10pt;\n"
        "    color: #444;\n"
        "    line-height: 2;\n"
        "    text-align: justify;\n"
        "    text-indent: 25px;\n"
        "    margin-top: 20px;\n"
        "}\n"
        ".footer {\n"
        "    display: flex;\n"
        "    justify-content: space-between;\n"
        "    align-items: flex-end;\n"
        "    margin-top: 60px;\n"
        "    font-size: 10pt;\n"
        "    direction: ltr;\n"
        "}\n"
        ".signature {\n"
        "    text-align: center;\n"
        "    font-size: 10pt;\n"
        "}\n"
        ".qr-placeholder-container {\n"
        "    margin-top: 20px;\n"
        "    margin-left: 20px;\n"
        "    display: flex;\n"
        "    justify-content: flex-start;\n"
        "    align-items: flex-start;\n"
        "    direction: ltr;\n"
        "}\n"
        ".qr-placeholder {\n"
        "    width: 80px;\n"
        "    height: 80px;\n"
        "    border: 1px dashed #999;\n"
        "    font-size: 9pt;\n"
        "    display: flex;\n"
        "    align-items: center;\n"
        "    justify-content: center;\n"
        "    background-color: white;\n"
        "}\n");

    QString html;
    html += QStringLiteral("<html dir=\"rtl\">\n<head>\n<meta charset=\"UTF-8\">\n<style>\n");
    html += css;
    html += QStringLiteral("</style>\n</head>\n<body>\n");
    // The header is a flex row set to left-to-right, so its block stands at the left edge of the
    // right-to-left page.
    html += QStringLiteral("<div class=\"header\">\n<div class=\"meta\">\n");
    html += photo;
    // The digits are converted first and the text is escaped last, so what goes into the markup is
    // always the escaped form.
    html += QStringLiteral("<div>تاریخ: ") + esc(to_farsi_number(f.date)) + QStringLiteral("</div>\n");
    html += QStringLiteral("<div>شماره: ") + esc(to_farsi_number(f.number)) + QStringLiteral("</div>\n");
    html += QStringLiteral("</div>\n</div>\n");
    html += QStringLiteral("<div class=\"title\">") + esc(f.title) + QStringLiteral("</div>\n");
    // The body is joined with + and not through arg(), so a "%1" in a letter's text stays as
    // written.
    html += QStringLiteral("<div class=\"content\">\n") + body_html + QStringLiteral("\n</div>\n");
    // With a single child in a left-to-right flex row, the signature also stands at the left.
    html += QStringLiteral("<div class=\"footer\">\n<div class=\"signature\">\n");
    html += QStringLiteral("<div>") + esc(f.admin_name) + QStringLiteral("</div>\n");
    // An empty school_type leaves two spaces in a row, which HTML shows as one.
    html += QStringLiteral("<div>مدیر ") + esc(f.school_type) + QLatin1Char(' ') + esc(f.school_name) +
            QStringLiteral("</div>\n");
    html += QStringLiteral("</div>\n</div>\n");
    html += qr;
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

}  // namespace tavirel
