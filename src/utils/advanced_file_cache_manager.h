#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include "models/support/json_writer.h"

namespace tavirel {

// Blobs of bytes on disk under text keys, one subfolder of the data folder's
// "file_cache" per use, each entry with an optional time to live and the
// subfolder with a size cap. Everything lives in files, so entries survive a
// restart; instances share nothing but the disk. Failures are printed as one
// line on standard output and never raised.
class AdvancedFileCacheManager {
public:
    explicit AdvancedFileCacheManager(const std::string& subfolder = "default", int max_total_size_mb = 50);

    // Stores the bytes; no ttl (or 0) means no expiry.
    void set(const std::string& key, const QByteArray& data, std::optional<long long> ttl = std::nullopt);
    // The bytes of a live entry.
    std::optional<QByteArray> get(const std::string& key);
    // True when the entry is live; an expired entry is removed on the way.
    bool exists(const std::string& key);
    void delete_(const std::string& key);
    // Removes every entry of this subfolder.
    void clear();
    // Empties the whole cache folder, every subfolder included.
    static void clear_all();

    // "file_cache" in the data folder (created when missing).
    static std::string file_cache_dir();

    std::string cache_dir;
    std::string meta_path;
    long long max_total_size;
    json::Json meta;  // key -> {"path", "created_at", "ttl"}, in index order

    std::string _key_to_path(const std::string& key) const;
    void _load_metadata();
    void _save_metadata();
    void _cleanup_expired();
    void _enforce_size_limit();

private:
    // The stored path of an entry when it names a file of this subfolder;
    // a path that leads anywhere else counts as no file.
    std::optional<std::string> own_file(const std::string& key) const;
};

}  // namespace tavirel
