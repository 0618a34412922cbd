#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "models/support/json_writer.h"
#include "repositories/app_meta/text_cipher.h"

namespace tavirel {

// Fernet tokens: version byte 0x80, a 64-bit big-endian time stamp, a
// 16-byte IV, the AES-128-CBC cipher text (PKCS#7) and an HMAC-SHA256 over
// all of that, in URL-safe Base64 with padding. The key is 32 bytes, also
// URL-safe Base64: the first half signs, the second half encrypts.
namespace fernet {

using Iv = std::array<unsigned char, 16>;

std::string urlsafe_b64encode(const std::string& bytes);
// The bytes, or the absent value when the text is not padded URL-safe
// Base64.
std::optional<std::string> urlsafe_b64decode(const std::string& text);

// A token of `plain` made at `timestamp` (seconds since 1970) with `iv`.
// Throws std::invalid_argument for a key that is not 32 bytes of Base64.
std::string make_token(const std::string& key, const std::string& plain, std::uint64_t timestamp,
                       const Iv& iv);
// The plain bytes of a token made under `key`; no age limit. The absent
// value for any token that does not verify.
std::optional<std::string> open_token(const std::string& key, const std::string& token);

}  // namespace fernet

// Encrypts short texts as Fernet tokens under a key derived from a pass
// phrase. Every instance made with the default pass phrase (the setting
// "passphrase") reads what any other wrote. Keeps no state that changes, so
// one instance may serve several threads.
class EncryptionHelper : public TextCipher {
public:
    // With the pass phrase setting.
    EncryptionHelper();
    explicit EncryptionHelper(const std::string& key_str);

    // The Fernet key of a pass phrase: URL-safe Base64 of the SHA-256 of its
    // UTF-8 bytes (44 characters).
    static std::string derive_key(const std::string& key_str);

    const std::string& key() const { return key_; }

    std::string encrypt(const std::string& data) const override;
    std::optional<std::string> decrypt(const std::string& token) const override;

private:
    std::string key_;
};

// One map kept as a single encrypted JSON file, "cache_<key>.enc" in the
// ".cache" folder of the data folder, under the pass phrase setting.
class SafeStorage {
public:
    // The key becomes part of a file name: a key with a path separator, "..",
    // a control character or nothing at all throws std::invalid_argument.
    // Makes the cache folder when it is missing; touches no file.
    explicit SafeStorage(const std::string& key);

    // Replaces what the file held. Throws when the file cannot be written.
    void save(const json::Json& data);
    // The stored value; absent for a missing, unreadable, undecryptable,
    // empty or malformed file. Never throws.
    std::optional<json::Json> load() const;

    const std::string& key() const { return key_; }
    const std::string& file_path() const { return file_path_; }

    // The ".cache" folder of the data folder.
    static std::string cache_dir();

private:
    std::string key_;
    EncryptionHelper enc_helper_;
    std::string file_path_;
};

}  // namespace tavirel
