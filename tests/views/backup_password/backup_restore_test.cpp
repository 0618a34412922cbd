/*
 * Checks backup and restore of the data folder, first through backup_folder and restore_backup,
 * then through BackupRestoreWindow and a school written by the program's own forms and imports. A
 * typical test fills the data folder, crafts an archive with make_zip from databases built in
 * temporary folders, restores it and reads the result with queries of its own. A refusal is judged
 * by its message, by an unchanged tree() of the data folder and by nothing new beside that folder.
 * Databases are compared by a marker row or by rows_of, since a copy need not have the same bytes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "config/clock.h"
#include "config/config.h"
#include "config/settings.h"
#include "database/database_file.h"
#include "database/db.h"
#include "database/schema.h"
#include "database/sqlite_connection.h"
#include "repositories/student/student_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "seeders/setup.h"
#include "support/crafted_workbook.h"
#include "support/scoped_time_zone.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"
#include "utils/error_text.h"
#include "views/backup_password/backup/backup_restore_utils.h"
#include "views/backup_password/backup/backup_restore_window.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/input/no_wheel_spin_box.h"
#include "views/components/subject_hours_widget.h"
#include "views/organization/tabs/define_school_tab.h"
#include "views/students/add_students/add_student_form.h"
#include "views/students/add_students/import_students_form.h"
#include "views/students/students_fixture.h"
#include "views/teachers/import_teacher_form.h"
#include "views/teachers/teacher_form.h"

namespace tavirel {
namespace {

// Makes the missing folders first, so callers can name nested paths directly. The ASSERT needs a
// void function and leaves only this helper: the calling test goes on after a failed write.
void write(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A file that can't be opened reads as "<missing>", which lets a test compare its absence like any
// other content, as the settings test does.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What a school file says it is: the value stored under "marker".
QByteArray marker_of(const QString& path) {
    // No such row gives "<no marker>", so a database without the marker is not taken for one whose
    // marker is empty.
    const auto values =
        db::read_only_texts(path.toStdString(), "SELECT value FROM AppMeta WHERE key = 'marker'");
    return values.empty() ? QByteArray("<no marker>") : QByteArray::fromStdString(values.front());
}

// The bytes of a school file with the program's tables, `marker` and the
// given AppMeta values.
QByteArray school_file(const QString& marker,
                       const std::vector<std::pair<std::string, std::string>>& meta = {}) {
    // The folder is deleted with `dir` on return, so the bytes are read out before that. The inner
    // block closes the connection first, so that the read sees a finished file.
    QTemporaryDir dir;
    const std::string path = dir.filePath("school.db").toStdString();
    {
        db::Connection c(path);
        // The file lives only for this call, so waiting for the disk after each write would cost
        // time and protect nothing.
        c.execute("PRAGMA synchronous = OFF");
        c.execute("BEGIN");
        for (const auto& t : db::schema::tables()) c.execute(t.create_sql);
        c.execute("INSERT INTO AppMeta (key, value) VALUES ('marker', ?)", {marker.toStdString()});
        for (const auto& [key, value] : meta)
            c.execute("INSERT INTO AppMeta (key, value) VALUES (?, ?)", {key, value});
        c.commit();
        c.close();
    }
    return read(QString::fromStdString(path));
}

// Every file below `dir` with its contents, keyed by relative path; a
// database by its marker, since a copy of it need not be byte for byte.
std::map<QString, QByteArray> tree(const QString& dir) {
    // Only files become entries: an empty folder leaves no trace in the map, and a missing `dir`
    // gives an empty map.
    std::map<QString, QByteArray> out;
    QDir root(dir);
    // A std::function because the walk calls itself by name, which a lambda held in an auto
    // variable can't do.
    std::function<void(const QString&)> walk = [&](const QString& d) {
        for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Hidden))
            out[root.relativeFilePath(f.filePath())] = db::is_sqlite_file(f.filePath().toStdString())
                                                           ? "school file " + marker_of(f.filePath())
                                                           : read(f.filePath());
        for (const QFileInfo& s : QDir(d).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            walk(s.filePath());
    };
    if (root.exists()) walk(dir);
    return out;
}

// What a standard unzip lists, one member name a line.
QStringList unzip_names(const QString& zip) {
    // The names come from the external zipinfo tool, so the archive is judged by a reader other
    // than the library that wrote it. If the tool can't be started the list is empty, and the
    // tests that compare names fail.
    QProcess p;
    p.start(QStringLiteral("zipinfo"), {QStringLiteral("-1"), zip});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An archive written member by member, names and contents as given, uncompressed.
void make_zip(const QString& path, const std::vector<std::pair<std::string, std::string>>& members) {
    int err = 0;
    // ZIP_TRUNCATE drops the members of an earlier archive at this path; the case loops write the
    // same file name again and again.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const auto& [name, data] : members) {
        // libzip reads the source only in zip_close, after this turn of the loop, so it gets a
        // copy of its own. The last argument 1 below hands that copy over, and libzip frees it.
        // The extra byte keeps malloc from being asked for zero bytes when a member is empty.
        auto* copy = static_cast<char*>(malloc(data.size() + 1));
        memcpy(copy, data.data(), data.size());
        zip_source_t* s = zip_source_buffer(z, copy, data.size(), 1);
        const zip_int64_t at = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(at, 0);
        // Stored as is, so a test can spoil a member's bytes.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    // The archive reaches the disk only here; the calls above just note what to write.
    ASSERT_EQ(zip_close(z), 0);
}

// out_ lies away from the data folder and its parent, so the archives kept there neither end up in
// a backup nor show up in the checks of what lies beside the data folder.
class BackupRestoreTest : public testing::DataDirTest {
protected:
    QString data() const { return QString::fromStdString(data_.data_dir()); }
    QTemporaryDir out_;
    QString out(const QString& name) const { return out_.filePath(name); }
};

TEST_F(BackupRestoreTest, ABackupIsAZipOfEveryFileThatUnzipListsAndRestoreBringsBack) {
    write(data() + "/main_school.db", school_file("main"));
    write(data() + "/aux_school.db", school_file("aux"));
    write(data() + "/student_images/123.jpg", QByteArray(5000, 'x'));
    write(data() + "/cache/deep/ثبت.json", "{}");
    // An archive holds files only, so this folder is not saved, and the restore, which replaces
    // the whole folder, must leave it gone. tree() doesn't see it either, so `before` is still
    // what the restore should give.
    QDir().mkpath(data() + "/empty_folder");
    const auto before = tree(data());

    backup_folder(data(), out("b.zip"));
    const QStringList names = unzip_names(out("b.zip"));
    EXPECT_EQ(
        QSet<QString>(names.begin(), names.end()),
        (QSet<QString>{"main_school.db", "aux_school.db", "student_images/123.jpg", "cache/deep/ثبت.json"}));
    // A folder's own files come before its subfolders.
    EXPECT_LT(names.indexOf("aux_school.db"), names.indexOf("student_images/123.jpg"));

    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(out("b.zip")).constData(), ZIP_RDONLY, &err);
    ASSERT_TRUE(z);
    zip_stat_t st;
    zip_stat(z, "student_images/123.jpg", 0, &st);
    // 5000 equal bytes shrink well, so a compressed size below the real one shows that the data
    // was truly deflated and not just marked so.
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, st.size);
    // The classic zip time stamp counts in steps of two seconds, hence the tolerance of 2.
    EXPECT_NEAR(
        static_cast<double>(st.mtime),
        static_cast<double>(QFileInfo(data() + "/student_images/123.jpg").lastModified().toSecsSinceEpoch()),
        2);
    zip_discard(z);

    // One file is changed and one added after the backup. The restore must undo both: merging the
    // archive into the folder would leave later.txt behind.
    write(data() + "/main_school.db", school_file("changed"));
    write(data() + "/later.txt", "not in the backup");
    restore_backup(out("b.zip"), data());
    auto after = tree(data());
    auto expected = before;
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(QDir(data() + "/empty_folder").exists());
    // Nothing is left beside the data folder.
    EXPECT_EQ(QDir(QFileInfo(data()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Tavirel"});
}

TEST_F(BackupRestoreTest, AnArchiveInsideTheDataFolderLeavesItselfOut) {
    write(data() + "/main_school.db", "main");
    write(data() + "/backups/old.txt", "o");
    const QString inside = data() + "/backups/now.zip";
    // The target already exists when the folder is listed, so it has to be left out by its path.
    // Of the three files, main_school.db and backups/old.txt remain, hence the two names.
    write(inside, "stale content of an earlier archive");
    backup_folder(data(), inside);
    const QStringList names = unzip_names(inside);
    EXPECT_EQ(names.size(), 2) << names.join(",").toStdString();
    EXPECT_FALSE(names.contains("backups/now.zip"));
}

TEST_F(BackupRestoreTest, TheRunningProgramsLockIsNeitherSavedNorRestored) {
    write(data() + "/main_school.db", school_file("main"));
    write(data() + "/tavirel.lock", "4242\ntavirel\nhost\n");
    // The lock is told by its place at the top of the data folder, not by its name alone, so this
    // one is saved like any other file.
    write(data() + "/sub/tavirel.lock", "a school file that happens to bear the name");
    backup_folder(data(), out("b.zip"));
    const QStringList names = unzip_names(out("b.zip"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              (QSet<QString>{"main_school.db", "sub/tavirel.lock"}));

    // An archive that carries one (made by hand) does not bring it back.
    make_zip(out("with_lock.zip"),
             {{"main_school.db", school_file("m").toStdString()}, {"tavirel.lock", "1\nx\ny\n"}});
    restore_backup(out("with_lock.zip"), data());
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "m");
    EXPECT_FALSE(QFile::exists(data() + "/tavirel.lock"));
}

TEST_F(BackupRestoreTest, AnEmptyDataFolderGivesAValidArchiveWithoutMembers) {
    // libzip by default writes no file for an archive without members, so a backup of an empty
    // folder needs its own handling for the open below to succeed.
    QDir().mkpath(data());
    backup_folder(data(), out("empty.zip"));
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(out("empty.zip")).constData(), ZIP_RDONLY, &err);
    ASSERT_TRUE(z) << err;
    EXPECT_EQ(zip_get_num_entries(z, 0), 0);
    zip_discard(z);
}

TEST_F(BackupRestoreTest, AWrongOrDamagedArchiveChangesNothing) {
    write(data() + "/main_school.db", "current");
    write(data() + "/student_images/1.jpg", "photo");
    const auto before = tree(data());

    write(out("not_a_zip.zip"), "this is not a zip file at all");
    make_zip(out("no_main.zip"), {{"aux_school.db", "a"}, {"x.txt", "x"}});
    // The main school file must lie at the top of the archive; under a folder it doesn't count,
    // even if that folder has the data folder's name.
    make_zip(out("nested.zip"), {{"Tavirel/main_school.db", "m"}});
    // A member whose bytes were altered after writing fails its checksum.
    make_zip(out("damaged.zip"),
             {{"main_school.db", std::string(4000, 'm')}, {"b.txt", "hello world hello"}});
    {
        // make_zip stores members uncompressed, so the text can be found in the archive's bytes.
        // Turning its first letter into J keeps every size and offset right, and only the recorded
        // checksum no longer fits.
        QByteArray z = read(out("damaged.zip"));
        const int at = z.indexOf("hello world");
        ASSERT_GT(at, 0);
        z[at] = 'J';
        write(out("damaged.zip"), z);
    }
    // What the user reads says in Persian what is wrong; the library's
    // English words stay in the log.
    const std::pair<const char*, const char*> archives[] = {
        {"missing.zip", "پیدا نشد"},      {"not_a_zip.zip", "zip نیست"}, {"no_main.zip", "main_school.db"},
        {"nested.zip", "main_school.db"}, {"damaged.zip", "آسیب دیده"},
    };
    for (const auto& [name, reason] : archives) {
        SCOPED_TRACE(name);
        try {
            restore_backup(out(name), data());
            ADD_FAILURE() << "restored";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(reason), std::string::npos) << what;
            for (const char* english : {"Not a zip archive", "CRC error", "No such file", "Can't open"})
                EXPECT_EQ(what.find(english), std::string::npos) << what;
        }
        // Each archive is refused at a different step, but the outcome is the same: the data
        // folder is as it was, and no working folder stays beside it.
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(QDir(QFileInfo(data()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"Tavirel"});
    }
}

TEST_F(BackupRestoreTest, MembersThatPointOutsideLandInsideTheDataFolder) {
    write(data() + "/main_school.db", school_file("old"));
    make_zip(out("evil.zip"), {{"main_school.db", school_file("new").toStdString()},
                               {"../escaped.txt", "a"},
                               {"/abs/path.txt", "b"},
                               {"a/../../up.txt", "c"}});
    // The data folder acts as the root of every member name. "../escaped.txt" becomes escaped.txt
    // and "/abs/path.txt" becomes abs/path.txt. The dots are dropped, not followed:
    // "a/../../up.txt" lands at a/up.txt and not at up.txt.
    restore_backup(out("evil.zip"), data());
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "new");
    EXPECT_EQ(read(data() + "/escaped.txt"), "a");
    EXPECT_EQ(read(data() + "/abs/path.txt"), "b");
    EXPECT_EQ(read(data() + "/a/up.txt"), "c");
    EXPECT_FALSE(QFile::exists(QFileInfo(data()).absolutePath() + "/escaped.txt"));
    EXPECT_FALSE(QFile::exists(QFileInfo(data()).absolutePath() + "/up.txt"));
}

TEST_F(BackupRestoreTest, RestoreClosesTheOpenSchoolConnections) {
    db::init_db();
    // Held across the restore so that the object can still be asked afterwards. Left open, it
    // would go on using the file that the restore has replaced.
    auto conn = db::get_connection();
    backup_folder(data(), out("b.zip"));
    restore_backup(out("b.zip"), data());
    EXPECT_FALSE(conn->is_open());
}

// What is left beside the data folder (its parent lists only it when a
// restore cleaned up after itself).
QStringList beside(const QString& data) {
    return QDir(QFileInfo(data).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Turns the thrown message into a value the tests can compare. A restore that goes through gives
// "<not refused>", which fails their checks of how the message begins.
QString refusal(const std::function<void()>& restore) {
    try {
        restore();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<not refused>");
}

// A database of another program: sound, but without the school's tables.
QByteArray foreign_database() {
    // Built like a school file in a folder of its own, so the case differs from a sound archive
    // only in its tables and not in the state of the file.
    QTemporaryDir dir;
    const std::string path = dir.filePath("songs.db").toStdString();
    {
        db::Connection c(path);
        c.execute("CREATE TABLE Songs (id INTEGER PRIMARY KEY, title TEXT)");
        c.execute("INSERT INTO Songs (title) VALUES ('x')");
        c.commit();
        c.close();
    }
    return read(QString::fromStdString(path));
}

TEST_F(BackupRestoreTest, AnArchiveWhoseDatabasesAreNotSoundIsRefusedNamingTheMember) {
    write(data() + "/main_school.db", school_file("current"));
    write(data() + "/student_images/1.jpg", "photo");
    const auto before = tree(data());
    const std::string sound = school_file("restored").toStdString();
    std::string damaged = sound;
    // A whole page in the middle of the file overwritten.
    ASSERT_GT(damaged.size(), 5u * 4096);
    // With pages of 4096 bytes this is the fifth page, bytes 16384 to 20479. The first page with
    // the file header stays whole, so the file still looks like a database, and only a check of
    // its contents finds the damage.
    std::fill(damaged.begin() + 4 * 4096, damaged.begin() + 5 * 4096, '\xab');
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
        const char* named;
    };
    const Case cases[] = {
        {"text under the main file's name", {{"main_school.db", "just some text"}}, "main_school.db"},
        {"another program's database",
         {{"main_school.db", foreign_database().toStdString()}},
         "main_school.db"},
        {"damaged main file", {{"main_school.db", damaged}}, "main_school.db"},
        {"damaged annex file",
         {{"main_school.db", sound}, {"aux_school.db", "not a database"}},
         "aux_school.db"},
        {"damaged file in a folder", {{"main_school.db", sound}, {"old/2023.db", damaged}}, "old/2023.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_zip(out("bad.zip"), c.members);
        const QString message = refusal([&] { restore_backup(out("bad.zip"), data()); });
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("فایل پشتیبان معتبر نیست: «\u2066") + c.named + "\u2069»"))
            << message.toStdString();
        // SQLite's own words stay in the log.
        for (const char* english : {"file is not a database", "malformed", "Page ", "Tree ", "btree", "***"})
            EXPECT_FALSE(message.contains(QLatin1String(english))) << message.toStdString();
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    }
}

// A collation of that name (in byte order) on the connection, as in the
// tool that made a file with it; none when no name is given.
void add_collation(db::Connection& c, const char* name) {
    if (!name) return;
    // A collation belongs to one connection and is not stored in the file. The finished database
    // therefore names one that other connections lack, which is what the collation cases need.
    sqlite3_create_collation(
        c.handle(), name, SQLITE_UTF8, nullptr, [](void*, int a, const void* x, int b, const void* y) {
            // Compares the shared length first and lets the shorter text come first on a tie: "ab"
            // and "abc" agree in two bytes, and 2 - 3 gives -1.
            const int order = std::memcmp(x, y, static_cast<std::size_t>(std::min(a, b)));
            return order ? order : a - b;
        });
}

// The bytes of a database made by `statements`, with `marker` in AppMeta
// when it has that table; `collation` is there while it is made.
QByteArray database_of(const std::vector<std::string>& statements, const QString& marker = "restored",
                       const char* collation = nullptr) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("made.db").toStdString();
    {
        db::Connection c(path);
        // Registered before the statements run, as SQLite can't build an index or compare values
        // under a collation it doesn't know.
        add_collation(c, collation);
        c.execute("BEGIN");
        for (const auto& sql : statements) c.execute(sql);
        // Some cases leave out AppMeta on purpose; such a file simply carries no marker.
        if (c.query_one("SELECT 1 FROM sqlite_master WHERE name = 'AppMeta'"))
            c.execute("INSERT INTO AppMeta (key, value) VALUES ('marker', ?)", {marker.toStdString()});
        c.commit();
        c.close();
    }
    return read(QString::fromStdString(path));
}

// The program's own tables, the ones named in `replaced` made by the given
// statement instead (an empty one leaves the table out), then `more`.
std::vector<std::string> school_tables(const std::map<std::string, std::string>& replaced,
                                       const std::vector<std::string>& more = {}) {
    std::vector<std::string> out;
    for (const auto& t : db::schema::tables()) {
        // Looked up by the exact table name of the schema. A key in `replaced` that matches no
        // table has no effect, so a misspelt one would leave the program's own table in place.
        const auto it = replaced.find(t.name);
        if (it == replaced.end())
            out.push_back(t.create_sql);
        else if (!it->second.empty())
            out.push_back(it->second);
    }
    // Put last, since these triggers, views, indexes and rows refer to the tables made above.
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

TEST_F(BackupRestoreTest, ASchoolFileOfAnotherLayoutOrWithObjectsOfItsOwnIsRefusedBeforeTheSwap) {
    write(data() + "/main_school.db", school_file("current"));
    write(data() + "/student_images/1.jpg", "photo");
    const auto before = tree(data());
    const std::string sound = school_file("restored").toStdString();
    // Harmless while the file lies still: it would fire on the first student added after a restore
    // and empty both lists, which is why it has to be found beforehand.
    const std::string wipe =
        "CREATE TRIGGER wipe AFTER INSERT ON Students BEGIN DELETE FROM Students; DELETE FROM Teachers; END";
    const std::string three_students =
        "INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('علی', 'رضایی', '1', 'حسن'), "
        "('مریم', 'احمدی', '2', 'رضا'), ('سارا', 'کریمی', '3', 'محمد')";
    // The program's own statement with just a collation added, so nothing else can be the reason
    // for the refusal. The replaced text is 18 characters long; if the schema words that column
    // differently, find gives npos and replace throws.
    std::string codes_collated = db::schema::create_statement("Students");
    codes_collated.replace(codes_collated.find("code TEXT NOT NULL"), 18,
                           "code TEXT NOT NULL COLLATE persian_x");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
        const char* named;
        const char* says;
    };
    // Each file here is a readable database, so the refusal has to come from what it declares.
    // `named` is the member the message must begin with, which shows that the annex and databases
    // in folders are looked at as well as the main file. `says` is the table, column or object it
    // must go on to name.
    const Case cases[] = {
        {"only the four tables a restore looked for",
         {{"main_school.db", database_of({"CREATE TABLE Students (x)", "CREATE TABLE Teachers (x)",
                                          "CREATE TABLE Classrooms (x)", "CREATE TABLE Subjects (x)"})
                                 .toStdString()}},
         "main_school.db",
         "فایل مدرسه نیست؛ جدول\u200cهای \u2066Stages, School, Majors, Grades, StudentsClassrooms\u2069 و "},
        {"subjects without their stage",
         {{"main_school.db",
           database_of(school_tables({{"Subjects",
                                       "CREATE TABLE Subjects (id INTEGER PRIMARY KEY, major_id "
                                       "INTEGER, name TEXT, hours INTEGER, is_specialized BOOLEAN, "
                                       "difficulty_level INTEGER, study_major_priorities TEXT, "
                                       "applicable_grades TEXT)"}}))
               .toStdString()}},
         "main_school.db",
         "ستون\u200cهای \u2066Subjects.stage_id\u2069 را ندارد."},
        {"a trigger that empties the lists",
         {{"main_school.db", database_of(school_tables({}, {wipe})).toStdString()}},
         "main_school.db",
         "(\u2066trigger wipe\u2069)"},
        {"the same in the annex",
         {{"main_school.db", sound}, {"aux_school.db", database_of(school_tables({}, {wipe})).toStdString()}},
         "aux_school.db",
         "(\u2066trigger wipe\u2069)"},
        {"a view",
         {{"main_school.db",
           database_of(school_tables({}, {"CREATE VIEW everyone AS SELECT name FROM Students"}))
               .toStdString()}},
         "main_school.db",
         "(\u2066view everyone\u2069)"},
        {"an index that refuses a second student of one name",
         {{"main_school.db",
           database_of(school_tables({}, {"CREATE UNIQUE INDEX one_name ON Students (name)"}))
               .toStdString()}},
         "main_school.db",
         "(\u2066index one_name\u2069)"},
        {"another index under the program's own index name",
         {{"main_school.db",
           database_of(school_tables({}, {"CREATE UNIQUE INDEX Students_code ON Students (name)"}))
               .toStdString()}},
         "main_school.db",
         "(\u2066index Students_code\u2069)"},
        // Worked out for every row by the check: 100 MB each.
        {"a computed column",
         {{"main_school.db",
           database_of(school_tables({}, {three_students,
                                          "ALTER TABLE Students ADD COLUMN junk TEXT GENERATED ALWAYS AS "
                                          "(printf('%0100000000d', id)) VIRTUAL"}))
               .toStdString()}},
         "main_school.db",
         "(\u2066computed column Students.junk\u2069)"},
        {"a stored one in another database of the folder",
         {{"main_school.db", sound},
          {"old/2023.db",
           database_of({"CREATE TABLE totals (id INTEGER PRIMARY KEY, twice AS (id * 2) STORED)",
                        "INSERT INTO totals (id) VALUES (1)"})
               .toStdString()}},
         "old/2023.db",
         "(\u2066computed column totals.twice\u2069)"},
        {"codes in a collation the program does not have",
         {{"main_school.db",
           database_of(school_tables({{"Students", codes_collated}},
                                     {db::schema::indexes().front().create_sql, three_students}),
                       "restored", "persian_x")
               .toStdString()}},
         "main_school.db",
         "(\u2066collation persian_x\u2069)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_zip(out("bad.zip"), c.members);
        // Every case starts from the same current school, because a refused restore must have
        // changed nothing; the checks of tree() and beside() below prove that for the next turn as
        // well.
        const QString message = refusal([&] { restore_backup(out("bad.zip"), data()); });
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("فایل پشتیبان معتبر نیست: «\u2066") + c.named + "\u2069»"))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    }
}

TEST_F(BackupRestoreTest, AnOlderLayoutAndTheProgramsOwnIndexRestoreAndTheNextStartTakesThem) {
    // The empty statements leave two tables out, and Students lacks columns of the current layout,
    // such as sort, address and home_phone. A file that is only older must be accepted, unlike one
    // that lacks the tables and columns named in the refusals above.
    const std::vector<std::string> older = school_tables(
        {{"TeacherSubjects", ""},
         {"TeacherAvailableSlots", ""},
         {"Students",
          "CREATE TABLE Students (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, last_name TEXT NOT "
          "NULL, code TEXT NOT NULL, fathers_name TEXT NOT NULL, fathers_mobile_number TEXT, "
          "mothers_mobile_number TEXT, student_mobile_number TEXT, birthday TEXT, classroom_name TEXT)"},
         {"Attendances",
          "CREATE TABLE Attendances (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER NOT NULL, month "
          "TEXT NOT NULL, day INTEGER NOT NULL, is_absent BOOLEAN NOT NULL, note TEXT, UNIQUE (student_id, "
          "month, day))"}});
    // A table the program doesn't know is allowed. Its UNIQUE column makes SQLite add an automatic
    // index, which must not be taken for an index that someone put into the file.
    const std::vector<std::string> current =
        school_tables({}, {db::schema::indexes().front().create_sql,
                           "CREATE TABLE Notes (id INTEGER PRIMARY KEY, text TEXT UNIQUE)"});
    for (const auto& [name, statements] :
         {std::pair{"an older layout", older}, std::pair{"with our index", current}}) {
        SCOPED_TRACE(name);
        // Cleared for each case, as the one before has left its restored school here.
        QDir(data()).removeRecursively();
        write(data() + "/main_school.db", school_file("current"));
        make_zip(out("good.zip"), {{"main_school.db", database_of(statements).toStdString()}});
        restore_backup(out("good.zip"), data());
        EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
        // What the next start does with the files. The marker is checked again afterwards, to show
        // that the start kept the restored school and didn't put a new one in its place.
        EXPECT_NO_THROW(prepare_school_files());
        db::close_all_connections();
        EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
    }
}

// A school file as the program keeps one, with three students (codes
// 4000001 to 4000003, classes 701 to 703) and a teacher; then
// `crafted` runs on it, foreign keys off, as another tool would (with
// `collation`, when named).
QByteArray crafted_school(const std::vector<std::string>& crafted, const char* collation = nullptr) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("school.db").toStdString();
    {
        db::Connection c(path);
        // Must come before the crafted statements, which may build a table with this collation and
        // copy rows into it.
        add_collation(c, collation);
        c.execute("PRAGMA synchronous = OFF");
        c.execute("BEGIN");
        for (const auto& t : db::schema::tables()) c.execute(t.create_sql);
        for (const auto& i : db::schema::indexes()) c.execute(i.create_sql);
        c.execute("INSERT INTO AppMeta (key, value) VALUES ('marker', 'restored')");
        c.execute("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
        c.execute(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids) VALUES ('آقای', 'رضا', 'محمدی', '1', '1,2', 24, '')");
        const char* last_names[] = {"رضایی", "احمدی", "کریمی"};
        // Ids are given in order: 1 is code 4000001 in class 701, and 3 is code 4000003 in class
        // 703. The crafted statements and the later checks pick students by these ids.
        for (int i = 1; i <= 3; ++i)
            c.execute(
                "INSERT INTO Students (name, last_name, code, fathers_name, classroom_name) VALUES "
                "('دانش\u200cآموز', ?, ?, 'حسن', ?)",
                {std::string(last_names[i - 1]), "400000" + std::to_string(i), std::to_string(700 + i)});
        // Run after the rows are in, so that a rebuilt table takes them along and an UPDATE finds
        // something to change.
        for (const auto& sql : crafted) c.execute(sql);
        c.commit();
        c.close();
    }
    return read(QString::fromStdString(path));
}

// Every row of the program's tables in a school file, and the ids each
// table gave (a table that gave none may or may not have its line of 0),
// one line each.
std::vector<std::string> rows_of(const QString& file) {
    const std::string path = file.toStdString();
    // sqlite_sequence holds the highest id that each AUTOINCREMENT table has given. It is compared
    // too, since a restore that lost it could give the id of a deleted row to a new one.
    std::vector<std::string> out = db::read_only_texts(
        path, "SELECT name || ' ' || seq FROM sqlite_sequence WHERE seq > 0 ORDER BY name");
    for (const auto& t : db::schema::tables()) {
        // Builds one SQL expression per table, as in 'Students' || ' ' || quote("id") || ' ' ||
        // quote("name") and so on. quote() writes 1 and '1' differently and turns NULL into a
        // word, so a changed type shows up and an empty field doesn't make the whole line null.
        std::string values = "'" + t.name + "'";
        for (const auto& c :
             db::read_only_texts(path, "SELECT name FROM pragma_table_info('" + t.name + "') ORDER BY cid"))
            values += " || ' ' || quote(\"" + c + "\")";
        const auto rows =
            db::read_only_texts(path, "SELECT " + values + " FROM " + t.name + " ORDER BY rowid");
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

// The program's declaration of `table` (from its opening parenthesis), each
// `from` text replaced by its `to`, then `tail` before the closing one.
std::string declaration_of(const std::string& table,
                           const std::vector<std::pair<std::string, std::string>>& retyped,
                           const std::string& tail = {}) {
    std::string d = db::schema::create_statement(table);
    // Cuts off the words before the first parenthesis, since rebuilt_as puts the columns under
    // another table name.
    d = d.substr(d.find('('));
    for (const auto& [from, to] : retyped) {
        const auto at = d.find(from);
        // A text the schema no longer contains is reported. Otherwise the case would test the
        // program's own table without anyone noticing.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) d.replace(at, from.size(), to);
    }
    // The last parenthesis closes the whole column list, so a constraint such as ", UNIQUE
    // (last_name)" comes after all the columns, where SQL wants table constraints.
    return d.insert(d.rfind(')'), tail);
}

// SQLite's steps that rebuild a table in another form: create the new
// table, copy the rows, drop the old one, rename the new one.
std::vector<std::string> rebuilt_as(const std::string& table, const std::string& declaration,
                                    const std::string& renamed = {}) {
    // SELECT * copies by position, so `declaration` must keep the columns in their order and
    // number. `renamed` lets a case give the table the same name in other letters.
    return {"CREATE TABLE tavirel_rebuilt " + declaration,
            "INSERT INTO tavirel_rebuilt SELECT * FROM " + table, "DROP TABLE " + table,
            "ALTER TABLE tavirel_rebuilt RENAME TO " + (renamed.empty() ? table : renamed)};
}

// Used to change a table first and then put in a row that only the changed form accepts.
std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The same with the program's index of the students' codes, which goes
// with its table, made again.
std::vector<std::string> students_rebuilt_as(const std::string& declaration) {
    auto steps = rebuilt_as("Students", declaration);
    steps.push_back(db::schema::indexes().front().create_sql);
    return steps;
}

// The bytes of a school file with one byte of the highest code in its
// index changed, so that the index lacks that student while the pages stay
// well formed.
QByteArray with_index_entry_spoiled(QByteArray file) {
    QTemporaryDir dir;
    const QString path = dir.filePath("school.db");
    write(path, file);
    // The index's root page, counted from 1. With three students the whole index fits on that
    // page.
    const auto root = db::read_only_texts(path.toStdString(),
                                          "SELECT rootpage FROM sqlite_master WHERE name = 'Students_code'");
    const auto page_size = db::read_only_texts(path.toStdString(), "PRAGMA page_size");
    // An empty result says that the file couldn't be prepared; the test asserts for each case that
    // its file is not empty.
    if (root.size() != 1 || page_size.size() != 1) return {};
    const int size = std::stoi(page_size.front());
    // Page n begins at byte (n - 1) * size: page 5 of 4096-byte pages begins at 16384.
    const int page = (std::stoi(root.front()) - 1) * size;
    const int at = file.indexOf("4000003", page);
    // The same code also stands in the table's own row, on another page. A hit past the end of the
    // index page is therefore rejected, as changing it would alter the student and not the index.
    if (at < 0 || at >= page + size) return {};
    // The length stays the same and the order of the entries still holds, so the page reads as
    // well formed. Only a comparison of the index with the table finds the difference.
    file[at + 5] = '1';  // 4000013: still the highest code
    return file;
}

TEST_F(BackupRestoreTest, ARestoredSchoolBringsItsRowsInTheProgramsLayoutAndLaterSavesStaySound) {
    std::vector<std::string> every_table_in_lower_case;
    // SQLite treats names in other letters as the same tables, yet stores them as written, so a
    // restore that compared names letter by letter would miss every table.
    for (const auto& t : db::schema::tables()) {
        QString lower = QString::fromStdString(t.name).toLower();
        for (const auto& step : rebuilt_as(t.name, declaration_of(t.name, {}), lower.toStdString()))
            every_table_in_lower_case.push_back(step);
    }
    // Rebuilding dropped the old table and its index with it, so the index is made again.
    every_table_in_lower_case.push_back("CREATE INDEX Students_code ON students (code)");
    const QByteArray spoiled = with_index_entry_spoiled(crafted_school({}));
    {
        // What the spoiled file is: sound to the quick check, not to the full one.
        QTemporaryDir dir;
        write(dir.filePath("s.db"), spoiled);
        const std::string s = dir.filePath("s.db").toStdString();
        ASSERT_EQ(db::read_only_texts(s, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
        ASSERT_NE(db::read_only_texts(s, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    struct Case {
        const char* name;
        QByteArray file;
        // What the restored file then holds, when the case says.
        const char* query = nullptr;
        std::vector<std::string> holds = {};
    };
    // The crafted rules would show in the steps below if the restore took the file's tables over.
    // Replacing per class would remove a student whenever another joins the class, the cascade
    // would take teacher 1 along with student 1, and a number column would cut the zeros of
    // 0012345699. CHECK (id <= 3) would refuse the fourth student, and UNIQUE (last_name) the
    // second of one family. So the rows must be copied into the program's own tables.
    const Case cases[] = {
        {"students unique per class, replacing",
         crafted_school(students_rebuilt_as(
             declaration_of("Students", {}, ", UNIQUE (classroom_name) ON CONFLICT REPLACE")))},
        {"teachers deleted with the student of their id",
         crafted_school(rebuilt_as(
             "Teachers", declaration_of("Teachers", {},
                                        ", FOREIGN KEY (id) REFERENCES Students(id) ON DELETE CASCADE")))},
        {"codes and mobiles of number affinity",
         crafted_school(students_rebuilt_as(
             declaration_of("Students", {{"code TEXT", "code INTEGER"},
                                         {"fathers_mobile_number TEXT", "fathers_mobile_number INTEGER"}})))},
        {"a strict table of numbers",
         crafted_school(
             students_rebuilt_as(declaration_of("Students", {{"code TEXT", "code INTEGER"}}) + " STRICT"))},
        {"no more than three students",
         crafted_school(students_rebuilt_as(declaration_of("Students", {}, ", CHECK (id <= 3)")))},
        {"one student a family",
         crafted_school(students_rebuilt_as(declaration_of("Students", {}, ", UNIQUE (last_name)")))},
        {"an index that lacks a student", spoiled},
        {"every table named in lower case", crafted_school(every_table_in_lower_case)},
        // As an earlier version stored a code typed with a NUL: the code
        // it differed from only by the NUL then finds the student.
        {"a code with a NUL inside",
         crafted_school({"UPDATE Students SET code = CAST(X'3430303000303033' AS TEXT) WHERE id = 3"}),
         "SELECT typeof(code) || ' ' || code || ' ' || length(code) FROM Students WHERE id = 3",
         {"text 4000003 7"}},
        {"the same as bytes, the NUL at its end",
         crafted_school({"UPDATE Students SET code = X'3430303030303300' WHERE id = 3"}),
         "SELECT typeof(code) || ' ' || code || ' ' || length(code) FROM Students WHERE id = 3",
         {"text 4000003 7"}},
        {"a code and a name stored as bytes",
         crafted_school({"UPDATE Students SET code = CAST(code AS BLOB), last_name = CAST(last_name AS BLOB) "
                         "WHERE id = 3"})},
        {"codes of a collation the program does not have, without an index",
         crafted_school(
             rebuilt_as("Students", declaration_of("Students", {{"code TEXT NOT NULL",
                                                                 "code TEXT NOT NULL COLLATE persian_x"}})),
             "persian_x")},
        {"ids given far up, yet below the bound",
         crafted_school({"UPDATE sqlite_sequence SET seq = 900000000 WHERE name = 'Students'"})},
        {"ids given up to a thousand million",
         crafted_school({"UPDATE sqlite_sequence SET seq = 1000000000 WHERE name = 'Students'"})},
        {"numbers written as text, and a whole number as a real",
         crafted_school(
             {"UPDATE Students SET sort = ' 2' WHERE id = 2", "INSERT INTO Subjects (name) VALUES ('ریاضی')",
              "INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, 'مهر', '3', 1.0)",
              "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES "
              "(1, 1, 'مهر', '1', '18.5')"}),
         "SELECT quote(sort) FROM Students WHERE id = 2 UNION ALL SELECT quote(day) || ' ' || quote(is_absent) "
         "FROM Attendances UNION ALL SELECT quote(score_index) || ' ' || quote(score_value) FROM Scores",
         {"2", "3 1", "1 18.5"}},
    };
    // Only the code, the family name and the class vary, as these are what the crafted rules act
    // on.
    const auto student = [](const std::string& code, const std::string& last_name,
                            const std::string& classroom) {
        Student s;
        s.name = "نیما";
        s.last_name = last_name;
        s.code = code;
        s.fathers_name = "علی";
        s.fathers_mobile_number = "09121234567";
        s.classroom_name = classroom;
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        // Every case adds and deletes students, so each begins with an empty folder.
        QDir(data()).removeRecursively();
        write(data() + "/main_school.db", school_file("current"));
        make_zip(out("crafted.zip"), {{"main_school.db", c.file.toStdString()}});
        try {
            restore_backup(out("crafted.zip"), data());
            // Asked before the next start, so the answer is what the restore itself wrote and not
            // something the start put right.
            if (c.query) {
                EXPECT_EQ(db::read_only_texts((data() + "/main_school.db").toStdString(), c.query), c.holds);
            }
            // The next start.
            prepare_school_files();
            StudentRepository students;
            // A list update finds the stored student by its code.
            Student again = student("4000003", "کریمی", "703");
            again.fathers_mobile_number = "09120000003";
            students.update_or_create(again);
            // Still three: the update found the stored student whatever form the file had its code
            // in. A miss would have added a fourth.
            EXPECT_EQ(students.get_student_count(), 3);
            // A student who isn't there becomes an empty one, so the check fails with a message
            // and doesn't throw.
            EXPECT_EQ(students.get_by_id(3).value_or(Student{}).fathers_mobile_number, "09120000003");
            // A new student of a family the school has, in another's class,
            // with leading zeros that are part of the code and the number.
            const int id = students.create(student("0012345699", "رضایی", "702"));
            // Only a lower bound, because some cases set the table's id counter far up and the new
            // id then needn't be 4.
            ASSERT_GT(id, 3);
            const auto stored = students.get_by_id(id).value_or(Student{});
            EXPECT_EQ(stored.code, "0012345699");
            EXPECT_EQ(stored.fathers_mobile_number, "09121234567");
            EXPECT_EQ(students.get_student_count(), 4);
            // Three imported into one class join it.
            for (const char* code : {"5000001", "5000002", "5000003"})
                students.update_or_create(student(code, "نوری", "701"));
            // The crafted student of class 701 and the three imported ones make four.
            EXPECT_EQ(students.get_by_classroom_name("701").size(), 4u);
            // Three crafted, one created and three imported.
            EXPECT_EQ(students.get_student_count(), 7);
            // A student goes alone.
            students.delete_(1);
            EXPECT_EQ(students.get_student_count(), 6);
            // The teacher has the same id, 1, as the student just deleted, and must not go with
            // that student.
            EXPECT_TRUE(TeacherRepository().get_by_id(1).has_value());
            EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
            // What the school has become is saved, and restores as it stands.
            db::close_all_connections();
            const auto saved = rows_of(data() + "/main_school.db");
            backup_folder(data(), out("again.zip"));
            restore_backup(out("again.zip"), data());
            // Covers the id counters as well as the rows, so a second round of backup and restore
            // may neither lose nor renumber anything.
            EXPECT_EQ(rows_of(data() + "/main_school.db"), saved);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        // Reached after an exception too, so the next case can clear the folder without
        // connections open on the old files.
        db::close_all_connections();
    }
}

TEST_F(BackupRestoreTest, ASchoolAtTheHighestIdTakesNoNewRowThereAndStillSavesAndRestores) {
    QDir(data()).removeRecursively();
    // The counter stands one below the highest id, so exactly one student can still be added. The
    // restore must accept such a file, since there is room left.
    make_zip(
        out("top.zip"),
        {{"main_school.db", crafted_school({"UPDATE sqlite_sequence SET seq = " +
                                            std::to_string(db::kHighestId - 1) + " WHERE name = 'Students'"})
                                .toStdString()}});
    restore_backup(out("top.zip"), data());
    prepare_school_files();
    StudentRepository students;
    const auto student = [](const std::string& code) {
        Student s;
        s.name = "نیما";
        s.last_name = "نوری";
        s.code = code;
        s.fathers_name = "علی";
        return s;
    };
    // The last free id is itself usable: the bound is inclusive.
    EXPECT_EQ(students.create(student("5000001")), db::kHighestId);
    // The next student has no id left: neither added nor imported, and
    // said so in Persian.
    for (const auto& add :
         std::vector<std::function<void()>>{[&] { students.create(student("5000002")); },
                                            [&] { students.update_or_create(student("5000002")); }}) {
        try {
            add();
            ADD_FAILURE() << "added";
        } catch (const db::NoRoomForIds& e) {
            // db::NoRoomForIds is caught by its type; any other exception would leave the loop and
            // fail the test. Its text is shown to users, so it must be Persian.
            EXPECT_TRUE(is_persian_text(QString::fromUtf8(e.what())));
        }
    }
    // The three crafted students and the one at the highest id; the two refused attempts left no
    // row behind.
    EXPECT_EQ(students.get_student_count(), 4);
    // The other lists still grow.
    Teacher t;
    t.gender = "خانم";
    t.first_name = "مریم";
    t.last_name = "احمدی";
    t.study_major_id = "1";
    t.available_days = "1";
    t.available_hours = 10;
    t.main_subject_ids = "";
    // Each table counts its ids separately. The crafted school has one teacher, so this one gets
    // id 2 although the students have run out.
    EXPECT_EQ(TeacherRepository().create(t), 2);
    db::close_all_connections();
    const auto saved = rows_of(data() + "/main_school.db");
    backup_folder(data(), out("again.zip"));
    // The students' counter now stands at the bound itself, and a backup the program made must
    // still be accepted by its own restore.
    restore_backup(out("again.zip"), data());
    EXPECT_EQ(rows_of(data() + "/main_school.db"), saved);
}

// The Qt messages written while it lives.
class WarningsSeen {
public:
    WarningsSeen() {
        // The list is shared by all objects of this class, so lines of an earlier use are dropped
        // first. Two objects alive at once would mix their messages.
        seen().clear();
        // Qt takes a plain function pointer here, so the lambda can't capture anything and writes
        // to the static list. While it is installed, messages are collected and not passed on to
        // the earlier handler.
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { seen().push_back(text); });
    }
    ~WarningsSeen() { qInstallMessageHandler(previous_); }
    static QStringList& seen() {
        static QStringList lines;
        return lines;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(BackupRestoreTest, ABackupWhoseRowsAgreeOnceTheirNulIsDroppedComesBackAsTheStartWouldHaveKeptIt) {
    // Saved before the start brought the school to what the program stores:
    // a subject list of the teacher and a stored value as an earlier version
    // wrote them, each beside the program's later one without the NUL.
    const QByteArray earlier = crafted_school(
        {"INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (1, '40', 4), "
         "(1, '4' || char(0) || '0', 2)",
         "INSERT INTO AppMeta (key, value) VALUES ('tok' || char(0) || 'en', 'old'), ('token', 'new')"});
    // UNION ALL promises no order, so the lines are sorted by their text to compare equal between
    // the two runs.
    const std::string kept =
        "SELECT 'TeacherSubjects ' || id || ' ' || subject_ids || ' ' || allocated_hours FROM TeacherSubjects "
        "UNION ALL SELECT 'AppMeta ' || key || ' ' || value FROM AppMeta ORDER BY 1";
    const std::string file = (data() + "/main_school.db").toStdString();

    // First the file goes through an ordinary start. What that leaves is the measure for the
    // restore below.
    write(data() + "/main_school.db", earlier);
    prepare_school_files();
    db::close_all_connections();
    const auto started = db::read_only_texts(file, kept);
    // Without the NUL both subject lists of teacher 1 read 40 and both keys read token, so only
    // one row of each pair can stay. It is the one that never held a NUL: 4 hours, and the value
    // new.
    EXPECT_EQ(started, (std::vector<std::string>{"AppMeta marker restored", "AppMeta token new",
                                                 "TeacherSubjects 1 40 4"}));

    // Emptied so that the restore works from the archive alone and finds nothing of the start's
    // result.
    QDir(data()).removeRecursively();
    write(data() + "/main_school.db", school_file("current"));
    make_zip(out("earlier.zip"), {{"main_school.db", earlier.toStdString()}});
    {
        WarningsSeen log;
        restore_backup(out("earlier.zip"), data());
        for (const char* table : {"AppMeta", "TeacherSubjects"}) {
            const QStringList said =
                log.seen().filter(QStringLiteral("main_school.db: %1: rows left out").arg(table));
            // Each table gets one line that ends with the number of rows left out, here 1, so a
            // dropped row doesn't go unrecorded.
            ASSERT_EQ(said.size(), 1) << log.seen().join('\n').toStdString();
            EXPECT_TRUE(said.front().endsWith(QStringLiteral(": 1"))) << said.front().toStdString();
        }
    }
    EXPECT_EQ(db::read_only_texts(file, kept), started);
}

// A backup of a school whose earlier phone box stored its left-to-right
// marks (U+200E) in the students' phone fields: the restored school files
// hold none there, before any start, while every other column and table
// keeps what it had.
class RestoredPhoneMarksTest : public BackupRestoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestoredPhoneMarksTest, ARestoredSchoolFileHoldsNoMarkInThePhoneField) {
    const std::string column = GetParam();
    // 8206 is U+200E as a decimal number, the form SQLite's char() takes.
    const std::string m = "char(8206)";
    const QByteArray earlier = crafted_school(
        {"UPDATE Students SET " + column + " = " + m + " || '0912' || " + m + " || ' 123 4567' || " + m +
             " WHERE code = '4000001'",
         "UPDATE Students SET " + column + " = " + m + " || '۰۹۱۲ ٠٩٣٥' || " + m + " WHERE code = '4000002'",
         "UPDATE Students SET " + column + " = '021 8877', address = 'خیابان ' || " + m +
             " || '۱۲', name = 'علی' || " + m + " WHERE code = '4000003'",
         "UPDATE Teachers SET mobile_number = " + m + " || '0912'"});
    write(data() + "/main_school.db", school_file("current"));
    make_zip(out("marks.zip"),
             {{"main_school.db", earlier.toStdString()}, {"aux_school.db", earlier.toStdString()}});
    // The same bytes stand under both file names, so the main file and the annex must be treated
    // alike.
    restore_backup(out("marks.zip"), data());
    const std::string mark = "\u200E";
    for (const char* file : {"/main_school.db", "/aux_school.db"}) {
        SCOPED_TRACE(file);
        const std::string path = (data() + file).toStdString();
        // Only the marks go. The spaces of "0912 123 4567" stay, the Persian and Arabic digits of
        // the second number aren't turned into Latin ones, and a number without marks is left as
        // it was.
        EXPECT_EQ(db::read_only_texts(
                      path, "SELECT coalesce(" + column + ", '<null>') FROM Students ORDER BY code"),
                  (std::vector<std::string>{"0912 123 4567", "۰۹۱۲ ٠٩٣٥", "021 8877"}));
        // The third student's name and address keep their marks, since in ordinary text a mark may
        // be meant.
        EXPECT_EQ(db::read_only_texts(path,
                                      "SELECT name || ' ' || coalesce(address, '<null>') FROM Students "
                                      "ORDER BY code"),
                  (std::vector<std::string>{"دانش\u200cآموز <null>", "دانش\u200cآموز <null>",
                                            "علی" + mark + " خیابان " + mark + "۱۲"}));
        // Teachers keep theirs too: the clean-up is for the four phone columns of Students.
        EXPECT_EQ(db::read_only_texts(path, "SELECT mobile_number FROM Teachers"),
                  std::vector<std::string>{mark + "0912"});
        // The phone columns that the case doesn't fill were null and must stay null; cleaning must
        // not turn them into empty texts.
        for (const char* other :
             {"fathers_mobile_number", "mothers_mobile_number", "student_mobile_number", "home_phone"})
            if (other != column) {
                EXPECT_EQ(db::read_only_texts(path, std::string("SELECT COUNT(*) FROM Students WHERE ") +
                                                        other + " IS NOT NULL"),
                          std::vector<std::string>{"0"})
                    << other;
            }
    }
}

// Runs the test once for each column. The parameter is pasted into SQL text, so it has to be a
// real column of Students.
INSTANTIATE_TEST_SUITE_P(EachPhoneField, RestoredPhoneMarksTest,
                         ::testing::Values("fathers_mobile_number", "mothers_mobile_number",
                                           "student_mobile_number", "home_phone"));

TEST_F(BackupRestoreTest, ARowTheProgramsLayoutRefusesRefusesTheRestoreNamingFileAndTable) {
    write(data() + "/main_school.db", school_file("current"));
    write(data() + "/student_images/1.jpg", "photo");
    const auto before = tree(data());
    const std::string sound = school_file("restored").toStdString();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
        const char* says;
    };
    // Each row breaks one rule of the program's layout, and the file reached that state through a
    // loosened table or with foreign keys off. Student 9 doesn't exist, as the crafted school has
    // ids 1 to 3. In X'D8B9FF' the first two bytes are a valid letter, but FF never occurs in
    // UTF-8. The numbers -9223372036854775808 and 9223372036854775807 are the ends of a 64-bit
    // integer. `says` holds the table and, for most cases, the reason.
    const Case cases[] = {
        {"a student without a name",
         {{"main_school.db", crafted_school(then(students_rebuilt_as(declaration_of(
                                                     "Students", {{"name TEXT NOT NULL", "name TEXT"}})),
                                                 {"UPDATE Students SET name = NULL WHERE id = 2"}))
                                 .toStdString()}},
         "«\u2066main_school.db\u2069» در جدول «\u2066Students\u2069» ردیفی دارد که فایل مدرسه\u200cی این "
         "برنامه نمی\u200cپذیرد: خانه\u200cای که باید پر باشد در آن خالی است؛"},
        {"an absence twice in the annex",
         {{"main_school.db", sound},
          {"aux_school.db",
           crafted_school(
               then(
                   rebuilt_as(
                       "Attendances",
                       declaration_of("Attendances",
                                      {{"note TEXT,\n    UNIQUE (student_id, month, day)", "note TEXT"}})),
                   {"INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, 'مهر', 1, 1), (1, "
                    "'مهر', 1, 0)"}))
               .toStdString()}},
         "«\u2066aux_school.db\u2069» در جدول «\u2066Attendances\u2069» ردیفی دارد"},
        {"a score of a student who is not there",
         {{"main_school.db",
           crafted_school(
               {"INSERT INTO Subjects (name) VALUES ('ریاضی')",
                "INSERT INTO Scores (student_id, subject_id, month, score_index) VALUES (9, 1, 'مهر', 1)"})
               .toStdString()}},
         "در جدول «\u2066Scores\u2069» ردیفی دارد که فایل مدرسه\u200cی این برنامه نمی\u200cپذیرد: به ردیفی از "
         "جدول دیگری اشاره می\u200cکند که در فایل نیست؛"},
        {"a code of bytes that are no text",
         {{"main_school.db",
           crafted_school({"UPDATE Students SET code = X'ff3400' WHERE id = 2"}).toStdString()}},
         "در جدول «\u2066Students\u2069» ردیفی دارد که فایل مدرسه\u200cی این برنامه نمی\u200cپذیرد: در "
         "خانه\u200cای از ستون «\u2066code\u2069» که متن می\u200cگیرد بایت\u200cهایی دارد که متن نیستند؛"},
        {"a name of bytes that are no UTF-8, stored as text",
         {{"main_school.db",
           crafted_school({"UPDATE Students SET name = CAST(X'D8B9FF' AS TEXT) WHERE id = 1"})
               .toStdString()}},
         "در جدول «\u2066Students\u2069» ردیفی دارد که فایل مدرسه\u200cی این برنامه نمی\u200cپذیرد: در "
         "خانه\u200cای از ستون «\u2066name\u2069» که متن می\u200cگیرد بایت\u200cهایی دارد که متن نیستند؛"},
        {"a student far below zero",
         {{"main_school.db",
           crafted_school({"UPDATE Students SET id = -9223372036854775808 WHERE id = 3"}).toStdString()}},
         "در جدول «\u2066Students\u2069» ردیفی دارد که فایل مدرسه\u200cی این برنامه نمی\u200cپذیرد: "
         "شناسه\u200cی آن در ستون «\u2066id\u2069» عدد صحیحی بزرگ\u200cتر از صفر نیست؛"},
        {"an attendance on a day that is a word, in the annex",
         {{"main_school.db", sound},
          {"aux_school.db",
           crafted_school(
               {"INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, 'مهر', 'اول', "
                "1)"})
               .toStdString()}},
         "«\u2066aux_school.db\u2069» در جدول «\u2066Attendances\u2069» ردیفی دارد که فایل مدرسه\u200cی این "
         "برنامه نمی\u200cپذیرد: در خانه\u200cای از ستون «\u2066day\u2069» که عدد صحیح می\u200cگیرد مقداری "
         "دارد که عدد صحیح نیست؛"},
        {"the students' ids given up to the top",
         {{"main_school.db",
           crafted_school({"UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Students'"})
               .toStdString()}},
         "«\u2066main_school.db\u2069» در جدول «\u2066Students\u2069» به شناسه\u200cهایی رسیده است که جایی "
         "برای ردیف تازه نمی\u200cگذارد؛"},
        {"a score of the highest id in the annex",
         {{"main_school.db", sound},
          {"aux_school.db",
           crafted_school({"INSERT INTO Subjects (name) VALUES ('ریاضی')",
                           "INSERT INTO Scores (id, student_id, subject_id, month, score_index) VALUES "
                           "(9223372036854775807, 1, 1, 'مهر', 1)"})
               .toStdString()}},
         "«\u2066aux_school.db\u2069» در جدول «\u2066Scores\u2069» به شناسه\u200cهایی رسیده است"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_zip(out("bad.zip"), c.members);
        const QString message = refusal([&] { restore_backup(out("bad.zip"), data()); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("فایل پشتیبان معتبر نیست: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        // SQLite words such errors with "constraint", and that English text must not reach the
        // user.
        EXPECT_FALSE(message.contains(QLatin1String("constraint"), Qt::CaseInsensitive))
            << message.toStdString();
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    }
}

TEST_F(BackupRestoreTest, AnArchiveThatUnpacksPastTheBoundIsRefused) {
    write(data() + "/main_school.db", school_file("current"));
    const auto before = tree(data());
    const std::string sound = school_file("restored").toStdString();
    RestoreOptions small;
    // 1048576 bytes, which the message below gives as 1 megabyte.
    small.max_restored_bytes = 1 << 20;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
    };
    // The second case has two members of 614400 bytes. Neither passes the bound alone, but
    // together they make 1228800, so the restore has to add up the sizes and not look at each by
    // itself.
    const Case cases[] = {
        {"one member past it", {{"main_school.db", sound}, {"big.bin", std::string(2 << 20, '\0')}}},
        {"members past it together",
         {{"main_school.db", sound},
          {"a.bin", std::string(600 << 10, 'a')},
          {"b.bin", std::string(600 << 10, 'b')}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_zip(out("big.zip"), c.members);
        const QString message = refusal([&] { restore_backup(out("big.zip"), data(), small); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("فایل پشتیبان معتبر نیست: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("1 مگابایت"))) << message.toStdString();
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    }
    // A member that declares a small size but inflates far beyond it is
    // stopped at what it declared, whatever the bound.
    {
        // 4 MB of zeros deflate to very little, so the archive is small while its contents are
        // not.
        const std::string zeros(4 << 20, '\0');
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(out("lying.zip")).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(z);
        // The last argument 0 of the source leaves the memory with the test: `zeros` and `sound`
        // both live until after zip_close, so no copies are needed here.
        const zip_int64_t big =
            zip_file_add(z, "big.bin", zip_source_buffer(z, zeros.data(), zeros.size(), 0), 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(big), ZIP_CM_DEFLATE, 0);
        zip_file_add(z, "main_school.db", zip_source_buffer(z, sound.data(), sound.size(), 0), 0);
        ASSERT_EQ(zip_close(z), 0);
        // The first member's size in its local header and in the directory.
        QByteArray bytes = read(out("lying.zip"));
        const quint32 declared = 1000;
        // A local header holds the uncompressed size at offset 22, and big.bin, added first, has
        // its header at the start of the file.
        memcpy(bytes.data() + 22, &declared, 4);
        const int central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
        ASSERT_GT(central, 0);
        // An entry of the central directory holds the same size at offset 24. Both places are
        // changed, so that the two records agree with each other and only the data contradicts
        // them.
        memcpy(bytes.data() + central + 24, &declared, 4);
        write(out("lying.zip"), bytes);
        // Run with the default options, so the refusal comes from the declared 1000 bytes and not
        // from the small bound used above.
        const QString message = refusal([&] { restore_backup(out("lying.zip"), data()); });
        EXPECT_TRUE(message.contains(QStringLiteral("big.bin\u2069» بیش از اندازه\u200cی ثبت\u200cشده")))
            << message.toStdString();
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    }
    // Within the bound the same kind of archive restores.
    make_zip(out("fits.zip"), {{"main_school.db", sound}, {"a.bin", std::string(100 << 10, 'a')}});
    restore_backup(out("fits.zip"), data(), small);
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
}

TEST_F(BackupRestoreTest, ABackupTakenWhileAWriterCommitsHoldsOneCommittedState) {
    const std::string main = (data() + "/main_school.db").toStdString();
    write(data() + "/main_school.db", school_file("live"));
    // 3000 rows of 4000 characters make about 12 MB, enough for the copy to take a while and for
    // commits to land during it.
    constexpr int kFirstRows = 3000;
    // The letter follows from the id: 1 gives b, 25 gives z and 26 gives a again. The SQL at the
    // end works it out the same way, so a row mixed from two others would show.
    auto payload = [](int id) { return std::string(4000, static_cast<char>('a' + id % 26)); };
    const std::string add_student =
        "INSERT INTO Students (id, name, last_name, code, fathers_name) VALUES (?, ?, 'x', ?, 'f')";
    {
        db::Connection c(main);
        c.execute("INSERT INTO AppMeta (key, value) VALUES ('progress', '0')");
        for (int id = 1; id <= kFirstRows; ++id)
            c.execute(add_student, {id, payload(id), std::to_string(id)});
        c.commit();
        c.close();
    }
    // Each commit adds a row at the end of the file and counts it on a page
    // near its start, so a copy that reads the two at different moments
    // disagrees with itself.
    std::atomic<bool> stop{false};
    std::atomic<int> commits{0};
    std::thread writer([&] {
        db::Connection c(main);
        // Lets the writer wait up to 20 seconds when the backup holds a lock, where it would
        // otherwise fail at once and end the thread with an exception.
        c.execute("PRAGMA busy_timeout = 20000");
        c.execute("PRAGMA synchronous = OFF");
        for (int n = 1; !stop; ++n) {
            // The row and the count go into one transaction, so in every committed state the
            // number of students is 3000 plus the value of progress.
            c.execute(add_student, {kFirstRows + n, payload(kFirstRows + n), std::to_string(kFirstRows + n)});
            c.execute("UPDATE AppMeta SET value = ? WHERE key = 'progress'", {std::to_string(n)});
            c.commit();
            ++commits;
        }
        c.close();
    });
    while (commits < 20) std::this_thread::yield();
    // The commits are counted before and after the backup. If none landed in between, the test
    // would have proved nothing, so that is reported as a failure.
    const int before = commits;
    backup_folder(data(), out("live.zip"));
    const int after = commits;
    stop = true;
    // The writer must have ended before the restore, which is refused while another thread has a
    // write under way.
    writer.join();
    EXPECT_GT(after, before) << "no commit landed while the backup ran";
    const QStringList names = unzip_names(out("live.zip"));
    // Just the database itself: a journal that the writer keeps beside it is no member of the
    // archive.
    EXPECT_EQ(names, QStringList{"main_school.db"});

    restore_backup(out("live.zip"), data());
    const std::string restored = (data() + "/main_school.db").toStdString();
    EXPECT_EQ(db::read_only_texts(restored, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    const auto n = db::read_only_texts(restored, "SELECT value FROM AppMeta WHERE key = 'progress'");
    ASSERT_EQ(n.size(), 1u);
    // If the copy says progress 25, it must hold 3025 students with ids from 1 to 3025, which the
    // next check expects as "3025 1 3025". The number differs from run to run, so it is taken from
    // the copy itself.
    const std::string rows = std::to_string(kFirstRows + std::stoi(n.front()));
    EXPECT_EQ(
        db::read_only_texts(restored, "SELECT COUNT(*) || ' ' || MIN(id) || ' ' || MAX(id) FROM Students"),
        std::vector<std::string>{rows + " 1 " + rows});
    // Counts the names that aren't whole: a wrong length, or a first or last letter other than the
    // one the id gives. 97 is the code of a.
    EXPECT_EQ(db::read_only_texts(restored,
                                  "SELECT COUNT(*) FROM Students WHERE length(name) != 4000 OR "
                                  "substr(name, 1, 1) != char(97 + id % 26) OR "
                                  "substr(name, 4000, 1) != char(97 + id % 26)"),
              std::vector<std::string>{"0"});
}

TEST_F(BackupRestoreTest, TheInstallationKeepsItsOwnSettingsFile) {
    struct Case {
        const char* name;
        const char* ours;  // nullptr: this installation has none
    };
    // Names another server and solver than the installation's own file, so if the archive's
    // settings were taken over, the comparison below would show it.
    const QByteArray archived = "[settings]\napi_base=http://elsewhere.test\nsolver_backend=cbc\n";
    for (const Case& c : {Case{"settings of its own", "[settings]\napi_base=http://ours.test\n"},
                          Case{"no settings file", nullptr}}) {
        SCOPED_TRACE(c.name);
        QDir(data()).removeRecursively();
        write(data() + "/main_school.db", school_file("current"));
        if (c.ours) write(data() + "/settings.ini", c.ours);
        make_zip(out("other.zip"), {{"main_school.db", school_file("restored").toStdString()},
                                    {"settings.ini", archived.toStdString()},
                                    {"student_images/1.jpg", "photo"},
                                    {"scheduler.log", "records"}});
        restore_backup(out("other.zip"), data());
        EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
        EXPECT_EQ(read(data() + "/student_images/1.jpg"), "photo");
        EXPECT_EQ(read(data() + "/scheduler.log"), "records");
        // An installation without a settings file stays without one; the archive's file isn't used
        // to fill the gap.
        EXPECT_EQ(read(data() + "/settings.ini"), c.ours ? QByteArray(c.ours) : QByteArray("<missing>"));
    }
    // Under another case, or a path that a tool resolves to it, the archive's
    // file is the installation's own on Windows: it stays out too. A file of
    // that name in a folder of the archive is no settings file and comes back.
    for (const char* member :
         {"SETTINGS.INI", "Settings.ini", "sub/../settings.ini", "./settings.ini", "/Settings.INI",
          "settings.ini.", "settings.ini ", "settings.ini::$DATA", "a\\..\\settings.ini"}) {
        // Windows ignores case and a trailing dot or space in file names, reads ::$DATA as the
        // file's main content, and takes a backslash for a folder separator. Each of these members
        // would thus write to settings.ini there.
        SCOPED_TRACE(member);
        QDir(data()).removeRecursively();
        write(data() + "/main_school.db", school_file("current"));
        make_zip(out("other.zip"), {{"main_school.db", school_file("restored").toStdString()},
                                    {member, archived.toStdString()},
                                    {"reports/settings.ini", "a report's own file"}});
        restore_backup(out("other.zip"), data());
        EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
        // No file for the settings member under any spelling, as the folder had none before. The
        // one under reports is told apart by its folder.
        std::map<QString, QByteArray> expected = {{"main_school.db", "school file restored"},
                                                  {"reports/settings.ini", "a report's own file"}};
        EXPECT_EQ(tree(data()), expected);
    }
}

TEST_F(BackupRestoreTest, ValuesEncryptedUnderAnotherPassPhraseAreToldBeforeAnythingChanges) {
    write(data() + "/main_school.db", school_file("current"));
    const auto before = tree(data());
    const EncryptionHelper ours;
    const EncryptionHelper other("the pass phrase of another computer");
    // Two values can't be opened here, the token and the cache profile, which is why the warning
    // begins with 2. app_lock_enabled is stored as plain text and doesn't count.
    make_zip(
        out("foreign.zip"),
        {{"main_school.db",
          school_file("restored", {{"token", other.encrypt("t")}, {"app_lock_enabled", "1"}}).toStdString()},
         {".cache/cache_profile.enc", other.encrypt("{}")}});
    make_zip(out("own.zip"),
             {{"main_school.db", school_file("own", {{"token", ours.encrypt("t")}}).toStdString()},
              {".cache/cache_profile.enc", ours.encrypt("{}")}});

    QStringList asked;
    RestoreOptions answer;
    bool yes = false;
    // `yes` is captured by reference, so the same options object declines now and agrees after the
    // variable is changed further down.
    answer.confirm = [&](const QString& warning) {
        asked << warning;
        return yes;
    };
    // Declining has an exception type of its own, so a caller can tell it from an archive that is
    // refused.
    EXPECT_THROW(restore_backup(out("foreign.zip"), data(), answer), RestoreDeclined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("2 ")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("عبارت رمز این رایانه"))) << asked[0].toStdString();
    EXPECT_EQ(tree(data()), before);
    EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    // Without anyone to ask, the restore does not go ahead either.
    EXPECT_THROW(restore_backup(out("foreign.zip"), data()), RestoreDeclined);
    EXPECT_EQ(tree(data()), before);

    yes = true;
    restore_backup(out("foreign.zip"), data(), answer);
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
    // Values this installation made open, and nothing is asked.
    asked.clear();
    // The same `answer` would still say yes, so the empty list is what shows that the question
    // wasn't put at all.
    restore_backup(out("own.zip"), data(), answer);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "own");
}

// A thread that holds what it opened until told to go on.
class Holder {
public:
    // The steps are numbered: 1 means opened, 2 told to go on, 3 done. The constructor returns
    // only after step 1, so a test can rely on the thread holding its connection from then on.
    template <class Open, class Then>
    Holder(Open open, Then then)
        : thread_([this, open, then] {
              // The scope lives in the thread's own function, so the connection opened in it
              // belongs to this thread and not to the test's.
              db::OperationScope scope;
              auto held = open();
              signal(1);
              wait_for(2);
              then(held);
              signal(3);
          }) {
        wait_for(1);
    }
    ~Holder() {
        // Needed also when the test never called go(): without it the thread would wait for step
        // 2, and the join would never return.
        go();
        thread_.join();
    }
    void go() {
        signal(2);
        wait_for(3);
    }

private:
    void signal(int s) {
        std::lock_guard lock(m_);
        // The step only rises. A second go() from the destructor thus leaves it at 3, and its wait
        // ends at once.
        state_ = std::max(state_, s);
        cv_.notify_all();
    }
    void wait_for(int s) {
        std::unique_lock lock(m_);
        // The condition is checked before sleeping, so a signal given before the wait began isn't
        // lost.
        cv_.wait(lock, [&] { return state_ >= s; });
    }
    std::mutex m_;
    std::condition_variable cv_;
    int state_ = 0;
    // Declared last, because members are built in this order: the thread starts at once and uses
    // the mutex, the condition and the state.
    std::thread thread_;
};

TEST_F(BackupRestoreTest, ARestoreIsRefusedWhileWorkWritesIntoTheFolder) {
    write(data() + "/main_school.db", school_file("current"));
    const auto before = tree(data());
    make_zip(out("b.zip"), {{"main_school.db", school_file("restored").toStdString()}});
    {
        // While this object lives the folder counts as in use. The name given here must appear in
        // the refusal, so the user knows what to wait for.
        db::WritingWork run("ساخت برنامه\u200cی هفتگی");
        const QString message = refusal([&] { restore_backup(out("b.zip"), data()); });
        EXPECT_TRUE(message.contains(QStringLiteral("«ساخت برنامه\u200cی هفتگی» در حال انجام است")))
            << message.toStdString();
        EXPECT_EQ(tree(data()), before);
    }
    {
        // A write under way on another thread, its transaction open.
        Holder writer(
            [&] {
                auto conn = db::get_connection();
                conn->execute("INSERT INTO AppMeta (key, value) VALUES ('k', 'v')");
                return conn;
            },
            [](const db::ConnectionPtr& conn) {
                // Undoes the insert so that the writer leaves no trace. The check covers a
                // connection that was closed in the meantime, on which a rollback makes no sense.
                if (conn->is_open()) conn->rollback();
            });
        const QString message = refusal([&] { restore_backup(out("b.zip"), data()); });
        EXPECT_TRUE(message.contains(QStringLiteral("در پس\u200cزمینه"))) << message.toStdString();
        // The writer's journal lies beside the file it writes.
        EXPECT_EQ(marker_of(data() + "/main_school.db"), "current");
        EXPECT_EQ(beside(data()), QStringList{"Tavirel"});
    }
    // The same archive restores once both pieces of work are over. The Holder's destructor has
    // waited for the rollback, so no write can still be open here.
    restore_backup(out("b.zip"), data());
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "restored");
}

TEST_F(BackupRestoreTest, ARestoreClosesTheConnectionsOfEveryThread) {
    write(data() + "/main_school.db", school_file("current"));
    make_zip(out("b.zip"), {{"main_school.db", school_file("restored").toStdString()}});
    // Starts as true, so the test fails if the reader thread never gets to set it.
    bool still_open = true;
    std::string seen_after;
    {
        Holder reader(
            [] { return db::get_connection(); },
            [&](const db::ConnectionPtr& conn) {
                still_open = conn->is_open();
                // The thread's scope opens the restored file when next asked.
                auto row = db::get_connection()->query_one("SELECT value FROM AppMeta WHERE key = 'marker'");
                seen_after = row ? row->text_at(0).value_or("") : "";
            });
        // A connection that was only opened, with no write under way, doesn't stop the restore; it
        // is closed under its thread, unlike the writer's case above.
        restore_backup(out("b.zip"), data());
        // Waits until the reader has stored its results. After that the test can read both
        // variables without a lock.
        reader.go();
    }
    EXPECT_FALSE(still_open);
    EXPECT_EQ(seen_after, "restored");
}

TEST(BackupFileName, IsTheGregorianDateAndTimeOfTheComputersZone) {
    EXPECT_TRUE(QRegularExpression("^tavirel_backup_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.zip$")
                    .match(get_backup_filename())
                    .hasMatch())
        << get_backup_filename().toStdString();
    // Tehran is three and a half hours ahead, so 21:05:30 UTC on the 27th is 00:35:30 on the 28th
    // there. The time is chosen so that the date changes as well, which shows that date and hour
    // come from the same zone.
    clock::ScopedFixedClock fixed(QDateTime(QDate(2026, 12, 27), QTime(21, 5, 30), QTimeZone::utc()));
    for (const auto& [zone, name] : {std::pair{"Asia/Tehran", "tavirel_backup_2026-12-28_00-35-30.zip"},
                                     std::pair{"UTC", "tavirel_backup_2026-12-27_21-05-30.zip"}}) {
        testing::ScopedTimeZone in_zone(zone);
        EXPECT_EQ(get_backup_filename(), name) << zone;
    }
}

TEST(DarkenColor, ScalesEachChannelDown) {
    struct Case {
        const char* in;
        int percent;
        const char* out;
    };
    // Results are cut, not rounded: half of 255 is 127.5 and becomes 7f, and 10 percent off 11 is
    // 9.9 and becomes 09. A percentage above 100 ends at black, as 150 shows. The leading # may be
    // missing or doubled.
    for (const Case& c :
         {Case{"#ffffff", 50, "#7f7f7f"}, Case{"ffffff", 50, "#7f7f7f"}, Case{"##3c8dbc", 0, "#3c8dbc"},
          Case{"#3c8dbc", 100, "#000000"}, Case{"#3c8dbc", 150, "#000000"}, Case{"#0a0b0c", 10, "#09090a"}})
        EXPECT_EQ(BackupRestoreWindow::_darken_color(c.in, c.percent), QString(c.out))
            << c.in << " " << c.percent;
}

class BackupRestoreWindowTest : public BackupRestoreTest {
protected:
    void SetUp() override {
        // The answer queues are global and stand in place of real dialogs, so they are emptied
        // before and after each test. An answer left over would be given to the next test's
        // dialog.
        file_dialog::answers().clear();
        message_box::answers().clear();
    }
    void TearDown() override {
        file_dialog::answers().clear();
        message_box::answers().clear();
    }
    BackupRestoreWindow window;
};

TEST_F(BackupRestoreWindowTest, ButtonsSaveAndRestoreWithStatusAndCancelChangesNothing) {
    write(data() + "/main_school.db", school_file("v1"));

    // An empty path is what the chooser gives when it is cancelled; nothing may be saved and the
    // status stays empty.
    file_dialog::answers().queue("");
    window.backup_button->click();
    EXPECT_EQ(window.status_label->text(), "");
    EXPECT_TRUE(file_dialog::answers().shown.contains("ذخیره فایل پشتیبان"));

    file_dialog::answers().queue(out("w.zip"));
    window.backup_button->click();
    EXPECT_EQ(window.status_label->text(), "✅ فایل پشتیبان با موفقیت ذخیره شد.");
    EXPECT_TRUE(window.status_label->styleSheet().contains("#28a745"));
    ASSERT_TRUE(QFile::exists(out("w.zip")));

    write(data() + "/main_school.db", school_file("v2"));
    // Cancelled chooser, then a declined question: the data stays.
    file_dialog::answers().queue("");
    window.restore_button->click();
    file_dialog::answers().queue(out("w.zip"));
    // The question comes after the file is chosen, so both answers have to be queued before the
    // click, each in its own queue.
    message_box::answers().queue(QMessageBox::No);
    window.restore_button->click();
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "v2");
    // Still the message of the earlier backup: neither the cancelled chooser nor the declined
    // question writes a status.
    EXPECT_TRUE(window.status_label->text().startsWith("✅"));

    file_dialog::answers().queue(out("w.zip"));
    message_box::answers().queue(QMessageBox::Yes);
    window.restore_button->click();
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "v1");
    EXPECT_EQ(
        window.status_label->text(),
        "♻️ بازیابی با موفقیت انجام شد. لطفاً برنامه را مجدد "
        "اجرا "
        "کنید.");

    // The window asks before it opens the archive, so a Yes is needed here too; the error then
    // shows up in the status and the school stays at v1.
    write(out("bad.zip"), "garbage");
    file_dialog::answers().queue(out("bad.zip"));
    message_box::answers().queue(QMessageBox::Yes);
    window.restore_button->click();
    EXPECT_TRUE(window.status_label->text().startsWith("❌ خطا در بازیابی: "))
        << window.status_label->text().toStdString();
    EXPECT_TRUE(window.status_label->styleSheet().contains("#c0392b"));
    EXPECT_EQ(marker_of(data() + "/main_school.db"), "v1");

    // The folder doesn't exist, so the archive can't be written, and the failure must be reported
    // in the label and not thrown out of the click.
    file_dialog::answers().queue(out("no_such_folder/x.zip"));
    window.backup_button->click();
    EXPECT_TRUE(window.status_label->text().startsWith("❌ خطا در پشتیبان‌گیری: "));
}

TEST_F(BackupRestoreWindowTest, AnArchiveOfAnotherPassPhraseIsAskedAboutBeforeTheSwap) {
    write(data() + "/main_school.db", school_file("current"));
    const EncryptionHelper other("the pass phrase of another computer");
    make_zip(out("foreign.zip"),
             {{"main_school.db", school_file("restored", {{"token", other.encrypt("t")}}).toStdString()}});
    struct Case {
        QMessageBox::StandardButton answer;
        const char* marker;
        bool success;
    };
    // The No comes first: it must leave the current school in place, which the Yes then replaces.
    // The other way round, the first case would already have changed the data.
    for (const Case& c :
         {Case{QMessageBox::No, "current", false}, Case{QMessageBox::Yes, "restored", true}}) {
        SCOPED_TRACE(c.marker);
        message_box::answers().clear();
        file_dialog::answers().queue(out("foreign.zip"));
        message_box::answers().queue(QMessageBox::Yes);  // replace the current data?
        message_box::answers().queue(c.answer);          // values that do not open
        window.restore_button->click();
        // Both questions were put, in this order: replacing the data, then the values that won't
        // open. A single one would mean that the restore went ahead without the warning.
        ASSERT_EQ(message_box::answers().shown.size(), 2);
        EXPECT_TRUE(message_box::answers().shown[1].contains(QStringLiteral("عبارت رمز این رایانه")));
        EXPECT_EQ(marker_of(data() + "/main_school.db"), c.marker);
        // Compared in both directions, so a declined restore must not show the message of success
        // either.
        EXPECT_EQ(window.status_label->text().startsWith("♻️"), c.success)
            << window.status_label->text().toStdString();
    }
}

// A school written through the program's own windows and imports.
class SchoolWrittenByTheProgramTest : public testing::StudentsFixture {
protected:
    QString data() const { return QString::fromStdString(data_.data_dir()); }
    QString out(const QString& name) const { return out_.filePath(name); }
    QTemporaryDir out_;
};

// The "table.column" of every value of the school file that holds a NUL.
std::vector<std::string> columns_holding_a_nul(const QString& file) {
    // Each value is cast to a BLOB and searched for the byte 00, because SQLite's text functions
    // may stop at the first NUL and miss what follows.
    const std::string path = file.toStdString();
    std::vector<std::string> out;
    for (const auto& t : db::schema::tables())
        for (const auto& c :
             db::read_only_texts(path, "SELECT name FROM pragma_table_info('" + t.name + "')"))
            if (db::read_only_texts(path, "SELECT count(*) FROM " + t.name + " WHERE instr(CAST(\"" + c +
                                              "\" AS BLOB), X'00')") != std::vector<std::string>{"0"})
                out.push_back(t.name + "." + c);
    return out;
}

TEST_F(SchoolWrittenByTheProgramTest, WhatIsTypedOrImportedWithANulSavesAndRestoresAndSavesAgain) {
    // A QString can hold a NUL anywhere, where a C string would end at it, so the texts are joined
    // from pieces around this character.
    const QChar nul(u'\0');
    {
        DefineSchoolTab tab;
        // The first call opens the fields for editing and the second one below saves them. The
        // alert is checked because a refused save would leave the rest of the test without a
        // school.
        tab.toggle_edit_mode();
        tab.name_input->setText(QStringLiteral("شهید") + nul + QStringLiteral(" بهشتی"));
        tab.code_input->setText(QStringLiteral("1234") + nul + QStringLiteral("5"));
        tab.admin_name_input->setText(nul + QStringLiteral("رضا کریمی"));
        tab.toggle_edit_mode();
        ASSERT_TRUE(AlertDialog::answers().shown.contains(QStringLiteral("✅ اطلاعات مدرسه بروزرسانی شد.")))
            << AlertDialog::answers().shown.join(" | ").toStdString();
    }
    {
        // The subject must exist before the form is built, since its hours are looked up in the
        // form's widgets by that name.
        add_subject("هندسه", 3, 2);
        TeacherForm form;
        form.gender_dropdown->setCurrentIndex(1);
        form.first_name_input->setText(QStringLiteral("مریم") + nul);
        form.last_name_input->setText(QStringLiteral("رضایی"));
        form.major_dropdown->setCurrentText(QStringLiteral("ریاضی"));
        form.mobile_input->setText(QStringLiteral("0912") + nul + QStringLiteral("1234567"));
        (*form.subject_hours_widgets[3].find(QStringLiteral("هندسه")))->hours_input->setValue(2);
        form.submit_form();
    }
    {
        AddStudentForm form;
        // The NUL is dropped and nothing takes its place: these two parts become one word, while
        // the school's name above keeps the space it has of its own.
        form.name_input->setText(QStringLiteral("علی") + nul + QStringLiteral("رضا"));
        form.last_name_input->setText(QStringLiteral("احمدی"));
        form.code_input->setText(QStringLiteral("00123") + nul + QStringLiteral("45678"));
        form.class_name_input->setText(QStringLiteral("101"));
        form.father_mobile_input->setText(QStringLiteral("0912") + nul + QStringLiteral("7654321"));
        form.submit_student();
    }
    const QTemporaryDir files;
    {
        const std::vector<std::string> titles = {"ردیف", "کد",         "نام",         "پست",   "گروه",
                                                 "رشته", "تاریخ شروع", "تاریخ پایان", "تدریس", "ساعت"};
        const QString staff = files.filePath("staff.xlsx");
        // An xlsx cell spells a character that XML can't hold as _xHHHH_, so _x0000_ is a NUL once
        // the cell is read.
        ASSERT_TRUE(testing::write_crafted_xlsx(
            staff, testing::inline_row(1, titles) +
                       testing::inline_row(2, {"1", "123", "حسن_x0000_ کاظمی", "دبیر", "آموزشی", "ریاضی",
                                               "1403/07/01", "1404/06/31", "رسمی", "24"})));
        ImportTeacherForm form;
        form.handle_file(staff);
    }
    {
        const QString list = files.filePath("students.xlsx");
        ASSERT_TRUE(testing::write_crafted_xlsx(
            list, testing::inline_row(1, {"پایه: دهم"}) +
                      testing::inline_row(2, {"1", "کریمی زهرا", "محمد", "0012345679", "دختر", "-", "تهران",
                                              "1392/01/_x0000_14", "ایرانی", "اسلام", "10_x0000_2",
                                              "تهران_x0000_ خیابان آزادی", "-", "09121234567",
                                              "021_x0000_55555555", "سالم_x0000_"})));
        ImportStudentsForm form;
        // Built before the import starts, so an end that comes early is recorded as well.
        QSignalSpy ended(&form, &ImportStudentsForm::import_ended);
        form.handle_file(list);
        // The import may be over by now; waiting then would run into the 20-second limit and fail,
        // as no further signal comes.
        if (form.running_import()) {
            ASSERT_TRUE(ended.wait(20000));
        }
    }
    db::close_all_connections();
    const QString school = data() + "/main_school.db";
    // One school, two teachers and two students: one of each pair was typed and the other
    // imported, so a form or import that silently refused its row is noticed here.
    EXPECT_EQ(db::read_only_texts(school.toStdString(),
                                  "SELECT count(*) FROM School UNION ALL SELECT count(*) FROM Teachers UNION "
                                  "ALL SELECT count(*) FROM Students"),
              (std::vector<std::string>{"1", "2", "2"}));
    // Every table and column is searched, not just the fields filled above, so a value that one of
    // them passes on to another table is covered.
    EXPECT_EQ(columns_holding_a_nul(school), std::vector<std::string>{});

    const auto saved = rows_of(school);
    backup_folder(data(), out("school.zip"));
    restore_backup(out("school.zip"), data());
    EXPECT_EQ(rows_of(school), saved);
    // The restored school's own backup.
    backup_folder(data(), out("again.zip"));
    // The second round matters because this archive was made from a restored file: the restore's
    // own output must pass its checks unchanged.
    restore_backup(out("again.zip"), data());
    EXPECT_EQ(rows_of(school), saved);
    // The earlier comparisons only show that nothing changed. This one shows that the values were
    // right: 1234 and 5 around the NUL make 12345, and the NUL before the admin's name leaves no
    // gap.
    EXPECT_EQ(db::read_only_texts(school.toStdString(),
                                  "SELECT name || '|' || code || '|' || admin_name FROM School"),
              std::vector<std::string>{"شهید بهشتی|12345|رضا کریمی"});
    // The typed student comes first and the imported one second. The imported class, written as
    // 10, NUL and 2, is 102, and the birthday 1392/01/ with a NUL before 14 is a whole date again.
    EXPECT_EQ(
        db::read_only_texts(school.toStdString(),
                            "SELECT name || '|' || code || '|' || coalesce(fathers_mobile_number, '') || "
                            "'|' || coalesce(birthday, '') || '|' || coalesce(classroom_name, '') || '|' "
                            "|| coalesce(address, '') || '|' || coalesce(home_phone, '') || '|' || "
                            "coalesce(health_status, '') FROM Students ORDER BY id"),
        (std::vector<std::string>{"علیرضا|0012345678|09127654321||101|||",
                                  "زهرا|0012345679|09121234567|1392/01/14|102|تهران خیابان "
                                  "آزادی|02155555555|سالم"}));
}

}  // namespace
}  // namespace tavirel
