/*
 * Raises one exception per table row and checks the text that error_text makes of it. A row holds
 * a function that throws, a piece of text that must appear and, where needed, a piece that must
 * not. The loop catches everything as std::exception, so error_text has only the object's real
 * type, its code and its words to choose by. After the row's own checks, every text must also
 * count as Persian and contain none of a fixed list of English fragments.
 */
#include "utils/error_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "database/sqlite_connection.h"
#include "models/support/json_writer.h"
#include "models/support/user_error.h"
#include "utils/spreadsheet/sheet.h"

namespace tavirel {
namespace {

// SQLite's own refusal of a row by a CHECK whose literal is Persian.
void refused_by_check() {
    db::Connection c(":memory:");
    c.execute("CREATE TABLE t (id INTEGER, name TEXT, CHECK (id <= 3 OR name = 'علی'))");
    // The id 4 fails id <= 3 and the name is not the one in the literal, so both halves of the
    // CHECK are false and SQLite throws out the row.
    c.execute("INSERT INTO t VALUES (4, 'رضا')");
}

// Our own messages reach a window as they are; the words of SQLite, the
// system, a library or an internal check are replaced by a Persian
// sentence for their kind of failure, also when they quote a Persian value.
TEST(ErrorText, OnlyOurOwnMessagesStandWhateverTheLettersOfTheOthers) {
    struct Case {
        const char* name;
        // Stored as a function so that the throw happens inside the loop's try block, not while
        // the table is being built.
        std::function<void()> raise;
        const char* shown;   // the whole text, or a part of it
        const char* hidden;  // words that must not reach the window, if any
    };
    const Case cases[] = {
        {"ours", [] { throw UserError<>("فایل پیدا نشد: list.xlsx"); }, "فایل پیدا نشد: list.xlsx", nullptr},
        {"ours, of another standard kind",
         [] { throw UserError<std::invalid_argument>("«نام» بیش از 200 نویسه است"); },
         "«نام» بیش از 200 نویسه است", nullptr},
        {"ours, from a reader of files", [] { throw spreadsheet::SpreadsheetError("فایل خوانده نشد"); },
         "فایل خوانده نشد", nullptr},
        {"memory", [] { throw std::bad_alloc(); }, "حافظه\u200cی رایانه برای این کار کافی نبود.", nullptr},
        {"a full disk", [] { throw db::DatabaseError("database or disk is full", SQLITE_FULL); },
         "دیسک پر است", nullptr},
        {"not a database", [] { throw db::DatabaseError("file is not a database", SQLITE_NOTADB); },
         "پایگاه داده نیست", nullptr},
        {"another layout",
         [] { throw db::DatabaseError("table subjects has no column named stage_id", SQLITE_ERROR); },
         "ساختار فایل مدرسه با این برنامه نمی\u200cخواند.", nullptr},
        {"a CHECK with a Persian literal", refused_by_check,
         "این اطلاعات با اطلاعات ثبت\u200cشده\u200cی دیگری نمی\u200cخواند و ذخیره نشد.", "علی"},
        {"a trigger's Persian words",
         [] { throw db::DatabaseError("کد دانش\u200cآموزی «1» تکراری است", SQLITE_CONSTRAINT); },
         "این اطلاعات با اطلاعات ثبت\u200cشده\u200cی دیگری نمی\u200cخواند و ذخیره نشد.", "تکراری"},
        {"a full disk, from the file system",
         [] {
             // Expects the same fragment as the SQLITE_FULL row: a full disk reads alike whether
             // the database or the file system reports it.
             throw std::filesystem::filesystem_error("rename",
                                                     std::make_error_code(std::errc::no_space_on_device));
         },
         "دیسک پر است", nullptr},
        {"the file system, on a Persian path",
         [] {
             // The exception carries the path, so a piece of the file name serves as the hidden
             // text.
             throw std::filesystem::filesystem_error("copy", std::filesystem::path("/خانه/فهرست.xlsx"),
                                                     std::make_error_code(std::errc::permission_denied));
         },
         "اجازه\u200cی خواندن یا نوشتن فایل داده نشد.", "فهرست"},
        {"a reader of JSON quoting Persian",
         [] { [[maybe_unused]] const auto j = json::Json::parse("{\"نام\": علی}"); },
         "خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد.", "نام"},
        {"an internal check", [] { throw std::runtime_error("no school record in the current school file"); },
         "خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد.", nullptr},
        {"an internal check naming a Persian value",
         [] { throw std::out_of_range("timetable cell on day جمعه"); },
         "خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد.", "جمعه"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            // Reached only when raise() returns normally. FAIL also leaves the test, so the
            // remaining rows are not run.
            FAIL();
        } catch (const std::exception& e) {
            const QString shown = error_text(e);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
            // The first row shows list.xlsx inside a Persian sentence, so this check has to accept
            // some Latin letters.
            EXPECT_TRUE(is_persian_text(shown));
            if (c.hidden) {
                EXPECT_FALSE(shown.contains(QString::fromUtf8(c.hidden))) << shown.toStdString();
            }
            // Checked for every row, not just the one a fragment comes from.
            for (const char* english : {"database", "disk is full", "stage_id", "bad_alloc", "No space",
                                        "school record", "CHECK", "constraint", "parse", "timetable"})
                EXPECT_FALSE(shown.contains(QLatin1String(english))) << shown.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavirel
