/*
 * Runs the start-up preparation of the main and annex school databases against real SQLite files,
 * then checks what is left in the data folder. A test first puts the files into some state:
 * absent, older, half seeded, damaged or edited. It then calls prepare_school_files() and reads
 * the outcome with count(), tables() or straight from disk. The queries go to whichever file is
 * current, so db::switch_db() has to come before them, and connections are closed before files are
 * removed or compared byte for byte. The remaining tests check the Persian messages for a data
 * folder that cannot be used and for a failed build.
 */
#include "seeders/setup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <algorithm>
#include <filesystem>

#include "config/config.h"
#include "database/db.h"
#include "database/schema.h"
#include "repositories/major/major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "seeders/seeders.h"
#include "support/file_size_limit.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

namespace fs = std::filesystem;

// Asks the file chosen by the last db::switch_db(). Neither the row nor its value is checked
// before use, so the query must return a row whose first column is not null; COUNT(*) does so even
// on an empty table.
std::int64_t count(const std::string& sql) { return *db::get_connection()->query_one(sql)->int64_at(0); }
// SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out to
// count the schema's own tables.
std::int64_t tables() {
    return count("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name <> 'sqlite_sequence'");
}

// ASSERT_TRUE needs a void function and leaves only this helper, so a caller goes on after a
// failed open. The file is flushed and closed when f goes out of scope, before the caller
// continues.
void write_file(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A directory iterator gives no fixed order; sorting lets the tests address the names by position.
std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SetupTest : public testing::DataDirTest {};

TEST_F(SetupTest, FirstStartBuildsAndSeedsBothFiles) {
    prepare_school_files();
    // The annex file has been built by now as well, yet the main one must be current again when
    // the start returns.
    EXPECT_FALSE(db::is_aux_current());
    for (bool aux : {false, true}) {
        db::switch_db(aux);
        EXPECT_EQ(tables(), 28);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), 174);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Days"), 6);
    }
    // The last round left the annex file current, and count() would go on reading that one.
    db::switch_db(false);
    // A second start changes nothing.
    prepare_school_files();
    // Seeding a second time would show here as more than 174 rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), 174);
}

TEST_F(SetupTest, AnOlderMainFileIsMigratedInPlaceAndTheAnnexFileIsMade) {
    {
        auto c = db::get_connection();
        // The older layout: Students has no sort column, Attendances has no is_justified, and the
        // teacher tables do not exist. The rows are there to show that migration keeps data.
        c->execute_script(R"(
            CREATE TABLE Students (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, last_name TEXT NOT NULL,
                code TEXT NOT NULL, fathers_name TEXT NOT NULL, fathers_mobile_number TEXT,
                mothers_mobile_number TEXT, student_mobile_number TEXT, birthday TEXT, classroom_name TEXT);
            CREATE TABLE Attendances (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER NOT NULL,
                month TEXT NOT NULL, day INTEGER NOT NULL, is_absent BOOLEAN NOT NULL, note TEXT);
            INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('علی', 'رضایی', '1', 'حسن');
            INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (1, '1', 2, 1);
        )");
    }
    prepare_school_files();
    // The old row is still there, and the column added to it holds no value.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Students WHERE name = 'علی' AND sort IS NULL"), 1);
    // The added column reads 0 for the old absence, not null. This is a plain column, so the query
    // relies on the one attendance row inserted above.
    EXPECT_EQ(count("SELECT is_justified FROM Attendances"), 0);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('TeacherSubjects', 'TeacherAvailableSlots')"),
        2);
    // The test never made an annex file, so this one must be a complete new build while the main
    // file was only migrated.
    db::switch_db(true);
    EXPECT_EQ(tables(), 28);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Majors"), 7);
}

