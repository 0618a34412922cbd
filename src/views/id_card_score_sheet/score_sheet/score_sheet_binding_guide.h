#pragma once

#include <QString>

namespace tavirel {

// How to print and bind a score book, what its QR code holds, and the
// program's contact details: the same page in every book.
class ScoreSheetBindingGuidePage {
public:
    QString generate_html() const;
};

}  // namespace tavirel
