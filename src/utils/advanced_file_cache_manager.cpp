/*
 * Keeps byte blobs in files named by a hash of their key, beside a JSON index that records path,
 * creation time and time to live. Each object holds a copy of the index in meta; set and delete_
 * reload it from disk, change it and write it back under a lock shared by the objects over that
 * folder. The constructor loads the index, drops dead entries and trims the folder to its size
 * cap, and set trims again after a successful write. get relies on exists to judge whether an
 * entry is live.
 */
#include "utils/advanced_file_cache_manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "config/clock.h"
#include "config/config.h"

namespace tavirel {

namespace {

constexpr const char* kMetaName = "cache_meta.json";

// The line and its newline go out in one write and are flushed, so the message shows at once even
// when standard output is a pipe.
void print_line(const std::string& line) {
    std::string s = line + "\n";
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// One lock per cache folder, shared by every object over that folder in the
// process: each rewrites the whole index, so a write must start from the
// index on disk and must not interleave with another's.
std::recursive_mutex& folder_lock(const std::string& dir) {
    // registry_mutex covers just the lookup and creation of a slot; the caller locks the returned
    // mutex afterwards. That one is recursive because the constructor, set, get and clear can
    // reach delete_, which locks it again. Slots are never removed, so the reference stays valid
    // while the program runs.
    static std::mutex registry_mutex;
    static std::map<std::string, std::unique_ptr<std::recursive_mutex>> registry;
    std::lock_guard guard(registry_mutex);
    auto& slot = registry[dir];
    if (!slot) slot = std::make_unique<std::recursive_mutex>();
    return *slot;
}

}  // namespace

std::string AdvancedFileCacheManager::file_cache_dir() {
    QString dir = QDir(q(config::app_data_dir())).filePath("file_cache");
    QDir().mkpath(dir);
    return dir.toStdString();
}

AdvancedFileCacheManager::AdvancedFileCacheManager(const std::string& subfolder, int max_total_size_mb)
    : max_total_size(static_cast<long long>(max_total_size_mb) * 1024 * 1024), meta(json::Json::object()) {
    QString dir = QDir(q(file_cache_dir())).filePath(q(subfolder));
    cache_dir = QDir::toNativeSeparators(dir).toStdString();
    meta_path = QDir::toNativeSeparators(QDir(dir).filePath(kMetaName)).toStdString();
    if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create cache folder " + dir.toStdString());
    std::lock_guard lock(folder_lock(cache_dir));
    // The order matters: the two later steps work on the loaded meta, and dropping dead entries
    // first frees space before live ones are considered for eviction.
    _load_metadata();
    _cleanup_expired();
    _enforce_size_limit();
}

// The hash gives a fixed name of 32 hex digits, so a key may hold slashes or other characters that
// a file name cannot, and the name can never equal that of the index.
std::string AdvancedFileCacheManager::_key_to_path(const std::string& key) const {
    QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Md5).toHex();
    return QDir::toNativeSeparators(QDir(q(cache_dir)).filePath(QString::fromLatin1(digest))).toStdString();
}

void AdvancedFileCacheManager::_load_metadata() {
    // Reset first, so a missing, unreadable or malformed index leaves meta empty and not with its
    // previous content.
    meta = json::Json::object();
    QFile f(q(meta_path));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    auto parsed = json::parse(f.readAll().toStdString());
    // Only an object of entry records is an index; anything else reads as
    // empty and is replaced at the next save.
    if (parsed && parsed->is_object()) meta = std::move(*parsed);
}

void AdvancedFileCacheManager::_save_metadata() {
    try {
        // QSaveFile writes to a temporary file and replaces the index on commit, so a failed write
        // leaves the previous index in place. The error is printed and goes no further; meta then
        // differs from the disk until the next reload.
        QSaveFile f(q(meta_path));
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error(f.errorString().toStdString());
        std::string text = json::dump(meta, 2);
        if (f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !f.commit())
            throw std::runtime_error(f.errorString().toStdString());
    } catch (const std::exception& e) {
        print_line(std::string("[CacheManager] خطا در ذخیره متادیتا: ") + e.what());
    }
}

std::optional<std::string> AdvancedFileCacheManager::own_file(const std::string& key) const {
    auto it = meta.find(key);
    if (it == meta.end() || !it->is_object()) return std::nullopt;
    auto p = it->find("path");
    if (p == it->end() || !p->is_string()) return std::nullopt;
    // cleanPath folds ".." away, so a stored path that climbs out of the folder is compared by the
    // parent it ends up in, and refused below.
    QString path =
        QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(q(p->get<std::string>()))).absoluteFilePath());
    QFileInfo info(path);
    // cache_meta.json may have been edited by hand: never follow it out of
    // this folder, nor onto the index itself.
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(QFileInfo(q(cache_dir)).absoluteFilePath()) ||
        info.fileName() == kMetaName)
        return std::nullopt;
    if (!info.exists()) return std::nullopt;
    return path.toStdString();
}