TEST_F(SetupTest, AFileWithoutStudentsIsRebuiltAndKeptAsideWhenItHoldsAnything) {
    // SQLite takes a file of zero bytes for an empty database, so there is nothing in it worth
    // setting aside.
    write_file(config::db_path_main(), "");
    {
        db::switch_db(true);
        auto c = db::get_connection();
        c->execute("CREATE TABLE Notes (text TEXT)");
        c->execute("INSERT INTO Notes VALUES ('یادداشت')");
        // Committed and closed before the start, so that the note is on disk when the file is
        // moved to another name.
        c->commit();
        c->close();
        db::switch_db(false);
    }
    prepare_school_files();
    // In sorted order the bare name comes before the same name with a suffix, so the file set
    // aside is at index 1, between the new annex file and the main one.
    auto names = files_in(config::app_data_dir());
    ASSERT_EQ(names.size(), 3u);  // the empty main file is gone, the annex file kept aside
    EXPECT_EQ(names[0], "aux_school.db");
    // rfind with position 0 can match only at the beginning, which makes it a test for a prefix.
    // What follows the dot is left open.
    EXPECT_EQ(names[1].rfind("aux_school.db.", 0), 0u);
    EXPECT_EQ(names[2], "main_school.db");
    EXPECT_EQ(tables(), 28);
    db::switch_db(true);
    EXPECT_EQ(tables(), 28);
    db::close_all_connections();
    // switch_db() chooses only between the main and the annex file, so the file set aside needs a
    // connection of its own.
    auto old = std::make_shared<db::Connection>(config::app_data_dir() + "/" + names[1]);
    EXPECT_EQ(old->query_one("SELECT text FROM Notes")->text_at(0), "یادداشت");
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string bytes_of(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

TEST_F(SetupTest, BothFilesWrittenWithNulsAreStoredAtTheStartAndWhatWasLeftOutIsNamed) {
    prepare_school_files();
    // As an earlier version left them: a code and a stored value's name with
    // a NUL, the value also stored since under the name without it.
    for (const bool aux : {false, true}) {
        db::switch_db(aux);
        auto c = db::get_connection();
        // Without its NUL the code '12', NUL, '3' becomes '123'. The key 'tok', NUL, 'en' becomes
        // 'token', which the second row already has, so only one of the two can stay. char(0) puts
        // the NUL in because the SQL text itself cannot carry one.
        c->execute_script(
            "INSERT INTO Students (name, last_name, code, fathers_name) VALUES "
            "('علی', 'رضایی', '12' || char(0) || '3', 'حسن'); "
            "INSERT INTO AppMeta (key, value) VALUES ('tok' || char(0) || 'en', 'old'), ('token', 'new')");
        c->close();
    }
    db::switch_db(false);
    FileChanges changes;
    ::testing::internal::CaptureStdout();
    // Output is captured around this call because a row left out must be both printed and listed
    // in changes.
    prepare_school_files(&changes);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    for (const bool aux : {false, true}) {
        SCOPED_TRACE(aux ? "annex" : "main");
        db::switch_db(aux);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Students WHERE code = '123'"), 1);
        // The row already stored under the clean key wins; the one holding 'old' is the row left
        // out.
        EXPECT_EQ(count("SELECT COUNT(*) FROM AppMeta WHERE key = 'token' AND value = 'new'"), 1);
        // A key that still held a NUL would differ from 'token' and be counted here.
        EXPECT_EQ(count("SELECT COUNT(*) FROM AppMeta WHERE key <> 'token'"), 0);
        const std::string left_out =
            std::string(aux ? "«aux_school.db»" : "«main_school.db»") + ": در جدول «AppMeta» 1 ردیف";
        EXPECT_NE(printed.find(left_out), std::string::npos) << printed;
        // The entry in changes has to begin with this text but may say more after it, while in the
        // printed output it may stand anywhere.
        EXPECT_TRUE(std::any_of(changes.begin(), changes.end(),
                                [&](const std::string& c) { return c.rfind(left_out, 0) == 0; }));
    }
    db::switch_db(false);
    // No connection may still hold the files when their bytes are read for the comparison below.
    db::close_all_connections();
    // Nothing left to store: the next start only reads them.
    const std::string main = bytes_of(config::db_path_main()), annex = bytes_of(config::db_path_aux());
    // Emptied so that the list can only hold what the second start reports.
    changes.clear();
    prepare_school_files(&changes);
    db::close_all_connections();
    EXPECT_EQ(changes, FileChanges{});
    // Comparing bytes is stricter than comparing rows: a write that stored equal values could
    // still alter the file.
    EXPECT_EQ(bytes_of(config::db_path_main()), main);
    EXPECT_EQ(bytes_of(config::db_path_aux()), annex);
}

TEST_F(SetupTest, AFileWrittenToAfterTheProgramEndedIsLookedThroughAgain) {
    prepare_school_files();
    {
        auto c = db::get_connection();
        c->execute(
            "INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('علی', 'رضایی', '1', 'حسن')");
        c->commit();
    }
    db::close_all_connections();
    // Notes the state of the files as a finished session leaves them. The change below comes after
    // this note, so the next start has to find out that the file is no longer the one noted.
    note_school_files_as_left();
    // An earlier version changes the code in place: the file keeps its size.
    const auto size = fs::file_size(config::db_path_main());
    {
        // A connection opened by path stands for another program writing to the file after the
        // session ended.
        db::Connection c(config::db_path_main());
        c.execute_script("UPDATE Students SET code = char(0) || '2'");
    }
    // Guards the premise: with an equal size, the size alone cannot give the change away.
    ASSERT_EQ(fs::file_size(config::db_path_main()), size);
    prepare_school_files();
    // The code was a NUL followed by '2'. Finding plain '2' shows that the texts were looked
    // through again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Students WHERE code = '2'"), 1);
}

// A school whose earlier version's phone box stored its left-to-right
// marks (U+200E) and whose last session then ended cleanly: the start
// takes the marks out of each phone field all the same, in the main file
// and the annex, and leaves every other column as it was.
class CleanEndPhoneMarksTest : public SetupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CleanEndPhoneMarksTest, TheNextStartTakesTheBoxesMarksOutOfThePhoneField) {
    // A placeholder can stand for a value but not for a column name, so the name is joined into
    // the SQL. It comes from the fixed list at the end of this suite.
    const std::string column = GetParam();
    const std::string m = "\u200E";
    prepare_school_files();
    for (const bool aux : {false, true}) {
        db::switch_db(aux);
        auto c = db::get_connection();
        // The phone text has a mark at its start, in its middle and at its end. Name and address
        // carry marks too, and those have to survive.
        c->execute("INSERT INTO Students (name, last_name, code, fathers_name, address, " + column +
                       ") VALUES (?, 'احمدی', '1', 'حسن', ?, ?)",
                   {"علی" + m, "خیابان " + m + "۱۲", m + "0912" + m + " 123 4567" + m});
        c->execute("INSERT INTO Students (name, last_name, code, fathers_name, " + column +
                       ") VALUES ('زهرا', 'رضایی', '2', 'رضا', ?)",
                   {m + "۰۹۱۲ ۳۴۵" + m});
        c->commit();
        c->close();
        // A text the start would store anew (a NUL), to tell which start ran.
        db::Connection raw(db::current_db_path());
        raw.execute_script("UPDATE Students SET fathers_name = 'رضا' || char(0) WHERE code = '2'");
    }
    db::switch_db(false);
    db::close_all_connections();
    // The NUL is written before this note and so belongs to the noted state. Written afterwards,
    // it would make the file look changed and bring on the full look through the texts.
    note_school_files_as_left();
    prepare_school_files();
    for (const bool aux : {false, true}) {
        SCOPED_TRACE(aux ? "annex" : "main");
        db::switch_db(aux);
        // If the NUL were gone, the full pass could have removed the marks too, and the checks
        // below would prove nothing about the shorter start.
        ASSERT_EQ(count("SELECT COUNT(*) FROM Students WHERE instr(fathers_name, char(0)) > 0"), 1)
            << "the start looked through the texts; this case is for the one that does not";
        // A null phone becomes "<null>", so a lost value fails as a readable mismatch. The row
        // with that code must exist.
        const auto field = [&](const char* code) {
            return db::get_connection()
                ->query_one("SELECT " + column + " FROM Students WHERE code = ?", {std::string(code)})
                ->text_at(0)
                .value_or("<null>");
        };
        // Only the marks go: the spaces stay here, and the Persian digits of the second row are
        // not turned into ASCII ones.
        EXPECT_EQ(field("1"), "0912 123 4567");
        EXPECT_EQ(field("2"), "۰۹۱۲ ۳۴۵");
        // 8206 is 0x200E, the mark itself, so both texts must still contain it.
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM Students WHERE name = 'علی' || char(8206) AND address = 'خیابان ' || "
                  "char(8206) || '۱۲'"),
            1);
    }
    db::switch_db(false);
}

