#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace tavirel
