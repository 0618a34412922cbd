/*
 * Checks the encryption code from the token format upwards. Plain tests hold the Fernet functions
 * to a fixed token and to Base64 cases. Fixture tests then cover the helper, which derives its key
 * from a pass phrase, and the storage class, which writes a JSON map as one token. Damaged or
 * foreign data is expected to give an empty result, while an unfit storage key throws.
 */
#include "utils/encryption_helper.h"

#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <QFile>
#include <set>

#include "config/settings.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using tavirel::testing::DataDirTest;

// The published Fernet "generate"/"verify" vector.
constexpr const char* kVectorSecret = "cw_1w061TsT-eiPC2bQ8o_wHnMSafEefCuKzHvmH0y1=";
constexpr const char* kVectorToken =
    "gAAAAAAdwJ6wAAECAwQFBgcICQoLDA0ODy021cpGVWKZ_eEwCGM4BLLF_5CV9dOPmrhuVUPgJobwOz7JcbmrR64jVmpU4IwqDA==";
constexpr std::uint64_t kVectorTime = 499162800;  // 1985-10-26T01:20:00-07:00

// Bytes 0, 1, 2 and so on. A fixed IV makes a token repeatable, so it can be compared with a known
// text.
fernet::Iv counting_iv() {
    fernet::Iv iv;
    for (unsigned i = 0; i < iv.size(); ++i) iv[i] = static_cast<unsigned char>(i);
    return iv;
}

// Re-signs a token's body after a change, as a forger holding the key
// would, to reach the checks that follow the signature.
std::string resign(const std::string& key, std::string body) {
    auto raw = fernet::urlsafe_b64decode(key).value();
    unsigned char mac[32];
    unsigned len = 0;
    // A Fernet key is 32 bytes: the first 16 sign and the other 16 encrypt, so only the first half
    // goes in here. The body must come without its old signature, since the new one is appended.
    HMAC(EVP_sha256(), raw.data(), 16, reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac,
         &len);
    body.append(reinterpret_cast<char*>(mac), len);
    return fernet::urlsafe_b64encode(body);
}

TEST(FernetTest, MatchesThePublishedVectorBothWays) {
    EXPECT_EQ(fernet::make_token(kVectorSecret, "hello", kVectorTime, counting_iv()), kVectorToken);
    EXPECT_EQ(fernet::open_token(kVectorSecret, kVectorToken), "hello");
}

TEST(FernetTest, Base64RoundTripsEveryLengthAndRejectsForeignText) {
    std::string bytes;
    // Starts with no bytes and adds one after each check, up to 39, so every padding length comes
    // up many times.
    for (int n = 0; n < 40; ++n) {
        EXPECT_EQ(fernet::urlsafe_b64decode(fernet::urlsafe_b64encode(bytes)), bytes) << n;
        bytes += static_cast<char>(n * 37 + 200);
    }
    // These bytes give +/8= in standard Base64, so they show both characters that the URL-safe
    // alphabet replaces.
    EXPECT_EQ(fernet::urlsafe_b64encode("\xfb\xff"), "-_8=");
    // Covers a length that is not a multiple of four, the standard alphabet, surplus or misplaced
    // padding, and a space.
    for (const char* bad : {"abc", "ab+/", "ab/=", "a===", "=abc", "ab=c", "ab c"})
        EXPECT_FALSE(fernet::urlsafe_b64decode(bad)) << bad;
}

class EncryptionHelperTest : public DataDirTest {};

TEST_F(EncryptionHelperTest, KeyIsUrlSafeBase64OfTheSha256OfThePassPhrase) {
    EncryptionHelper a("tavirel_secrets"), b("tavirel_secrets");
    EXPECT_EQ(a.key(), "bTS-DTzK0AgFRXH83AUtS0Zvw40OK2BxBAbhVjoObr8=");
    EXPECT_EQ(a.key(), b.key());
    // SHA-256 gives 32 bytes whatever the input, and these make 44 Base64 characters with padding,
    // even for an empty phrase.
    EXPECT_EQ(EncryptionHelper::derive_key("").size(), 44u);
}

TEST_F(EncryptionHelperTest, ReadsATokenMadeByAnotherFernetImplementation) {
    // Made by a separate Fernet library with the key of "tavirel_secrets".
    const std::string foreign =
        "gAAAAABrKMe360fWpx4Pb4uejmBhnafJIm1rglpL-"
        "ML9uU5AGQd5bVZEqPjQM8gGnwXrJIL9eZMa9MILqmKfXqk27sV6d75WXzMD6Fe"
        "ecQn_ODhzzD-wAQs=";
    EXPECT_EQ(EncryptionHelper("tavirel_secrets").decrypt(foreign), "سلام\u200cدنیا");
    EXPECT_FALSE(EncryptionHelper("another phrase").decrypt(foreign));
}

TEST_F(EncryptionHelperTest, RoundTripsTextAndNeverRepeatsAToken) {
    EncryptionHelper h("tavirel_secrets");
    for (std::string text : {std::string(), std::string("token-123"),
                             std::string("می\u200cخواهم 🙂"), std::string(1000, 'x')}) {
        auto t1 = h.encrypt(text), t2 = h.encrypt(text);
        EXPECT_NE(t1, t2);
        EXPECT_EQ(h.decrypt(t1), text);
        EXPECT_EQ(EncryptionHelper("tavirel_secrets").decrypt(t2), text);
        auto raw = fernet::urlsafe_b64decode(t1).value();
        // The version byte comes first. Version 1, time 8, IV 16 and signature 32 make 57 bytes;
        // the rest is cipher text in whole blocks of 16.
        EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0x80);
        EXPECT_EQ((raw.size() - 57) % 16, 0u);
    }
    // The vector's token is decades old and still opens: tokens never expire.
    EXPECT_TRUE(fernet::open_token(kVectorSecret, kVectorToken));
}

TEST_F(EncryptionHelperTest, AnythingDamagedOrForeignGivesTheAbsentValue) {
    EncryptionHelper h("tavirel_secrets");
    auto good = h.encrypt("secret");
    auto raw = fernet::urlsafe_b64decode(good).value();
    // Touches each part of the token: version at 0, time at 3, IV at 9 and 20, cipher text at 30
    // and size - 33, signature at size - 1. One flipped bit must be enough to fail.
    std::set<std::size_t> positions = {0, 3, 9, 20, 30, raw.size() - 33, raw.size() - 1};
    for (auto pos : positions) {
        auto bad = raw;
        bad[pos] = static_cast<char>(bad[pos] ^ 0x01);
        EXPECT_FALSE(h.decrypt(fernet::urlsafe_b64encode(bad))) << pos;
    }
    auto key = h.key();
    // A fixed IV keeps the forged blocks below from unpadding by chance.
    auto fixed = fernet::urlsafe_b64decode(fernet::make_token(key, "secret", 1, counting_iv())).value();
    // Cuts off the 32-byte signature. What remains is 41 bytes: 25 of version, time and IV, then
    // one block of 16.
    const std::string body = fixed.substr(0, fixed.size() - 32);
    // Cutting 3 bytes off the body leaves 13 of cipher text, not a whole block. Among the last
    // three, ff and fe never occur in UTF-8, ed a0 80 encodes a surrogate, and c0 af is an
    // overlong slash.
    const std::string cases[] = {
        "",
        "secret",
        "not a token at all",
        good.substr(0, good.size() - 4),
        good + "AAAA",
        good.substr(1),
        EncryptionHelper("other").encrypt("secret"),
        // Signed correctly but with a cipher text that is not whole blocks,
        fernet::urlsafe_b64encode(body.substr(0, body.size() - 1) + std::string(32, 'x')),
        resign(key, body.substr(0, body.size() - 3)),
        // whose last block does not unpad,
        resign(key, body.substr(0, 25) + std::string(16, '\x07')),
        // or whose plain bytes are not UTF-8.
        fernet::make_token(key, "\xff\xfe", 1, counting_iv()),
        fernet::make_token(key, "\xed\xa0\x80", 1, counting_iv()),
        fernet::make_token(key, "\xc0\xaf", 1, counting_iv()),
    };
    for (const auto& c : cases) EXPECT_FALSE(h.decrypt(c)) << c;
    // The unchanged body signed again does open, so the cases above fail because of their changes
    // and not because of resign.
    EXPECT_TRUE(h.decrypt(resign(key, body)));
}

TEST_F(EncryptionHelperTest, DefaultPassPhraseIsTheSetting) {
    EXPECT_EQ(EncryptionHelper().key(),
              EncryptionHelper::derive_key(config::setting_default(config::setting_keys::passphrase)));
    auto token = EncryptionHelper().encrypt("x");
    // A helper built without a phrase reads the setting at that moment, so tokens made before the
    // change no longer open.
    config::set_setting(config::setting_keys::passphrase, "deployment phrase");
    EXPECT_EQ(EncryptionHelper().key(), EncryptionHelper::derive_key("deployment phrase"));
    EXPECT_FALSE(EncryptionHelper().decrypt(token));
}

class SafeStorageTest : public DataDirTest {};

TEST_F(SafeStorageTest, SavesAMapAsOneTokenAndReadsItBack) {
    SafeStorage store("profile");
    EXPECT_EQ(store.load(), std::nullopt);
    json::Json data = {{"نام", "مدرسه‌ی نمونه"}, {"n", 3}, {"list", {1.5, nullptr}}};
    store.save(data);
    EXPECT_EQ(store.file_path(), SafeStorage::cache_dir() + "/cache_profile.enc");
    auto back = SafeStorage("profile").load();
    ASSERT_TRUE(back);
    // Comparing the dumped text checks the order of the keys as well as their values.
    EXPECT_EQ(json::dump(*back), json::dump(data));

    QFile f(QString::fromStdString(store.file_path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    auto raw = f.readAll().toStdString();
    f.close();
    EXPECT_EQ(EncryptionHelper().decrypt(raw), json::dump(data));  // one token, no line end

    // A second save replaces the whole map and does not merge into it.
    store.save({{"only", true}});
    EXPECT_EQ(json::dump(*store.load()), R"({"only": true})");
    EXPECT_EQ(SafeStorage("other").load(), std::nullopt);
}

TEST_F(SafeStorageTest, ABadFileReadsAsNothingAndBadKeysAreRefused) {
    SafeStorage store("k");
    // The first is no token, the next two decrypt but hold no valid JSON, and the last holds valid
    // JSON under another key.
    const std::string contents[] = {"not a token", EncryptionHelper().encrypt(""),
                                    EncryptionHelper().encrypt("{oops"),
                                    EncryptionHelper("other").encrypt("{}")};
    for (const auto& c : contents) {
        QFile f(QString::fromStdString(store.file_path()));
        // Nothing has been saved in this test, so the cache folder must already exist for this to
        // open.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.data(), static_cast<qint64>(c.size()));
        f.close();
        EXPECT_EQ(store.load(), std::nullopt) << c;
    }
    // The key becomes part of the file name, so the constructor refuses an empty one, path
    // separators, two dots and a line break.
    for (const char* bad : {"", "a/b", "..", "a\\b", "x\ny"})
        EXPECT_THROW(SafeStorage{bad}, std::invalid_argument) << bad;
}

}  // namespace
}  // namespace tavirel