// One run for each phone column, since each has to be cleaned.
INSTANTIATE_TEST_SUITE_P(EachPhoneField, CleanEndPhoneMarksTest,
                         ::testing::Values("fathers_mobile_number", "mothers_mobile_number",
                                           "student_mobile_number", "home_phone"));

TEST_F(SetupTest, AFileThatIsNotADatabaseStopsTheStartAndStays) {
    // These bytes do not begin with the SQLite header, so the file cannot be read as a database.
    const std::string junk(4096, 'x');
    write_file(config::db_path_main(), junk);
    EXPECT_THROW(prepare_school_files(), db::DatabaseError);
    EXPECT_EQ(fs::file_size(config::db_path_main()), junk.size());
    // The error must end the start before an annex file is made beside the unreadable main one.
    EXPECT_FALSE(fs::exists(config::db_path_aux()));
    EXPECT_FALSE(db::is_aux_current());
}

TEST(DataFolderTest, AFolderThatCannotBeMadeGivesAPersianMessageAndTouchesNothing) {
    testing::TempDataDir dir;
    // No message means that the folder can be used.
    EXPECT_EQ(prepare_data_folder(), std::nullopt);
    // APPDATA naming a plain file: no folder can be made below it.
    const auto blocker = dir.root() + "/blocker";
    write_file(blocker, "x");
    // The environment is read again by reload(); without it app_data_dir() could still name the
    // earlier folder.
    qputenv("APPDATA", QByteArray::fromStdString(blocker));
    config::reload();
    auto message = prepare_data_folder();
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("پوشه"), std::string::npos);
    EXPECT_NE(message->find(config::app_data_dir()), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(blocker));
    EXPECT_EQ(fs::file_size(blocker), 1u);
}

