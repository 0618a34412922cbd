#pragma once

#include <QString>
#include <vector>

namespace tavirel {

// The cover of one class's score book: school, class and academic year in a
// centred column, and the class's QR picture in the bottom left corner; a
// class too long for one picture gets several side by side there, the first
// on the right, each over the rows of the students it holds.
class ScoreSheetCoverGenerator {
public:
    struct Code {
        QString source;  // "data:image/png;base64,..."
        int first = 0;   // the table rows of its students, from 1
        int last = 0;
    };

    // `qr_base64` is the picture's whole source, "data:image/png;base64,...".
    ScoreSheetCoverGenerator(QString school_name, QString school_type, QString classroom_name,
                             QString year = {}, QString qr_base64 = {});
    ScoreSheetCoverGenerator(QString school_name, QString school_type, QString classroom_name, QString year,
                             std::vector<Code> codes);

    QString generate_cover_html() const;

    QString school_name;
    QString school_type;
    QString classroom_name;
    QString year;
    QString qr_base64;  // the first picture's
    std::vector<Code> codes;
};

}  // namespace tavirel
