#include "seeders/setup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "config/clock.h"
#include "config/config.h"
#include "database/database_file.h"
#include "database/db.h"
#include "models/support/reference_names.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "seeders/seeders.h"

namespace tavirel {

namespace fs = std::filesystem;

namespace {

// The name an old file is renamed to: "<file>.<date>_<time>", with a
// counter when that name is taken.
fs::path aside_name(const fs::path& file) {
    const std::string stamp =
        clock::now_local().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")).toStdString();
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

// Stored in a file whose tables were made and whose seeding ran to the end.
constexpr int kWholeFile = 1;

// Where a new school file is built before it is renamed into place.
fs::path building_name(const fs::path& file) { return file.string() + "-new"; }

std::string shown_name(const fs::path& file) { return "«" + file.filename().string() + "»"; }

// The side files SQLite keeps beside a database.
const char* const kSideSuffixes[] = {"-journal", "-wal", "-shm"};

void remove_side_files(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : kSideSuffixes) fs::remove(file.string() + suffix, ec);
}

void remove_with_side_files(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    remove_side_files(file);
}

// A rollback journal left by an interrupted write belongs to its database:
// it moves with it, and never stays behind to be played onto another file.
void rename_with_side_files(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
    for (const char* suffix : kSideSuffixes) {
        fs::path side = from.string() + suffix;
        std::error_code ec;
        if (fs::exists(side, ec)) fs::rename(side, to.string() + suffix);
    }
}

void note(FileChanges* changes, std::string sentence) {
    std::cout << "[setup] " << sentence << std::endl;
    if (changes) changes->push_back(std::move(sentence));
}

int stored_version() {
    auto conn = db::get_connection();
    auto row = conn->query_one("PRAGMA user_version");
    conn->close();
    return row ? static_cast<int>(row->int64_at(0).value_or(0)) : 0;
}

void mark_whole() {
    auto conn = db::get_connection();
    conn->execute("PRAGMA user_version = " + std::to_string(kWholeFile));
    conn->commit();
    conn->close();
}

// The highest id a table ever gave: AUTOINCREMENT keeps it after rows are
// deleted, so a seeding that stopped early shows as a lower number than the
// seeding writes, and rows the user removed do not.
std::int64_t ids_given(const std::string& table) {
    auto conn = db::get_connection();
    std::int64_t n = 0;
    if (conn->query_one("SELECT 1 FROM sqlite_master WHERE type='table' AND name='sqlite_sequence'")) {
        auto row = conn->query_one("SELECT seq FROM sqlite_sequence WHERE name = ?", {table});
        if (row) n = row->int64_at(0).value_or(0);
    }
    conn->close();
    return n;
}

template <typename T, std::size_t N>
constexpr std::int64_t count_of(const T (&)[N]) {
    return static_cast<std::int64_t>(N);
}

std::vector<Subject> all_initial_subjects() {
    std::vector<Subject> out;
    MajorRepository majors;
    for (const auto& major : majors.get_all())
        for (auto& s : initial_subjects(major)) out.push_back(std::move(s));
    return out;
}

// Adds what a seeding cut short never wrote, table by table in seeding
// order. Returns the number of tables it completed.
int complete_seed() {
    int completed = 0;
    auto short_of = [](const char* table, std::int64_t expected) { return ids_given(table) < expected; };
    if (short_of("Days", count_of(names::day_names))) seed_days(), ++completed;
    if (short_of("Stages", count_of(names::stage_names))) seed_stages(), ++completed;
    if (short_of("Majors", 7)) seed_majors(), ++completed;
    if (short_of("Grades", count_of(names::grade_names))) {
        GradeRepository grades;
        for (int number = 1; number <= 12; ++number) {
            const char* name = names::grade_names[number - 1];
            if (grades.get_by_name(name)) continue;
            int stage = number <= 6   ? names::stage_id_elementary
                        : number <= 9 ? names::stage_id_lower_secondary
                                      : names::stage_id_upper_secondary;
            grades.create(Grade{std::nullopt, stage, name});
        }
        ++completed;
    }
    if (short_of("StudyMajors", count_of(names::study_major_names))) seed_study_majors(), ++completed;
    const auto subjects = all_initial_subjects();
    const std::int64_t reached = ids_given("Subjects");
    if (reached < static_cast<std::int64_t>(subjects.size())) {
        // The seeding writes the list in this order, so it stopped after the
        // first `reached` of it.
        SubjectRepository repo;
        for (std::size_t i = static_cast<std::size_t>(reached); i < subjects.size(); ++i)
            repo.create(subjects[i]);
        ++completed;
    }
    return completed;
}

// What bringing the texts to the stored form did, table by table.
void note_texts_stored(const fs::path& file, const db::TextsStored& done, FileChanges* changes) {
    if (done.tables.empty()) return;
    std::string tables;
    for (const auto& t : done.tables) tables += (tables.empty() ? "«" : "، «") + t + "»";
    note(changes,
         shown_name(file) +
             ": متن\u200cهایی که نویسه\u200cی NUL داشتند یا به صورت بایت ثبت شده بودند در جدول\u200cهای " +
             tables + " همان\u200cطور که برنامه ثبت می\u200cکند ثبت شدند.");
    for (const auto& out : done.left_out)
        note(changes, shown_name(file) + ": در جدول «" + out.table + "» " + std::to_string(out.rows) +
                          " ردیف که بدون NUL با ردیف دیگری یکی می\u200cشد کنار گذاشته شد.");
}

// Where the end of a session notes the state of the school files, whose
// texts its start had brought to what the program stores and which only
// the program wrote since.
QString session_notes() {
    return QDir(QString::fromStdString(config::app_data_dir())).filePath(QStringLiteral("school_files.ini"));
}

QString note_key(const fs::path& file) { return QString::fromStdString(file.filename().string()); }

// Brings an existing school file (the current one) up to date.
void bring_up_to_date(const fs::path& file, FileChanges* changes) {
    try {
        // A file as the last session left it needs no look through its
        // texts, which takes a school with a year of scores a tenth of a
        // second and more.
        const std::string stamp = db::file_stamp(file.string());
        const bool as_left =
            !stamp.empty() &&
            QSettings(session_notes(), QSettings::IniFormat).value(note_key(file)).toString().toStdString() ==
                stamp;
        db::init_db();
        note_texts_stored(file, db::run_migrations(!as_left), changes);
        if (stored_version() >= kWholeFile) return;
        if (int completed = complete_seed())
            note(changes, shown_name(file) + " کامل شد: " + std::to_string(completed) +
                              " جدول پایه که پر کردنشان نیمه\u200cکاره مانده بود تکمیل شد.");
        mark_whole();
    } catch (...) {
        note(changes, "به\u200cروزرسانی " + shown_name(file) +
                          " نیمه\u200cکاره ماند؛ اطلاعات ثبت\u200cشده در آن سر جایش است.");
        throw;
    }
}

void build_new_file(const fs::path& file, FileChanges* changes) {
    const fs::path temp = building_name(file);
    db::close_all_connections();
    try {
        remove_with_side_files(temp);
        db::switch_db_to_file(temp.string());
        {
            // One transaction for the tables and every seed row: the file is
            // renamed into place only when whole, so it needs one sync, not
            // one per row.
            db::WriteBatch batch;
            db::init_db();
            seedAll();
            mark_whole();
            batch.commit();
        }
        db::close_all_connections();
        db::switch_db_to_file(file.string());
        // The new file takes the old one's place in one step; a journal of
        // the old one must not be played onto it.
        remove_side_files(file);
        fs::rename(temp, file);
    } catch (...) {
        db::close_all_connections();
        db::switch_db_to_file(file.string());
        remove_with_side_files(temp);
        note(changes, "ساخت " + shown_name(file) + " نیمه\u200cکاره ماند و پاک شد؛ این فایل ساخته نشد.");
        throw;
    }
    note(changes, shown_name(file) + " ساخته شد.");
}

// Side files of a build that was cut short. They never stood in place of a
// school file, so they hold nothing entered.
void drop_unfinished_build(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(building_name(file), ec)) {
        std::cout << "[setup] ساخت نیمه\u200cکاره\u200cی " << building_name(file).string() << " پاک شد"
                  << std::endl;
        remove_with_side_files(building_name(file));
    }
}

bool has_students_table() {
    auto conn = db::get_connection();
    bool has =
        conn->query_one("SELECT name FROM sqlite_master WHERE type='table' AND name='Students'").has_value();
    conn->close();
    return has;
}

// Builds the current file anew when it is not a school file of ours, first
// putting aside whatever it holds. True when it did.
bool replace_when_foreign(FileChanges* changes) {
    if (has_students_table()) return false;
    fs::path file = db::current_db_path();
    std::error_code ec;
    if (fs::exists(file, ec) && fs::file_size(file, ec) > 0 && !ec) {
        fs::path aside = aside_name(file);
        db::close_all_connections();
        rename_with_side_files(file, aside);
        note(changes, shown_name(file) + " که جدول دانش\u200cآموزان نداشت با نام " + shown_name(aside) +
                          " کنار گذاشته شد.");
    }
    build_new_file(file, changes);
    return true;
}

void prepare_one(bool aux, FileChanges* changes) {
    const fs::path file = aux ? config::db_path_aux() : config::db_path_main();
    drop_unfinished_build(file);
    db::switch_db(aux);
    if (!file_exists(file.string())) {
        build_new_file(file, changes);
        return;
    }
    if (replace_when_foreign(changes)) return;
    bring_up_to_date(file, changes);
}

bool is_foreign_file(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.exists() || f.size() == 0) return false;
    if (!f.open(QIODevice::ReadOnly)) return true;
    return f.read(16) != QByteArray("SQLite format 3\0", 16);
}