// What an older version leaves: tables made, the seeding stopped or run to
// the end, no mark of a whole file; then entered rows.
enum class OldSeed { CutAfterMajors, CutInSubjects, WholeThenEdited };

// Builds into the current file, so the caller switches first. The seeding steps are called one by
// one instead of through prepare_school_files(), which lets the file stop at a chosen point.
// Majors come before subjects because the subject lists are made from the stored majors.
void make_old_file(OldSeed how) {
    db::init_db();
    seed_days();
    seed_stages();
    seed_majors();
    if (how == OldSeed::WholeThenEdited) seedAll();  // days, stages and majors are not added twice
    if (how == OldSeed::CutInSubjects) {
        seed_grades();
        seed_study_majors();
        std::vector<Subject> all;
        MajorRepository majors;
        for (const auto& m : majors.get_all())
            for (auto& s : initial_subjects(m)) all.push_back(s);
        SubjectRepository repo;
        // Stops after 63 of the 174 subjects, so the start has 111 to add without repeating the
        // ones present.
        for (std::size_t i = 0; i < 63; ++i) repo.create(all[i]);
    }
    auto c = db::get_connection();
    // Stands for a row the user entered; completing the seed must not lose it.
    c->execute(
        "INSERT INTO Students (name, last_name, code, fathers_name) VALUES ('مینا', 'کاظمی', '7', 'رضا')");
    if (how == OldSeed::WholeThenEdited) {
        // Rows the user removed stay removed.
        c->execute("DELETE FROM Subjects WHERE id IN (5, 6, 174)");
        c->execute("DELETE FROM Grades WHERE id = 12");
    }
    c->commit();
    c->close();
}

