#include "views/components/input/entered_text.h"

#include <QLineEdit>

#include "database/stored_text.h"

namespace tavirel {

QString entered_text(const QLineEdit* box) { return db::stored_text(box->text()).trimmed(); }

}  // namespace tavirel
