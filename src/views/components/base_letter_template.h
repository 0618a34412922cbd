#pragma once

#include <QString>
#include <optional>

namespace tavirel {

// The values of one official letter, passed by name:
// BaseLetterTemplate({.date = ..., .number = ..., .admin_name = ..., .school_name = ..., .school_type =
// ...}).
struct LetterFields {
    QString date = {};
    QString number = {};
    QString admin_name = {};
    QString school_name = {};
    QString school_type = {};
    QString school_code = {};  // kept, never printed
    bool show_qr = false;
    QString qr_data_base64 = {};  // a complete data URL
    bool show_image = false;
    QString image_base64 = {};  // JPEG as Base64, without a prefix
    std::optional<QString> font_base64 = std::nullopt;
    QString title = {};
    int header_margin_bottom = 10;
    int margin = 10;
    int title_margin_top = 20;
};

// The frame of every official letter: a right-to-left HTML document with the
// embedded font (when given: letters printed many to a document leave it to
// the document, which declares it once), date and number (Persian digits),
// an optional photo, the title, the caller's body, the head's signature and
// an optional QR image.
// Every value is HTML-escaped; only the body goes in as markup.
class BaseLetterTemplate {
public:
    explicit BaseLetterTemplate(LetterFields fields);

    QString render(const QString& body_html) const;

    // The body's inner spacing at each side and its paragraphs' first-line
    // indent, in CSS pixels: a paragraph's lines are as wide as a sheet laid
    // out `page_width` wide leaves them within the letter's margin (`margin`
    // of its fields) and that spacing.
    static constexpr double content_padding = 5, content_indent = 30;
    static constexpr double text_width(double page_width, double margin) {
        return page_width - 2 * margin - 2 * content_padding;
    }

    const LetterFields& fields() const { return fields_; }

private:
    LetterFields fields_;
};

}  // namespace tavirel