TEST_F(SetupTest, AFileAnOlderVersionLeftHalfSeededIsCompletedAndKeepsItsRows) {
    struct Case {
        OldSeed how;
        std::int64_t grades, subjects;
    };
    // Half-seeded files are filled up to 12 grades and 174 subjects. The file that had been whole
    // keeps its lower counts, since its gaps are deletions.
    for (const Case& c : {Case{OldSeed::CutAfterMajors, 12, 174}, Case{OldSeed::CutInSubjects, 12, 174},
                          Case{OldSeed::WholeThenEdited, 11, 171}}) {
        SCOPED_TRACE(static_cast<int>(c.how));
        // Each case starts from an empty folder. Connections are closed before their files are
        // deleted, and the main file is made current for make_old_file().
        db::close_all_connections();
        fs::remove_all(config::app_data_dir());
        fs::create_directories(config::app_data_dir());
        db::switch_db(false);
        make_old_file(c.how);
        FileChanges changes;
        prepare_school_files(&changes);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Grades"), c.grades);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), c.subjects);
        // The edited file lacks rows on purpose, so only the two completed ones can match a new
        // file.
        if (c.how != OldSeed::WholeThenEdited) {
            // The same curriculum, row for row, as the new annex file got.
            const std::string list =
                "SELECT major_id, name, hours, applicable_grades FROM Subjects ORDER BY id";
            // Ordering by id makes the order of insertion count too: subjects added in another
            // order would differ here.
            const auto completed = db::get_connection()->query(list);
            db::switch_db(true);
            const auto fresh = db::get_connection()->query(list);
            db::switch_db(false);
            ASSERT_EQ(completed.size(), fresh.size());
            for (std::size_t i = 0; i < fresh.size(); ++i)
                EXPECT_TRUE(completed[i] == fresh[i]) << "row " << i;
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM Days"), 6);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Majors"), 7);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Students WHERE name = 'مینا'"), 1);
        // user_version is kept inside the database file. It must be 1 after the start in each of
        // the three cases.
        EXPECT_EQ(count("PRAGMA user_version"), 1);
        EXPECT_TRUE(fs::exists(config::db_path_aux()));
        // Marked whole: a later start adds nothing, even after deletions.
        {
            auto conn = db::get_connection();
            // Grade 1 is present in each case, as the edited one lost only grade 12. The count
            // must therefore stay one lower after the next start.
            conn->execute("DELETE FROM Grades WHERE id = 1");
            conn->commit();
        }
        prepare_school_files();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Grades"), c.grades - 1);
    }
}

