#pragma once

#include "models/school.h"
#include "views/components/pdf/pdf_exporter.h"

namespace tavirel {

// The school's written request for the internet SMS panel: an A5 letter in
// the official frame, with a dotted blank for the head's national code, to
// be stamped, signed and photographed for the identity request. Always the
// same file in Downloads, so a new print replaces the old one.
class VerifyIdentityFormToPdf : public PdfExporter {
    Q_OBJECT
public:
    explicit VerifyIdentityFormToPdf(School school, const QString& output_path = {},
                                     QObject* parent = nullptr);

    QString _build_html() const override;
    QPageLayout page_layout() const override;
    QString load_error() const override;

    School school;

    static constexpr const char* file_name = "فرم_درخواست_خدمات_پیامک.pdf";
};

}  // namespace tavirel
