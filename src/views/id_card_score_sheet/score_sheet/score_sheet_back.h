#pragma once

#include <QString>

namespace tavirel {

// The blank sheet on which a score book's teachers sum up their activities:
// a date, description and signature table of fifteen rows.
class ScoreSheetBackPageGenerator {
public:
    static constexpr int rows = 15;

    QString generate_back_page_html() const;
};

}  // namespace tavirel
