#include "seeders/setup.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "config/config.h"
#include "database/db.h"
#include "seeders/seeders.h"

namespace tavirel {

namespace fs = std::filesystem;

namespace {

// The name an old file is renamed to: "<file>.<date>_<time>", with a
// counter when that name is taken.
fs::path aside_name(const fs::path& file) {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    auto day = std::chrono::floor<std::chrono::days>(now);
    std::chrono::year_month_day ymd(day);
    std::chrono::hh_mm_ss hms(now - day);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u_%02d-%02d-%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    fs::path candidate = file.string() + "." + stamp;
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = file.string() + "." + stamp + "_" + std::to_string(n);
    return candidate;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Keeps the main file current when a step on the annex file fails.
struct BackToMain {
    ~BackToMain() { db::switch_db(false); }
};

}  // namespace

std::optional<std::string> prepare_data_folder() {
    if (config::ensure_app_data_dir()) return std::nullopt;
    return "پوشه\u200cی داده\u200cهای برنامه ساخته نشد:\n" + config::app_data_dir() +
           "\n\nبرنامه بدون این پوشه نمی\u200cتواند اطلاعات مدرسه را نگه دارد. "
           "دسترسی نوشتن به این مسیر را بررسی کنید و برنامه را دوباره اجرا کنید.";
}

void setUpDatabase() {
    db::reset_database();
    db::init_db();
    seedAll();
}

void check_and_fix_students_table() {
    bool has_students;
    {
        auto conn = db::get_connection();
        has_students =
            conn->query_one("SELECT name FROM sqlite_master WHERE type='table' AND name='Students'")
                .has_value();
        conn->close();
    }
    if (has_students) return;
    fs::path file = db::current_db_path();
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) > 0 && !ec) fs::rename(file, aside_name(file));
    setUpDatabase();
}

void prepare_school_files() {
    BackToMain back;
    db::switch_db(false);
    if (file_exists(config::db_path_main()))
        check_and_fix_students_table();
    else
        setUpDatabase();
    db::run_migrations();

    bool aux_exists = file_exists(config::db_path_aux());
    db::switch_db(true);
    if (aux_exists) {
        check_and_fix_students_table();
        db::run_migrations();
    } else {
        setUpDatabase();
    }
}

}  // namespace tavirel
