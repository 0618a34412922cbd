#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "database/db.h"
#include "support/temp_data_dir.h"
#include "views/backup_password/backup/backup_restore_utils.h"
#include "views/backup_password/backup/backup_restore_window.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/dialog/message_box.h"

namespace tavirel {
namespace {

void write(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file below `dir` with its contents, keyed by relative path.
std::map<QString, QByteArray> tree(const QString& dir) {
    std::map<QString, QByteArray> out;
    QDir root(dir);
    std::function<void(const QString&)> walk = [&](const QString& d) {
        for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Hidden))
            out[root.relativeFilePath(f.filePath())] = read(f.filePath());
        for (const QFileInfo& s : QDir(d).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            walk(s.filePath());
    };
    if (root.exists()) walk(dir);
    return out;
}

// What a standard unzip lists, one member name a line.
QStringList unzip_names(const QString& zip) {
    QProcess p;
    p.start(QStringLiteral("zipinfo"), {QStringLiteral("-1"), zip});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An archive written member by member, names and contents as given, uncompressed.
void make_zip(const QString& path, const std::vector<std::pair<std::string, std::string>>& members) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const auto& [name, data] : members) {
        auto* copy = static_cast<char*>(malloc(data.size() + 1));
        memcpy(copy, data.data(), data.size());
        zip_source_t* s = zip_source_buffer(z, copy, data.size(), 1);
        const zip_int64_t at = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(at, 0);
        // Stored as is, so a test can spoil a member's bytes.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class BackupRestoreTest : public testing::DataDirTest {
protected:
    QString data() const { return QString::fromStdString(data_.data_dir()); }
    QTemporaryDir out_;
    QString out(const QString& name) const { return out_.filePath(name); }
};

TEST_F(BackupRestoreTest, ABackupIsAZipOfEveryFileThatUnzipListsAndRestoreBringsBack) {
    write(data() + "/main_school.db", "main");
    write(data() + "/aux_school.db", "aux");
    write(data() + "/student_images/123.jpg", QByteArray(5000, 'x'));
    write(data() + "/cache/deep/ثبت.json", "{}");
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
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, st.size);
    EXPECT_NEAR(
        static_cast<double>(st.mtime),
        static_cast<double>(QFileInfo(data() + "/student_images/123.jpg").lastModified().toSecsSinceEpoch()),
        2);
    zip_discard(z);

