/*
 * Exercises the file cache with real files in a temporary data folder and a fixed clock that tests
 * advance by hand. Tests store entries through a manager, then check its answers, the JSON index
 * read back from disk and the entry files themselves. A second manager over the same subfolder
 * plays a restart or another user of the folder. Printed messages are captured where they are part
 * of the expected behaviour.
 */
#include "utils/advanced_file_cache_manager.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>

#include "config/clock.h"
#include "config/config.h"
#include "support/file_size_limit.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using namespace std::chrono_literals;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A file that cannot be opened gives an empty array, just as an empty file does; use QFile::exists
// where the difference matters.
QByteArray read_file(const std::string& path) {
    QFile f(qs(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling
// test runs on.
void write_file(const std::string& path, const QByteArray& bytes) {
    QFile f(qs(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads the index from disk and not from the manager's meta, so it shows what was really written.
// Text that does not parse gives a default Json, not the empty object that a cleared cache leaves.
json::Json index_of(const AdvancedFileCacheManager& c) {
    auto j = json::parse(read_file(c.meta_path).toStdString());
    return j ? *j : json::Json();
}

// Lists the keys in iteration order. The order path, created_at, ttl expected below is not
// alphabetical, so the Json type has to keep insertion order.
std::vector<std::string> keys_of(const json::Json& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

// The base's data folder is set up before clock_ fixes the time. Ages and expiry then change only
// when a test calls advance.
class FileCacheTest : public testing::DataDirTest {
protected:
    clock::ScopedFixedClock clock_{QDateTime(QDate(2024, 1, 10), QTime(12, 0))};
};

TEST_F(FileCacheTest, NewSubfolderHasNoIndexAndNoEntries) {
    AdvancedFileCacheManager c("images");
    EXPECT_TRUE(QFileInfo(qs(c.cache_dir)).isDir());
    EXPECT_EQ(QDir::cleanPath(qs(c.cache_dir)),
              QDir(qs(config::app_data_dir())).filePath("file_cache/images"));
    EXPECT_FALSE(QFile::exists(qs(c.meta_path)));
    EXPECT_FALSE(c.exists("x"));
    EXPECT_FALSE(c.get("x"));
    // The constructor takes the cap in MiB but keeps it in bytes; left out, it is 50 * 1024 * 1024
    // = 52428800.
    EXPECT_EQ(c.max_total_size, 50LL * 1024 * 1024);
}

TEST_F(FileCacheTest, StoresBytesUnderTheMd5OfTheKeyAndWritesTheIndex) {
    AdvancedFileCacheManager c("daily_quotes", 5);
    const std::string key = "https://example.test/نقل‌قول.json";
    // The explicit length of 6 keeps the leading zero byte, where a plain C string would end. The
    // literal is split because \xff would otherwise take a, b and c as further hex digits.
    QByteArray bytes(
        "\x00\x01\xff"
        "abc",
        6);
    c.set(key, bytes, 259200);
    ASSERT_EQ(c.get(key), bytes);
    QString md5 = QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Md5).toHex();
    QString file = QDir(qs(c.cache_dir)).filePath(md5);
    EXPECT_EQ(read_file(file.toStdString()), bytes);
    EXPECT_EQ(md5, md5.toLower());

    QByteArray raw = read_file(c.meta_path);
    // Checks the text itself, which parsing would hide: two-space indentation, and the Persian
    // letters of the key written as they are, without escapes.
    EXPECT_TRUE(raw.contains(QByteArray::fromStdString("\n  \"" + key + "\": {\n    \"path\": ")));
    json::Json idx = index_of(c);
    ASSERT_TRUE(idx.contains(key));
    EXPECT_EQ(keys_of(idx[key]), (std::vector<std::string>{"path", "created_at", "ttl"}));
    EXPECT_EQ(QDir::cleanPath(qs(idx[key]["path"].get<std::string>())), file);
    EXPECT_DOUBLE_EQ(idx[key]["created_at"].get<double>(), clock::now_seconds());
    EXPECT_TRUE(idx[key]["ttl"].is_number_integer());
    EXPECT_EQ(idx[key]["ttl"].get<int>(), 259200);

    AdvancedFileCacheManager again("daily_quotes", 5);  // survives a restart
    EXPECT_EQ(again.get(key), bytes);
}

TEST_F(FileCacheTest, TimeToLiveIsInclusiveAndExpiryRemovesFileAndRecord) {
    AdvancedFileCacheManager c("t");
    c.set("k", "v", 10);
    std::string file = c._key_to_path("k");
    // At an age of exactly 10 s the entry is still live; one millisecond more ends it.
    clock_.advance(10s);
    EXPECT_TRUE(c.exists("k"));
    clock_.advance(1ms);
    // This get is what removes the expired entry; the checks below find its file, its index record
    // and its record in memory gone.
    EXPECT_FALSE(c.get("k"));
    EXPECT_FALSE(QFile::exists(qs(file)));
    EXPECT_FALSE(index_of(c).contains("k"));
    EXPECT_FALSE(c.meta.contains("k"));
}

TEST_F(FileCacheTest, NoTimeToLiveOrZeroNeverExpires) {
    AdvancedFileCacheManager c("t");
    c.set("none", "a");
    c.set("zero", "b", 0);
    EXPECT_TRUE(index_of(c)["none"]["ttl"].is_null());
    // Some ten years pass, and a new instance loads the index, so neither reading nor loading may
    // treat a null or zero ttl as expired.
    clock_.advance(std::chrono::hours(24 * 3650));
    AdvancedFileCacheManager later("t");
    EXPECT_EQ(later.get("none"), QByteArray("a"));
    EXPECT_EQ(later.get("zero"), QByteArray("b"));
}

TEST_F(FileCacheTest, StoringAgainKeepsThePlaceAndRenewsTheRecord) {
    AdvancedFileCacheManager c("t");
    c.set("first", "1", 100);
    c.set("second", "2", 100);
    clock_.advance(50s);
    // Replacing an entry renews created_at and drops the earlier ttl of 100, since none is given
    // now, but the key stays first in the index.
    c.set("first", "one");
    json::Json idx = index_of(c);
    EXPECT_EQ(keys_of(idx), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(idx["first"]["ttl"].is_null());
    EXPECT_DOUBLE_EQ(idx["first"]["created_at"].get<double>(), clock::now_seconds());
    EXPECT_EQ(c.get("first"), QByteArray("one"));

    // Deleting gives up the place, so the same key stored again goes to the end.
    c.delete_("first");
    c.set("first", "again");
    EXPECT_EQ(keys_of(index_of(c)), (std::vector<std::string>{"second", "first"}));
}

TEST_F(FileCacheTest, SizeCapEvictsTheOldestAndLeavesATotalExactlyAtTheCap) {
    {
        AdvancedFileCacheManager c("cap", 1);
        c.set("a", QByteArray(600000, 'a'));
        clock_.advance(1s);
        // Together 1200000 bytes, over the cap of 1048576; removing the older a leaves 600000 and
        // b stays.
        c.set("b", QByteArray(600000, 'b'));
        EXPECT_FALSE(c.exists("a"));
        EXPECT_TRUE(c.exists("b"));
        EXPECT_FALSE(QFile::exists(qs(c._key_to_path("a"))));
    }
    AdvancedFileCacheManager c("exact", 1);
    c.set("a", QByteArray(512 * 1024, 'a'));
    clock_.advance(1s);
    // 524288 + 524288 is exactly 1048576. Only a total above the cap evicts, so both stay.
    c.set("b", QByteArray(512 * 1024, 'b'));
    EXPECT_TRUE(c.exists("a"));
    EXPECT_TRUE(c.exists("b"));
}

TEST_F(FileCacheTest, EntriesOfEqualAgeLeaveInIndexOrder) {
    AdvancedFileCacheManager c("same", 1);
    c.set("x", QByteArray(400000, 'x'));
    c.set("y", QByteArray(400000, 'y'));
    // The total of 1200000 is over the cap and dropping one entry leaves 800000, so just one has
    // to go. With equal ages the index order decides, and x is first.
    c.set("z", QByteArray(400000, 'z'));  // same created_at for all three
    EXPECT_FALSE(c.exists("x"));
    EXPECT_TRUE(c.exists("y"));
    EXPECT_TRUE(c.exists("z"));
}

TEST_F(FileCacheTest, AnEntryLargerThanTheCapGoesAtOnceWithEveryOlderOne) {
    AdvancedFileCacheManager c("big", 1);
    c.set("old", "small");
    clock_.advance(1s);
    ::testing::internal::CaptureStdout();
    // One byte over the cap. Removing old first does not bring the total down far enough, so the
    // new entry follows it, without a message.
    c.set("huge", QByteArray(1024 * 1024 + 1, 'h'));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(c.get("huge"));
    EXPECT_FALSE(c.exists("old"));
    EXPECT_EQ(index_of(c), json::Json::object());
}

TEST_F(FileCacheTest, AFileRemovedBySomeoneElseIsDroppedByTheNextInstance) {
    AdvancedFileCacheManager c("gone", 1);
    c.set("lost", QByteArray(900000, 'l'));
    clock_.advance(1s);
    // Takes the file away without telling the manager: exists looks at the disk and answers no,
    // while the record stays in meta.
    QFile::remove(qs(c._key_to_path("lost")));
    EXPECT_FALSE(c.exists("lost"));
    EXPECT_TRUE(c.meta.contains("lost"));
    c.set("kept", QByteArray(900000, 'k'));  // the missing file counts nothing
    EXPECT_TRUE(c.exists("kept"));
    // Had the missing 900000 bytes been counted, the total of 1800000 would have passed the cap
    // and lost, as the oldest, would have been evicted here.
    EXPECT_TRUE(index_of(c).contains("lost"));
    // Construction drops records whose file is gone and writes the index back, which is why the
    // check reads it from disk.
    AdvancedFileCacheManager next("gone", 1);
    EXPECT_FALSE(index_of(next).contains("lost"));
    EXPECT_TRUE(next.exists("kept"));
}

TEST_F(FileCacheTest, AWriteThatFailsOnAFullDiskKeepsTheOldFileAndSaysSo) {
    AdvancedFileCacheManager c("full", 5);
    c.set("quote", QByteArray("old words"));
    const std::string index_before = read_file(c.meta_path).toStdString();
    ::testing::internal::CaptureStdout();
    {
        // The inner scope ends the limit before the output and files are examined. Each write
        // below is 65536 bytes, far over the 4096 given here.
        testing::FileSizeLimit full_disk(4096);
        c.set("quote", QByteArray(64 * 1024, 'n'));
        c.set("another", QByteArray(64 * 1024, 'a'));
    }
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("quote"), std::string::npos) << said;
    EXPECT_NE(said.find("another"), std::string::npos) << said;
    AdvancedFileCacheManager again("full", 5);
    EXPECT_EQ(again.get("quote"), QByteArray("old words"));
    EXPECT_FALSE(again.get("another"));
    // A failed write must change no record: quote keeps its old one and another never gets one.
    EXPECT_EQ(read_file(c.meta_path).toStdString(), index_before);
}

TEST_F(FileCacheTest, DamagedIndexStartsEmptyAndLeavesTheFilesAlone) {
    std::string old_file;
    {
        AdvancedFileCacheManager c("bad");
        c.set("k", "v");
        old_file = c._key_to_path("k");
        write_file(c.meta_path, "{ not json");
    }
    // Three kinds of damage: text that does not parse, JSON that is not an object, and an object
    // whose entry is not a record.
    for (const char* content : {"{ not json", "[1, 2]", "{\"k\": 5}"}) {
        SCOPED_TRACE(content);
        // The temporary manager only supplies the path. It is built before the damaged text is
        // written, so c is the one that loads that text.
        write_file(AdvancedFileCacheManager("bad").meta_path, content);
        AdvancedFileCacheManager c("bad");
        EXPECT_FALSE(c.exists("k"));
        EXPECT_TRUE(QFile::exists(qs(old_file)));
    }
    AdvancedFileCacheManager c("bad");
    // The file name comes from the key alone, so storing k again overwrites the file that the lost
    // index left behind.
    c.set("k", "new");
    EXPECT_EQ(read_file(old_file), QByteArray("new"));
}

TEST_F(FileCacheTest, DeleteOfAnUnknownKeyWritesNothing) {
    AdvancedFileCacheManager c("d");
    c.delete_("nothing");
    EXPECT_FALSE(QFile::exists(qs(c.meta_path)));
}

TEST_F(FileCacheTest, ClearEmptiesTheIndexAndKeepsTheFolder) {
    AdvancedFileCacheManager c("c");
    c.set("a", "1");
    c.set("b", "2");
    c.clear();
    EXPECT_EQ(index_of(c), json::Json::object());
    EXPECT_TRUE(QFileInfo(qs(c.cache_dir)).isDir());
    EXPECT_FALSE(QFile::exists(qs(c._key_to_path("a"))));
}

TEST_F(FileCacheTest, ClearAllEmptiesEverySubfolderOrSaysThereIsNone) {
    AdvancedFileCacheManager a("one");
    a.set("k", "v");
    AdvancedFileCacheManager b("two");
    b.set("k", "v");
    ::testing::internal::CaptureStdout();
    AdvancedFileCacheManager::clear_all();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[CacheManager] تمام کش\u200cها پاک شدند.\n");
    QString root = QDir(qs(config::app_data_dir())).filePath("file_cache");
    EXPECT_TRUE(QDir(root).isEmpty());
    EXPECT_FALSE(a.exists("k"));  // the live instance sees its file gone

    // With the whole file_cache folder gone, clear_all prints its other message and does not
    // create the folder again.
    QDir(root).removeRecursively();
    ::testing::internal::CaptureStdout();
    AdvancedFileCacheManager::clear_all();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[CacheManager] مسیر کش وجود ندارد.\n");
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST_F(FileCacheTest, AnIndexPointingOutsideItsFolderNeverDeletesThere) {
    std::string outside = QDir(qs(config::app_data_dir())).filePath("main_school.db").toStdString();
    write_file(outside, "school data");
    AdvancedFileCacheManager first("evil", 1);
    std::string meta_path = first.meta_path;
    json::Json idx = json::Json::object();
    // The three paths lead to a file outside by absolute path, to the same file through dots, and
    // to the index itself. Created at 0 with a ttl of 1, all are long expired, so loading them
    // would call for deletion.
    idx["expired"] = {{"path", outside}, {"created_at", 0.0}, {"ttl", 1}};
    idx["dots"] = {{"path", first.cache_dir + "/../../main_school.db"}, {"created_at", 0.0}, {"ttl", 1}};
    idx["index"] = {{"path", meta_path}, {"created_at", 0.0}, {"ttl", 1}};
    write_file(meta_path, QByteArray::fromStdString(json::dump(idx, 2)));

    AdvancedFileCacheManager c("evil", 1);
    EXPECT_EQ(read_file(outside), QByteArray("school data"));
    EXPECT_EQ(index_of(c), json::Json::object());  // dropped as entries without a file
    c.set("x", QByteArray(2 * 1024 * 1024, 'x'));  // cap runs too
    c.clear();
    EXPECT_EQ(read_file(outside), QByteArray("school data"));
}

TEST_F(FileCacheTest, ObjectsOverOneFolderKeepEachOthersEntriesInTheIndex) {
    AdvancedFileCacheManager a("shared", 5);
    AdvancedFileCacheManager b("shared", 5);  // made before a writes anything
    a.set("from_a", "1");
    // b was built while the index was still empty, so its set has to take in what a has written
    // since; writing only its own view would lose from_a.
    b.set("from_b", "2");
    EXPECT_EQ(b.get("from_a"), QByteArray("1"));
    a.delete_("from_a");
    EXPECT_EQ(keys_of(index_of(b)), std::vector<std::string>{"from_b"});

    // Several writers at once, as the home page's quote fetchers are.
    std::vector<std::thread> writers;
    // Each thread builds its own manager, so the writers share only the folder, and the number in
    // the key keeps their entries apart.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w] {
            AdvancedFileCacheManager mine("shared", 5);
            for (int i = 0; i < 25; ++i) mine.set("w" + std::to_string(w) + "_" + std::to_string(i), "x");
        });
    for (auto& t : writers) t.join();
    AdvancedFileCacheManager reader("shared", 5);
    // 4 writers times 25 entries, plus from_b, make 101. A lower count would mean that one writer
    // had overwritten another's index update.
    EXPECT_EQ(reader.meta.size(), 101u);
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 25; ++i)
            EXPECT_TRUE(reader.exists("w" + std::to_string(w) + "_" + std::to_string(i)));
}

}  // namespace
}  // namespace tavirel