TEST_F(SetupTest, AFailedBuildLeavesNoFileAndTheMessageSaysWhatWasDone) {
    // Something to set aside first, so that the message has a change to name.
    {
        auto c = db::get_connection();
        // A main file with a table but no Students is set aside, which supplies the first of the
        // two changes.
        c->execute("CREATE TABLE Notes (text TEXT)");
        c->commit();
        c->close();
    }
    FileChanges changes;
    try {
        // The limit is 49,252 bytes, which is no multiple of an SQLite page size, so it falls
        // inside a page. The object lives only within the try block, so the checks and the last
        // build below run without the limit.
        testing::FileSizeLimit full_disk(48 * 1024 + 100);
        prepare_school_files(&changes);
        FAIL() << "the build went through on a full disk";
    } catch (const db::DatabaseError& e) {
        // The low byte of an extended SQLite code is the primary one: SQLITE_IOERR_WRITE is 778,
        // and 778 & 0xff gives 10, SQLITE_IOERR.
        const int code = e.code() & 0xff;
        EXPECT_TRUE(code == SQLITE_FULL || code == SQLITE_IOERR) << e.what();
    }
    db::close_all_connections();
    auto names = files_in(config::app_data_dir());
    ASSERT_EQ(names.size(), 1u);  // only the file set aside; no half-built main file, no temporary one
    EXPECT_EQ(names[0].rfind("main_school.db.", 0), 0u);
    // In order of events: first the old file set aside, then the new one that could not be made.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NE(changes[0].find("کنار گذاشته شد"), std::string::npos);
    EXPECT_NE(changes[1].find("ساخته نشد"), std::string::npos);

    const auto message =
        school_file_failure_message(db::DatabaseError("database or disk is full", SQLITE_FULL), changes);
    EXPECT_NE(message.find("دیسک پر است"), std::string::npos);
    EXPECT_NE(message.find(changes[0]), std::string::npos);
    EXPECT_EQ(message.find("دست نخورده"), std::string::npos);
    EXPECT_NE(school_file_failure_message(std::runtime_error("x"), {}).find("هیچ فایلی تغییر نکرد"),
              std::string::npos);
    // SQLite's words are printed, not shown; a file of another layout is named as such.
    const auto other_layout = school_file_failure_message(
        db::DatabaseError("table subjects has no column named stage_id", SQLITE_ERROR), {});
    // The column name occurs only in SQLite's own text, so finding it would mean that text had
    // reached the user.
    EXPECT_EQ(other_layout.find("stage_id"), std::string::npos) << other_layout;
    EXPECT_NE(other_layout.find("ساختار یکی از فایل\u200cهای مدرسه"), std::string::npos) << other_layout;
    EXPECT_EQ(message.find("disk is full"), std::string::npos) << message;

    // With room again, the next start builds both files whole.
    prepare_school_files();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), 174);
}

TEST_F(SetupTest, ALeftoverOfAnInterruptedBuildIsDropped) {
    // The build goes on under this name beside the main file, so an interrupted one leaves it
    // behind.
    const std::string temp = config::db_path_main() + "-new";
    write_file(temp, "half");
    // The journal has to go as well: SQLite looks for one beside a database it opens and may try
    // to roll it back.
    write_file(temp + "-journal", "x");
    prepare_school_files();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(fs::exists(temp + "-journal"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), 174);
}

TEST(DataFolderTest, TheMessageSaysWhyTheFolderCannotBeUsed) {
    testing::TempDataDir dir;
    // A file where the folder should be.
    fs::remove_all(dir.data_dir());
    // The path of the data folder now names a plain file, so no folder can be made there.
    write_file(dir.data_dir(), "x");
    auto message = prepare_data_folder();
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("فایلی با همین نام"), std::string::npos);
    fs::remove(dir.data_dir());
    // Root is not held back by permission bits, so the second half cannot be set up. The first
    // half has been checked by now.
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder is writable for root";
    fs::create_directories(dir.data_dir());
    // Readable and enterable but not writable: the folder exists, yet no file can be made in it.
    fs::permissions(dir.data_dir(), fs::perms::owner_read | fs::perms::owner_exec);
    message = prepare_data_folder();
    // Restored before the assertion, which could otherwise leave the test with a folder that
    // cannot be emptied.
    fs::permissions(dir.data_dir(), fs::perms::owner_all);
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("اجازه\u200cی نوشتن"), std::string::npos);
    // The folder does exist, so the message must not say that it could not be made.
    EXPECT_EQ(message->find("ساخته نشد"), std::string::npos);
}

}  // namespace
}  // namespace tavirel