// An entry needs an index record and a file before its ttl counts. A missing, null or zero ttl
// never expires, and one that is not a number makes the entry dead. With created_at 1000 and ttl
// 60 the entry is live up to and including second 1060. A missing created_at counts as 0, the
// start of 1970.
bool AdvancedFileCacheManager::exists(const std::string& key) {
    if (!meta.contains(key)) return false;
    if (!own_file(key)) return false;
    const json::Json& entry = meta[key];
    auto ttl = entry.find("ttl");
    if (ttl == entry.end() || ttl->is_null()) return true;
    if (!ttl->is_number()) return false;
    double t = ttl->get<double>();
    if (t == 0) return true;
    auto created = entry.find("created_at");
    double c = created != entry.end() && created->is_number() ? created->get<double>() : 0.0;
    if (clock::now_seconds() - c > t) {
        // delete_ reloads meta, so the entry reference and the iterators into it must not be used
        // after this call.
        delete_(key);
        return false;
    }
    return true;
}

std::optional<QByteArray> AdvancedFileCacheManager::get(const std::string& key) {
    std::lock_guard lock(folder_lock(cache_dir));
    // Another object over this folder may have written it since.
    if (!meta.contains(key)) _load_metadata();
    if (!exists(key)) return std::nullopt;
    QFile f(q(_key_to_path(key)));
    if (!f.open(QIODevice::ReadOnly)) {
        print_line("[CacheManager] خطا در خواندن کش برای " + key + ": " + f.errorString().toStdString());
        return std::nullopt;
    }
    return f.readAll();
}

void AdvancedFileCacheManager::set(const std::string& key, const QByteArray& data,
                                   std::optional<long long> ttl) {
    std::lock_guard lock(folder_lock(cache_dir));
    try {
        _load_metadata();
        std::string path = _key_to_path(key);
        // The blob is committed before the index changes. If writing fails, the throw skips the
        // index update, and an earlier blob under this key stays as it was.
        QSaveFile f(q(path));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
            throw std::runtime_error(f.errorString().toStdString());
        json::Json entry = json::Json::object();
        entry["path"] = path;
        entry["created_at"] = clock::now_seconds();
        entry["ttl"] = ttl ? json::Json(*ttl) : json::Json(nullptr);
        meta[key] = std::move(entry);
        _save_metadata();
        // Runs once the new entry is indexed, so its size counts too. A blob larger than the whole
        // cap is therefore stored and then evicted here.
        _enforce_size_limit();
    } catch (const std::exception& e) {
        print_line("[CacheManager] خطا در ذخیره کش برای " + key + ": " + e.what());
    }
}

void AdvancedFileCacheManager::delete_(const std::string& key) {
    std::lock_guard lock(folder_lock(cache_dir));
    _load_metadata();
    if (!meta.contains(key)) return;
    // Must come before the erase, because own_file reads the path from meta. An entry without a
    // file of its own is still erased, but nothing on disk is removed for it.
    auto file = own_file(key);
    meta.erase(key);
    if (file) QFile::remove(q(*file));
    _save_metadata();
}

void AdvancedFileCacheManager::_cleanup_expired() {
    std::vector<std::string> keys;
    // The keys are copied first, since delete_ reloads and edits meta, which would invalidate an
    // iterator over it.
    for (auto it = meta.begin(); it != meta.end(); ++it) keys.push_back(it.key());
    for (const auto& k : keys)
        if (!exists(k)) delete_(k);
}

// Goes by the index: a file in the folder that no entry names is left in place.
void AdvancedFileCacheManager::clear() {
    std::lock_guard lock(folder_lock(cache_dir));
    _load_metadata();
    std::vector<std::string> keys;
    for (auto it = meta.begin(); it != meta.end(); ++it) keys.push_back(it.key());
    for (const auto& k : keys) delete_(k);
}

// Evicts the oldest entries until the total fits. With 30, 20 and 10 MB from oldest to newest and
// a cap of 35 MB, the total is 60; dropping the first leaves 30 and the loop stops. Entries
// without a usable file are skipped, as they add no size.
void AdvancedFileCacheManager::_enforce_size_limit() {
    struct Candidate {
        std::string key;
        double created_at;
        long long size;
    };
    std::vector<Candidate> candidates;
    for (auto it = meta.begin(); it != meta.end(); ++it) {
        auto file = own_file(it.key());
        if (!file) continue;
        double created = 0;
        if (it->is_object()) {
            auto c = it->find("created_at");
            if (c != it->end() && c->is_number()) created = c->get<double>();
        }
        QFileInfo info(q(*file));
        candidates.push_back({it.key(), created, info.isFile() ? info.size() : 0});
    }
    // Entries without a numeric created_at carry 0 and go first; equal times keep their index
    // order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.created_at < b.created_at; });
    long long total = 0;
    for (const auto& c : candidates) total += c.size;
    for (const auto& c : candidates) {
        if (total <= max_total_size) break;
        delete_(c.key);
        total -= c.size;
    }
}

// Objects already alive keep their loaded meta, but exists then reports those entries as absent
// because their files are gone. Only file_cache itself is created again here; a subfolder is
// created by the constructor.
void AdvancedFileCacheManager::clear_all() {
    QString dir = QDir(q(config::app_data_dir())).filePath("file_cache");
    if (!QFileInfo::exists(dir)) {
        print_line("[CacheManager] مسیر کش وجود ندارد.");
        return;
    }
    if (!QDir(dir).removeRecursively() || !QDir().mkpath(dir)) {
        print_line("[CacheManager] خطا در پاکسازی تمام کش\u200cها: could not empty " + dir.toStdString());
        return;
    }
    print_line("[CacheManager] تمام کش\u200cها پاک شدند.");
}

}  // namespace tavirel
