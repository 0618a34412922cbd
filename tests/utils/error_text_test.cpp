#include "utils/error_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "database/sqlite_connection.h"

namespace tavirel {
namespace {

// Our own Persian messages reach a window as they are; the English words of
// SQLite, the system or an internal check are replaced by a Persian
// sentence for their kind of failure.
TEST(ErrorText, PersianMessagesStandAndLibraryWordsBecomePersian) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* shown;  // the whole text, or a part of it
    };
    const Case cases[] = {
        {"ours", [] { throw std::runtime_error("فایل پیدا نشد: list.xlsx"); }, "فایل پیدا نشد: list.xlsx"},
        {"ours, from the database layer",
         [] { throw db::DatabaseError("کد دانش\u200cآموزی «1» تکراری است", SQLITE_CONSTRAINT); },
         "کد دانش\u200cآموزی «1» تکراری است"},
        {"memory", [] { throw std::bad_alloc(); }, "حافظه\u200cی رایانه برای این کار کافی نبود."},
        {"a full disk", [] { throw db::DatabaseError("database or disk is full", SQLITE_FULL); },
         "دیسک پر است"},
        {"not a database", [] { throw db::DatabaseError("file is not a database", SQLITE_NOTADB); },
         "پایگاه داده نیست"},
        {"another layout",
         [] { throw db::DatabaseError("table subjects has no column named stage_id", SQLITE_ERROR); },
         "ساختار فایل مدرسه با این برنامه نمی\u200cخواند."},
        {"a full disk, from the file system",
         [] {
             throw std::filesystem::filesystem_error("rename",
                                                     std::make_error_code(std::errc::no_space_on_device));
         },
         "دیسک پر است"},
        {"an internal check", [] { throw std::runtime_error("no school record in the current school file"); },
         "خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            FAIL();
        } catch (const std::exception& e) {
            const QString shown = error_text(e);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
            EXPECT_TRUE(is_persian_text(shown));
            for (const char* english :
                 {"database", "disk is full", "stage_id", "bad_alloc", "No space", "school record"})
                EXPECT_FALSE(shown.contains(QLatin1String(english))) << shown.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavirel
