/*
 * Keeps encrypted key-value pairs in the AppMeta table of the current connection. Saving encrypts
 * first and then goes through write, as the deletions do; load reads the row and decrypts it.
 */
#include "repositories/app_meta/app_meta_repository.h"

#include <stdexcept>

#include "database/db.h"

namespace tavirel {

namespace {

// ON CONFLICT needs a unique key column; excluded.value is the value that the insert tried to
// store.
constexpr const char* kUpsert =
    "INSERT INTO AppMeta (key, value)\n"
    "VALUES (?, ?)\n"
    "ON CONFLICT(key) DO UPDATE SET value=excluded.value";

// Runs one write and commits; a failed statement rolls back and closes, so
// no write transaction outlives the call.
void write(const std::string& sql, const db::Params& params) {
    auto conn = db::get_connection();
    db::Transaction tx(*conn);
    conn->execute(sql, params);
    tx.commit();
    conn->close();
}

}  // namespace

AppMetaRepository::AppMetaRepository(std::shared_ptr<const TextCipher> encryption_helper)
    : encryption_helper_(std::move(encryption_helper)) {
    if (!encryption_helper_) throw std::invalid_argument("AppMetaRepository needs a cipher");
}

void AppMetaRepository::save(const std::string& key, const std::string& value) {
    // Encrypting before write means that a failing cipher leaves the old value in place.
    auto token = encryption_helper_->encrypt(value);
    write(kUpsert, {key, token});
}

std::optional<std::string> AppMetaRepository::load(const std::string& key) {
    auto conn = db::get_connection();
    auto row = conn->query_one("SELECT value FROM AppMeta WHERE key = ?", {key});
    conn->close();
    if (!row) return std::nullopt;
    auto stored = row->text_at(0);
    if (!stored) return std::nullopt;
    // A row kept as plain text in the same table, such as the app-lock switch, is no token of the
    // cipher and therefore loads as absent.
    return encryption_helper_->decrypt(*stored);
}

void AppMetaRepository::delete_(const std::string& key) { write("DELETE FROM AppMeta WHERE key = ?", {key}); }

void AppMetaRepository::forget_token() { write("DELETE FROM AppMeta WHERE key = ?", {TOKEN_KEY}); }

void AppMetaRepository::delete_all() { write("DELETE FROM AppMeta", {}); }

}  // namespace tavirel
