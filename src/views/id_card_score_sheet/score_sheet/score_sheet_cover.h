#pragma once

#include <QString>

namespace tavirel {

// The cover of one class's score book: school, class and academic year in a
// centred column, and the class's QR picture in the bottom left corner.
class ScoreSheetCoverGenerator {
public:
    // `qr_base64` is the picture's whole source, "data:image/png;base64,...".
    ScoreSheetCoverGenerator(QString school_name, QString school_type, QString classroom_name,
                             QString year = {}, QString qr_base64 = {});

    QString generate_cover_html() const;

    QString school_name;
    QString school_type;
    QString classroom_name;
    QString year;
    QString qr_base64;
};

}  // namespace tavirel
