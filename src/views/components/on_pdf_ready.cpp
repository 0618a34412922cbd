/*
 * The toast speaks of the save alone: it is shown before the file is opened and does not depend on
 * the opening.
 */
#include "views/components/on_pdf_ready.h"

#include "utils/platform.h"
#include "views/components/toast.h"

namespace tavirel {

void on_pdf_ready(const QString& path) {
    get_toast_message_card()->show_message(QStringLiteral("فایل با موفقیت در پوشه دانلود\u200cها ذخیره شد."),
                                           QStringLiteral("success"), 4000, nullptr);
    platform::open_file(path.toStdString());
}

}  // namespace tavirel
