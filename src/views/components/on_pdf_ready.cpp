#include "views/components/on_pdf_ready.h"

#include <iostream>

#include "utils/platform.h"
#include "views/components/toast.h"

namespace tavirel {

QString pdf_not_opened_note() {
    return QStringLiteral(
        "فایل در پوشه‌ی دانلود\u200cها ذخیره شده است، ولی برنامه‌ای برای باز کردن PDF روی این رایانه "
        "پیدا نشد.");
}

void on_pdf_ready(const QString& path) {
    const auto error = platform::open_file(path.toStdString());
    QString message = QStringLiteral("فایل با موفقیت در پوشه دانلود\u200cها ذخیره شد.");
    if (error) {
        std::cout << "[PDF] " << *error << std::endl;
        message += QLatin1Char('\n') + pdf_not_opened_note();
    }
    get_toast_message_card()->show_message(message, QStringLiteral("success"), error ? 8000 : 4000, nullptr);
}

}  // namespace tavirel