// A path inside right-to-left text, kept in its own left-to-right order.
std::string ltr(const std::string& path) { return "\u2066" + path + "\u2069"; }

bool is_disk_full(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DatabaseError*>(&e)) return (d->code() & 0xff) == SQLITE_FULL;
    if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e))
        return f->code() == std::errc::no_space_on_device;
    return false;
}

}  // namespace

std::optional<std::string> prepare_data_folder() {
    if (config::ensure_app_data_dir()) return std::nullopt;
    const std::string dir = config::app_data_dir();
    QFileInfo info(QString::fromStdString(dir));
    std::string what;
    if (info.exists() && !info.isDir())
        what = "به جای پوشه\u200cی داده\u200cهای برنامه فایلی با همین نام هست:\n" + ltr(dir);
    else if (info.exists())
        what = "پوشه\u200cی داده\u200cهای برنامه هست، ولی برنامه اجازه\u200cی نوشتن در آن را ندارد:\n" +
               ltr(dir);
    else
        what = "پوشه\u200cی داده\u200cهای برنامه ساخته نشد:\n" + ltr(dir);
    return what +
           "\n\nبرنامه بدون این پوشه نمی\u200cتواند اطلاعات مدرسه را نگه دارد. "
           "دسترسی نوشتن به این مسیر را بررسی کنید و برنامه را دوباره اجرا کنید.";
}

