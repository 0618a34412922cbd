/*
 * Plans a label and its name as one paragraph in the width beside the photo.
 */
#include "views/components/pdf/student_head.h"

#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_text.h"

namespace tavirel {

QString head_name(const QString& label, const QString& name, double body_width, double pt) {
    // A point is 4/3 CSS px: 12 pt gives 16 px.
    const double px = pt * 4 / 3;
    PlannedParagraph item(head_row_width(body_width));
    item.text(label, px).name(
        name, px, false, label.isEmpty() ? PlannedParagraph::Name::running : PlannedParagraph::Name::field);
    return item.html(PrintedText::shipped());
}

}  // namespace tavirel
