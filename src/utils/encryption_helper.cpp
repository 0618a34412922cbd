/*
 * Encrypts and authenticates short texts as Fernet tokens and keeps JSON values on disk in that
 * form. The free functions handle Base64, AES and HMAC; EncryptionHelper adds the derived key, a
 * random IV and the current time, and SafeStorage puts its JSON text through that helper into one
 * file. Writing encrypts first and signs last, while reading verifies the signature before it
 * decrypts. Tokens that fail a check come back as an absent value, whereas failures while making
 * one throw.
 */
#include "utils/encryption_helper.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "config/clock.h"
#include "config/config.h"
#include "config/settings.h"

namespace tavirel {

namespace fernet {

namespace {

constexpr unsigned char kVersion = 0x80;
// 25 bytes; the cipher text starts at this offset.
constexpr std::size_t kHeader = 1 + 8 + 16;  // version, time stamp, IV
constexpr std::size_t kMac = 32;
constexpr std::size_t kBlock = 16;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Value 0 to 63 of a Base64 character, the inverse of kAlphabet, or -1 for any other character,
// '=' included.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Lets unique_ptr free the context on each way out of aes_cbc(), exceptions included.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The result is 32 raw bytes, the kMac that open_token() cuts off the end.
std::string hmac_sha256(const std::string& key16, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key16.data(), static_cast<int>(key16.size()), bytes(data), data.size(), out,
              &len))
        throw std::runtime_error("HMAC-SHA256 failed");
    return std::string(reinterpret_cast<char*>(out), len);
}

// The signing and the encryption halves of a Fernet key.
std::pair<std::string, std::string> split_key(const std::string& key) {
    // A malformed key throws here: make_token() lets that through to its caller, open_token()
    // turns it into an absent value.
    auto raw = urlsafe_b64decode(key);
    if (!raw || raw->size() != 32)
        throw std::invalid_argument("Fernet key must be 32 url-safe base64-encoded bytes.");
    return {raw->substr(0, 16), raw->substr(16)};
}

// Runs both directions, chosen by the flag. When decrypting, wrong padding makes the final step
// fail and so throws.
std::string aes_cbc(bool encrypt, const std::string& key16, const unsigned char* iv, const std::string& in) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("no cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, bytes(key16), iv, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES-128-CBC set-up failed");
    // Padding adds 1 to 16 bytes when encrypting, so one extra block is always enough: 20 bytes
    // become 32. The resize below cuts the buffer to what was really written.
    std::string out(in.size() + kBlock, '\0');
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, bytes(in), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1)
        throw std::runtime_error("AES-128-CBC failed");
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

}  // namespace

std::string urlsafe_b64encode(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Goes through unsigned char because a plain char may be negative, and its sign bits would
    // spill over the neighbouring bytes in the shifts.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
    for (; i + 3 <= in.size(); i += 3) {
        unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes left over still make four characters, filled up with '='. The single byte
    // FF gives the indexes 63 and 48, hence "_w==".
    if (in.size() - i == 1) {
        unsigned v = b(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (in.size() - i == 2) {
        unsigned v = (b(i) << 16) | (b(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> urlsafe_b64decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    // Counts at most two '=' at the very end; one anywhere else fails in sextet(). Empty text
    // decodes to empty bytes.
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int s;
            if (last && k >= 4 - pad) {
                // Padding counts as zero bits, which keeps the shifts the same for every group;
                // the bytes it would yield are left out below.
                s = 0;
            } else {
                s = sextet(c);
                if (s < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<unsigned>(s);
        }
        out += static_cast<char>((v >> 16) & 0xff);
        // For "_w==" pad is 2, so just the first byte, FF, is kept; with one '=' two bytes are
        // kept.
        if (!(last && pad == 2)) out += static_cast<char>((v >> 8) & 0xff);
        if (!(last && pad >= 1)) out += static_cast<char>(v & 0xff);
    }
    return out;
}

std::string make_token(const std::string& key, const std::string& plain, std::uint64_t timestamp,
                       const Iv& iv) {
    auto [sign, enc] = split_key(key);
    std::string data;
    data += static_cast<char>(kVersion);
    // Writes the eight time bytes from the highest down.
    for (int shift = 56; shift >= 0; shift -= 8) data += static_cast<char>((timestamp >> shift) & 0xff);
    data.append(reinterpret_cast<const char*>(iv.data()), iv.size());
    data += aes_cbc(true, enc, iv.data(), plain);
    // Must come last, because the signature covers everything appended so far: version, time, IV
    // and cipher text.
    data += hmac_sha256(sign, data);
    return urlsafe_b64encode(data);
}

std::optional<std::string> open_token(const std::string& key, const std::string& token) {
    try {
        auto [sign, enc] = split_key(key);
        auto data = urlsafe_b64decode(token);
        // Shortest token: 25 + 16 + 32 = 73 bytes, since even an empty text is padded to a full
        // block. The check also keeps the subtractions below from wrapping round.
        if (!data || data->size() < kHeader + kBlock + kMac) return std::nullopt;
        if (static_cast<unsigned char>((*data)[0]) != kVersion) return std::nullopt;
        std::size_t body = data->size() - kMac;
        if ((body - kHeader) % kBlock != 0) return std::nullopt;
        auto signed_part = data->substr(0, body);
        auto mac = hmac_sha256(sign, signed_part);
        // Compares in a time that does not depend on where the bytes differ. It stands before the
        // decryption, so altered data does not reach the cipher.
        if (CRYPTO_memcmp(mac.data(), data->data() + body, kMac) != 0) return std::nullopt;
        // Skips the version byte and the eight time bytes. The pointer leads into data, which must
        // outlive the call below.
        auto iv = bytes(*data) + 9;
        return aes_cbc(false, enc, iv, data->substr(kHeader, body - kHeader));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace fernet

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool valid_utf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is refused before its missing byte is
            // read.
            if (i + k >= s.size()) return false;
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for n continuation bytes. C0 80 decodes to 0, below the 0x80
        // needed for n = 1, and is refused as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

// The setting is read once, here; changing it later does not affect a helper that already exists.
EncryptionHelper::EncryptionHelper() : EncryptionHelper(config::setting(config::setting_keys::passphrase)) {}

EncryptionHelper::EncryptionHelper(const std::string& key_str) : key_(derive_key(key_str)) {}

// The digest is 32 bytes long, just what split_key() asks for, so a pass phrase of any length
// yields a usable key.
std::string EncryptionHelper::derive_key(const std::string& key_str) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(key_str.data()), key_str.size(), digest);
    return fernet::urlsafe_b64encode(std::string(reinterpret_cast<char*>(digest), sizeof digest));
}

std::string EncryptionHelper::encrypt(const std::string& data) const {
    // A fresh IV for each call makes equal texts give different tokens. Without random bytes the
    // call throws rather than going on with an unset IV.
    fernet::Iv iv;
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1)
        throw std::runtime_error("no random bytes for the IV");
    const auto now = std::chrono::floor<std::chrono::seconds>(clock::now().time_since_epoch());
    return fernet::make_token(key_, data, static_cast<std::uint64_t>(now.count()), iv);
}

std::optional<std::string> EncryptionHelper::decrypt(const std::string& token) const {
    auto plain = fernet::open_token(key_, token);
    // A token that verifies may still hold bytes that are not text; these count as undecryptable.
    if (!plain || !valid_utf8(*plain)) return std::nullopt;
    return plain;
}

std::string SafeStorage::cache_dir() {
    return QDir(QString::fromStdString(config::app_data_dir())).filePath(".cache").toStdString();
}

SafeStorage::SafeStorage(const std::string& key) : key_(key) {
    bool bad = key.empty() || key.find("..") != std::string::npos;
    // Read as unsigned so that the bytes of non-ASCII letters, which are above 0x7f, do not look
    // like control characters.
    for (unsigned char c : key) bad = bad || c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':';
    if (bad) throw std::invalid_argument("storage key is not a valid part of a file name: " + key);
    // A failure to make the folder is not reported here; it shows when save() cannot open its
    // file.
    QDir().mkpath(QString::fromStdString(cache_dir()));
    file_path_ = QDir(QString::fromStdString(cache_dir()))
                     .filePath(QString::fromStdString("cache_" + key + ".enc"))
                     .toStdString();
}

void SafeStorage::save(const json::Json& data) {
    // The library's writer refuses text that is not UTF-8 before the file
    // is touched.
    (void)data.dump();
    auto token = enc_helper_.encrypt(json::dump(data));
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure before
    // that leaves the earlier contents as they were.
    QSaveFile f(QString::fromStdString(file_path_));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(token.data(), static_cast<qint64>(token.size())) != static_cast<qint64>(token.size()) ||
        !f.commit())
        throw std::runtime_error("could not write " + file_path_ + ": " + f.errorString().toStdString());
}

std::optional<json::Json> SafeStorage::load() const {
    QFile f(QString::fromStdString(file_path_));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    auto text = f.readAll().toStdString();
    auto plain = enc_helper_.decrypt(text);
    if (!plain || plain->empty()) return std::nullopt;
    return json::parse(*plain);
}

}  // namespace tavirel
