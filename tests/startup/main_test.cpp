/*
 * Starts the real program as a child process on a temporary data folder and judges it from
 * outside, by its exit status, its standard error and the files it leaves. A test may first lay
 * out the folder with foreign bytes or an older schema, then starts the program and either waits
 * for it to end on its own or polls the school files until they are complete. The polling opens
 * the databases while the program may still be writing them, so errors there mean "not yet". A
 * running copy is stopped by killing it, which lets the tests check what an abrupt end leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "database/db.h"
#include "database/sqlite_connection.h"

namespace tavirel {
namespace {

// Runs the program with APPDATA in a folder of its own.
class StartupTest : public ::testing::Test {
protected:
    // Lies under the folder that start() passes as APPDATA.
    QString data_dir() const { return QDir(root.path()).filePath("Tavirel"); }
    QString main_file() const { return QDir(data_dir()).filePath("main_school.db"); }
    QString aux_file() const { return QDir(data_dir()).filePath("aux_school.db"); }

    // A fatal assertion leaves only this function, so a caller goes on even after a failed start.
    void start() {
        // A killed copy that a loaded machine has not yet reaped would make
        // this start a no-op, and the copy's stale state would read as ours.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            ASSERT_TRUE(process.waitForFinished(120000));
        }
        // A process environment replaces the inherited one as a whole, so it begins as a copy of
        // the system's.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("APPDATA", root.path());
        // Lets the windows come up on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root.path());
        process.start(TAVIREL_EXECUTABLE, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // The exit status of a start that must end on its own.
    int run_to_end() {
        // A program that opens its windows instead of ending uses up the 60 seconds and fails
        // here.
        start();
        EXPECT_TRUE(process.waitForFinished(60000));
        return process.exitCode();
    }

    // Waits until both school files are complete, then stops the program,
    // which by then is showing its windows.
    void run_until_prepared() {
        run_until_prepared_and_keep_running();
        stop();
    }

    void stop() {
        // A killed process runs no cleanup, so its lock file stays. The wait matters: until the
        // process is gone, it may still hold the files that the next step removes or opens.
        process.kill();
        EXPECT_TRUE(process.waitForFinished(120000));
    }

    // The same, leaving the program running.
    void run_until_prepared_and_keep_running() {
        start();
        QElapsedTimer clock;
        clock.start();
        // A generous ceiling: a loaded machine seeds slowly.
        while (clock.elapsed() < 180000 && process.state() == QProcess::Running &&
               !(ready(main_file()) && ready(aux_file())))
            QThread::msleep(50);
        // The GUI must come up and stay up, not fail after the files.
        QThread::msleep(500);
        // Checks only that the program still runs; whether the files were completed within the
        // time is for the caller to check.
        EXPECT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    }

    // Complete means that Days has a row and Students has the column `sort`. An exception, as from
    // a table not made yet, counts as not ready, so a polling caller simply tries again.
    static bool ready(const QString& file) {
        if (!QFile::exists(file)) return false;
        try {
            db::Connection c(file.toStdString());
            return c.query_one("SELECT 1 FROM Days LIMIT 1").has_value() &&
                   c.query_one("SELECT 1 FROM pragma_table_info('Students') WHERE name = 'sort'").has_value();
        } catch (const std::exception&) {
            return false;
        }
    }

    // Rows of a query; 0 for a file that is not there (opening it would
    // make an empty one).
    static std::size_t count(const QString& file, const std::string& sql) {
        if (!QFile::exists(file)) return 0;
        db::Connection c(file.toStdString());
        // Counts the rows returned, so a query must select the rows themselves; a COUNT(*) would
        // give 1 whatever the table holds.
        return c.query(sql).size();
    }

    // Replaces what the file held. The QFile closes as it goes out of scope, so the bytes are
    // written out before the program starts.
    void write(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(data_dir());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray read(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Declared before `process` and so destroyed after it: a program still running is killed
    // before its folder is removed.
    QTemporaryDir root;
    QProcess process;
};

TEST_F(StartupTest, FirstStartBuildsBothSchoolFilesAndOpensTheWindows) {
    run_until_prepared();
    EXPECT_TRUE(ready(main_file()));
    EXPECT_TRUE(ready(aux_file()));
    EXPECT_EQ(count(main_file(), "SELECT * FROM School"), 0u);
    EXPECT_GT(count(aux_file(), "SELECT * FROM Stages"), 0u);
}

TEST_F(StartupTest, AFileThatIsNotADatabaseStopsTheProgramAndStaysAsItWas) {
    const QByteArray foreign = "this is a letter to the school, not a database\n";
    for (bool annex : {false, true}) {
        SCOPED_TRACE(annex ? "annex" : "main");
        // Clears what the round before left, so that each round has just one bad file.
        QDir(data_dir()).removeRecursively();
        const QString bad = annex ? aux_file() : main_file();
        write(bad, foreign);
        EXPECT_EQ(run_to_end(), 1);
        QString report = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(report.contains(QFileInfo(bad).fileName())) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("پایگاه داده"))) << report.toStdString();
        EXPECT_EQ(read(bad), foreign);
        // The dot at the end matches names like main_school.db.something, the copies set aside,
        // but not the school files themselves.
        EXPECT_EQ(QDir(data_dir()).entryList(QDir::Files).filter("school.db.").size(), 0);
        // A bad annex must not keep the main file from being built.
        if (annex) {
            EXPECT_TRUE(ready(main_file()));
        }
    }
}

TEST_F(StartupTest, AFileWithoutStudentsIsSetAsideAndRebuilt) {
    QDir().mkpath(data_dir());
    {
        db::Connection c(main_file().toStdString());
        c.execute_script("CREATE TABLE Notes (text TEXT); INSERT INTO Notes VALUES ('keep me');");
        c.commit();
    }
    write(aux_file(), QByteArray());  // empty: nothing to keep
    run_until_prepared();
    EXPECT_TRUE(ready(main_file()));
    EXPECT_TRUE(ready(aux_file()));
    QStringList aside = QDir(data_dir()).entryList({"main_school.db.*"}, QDir::Files);
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(count(QDir(data_dir()).filePath(aside.first()), "SELECT * FROM Notes WHERE text = 'keep me'"),
              1u);
    EXPECT_TRUE(QDir(data_dir()).entryList({"aux_school.db.*"}, QDir::Files).isEmpty());
}

TEST_F(StartupTest, AnOlderFileIsMigratedInPlaceAndKeepsItsRows) {
    QDir().mkpath(data_dir());
    {
        db::Connection c(main_file().toStdString());
        // Lacks just what migrated() looks for: Students.sort, Attendances.is_justified and the
        // table TeacherSubjects. Having Students is what sets this file apart from the one in the
        // test before, which is set aside.
        c.execute_script(
            "CREATE TABLE Students (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, last_name TEXT);"
            "INSERT INTO Students (name, last_name) VALUES ('سارا', 'احمدی');"
            "CREATE TABLE Attendances (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER);");
        c.commit();
    }
    start();
    QElapsedTimer clock;
    clock.start();
    // Unlike ready(), asks for no row in Days of the main file.
    auto migrated = [&] {
        try {
            db::Connection c(main_file().toStdString());
            return c.query_one("SELECT 1 FROM pragma_table_info('Students') WHERE name = 'sort'")
                       .has_value() &&
                   c.query_one("SELECT 1 FROM pragma_table_info('Attendances') WHERE name = 'is_justified'")
                       .has_value() &&
                   c.query_one("SELECT 1 FROM sqlite_master WHERE name = 'TeacherSubjects'").has_value() &&
                   ready(aux_file());
        } catch (const std::exception&) {
            return false;
        }
    };
    while (clock.elapsed() < 60000 && process.state() == QProcess::Running && !migrated())
        QThread::msleep(50);
    process.kill();
    process.waitForFinished(10000);
    // Asked again after the kill, so it judges the file as the program left it, and fails if the
    // loop ended for another reason.
    EXPECT_TRUE(migrated());
    EXPECT_EQ(count(main_file(), "SELECT * FROM Students WHERE name = 'سارا' AND last_name = 'احمدی'"), 1u);
    EXPECT_TRUE(QDir(data_dir()).entryList({"main_school.db.*"}, QDir::Files).isEmpty());
}

// Bytes and time of change of the school files and the lock.
QStringList snapshot(const QString& dir) {
    // One line per file, sorted by name, so two lists of an untouched folder are equal. The
    // pattern *.db-* takes in SQLite's companion files, such as a journal.
    QStringList out;
    for (const QFileInfo& f :
         QDir(dir).entryInfoList({"*.db", "*.db-*", "tavirel.lock"}, QDir::Files | QDir::Hidden, QDir::Name))
        out << f.fileName() + " " + QString::number(f.size()) + " " +
                   QString::number(f.lastModified().toMSecsSinceEpoch());
    return out;
}

TEST_F(StartupTest, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothing) {
    run_until_prepared_and_keep_running();
    const QStringList before = snapshot(data_dir());
    // A process object of its own, since start() would kill the first copy.
    QProcess second;
    second.setProcessEnvironment(process.processEnvironment());
    second.setWorkingDirectory(root.path());
    second.start(TAVIREL_EXECUTABLE, {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 1);
    const QString report = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(report.contains(QStringLiteral("هم\u200cاکنون باز است"))) << report.toStdString();
    EXPECT_EQ(snapshot(data_dir()), before);
    EXPECT_EQ(count(main_file(), "SELECT * FROM Grades"), 12u);

    // A copy that was killed leaves its lock behind; the next start takes it over.
    stop();
    EXPECT_TRUE(QFile::exists(QDir(data_dir()).filePath("tavirel.lock")));
    run_until_prepared();
    // Still 12 and not 24: a restart must not seed again.
    EXPECT_EQ(count(main_file(), "SELECT * FROM Grades"), 12u);
}

TEST_F(StartupTest, AFirstStartKilledWhileSeedingLeavesNoHalfFile) {
    // Killed at a few points while the files are being built: each start
    // after it ends with both files whole, never with a partial seed.
    for (int delay_ms : {0, 30, 120}) {
        SCOPED_TRACE(delay_ms);
        QDir(data_dir()).removeRecursively();
        start();
        QElapsedTimer clock;
        clock.start();
        // The delay counts from the moment the folder appears, not from the start of the process,
        // so the kill falls near the building of the files.
        while (clock.elapsed() < 30000 && process.state() == QProcess::Running && !QDir(data_dir()).exists())
            QThread::msleep(1);
        QThread::msleep(delay_ms);
        stop();
        // A file may be missing after the kill, but one that exists must already hold the whole
        // seed.
        for (const QString& file : {main_file(), aux_file()})
            if (QFile::exists(file)) {
                EXPECT_EQ(count(file, "SELECT * FROM Subjects"), 174u) << file.toStdString();
                EXPECT_EQ(count(file, "SELECT * FROM Grades"), 12u) << file.toStdString();
            }
        run_until_prepared();
        for (const QString& file : {main_file(), aux_file()}) {
            EXPECT_EQ(count(file, "SELECT * FROM Subjects"), 174u) << file.toStdString();
            EXPECT_EQ(count(file, "SELECT * FROM Grades"), 12u) << file.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavirel
