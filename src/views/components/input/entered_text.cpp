/*
 * Trims last, so blanks at the ends after the stored_text step go too.
 */
#include "views/components/input/entered_text.h"

#include <QLineEdit>

#include "database/stored_text.h"
#include "views/components/input/phone_box.h"

namespace tavirel {

QString entered_text(const QLineEdit* box) { return db::stored_text(typed_text(box)).trimmed(); }

}  // namespace tavirel
