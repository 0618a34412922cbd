/*
 * Chooses the Persian sentence a reader sees for an exception by its type and error code, not by
 * its wording. error_text() returns messages marked as the program's own unchanged, logs the
 * others in their original words, and hands database and system errors to a helper each. Kinds it
 * does not know end in a general sentence, so a text always comes back.
 */
#include "utils/error_text.h"

#include <sqlite3.h>

#include <QtGlobal>
#include <filesystem>
#include <new>
#include <system_error>
#include <typeinfo>

#include "database/sqlite_connection.h"
#include "models/support/user_error.h"

namespace tavirel {

namespace {

// Shared by the database and the file branch, so a full disk reads the same whichever of them
// reports it.
QString disk_full() {
    return QStringLiteral("دیسک پر است و کار نیمه\u200cتمام ماند؛ جا باز کنید و دوباره امتحان کنید.");
}

QString database_text(int code) {
    // SQLite's extended codes keep the primary code in the low byte. SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR, so the detailed codes need no cases of their own.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return disk_full();
        case SQLITE_NOTADB:
            return QStringLiteral("فایل مدرسه پایگاه داده نیست یا آسیب دیده است.");
        case SQLITE_CORRUPT:
            return QStringLiteral("فایل مدرسه آسیب دیده است.");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("فایل مدرسه در دست کار دیگری است؛ کمی بعد دوباره امتحان کنید.");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return QStringLiteral(
                "فایل مدرسه باز یا نوشته نشد؛ دسترسی به پوشه\u200cی داده\u200cهای برنامه را بررسی کنید.");
        case SQLITE_IOERR:
            return QStringLiteral("خواندن یا نوشتن فایل مدرسه ممکن نشد.");
        case SQLITE_CONSTRAINT:
            return QStringLiteral(
                "این اطلاعات با اطلاعات ثبت\u200cشده\u200cی دیگری نمی\u200cخواند و ذخیره نشد.");
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
            return QStringLiteral("ساختار فایل مدرسه با این برنامه نمی\u200cخواند.");
        default:
            return QStringLiteral("کار با فایل مدرسه ناموفق بود.");
    }
}

QString system_text(const std::error_code& code) {
    // Comparing with std::errc goes through the error's category, so codes native to the platform
    // match the portable condition they stand for.
    if (code == std::errc::no_space_on_device) return disk_full();
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
        code == std::errc::read_only_file_system)
        return QStringLiteral("اجازه\u200cی خواندن یا نوشتن فایل داده نشد.");
    if (code == std::errc::no_such_file_or_directory) return QStringLiteral("فایل یا پوشه پیدا نشد.");
    if (code == std::errc::not_enough_memory)
        return QStringLiteral("حافظه\u200cی رایانه برای این کار کافی نبود.");
    return QStringLiteral("کار با فایل ناموفق بود.");
}

}  // namespace

// One character from the Arabic blocks or their presentation forms is enough, also amid Latin
// text; empty text gives false. The ranges hold Arabic punctuation and digits too, which therefore
// count.
bool is_persian_text(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF) ||
            (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

QString error_text(const std::exception& e) {
    // Ours by where it was written, never by its letters: SQLite's words
    // may quote a Persian value of a row or of a table's definition.
    if (dynamic_cast<const UserMessage*>(&e)) return QString::fromUtf8(e.what());
    // Logged before the kind is looked up, because the sentences returned below no longer carry
    // the original words. typeid names the real type of the exception, not std::exception.
    qWarning("error shown in Persian: %s (%s)", e.what(), typeid(e).name());
    if (const auto* d = dynamic_cast<const db::DatabaseError*>(&e)) return database_text(d->code());
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("حافظه\u200cی رایانه برای این کار کافی نبود.");
    // Also catches std::filesystem::filesystem_error, which derives from std::system_error.
    if (const auto* s = dynamic_cast<const std::system_error*>(&e)) return system_text(s->code());
    return QStringLiteral("خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد.");
}

}  // namespace tavirel