void setUpDatabase() { build_new_file(db::current_db_path(), nullptr); }

void check_and_fix_students_table() { replace_when_foreign(nullptr); }

void note_school_files_as_left() noexcept {
    try {
        // A write under way keeps its journal beside the file, which leaves
        // that file unnoted.
        QSettings notes(session_notes(), QSettings::IniFormat);
        for (const fs::path file : {config::db_path_main(), config::db_path_aux()}) {
            const std::string stamp = db::file_stamp(file.string());
            if (stamp.empty())
                notes.remove(note_key(file));
            else
                notes.setValue(note_key(file), QString::fromStdString(stamp));
        }
        notes.sync();
    } catch (...) {
        // The next start then looks through the texts again.
    }
}

void prepare_school_files(FileChanges* changes) {
    BackToMain back;
    prepare_one(false, changes);
    prepare_one(true, changes);
}

std::string school_file_failure_message(const std::exception& error, const FileChanges& changes) {
    std::string culprit;
    for (const std::string& path : {config::db_path_main(), config::db_path_aux()})
        if (is_foreign_file(path)) {
            culprit = path;
            break;
        }
    std::string text;
    if (!culprit.empty()) {
        text =
            "فایل مدرسه «" + QFileInfo(QString::fromStdString(culprit)).fileName().toStdString() +
            "» پایگاه داده\u200cی تاویرل نیست یا آسیب دیده است:\n" + ltr(culprit) +
            "\n\nبرنامه این فایل را دست نزد و بسته می\u200cشود. فایل را بررسی کنید یا آن را از نسخه\u200cی "
            "پشتیبان بازگردانید و برنامه را دوباره اجرا کنید.";
    } else if (is_disk_full(error)) {
        text =
            "دیسک پر است و آماده\u200cسازی فایل\u200cهای مدرسه نیمه\u200cکاره ماند؛ برنامه بسته "
            "می\u200cشود. جا باز کنید و برنامه را دوباره اجرا کنید. پوشه\u200cی داده\u200cها:\n" +
            ltr(config::app_data_dir());
    } else {
        text =
            "آماده\u200cسازی فایل\u200cهای مدرسه انجام نشد و برنامه بسته می\u200cشود. پوشه\u200cی "
            "داده\u200cها:\n" +
            ltr(config::app_data_dir());
    }
    // A file of another layout fails at its first statement that names what
    // it lacks.
    if (culprit.empty() && !is_disk_full(error))
        if (auto* d = dynamic_cast<const db::DatabaseError*>(&error); d && (d->code() & 0xff) == SQLITE_ERROR)
            text +=
                "\n\nساختار یکی از فایل\u200cهای مدرسه با این برنامه نمی\u200cخواند؛ شاید از نسخه\u200cی پشتیبان "
                "برنامه\u200cی دیگری بازیابی شده است.";
    if (culprit.empty()) {
        if (changes.empty()) {
            text += "\n\nهیچ فایلی تغییر نکرد.";
        } else {
            text += "\n\nپیش از خطا:";
            for (const auto& c : changes) text += "\n• " + c;
        }
    }
    // SQLite's or the system's own words are printed beside it, not shown.
    return text;
}

}  // namespace tavirel
