/*
 * Stores the app lock as AppMeta rows and checks a password or answer against them. A new secret
 * is hashed with its own salt, encrypted, then written; a check reads the row, decrypts it and
 * hashes the candidate with the salt and iteration count found in the stored text. Secrets stored
 * as plain values take a separate comparison. Answers are normalised on both the writing and the
 * checking path, passwords on neither.
 */
#include "repositories/app_lock/app_lock_repository.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QString>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "database/db.h"

namespace tavirel {

namespace {

constexpr const char* kUpsert =
    "INSERT INTO AppMeta (key, value)\n"
    "VALUES (?, ?)\n"
    "ON CONFLICT(key) DO UPDATE SET value=excluded.value";

// Stored form of a secret: "pbkdf2_sha256$<iterations>$<salt>$<hash>",
// salt and hash in hexadecimal.
constexpr std::string_view kScheme = "pbkdf2_sha256";
// Used for new hashes only; each stored hash carries its own count, so changing this keeps old
// ones valid. It must not exceed kMaxIterations, or parse_hash would reject what hash_secret
// writes.
constexpr int kIterations = 600000;
// Limits how long a count read from the file can keep a check running.
constexpr int kMaxIterations = 10000000;
constexpr std::size_t kSaltBytes = 16;
// parse_hash demands this exact length, so after a change here the hashes already stored would no
// longer be recognised as hashes.
constexpr std::size_t kHashBytes = 32;

std::string to_hex(const unsigned char* p, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: the byte 0x3f gives "3f".
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::optional<std::string> from_hex(std::string_view s) {
    if (s.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // from_chars stops at the first bad character without an error if a digit came before it,
        // as in "1g"; the pointer test catches that.
        if (ec != std::errc() || p != s.data() + i + 2) return std::nullopt;
        out += static_cast<char>(v);
    }
    return out;
}

std::string pbkdf2(const std::string& secret, const std::string& salt, int iterations) {
    unsigned char out[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1)
        throw std::runtime_error("PBKDF2 failed");
    // The result is 32 raw bytes, which may include zeros, so the length is passed explicitly.
    return std::string(reinterpret_cast<char*>(out), sizeof out);
}

// The salt is new on each call, so hashing one secret twice gives two different texts. Compare
// through matches, never by hashing again and testing the texts for equality.
std::string hash_secret(const std::string& secret) {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("no random bytes for the salt");
    std::string salt_s(reinterpret_cast<char*>(salt), sizeof salt);
    auto hash = pbkdf2(secret, salt_s, kIterations);
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + to_hex(salt, sizeof salt) + "$" +
           to_hex(reinterpret_cast<const unsigned char*>(hash.data()), hash.size());
}

// Salt and hash are raw bytes here, already decoded from hexadecimal.
struct StoredHash {
    int iterations;
    std::string salt;
    std::string hash;
};

// An absent result means "not in the hash form", which callers take as a plain stored value.
std::optional<StoredHash> parse_hash(const std::string& stored) {
    std::vector<std::string_view> parts;
    std::string_view rest(stored);
    // Keeps empty pieces, so "a$$b" counts as three. The last piece has no "$" after it and ends
    // the loop.
    while (true) {
        auto at = rest.find('$');
        parts.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    int iterations = 0;
    auto [p, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    // The whole piece must be a number: "600000x" parses but stops before its end and is refused.
    if (ec != std::errc() || p != parts[1].data() + parts[1].size() || iterations < 1 ||
        iterations > kMaxIterations)
        return std::nullopt;
    auto salt = from_hex(parts[2]);
    auto hash = from_hex(parts[3]);
    if (!salt || salt->empty() || !hash || hash->size() != kHashBytes) return std::nullopt;
    return StoredHash{iterations, *salt, *hash};
}

// Whether the decrypted stored value stands for `candidate`, both already
// in the form that is compared.
bool matches(const std::string& stored, const std::string& candidate) {
    if (auto h = parse_hash(stored)) {
        auto got = pbkdf2(candidate, h->salt, h->iterations);
        // CRYPTO_memcmp takes the same time wherever the bytes differ. Both sides hold kHashBytes
        // bytes, one from pbkdf2 and the other checked by parse_hash.
        return CRYPTO_memcmp(got.data(), h->hash.data(), kHashBytes) == 0;
    }
    return stored == candidate;
}

// Outer Unicode white space removed, then lower case.
std::string normalise_answer(const std::string& s) {
    return QString::fromStdString(s).trimmed().toLower().toStdString();
}

std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

}  // namespace

AppLockRepository::AppLockRepository(std::shared_ptr<const TextCipher> encryption_helper)
    : encryption_helper_(std::move(encryption_helper)) {
    if (!encryption_helper_) throw std::invalid_argument("AppLockRepository needs a cipher");
}

void AppLockRepository::set_lock(bool enabled, const std::optional<std::string>& password,
                                 const std::optional<std::string>& security_question,
                                 const std::optional<std::string>& security_answer) {
    // Hash and encrypt before the file is touched.
    std::optional<std::string> password_token, answer_token;
    if (password) password_token = encryption_helper_->encrypt(hash_secret(*password));
    // The answer is normalised before hashing because a hash cannot be compared without regard to
    // case later.
    if (security_answer)
        answer_token = encryption_helper_->encrypt(hash_secret(normalise_answer(*security_answer)));

    auto conn = db::get_main_connection();
    // One transaction covers all the rows, so the switch cannot be turned on while its new
    // password fails to be stored.
    db::Transaction tx(*conn);
    conn->execute(kUpsert, {LOCK_ENABLED_KEY, enabled ? "1" : "0"});
    if (password_token) conn->execute(kUpsert, {LOCK_PASSWORD_KEY, *password_token});
    if (security_question) conn->execute(kUpsert, {SECURITY_QUESTION_KEY, trimmed(*security_question)});
    if (answer_token) conn->execute(kUpsert, {SECURITY_ANSWER_KEY, *answer_token});
    tx.commit();
    conn->close();
}

// A missing row and a NULL value both come back as absent.
std::optional<std::string> AppLockRepository::read(const std::string& key) {
    auto conn = db::get_main_connection();
    auto row = conn->query_one("SELECT value FROM AppMeta WHERE key = ?", {key});
    conn->close();
    if (!row) return std::nullopt;
    return row->text_at(0);
}

bool AppLockRepository::is_lock_enabled() { return read(LOCK_ENABLED_KEY) == "1"; }

bool AppLockRepository::verify_password(const std::string& password) {
    auto stored = read(LOCK_PASSWORD_KEY);
    if (!stored) return false;
    auto plain = encryption_helper_->decrypt(*stored);
    return plain && matches(*plain, password);
}

std::string AppLockRepository::get_security_question() { return read(SECURITY_QUESTION_KEY).value_or(""); }

bool AppLockRepository::verify_security_answer(const std::string& answer) {
    auto stored = read(SECURITY_ANSWER_KEY);
    if (!stored) return false;
    auto plain = encryption_helper_->decrypt(*stored);
    if (!plain) return false;
    // A hash was made from the normalised answer, so only the candidate is normalised here. A
    // plain stored answer may still have its capitals and blanks, so below both sides are: " Blue
    // " matches "blue".
    if (parse_hash(*plain)) return matches(*plain, normalise_answer(answer));
    return normalise_answer(*plain) == normalise_answer(answer);
}

}  // namespace tavirel
