/*
 * Checks the program's folders, the opening of addresses, the lock that keeps a data folder to one
 * process, and the swap that puts a new data folder in place of the old. The swap is tested by
 * starting this same test program as a child, which stops at a named step and is killed there; the
 * parent then takes the lock as the next start would and compares the files it finds. Tests that
 * touch the data folder work in a temporary one of their own. The lock belongs to the whole
 * process, so a test that takes it gives it back before its end.
 */
#include "utils/platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <map>

#include "config/config.h"
#include "support/scoped_env.h"
#include "support/temp_data_dir.h"

namespace tavirel::platform {
namespace {

TEST(Platform, DownloadsFolderIsMadeWhenMissing) {
    QTemporaryDir root;
    // Neither "a" nor the folder inside it exists yet, so the missing parent has to be made as
    // well.
    QString wanted = QDir(root.path()).filePath("a/Downloads");
    testing::ScopedEnv env("TAVIREL_DOWNLOADS_DIR", wanted.toStdString());
    EXPECT_EQ(downloads_dir(), wanted.toStdString());
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    EXPECT_EQ(temp_dir(), QDir::tempPath().toStdString());
}

TEST(Platform, DataFolderIsTheConfiguredOne) {
    testing::TempDataDir data;
    EXPECT_EQ(data_dir(), data.data_dir());
}

TEST(Platform, OpensOnlyFileWebAndMailAddressesAndTheRecorderKeepsThem) {
    UrlOpenRecorder recorder;
    // No value means the address was opened; a value means it was not.
    EXPECT_EQ(open_url(QUrl("https://example.test/x")), std::nullopt);
    EXPECT_EQ(open_url(QUrl("http://example.test/")), std::nullopt);
    EXPECT_EQ(open_url(QUrl("mailto:a@b.test")), std::nullopt);
    EXPECT_EQ(open_file("/tmp/report.pdf"), std::nullopt);
    for (const char* refused : {"javascript:alert(1)", "ftp://example.test/", "", "smb://h/s"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(open_url(QUrl(refused)).has_value());
    }
    auto opened = recorder.opened();
    // Four entries show that the refused addresses did not reach the recorder. The check is an
    // ASSERT because the two lines after it index the list.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[2], QUrl("mailto:a@b.test"));
    EXPECT_EQ(opened[3], QUrl::fromLocalFile("/tmp/report.pdf"));
    recorder.set_succeed(false);
    EXPECT_TRUE(open_file("/tmp/other.pdf").has_value());
    // An address whose opening fails is still kept, so the count grows from four to five.
    EXPECT_EQ(recorder.opened().size(), 5u);
}

void write(const QString& path, const QByteArray& data) {
    // QFile does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT leaves only this helper, which must therefore return void; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Every file below `dir` with its contents, the lock left out.
std::map<QString, QByteArray> tree(const QString& dir) {
    // Keys are paths relative to `dir`, so folders in different places can be compared. Empty
    // folders leave no entry, and a missing folder gives an empty map, just as an empty one does.
    std::map<QString, QByteArray> out;
    QDir root(dir);
    // A lambda held by auto cannot name itself in its own body, so the recursion goes through a
    // std::function.
    std::function<void(const QString&)> walk = [&](const QString& d) {
        for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Hidden)) {
            // The lock file comes and goes with its holder and would make otherwise equal folders
            // differ.
            if (f.fileName() == kDataFolderLockName) continue;
            QFile file(f.filePath());
            file.open(QIODevice::ReadOnly);
            out[root.relativeFilePath(f.filePath())] = file.readAll();
        }
        for (const QFileInfo& s : QDir(d).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            walk(s.filePath());
    };
    if (root.exists()) walk(dir);
    return out;
}

QStringList beside_data(const testing::TempDataDir& data) {
    // Lists what lies next to the data folder as well as the folder itself. A result of just
    // "Tavirel" shows that no set-aside or half-made folder was left behind.
    return QDir(QString::fromStdString(data.root())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

bool any_contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(DataFolderLock, TheDataFolderIsHeldByOneProcess) {
    testing::TempDataDir data;
    const QString path = QString::fromStdString(config::app_data_dir() + "/" + kDataFolderLockName);
    {
        // Stands for another program: two QLockFile objects on one path exclude each other even
        // inside one process. It lets go at the end of the block, so the next attempt can succeed.
        QLockFile other(path);
        ASSERT_TRUE(other.tryLock(0));
        auto message = lock_data_folder();
        ASSERT_TRUE(message);
        EXPECT_NE(message->find("باز است"), std::string::npos);
    }
    ASSERT_EQ(lock_data_folder(), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(path));
    unlock_data_folder();
    // A program killed while writing its lock left it empty: taken over.
    write(path, "");
    ASSERT_EQ(lock_data_folder(), std::nullopt);
    EXPECT_EQ(lock_data_folder(), std::nullopt);  // holding it already
    unlock_data_folder();
    // Giving the lock back also removes its file.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(beside_data(data), QStringList{"Tavirel"});
}

// Leftovers of a swap cut short that the next start finds beside a data
// folder in place: the folder stays as it is, the leftover goes.
TEST(DataFolderLock, AStartClearsWhatACutShortSwapLeftBesideAFolderInPlace) {
    struct Case {
        const char* leftover;
        const char* said;
    };
    // The two kinds of leftover, a new folder not yet swapped in and an old one already set aside,
    // carry different marks in their names and give different notes.
    for (const Case& c : {Case{"Tavirel.restore-20260101000000000-1", "نسخه\u200cی نیمه\u200cکاره پاک شد"},
                          Case{"Tavirel.old-20260101000000000-1", "پوشه\u200cی اطلاعات پیشین"}}) {
        SCOPED_TRACE(c.leftover);
        testing::TempDataDir data;
        const QString folder = QString::fromStdString(data.data_dir());
        write(folder + "/main_school.db", "current");
        // An old folder whose removal was cut short holds only part of its files.
        write(QString::fromStdString(data.root()) + "/" + c.leftover + "/student_images/1.jpg", "part");
        std::vector<std::string> notes;
        ASSERT_EQ(lock_data_folder({}, &notes), std::nullopt);
        unlock_data_folder();
        EXPECT_EQ(tree(folder), (std::map<QString, QByteArray>{{"main_school.db", "current"}}));
        EXPECT_EQ(beside_data(data), QStringList{"Tavirel"});
        // On failure the first note is printed; the check for an empty list is needed because
        // front() on an empty vector is undefined.
        EXPECT_TRUE(any_contains(notes, c.said)) << (notes.empty() ? "" : notes.front());
    }
}

TEST(DataFolderLock, AFolderMissingBesideItsSetAsideOldOneGetsItBackBeforeOneIsMade) {
    testing::TempDataDir data;
    const QString folder = QString::fromStdString(data.data_dir());
    const QString root = QString::fromStdString(data.root());
    QDir(folder).removeRecursively();
    // With both leftovers present and no data folder, the old one is put back, since the new one
    // had not taken its place. The new one is removed.
    write(root + "/Tavirel.old-20260101000000000-1/main_school.db", "old");
    write(root + "/Tavirel.restore-20260101000000000-1/main_school.db", "new, never put in place");
    std::vector<std::string> notes;
    bool made = false;
    ASSERT_EQ(lock_data_folder(
                  [&]() -> std::optional<std::string> {
                      // Turns true only if the folder is still missing when this callback runs, so
                      // a false value afterwards shows that the old folder was not brought back
                      // too late.
                      made = !QFileInfo::exists(folder);
                      QDir().mkpath(folder);
                      return std::nullopt;
                  },
                  &notes),
              std::nullopt);
    unlock_data_folder();
    EXPECT_FALSE(made);
    EXPECT_EQ(tree(folder), (std::map<QString, QByteArray>{{"main_school.db", "old"}}));
    EXPECT_EQ(beside_data(data), QStringList{"Tavirel"});
    EXPECT_TRUE(any_contains(notes, "سر جایش برگشت"));
}

// Run only as the child of the test below: takes the lock of the data
// folder APPDATA names, as the program does, makes the new folder beside it
// and swaps it in, stopping for good once the named step is done.
TEST(FolderSwapChild, DISABLED_SwapsUntilTheStepAndWaits) {
    // Reads the configuration again before the first use of the data folder, which the parent has
    // chosen through the environment.
    config::reload();
    ASSERT_EQ(lock_data_folder(), std::nullopt);
    const std::string stop = qEnvironmentVariable("TAVIREL_SWAP_STOP").toStdString();
    const std::string replacement = replacement_folder_name(config::app_data_dir());
    // The parent made the new folder beside the data folder, so a rename within one file system is
    // enough and no files are copied.
    ASSERT_TRUE(QDir().rename(qEnvironmentVariable("TAVIREL_SWAP_NEW"), QString::fromStdString(replacement)));
    replace_folder(replacement, config::app_data_dir(), [&](const char* step) {
        // `stop` is a std::string, so this compares the text of the step and not two pointers.
        if (stop != step) return;
        std::printf("stopped at %s\n", step);
        // Standard output is a pipe here and therefore buffered; without the flush the parent
        // would not see the line during the sleep and would wait until its time ran out.
        std::fflush(stdout);
        // Ten minutes outlast the parent's waiting time of one minute, so the child is still at
        // this step when it is killed.
        QThread::sleep(600);
    });
}

TEST(FolderSwap, KilledAtAnyStepTheNextStartHasTheOldOrTheNewFolderWhole) {
    struct Case {
        const char* step;
        bool new_folder;  // which one the next start has
    };
    // Each tree has a file the other lacks, so a mixture of both folders would equal neither.
    const std::map<QString, QByteArray> old_tree{{"main_school.db", "old"}, {"student_images/1.jpg", "o"}};
    const std::map<QString, QByteArray> new_tree{{"main_school.db", "new"}, {"aux_school.db", "n"}};
    // The steps stand in the order of the swap, and the outcome turns at "new folder in place".
    // Before that the next start must have the old folder, even after "old folder set aside", when
    // nothing stands in its place.
    for (const Case& c :
         {Case{"guard taken", false}, Case{"lock released", false}, Case{"old folder set aside", false},
          Case{"new folder in place", true}, Case{"lock taken again", true}}) {
        SCOPED_TRACE(c.step);
        testing::TempDataDir data;
        const QString folder = QString::fromStdString(data.data_dir());
        for (const auto& [name, bytes] : old_tree) write(folder + "/" + name, bytes);
        const QString incoming = QString::fromStdString(data.root()) + "/incoming";
        for (const auto& [name, bytes] : new_tree) write(incoming + "/" + name, bytes);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("APPDATA", QString::fromStdString(data.root()));
        env.insert("TAVIREL_SWAP_NEW", incoming);
        env.insert("TAVIREL_SWAP_STOP", c.step);
        child.setProcessEnvironment(env);
        // The filter leaves the child test alone in the run, and the second flag is needed because
        // a DISABLED_ test is otherwise skipped.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=FolderSwapChild.*", "--gtest_also_run_disabled_tests"});
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        // Ends when the child reports its step, when it exits early, or after 60 seconds, so a
        // broken child cannot hang the test.
        while (!said.contains("stopped at") && clock.elapsed() < 60000 &&
               child.state() != QProcess::NotRunning)
            if (child.waitForReadyRead(1000)) said += child.readAllStandardOutput();
        // Also catches a step name that the swap does not report, since the child would then
        // finish without stopping.
        ASSERT_TRUE(said.contains(QByteArray("stopped at ") + c.step)) << said.toStdString();

        // Meanwhile no other start gets the folder, and the folder is not
        // renamed with the lock file open in it.
        auto refused = lock_data_folder();
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->find("باز است"), std::string::npos);
        // The lock file is gone at this step and the start above was refused all the same, so the
        // refusal does not rest on that file alone.
        if (std::string(c.step) == "lock released") {
            EXPECT_FALSE(QFileInfo::exists(folder + "/" + kDataFolderLockName));
        }

        // A killed process runs no destructors, so whatever it held or had half done stays on disk
        // as after a crash. The wait makes sure it is gone before the lock is tried.
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        std::vector<std::string> notes;
        ASSERT_EQ(lock_data_folder({}, &notes), std::nullopt);
        unlock_data_folder();
        EXPECT_EQ(tree(folder), c.new_folder ? new_tree : old_tree);
        EXPECT_EQ(beside_data(data), QStringList{"Tavirel"});
        // At each of these steps the child leaves a folder beside the data folder, the new one or
        // the old, so the start has something to report.
        EXPECT_FALSE(notes.empty());
    }
}

TEST(FolderSwap, TheLockIsHeldInTheNewFolderAfterTheSwap) {
    testing::TempDataDir data;
    const QString folder = QString::fromStdString(data.data_dir());
    write(folder + "/main_school.db", "old");
    // The swap starts with the lock held, as it does in the child above.
    ASSERT_EQ(lock_data_folder(), std::nullopt);
    const QString replacement = QString::fromStdString(replacement_folder_name(data.data_dir()));
    write(replacement + "/main_school.db", "new");
    std::vector<std::string> steps;
    replace_folder(replacement.toStdString(), data.data_dir(), [&](const char* s) { steps.push_back(s); });
    EXPECT_EQ(tree(folder), (std::map<QString, QByteArray>{{"main_school.db", "new"}}));
    EXPECT_TRUE(holds_data_folder_lock());
    QLockFile other(folder + "/" + kDataFolderLockName);
    // A second lock object is refused, which shows that the lock exists on disk in the new folder
    // and not just in the process's own record.
    EXPECT_FALSE(other.tryLock(0));
    unlock_data_folder();
    EXPECT_EQ(beside_data(data), QStringList{"Tavirel"});
    EXPECT_EQ(steps.back(), "lock taken again");
}

}  // namespace
}  // namespace tavirel::platform