    write(data() + "/main_school.db", "changed");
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
    write(inside, "stale content of an earlier archive");
    backup_folder(data(), inside);
    const QStringList names = unzip_names(inside);
    EXPECT_EQ(names.size(), 2) << names.join(",").toStdString();
    EXPECT_FALSE(names.contains("backups/now.zip"));
}

TEST_F(BackupRestoreTest, TheRunningProgramsLockIsNeitherSavedNorRestored) {
    write(data() + "/main_school.db", "main");
    write(data() + "/tavirel.lock", "4242\ntavirel\nhost\n");
    write(data() + "/sub/tavirel.lock", "a school file that happens to bear the name");
    backup_folder(data(), out("b.zip"));
    const QStringList names = unzip_names(out("b.zip"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              (QSet<QString>{"main_school.db", "sub/tavirel.lock"}));

    // An archive that carries one (made by hand) does not bring it back.
    make_zip(out("with_lock.zip"), {{"main_school.db", "m"}, {"tavirel.lock", "1\nx\ny\n"}});
    restore_backup(out("with_lock.zip"), data());
    EXPECT_EQ(read(data() + "/main_school.db"), "m");
    EXPECT_FALSE(QFile::exists(data() + "/tavirel.lock"));
}

TEST_F(BackupRestoreTest, AnEmptyDataFolderGivesAValidArchiveWithoutMembers) {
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
    make_zip(out("nested.zip"), {{"Tavirel/main_school.db", "m"}});
    // A member whose bytes were altered after writing fails its checksum.
    make_zip(out("damaged.zip"),
             {{"main_school.db", std::string(4000, 'm')}, {"b.txt", "hello world hello"}});
    {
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
        EXPECT_EQ(tree(data()), before);
        EXPECT_EQ(QDir(QFileInfo(data()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"Tavirel"});
    }
}

TEST_F(BackupRestoreTest, MembersThatPointOutsideLandInsideTheDataFolder) {
    write(data() + "/main_school.db", "old");
    make_zip(out("evil.zip"), {{"main_school.db", "new"},
                               {"../escaped.txt", "a"},
                               {"/abs/path.txt", "b"},
                               {"a/../../up.txt", "c"}});
    restore_backup(out("evil.zip"), data());
    EXPECT_EQ(read(data() + "/main_school.db"), "new");
    EXPECT_EQ(read(data() + "/escaped.txt"), "a");
    EXPECT_EQ(read(data() + "/abs/path.txt"), "b");
    EXPECT_EQ(read(data() + "/a/up.txt"), "c");
    EXPECT_FALSE(QFile::exists(QFileInfo(data()).absolutePath() + "/escaped.txt"));
    EXPECT_FALSE(QFile::exists(QFileInfo(data()).absolutePath() + "/up.txt"));
}

TEST_F(BackupRestoreTest, RestoreClosesTheOpenSchoolConnections) {
    db::init_db();
    auto conn = db::get_connection();
    backup_folder(data(), out("b.zip"));
    restore_backup(out("b.zip"), data());
    EXPECT_FALSE(conn->is_open());
}

TEST(BackupFileName, IsTheLocalGregorianDateAndTime) {
    EXPECT_TRUE(QRegularExpression("^tavirel_backup_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.zip$")
                    .match(get_backup_filename())
                    .hasMatch())
        << get_backup_filename().toStdString();
    EXPECT_TRUE(get_backup_filename().contains(QDate::currentDate().toString("yyyy-MM-dd")));
}

TEST(DarkenColor, ScalesEachChannelDown) {
    struct Case {
        const char* in;
        int percent;
        const char* out;
    };
    for (const Case& c :
         {Case{"#ffffff", 50, "#7f7f7f"}, Case{"ffffff", 50, "#7f7f7f"}, Case{"##3c8dbc", 0, "#3c8dbc"},
          Case{"#3c8dbc", 100, "#000000"}, Case{"#3c8dbc", 150, "#000000"}, Case{"#0a0b0c", 10, "#09090a"}})
        EXPECT_EQ(BackupRestoreWindow::_darken_color(c.in, c.percent), QString(c.out))
            << c.in << " " << c.percent;
}

class BackupRestoreWindowTest : public BackupRestoreTest {
protected:
    void SetUp() override {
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
    write(data() + "/main_school.db", "v1");

    file_dialog::answers().queue("");
    window.backup_button->click();
    EXPECT_EQ(window.status_label->text(), "");
    EXPECT_TRUE(file_dialog::answers().shown.contains("ذخیره فایل پشتیبان"));

    file_dialog::answers().queue(out("w.zip"));
    window.backup_button->click();
    EXPECT_EQ(window.status_label->text(), "✅ فایل پشتیبان با موفقیت ذخیره شد.");
    EXPECT_TRUE(window.status_label->styleSheet().contains("#28a745"));
    ASSERT_TRUE(QFile::exists(out("w.zip")));

    write(data() + "/main_school.db", "v2");
    // Cancelled chooser, then a declined question: the data stays.
    file_dialog::answers().queue("");
    window.restore_button->click();
    file_dialog::answers().queue(out("w.zip"));
    message_box::answers().queue(QMessageBox::No);
    window.restore_button->click();
    EXPECT_EQ(read(data() + "/main_school.db"), "v2");
    EXPECT_TRUE(window.status_label->text().startsWith("✅"));

    file_dialog::answers().queue(out("w.zip"));
    message_box::answers().queue(QMessageBox::Yes);
    window.restore_button->click();
    EXPECT_EQ(read(data() + "/main_school.db"), "v1");
    EXPECT_EQ(
        window.status_label->text(),
        "♻️ بازیابی با موفقیت انجام شد. لطفاً برنامه را مجدد "
        "اجرا "
        "کنید.");

    write(out("bad.zip"), "garbage");
    file_dialog::answers().queue(out("bad.zip"));
    message_box::answers().queue(QMessageBox::Yes);
    window.restore_button->click();
    EXPECT_TRUE(window.status_label->text().startsWith("❌ خطا در بازیابی: "))
        << window.status_label->text().toStdString();
    EXPECT_TRUE(window.status_label->styleSheet().contains("#c0392b"));
    EXPECT_EQ(read(data() + "/main_school.db"), "v1");

    file_dialog::answers().queue(out("no_such_folder/x.zip"));
    window.backup_button->click();
    EXPECT_TRUE(window.status_label->text().startsWith("❌ خطا در پشتیبان‌گیری: "));
}

}  // namespace
}  // namespace tavirel
