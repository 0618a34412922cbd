#include "seeders/setup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "config/config.h"
#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

namespace fs = std::filesystem;

std::int64_t count(const std::string& sql) { return *db::get_connection()->query_one(sql)->int64_at(0); }
std::int64_t tables() {
    return count("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name <> 'sqlite_sequence'");
}

void write_file(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SetupTest : public testing::DataDirTest {};

TEST_F(SetupTest, FirstStartBuildsAndSeedsBothFiles) {
    prepare_school_files();
    EXPECT_FALSE(db::is_aux_current());
    for (bool aux : {false, true}) {
        db::switch_db(aux);
        EXPECT_EQ(tables(), 28);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), 174);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Days"), 6);
    }
    db::switch_db(false);
    // A second start changes nothing.
    prepare_school_files();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subjects"), 174);
}

TEST_F(SetupTest, AnOlderMainFileIsMigratedInPlaceAndTheAnnexFileIsMade) {
    {
        auto c = db::get_connection();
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
    EXPECT_EQ(count("SELECT COUNT(*) FROM Students WHERE name = 'علی' AND sort IS NULL"), 1);
    EXPECT_EQ(count("SELECT is_justified FROM Attendances"), 0);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('TeacherSubjects', 'TeacherAvailableSlots')"),
        2);
    db::switch_db(true);
    EXPECT_EQ(tables(), 28);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Majors"), 7);
}

TEST_F(SetupTest, AFileWithoutStudentsIsRebuiltAndKeptAsideWhenItHoldsAnything) {
    write_file(config::db_path_main(), "");
    {
        db::switch_db(true);
        auto c = db::get_connection();
        c->execute("CREATE TABLE Notes (text TEXT)");
        c->execute("INSERT INTO Notes VALUES ('یادداشت')");
        c->commit();
        c->close();
        db::switch_db(false);
    }
    prepare_school_files();
    auto names = files_in(config::app_data_dir());
    ASSERT_EQ(names.size(), 3u);  // the empty main file is gone, the annex file kept aside
    EXPECT_EQ(names[0], "aux_school.db");
    EXPECT_EQ(names[1].rfind("aux_school.db.", 0), 0u);
    EXPECT_EQ(names[2], "main_school.db");
    EXPECT_EQ(tables(), 28);
    db::switch_db(true);
    EXPECT_EQ(tables(), 28);
    db::close_all_connections();
    auto old = std::make_shared<db::Connection>(config::app_data_dir() + "/" + names[1]);
    EXPECT_EQ(old->query_one("SELECT text FROM Notes")->text_at(0), "یادداشت");
}

TEST_F(SetupTest, AFileThatIsNotADatabaseStopsTheStartAndStays) {
    const std::string junk(4096, 'x');
    write_file(config::db_path_main(), junk);
    EXPECT_THROW(prepare_school_files(), db::DatabaseError);
    EXPECT_EQ(fs::file_size(config::db_path_main()), junk.size());
    EXPECT_FALSE(fs::exists(config::db_path_aux()));
    EXPECT_FALSE(db::is_aux_current());
}

TEST(DataFolderTest, AFolderThatCannotBeMadeGivesAPersianMessageAndTouchesNothing) {
    testing::TempDataDir dir;
    EXPECT_EQ(prepare_data_folder(), std::nullopt);
    // APPDATA naming a plain file: no folder can be made below it.
    const auto blocker = dir.root() + "/blocker";
    write_file(blocker, "x");
    qputenv("APPDATA", QByteArray::fromStdString(blocker));
    config::reload();
    auto message = prepare_data_folder();
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("پوشه"), std::string::npos);
    EXPECT_NE(message->find(config::app_data_dir()), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(blocker));
    EXPECT_EQ(fs::file_size(blocker), 1u);
}

}  // namespace
}  // namespace tavirel
