/*
 * Exercises the application lock against a database: switching it on and off, checking the
 * password and the security answer, and what ends up in the AppMeta table. set_lock writes the
 * rows and the verify calls read them back, while raw SQL helpers inspect or plant rows behind the
 * repository's back. The tests and the repository share one cipher, so a test can decrypt what was
 * stored or plant a token the repository can read. The tables must exist first, so SetUp creates
 * them.
 */
#include "repositories/app_lock/app_lock_repository.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"

namespace tavirel {
namespace {

class AppLockRepositoryTest : public testing::DataDirTest {
protected:
    void SetUp() override { db::init_db(); }

    // Reads from whichever school file is current, which the test of the two files relies on. A
    // missing row gives nullopt.
    std::optional<std::string> stored(const std::string& key) {
        auto row = db::get_connection()->query_one("SELECT value FROM AppMeta WHERE key = ?", {key});
        return row ? row->text_at(0) : std::nullopt;
    }
    // Stores the value as given, so a caller that wants a token must encrypt it first. REPLACE
    // lets a test overwrite a row already stored under the key.
    void put(const std::string& key, const std::string& value) {
        auto c = db::get_connection();
        c->execute("INSERT OR REPLACE INTO AppMeta (key, value) VALUES (?, ?)", {key, value});
        c->commit();
    }

    // Must stay above repo: members are initialised in declaration order, and repo is built from
    // this pointer.
    std::shared_ptr<EncryptionHelper> cipher = std::make_shared<EncryptionHelper>();
    AppLockRepository repo{cipher};
};

TEST_F(AppLockRepositoryTest, AFreshFileHasNoLock) {
    EXPECT_FALSE(repo.is_lock_enabled());
    EXPECT_EQ(repo.get_security_question(), "");
    // An absent password is not an empty one: with nothing stored, even the empty text is refused.
    EXPECT_FALSE(repo.verify_password(""));
    EXPECT_FALSE(repo.verify_security_answer(""));
}

TEST_F(AppLockRepositoryTest, PasswordMatchesExactlyAndAnswerIgnoresOuterSpaceAndCase) {
    repo.set_lock(true, " Pass word ", "  نام معلم اول؟ \t", "Tehran Blue");
    EXPECT_TRUE(repo.is_lock_enabled());
    // The question loses its outer spaces and tab, while the password keeps its own.
    EXPECT_EQ(repo.get_security_question(), "نام معلم اول؟");
    EXPECT_TRUE(repo.verify_password(" Pass word "));
    for (const char* wrong : {"Pass word", " pass word ", " Pass word", " Pass word  ", ""})
        EXPECT_FALSE(repo.verify_password(wrong)) << wrong;
    EXPECT_TRUE(repo.verify_security_answer(" tehran blue"));
    // The trailing no-break space is trimmed like an ordinary one. Inner spaces count, as the next
    // check shows.
    EXPECT_TRUE(repo.verify_security_answer("TEHRAN BLUE\u00a0"));
    EXPECT_FALSE(repo.verify_security_answer("tehranblue"));

    repo.set_lock(true, std::nullopt, std::nullopt, "خانه\u200cی ما");
    EXPECT_TRUE(repo.verify_security_answer("  خانه\u200cی ما "));
    // The zero-width non-joiner inside the answer is part of it, so the same letters without it do
    // not match.
    EXPECT_FALSE(repo.verify_security_answer("خانهی ما"));
}

TEST_F(AppLockRepositoryTest, SecretsAreKeptAsTokensOfSaltedHashes) {
    // Secrets of letters no stored record is written in (its scheme's name,
    // digits, hexadecimal and «$»): found in one, they were kept in the clear,
    // never met by chance in a salt or a hash.
    const std::string password = "Pin-1234!", answer_text = "Tehran Q";
    repo.set_lock(true, password, "q", answer_text);
    auto first_password = cipher->decrypt(stored(AppLockRepository::LOCK_PASSWORD_KEY).value());
    auto answer = cipher->decrypt(stored(AppLockRepository::SECURITY_ANSWER_KEY).value());
    ASSERT_TRUE(first_password && answer);
    for (const auto& s : {*first_password, *answer}) {
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(s.rfind("pbkdf2_sha256$", 0), 0u) << s;
        EXPECT_EQ(s.find_first_not_of("pbkdf2_sha256$0123456789abcdef"), std::string::npos) << s;
        // The answer is matched without regard to case, so its lower-case form is looked for as
        // well.
        for (const std::string& secret : {password, answer_text, std::string("tehran q")})
            EXPECT_EQ(s.find(secret), std::string::npos) << s;
    }
    // Only the two secrets are encrypted; the flag and the question lie in the table as plain
    // text.
    EXPECT_EQ(stored(AppLockRepository::LOCK_ENABLED_KEY), "1");
    EXPECT_EQ(stored(AppLockRepository::SECURITY_QUESTION_KEY), "q");
    // The same password again gets a new salt.
    repo.set_lock(true, password);
    // The decrypted records are compared, not the tokens: tokens differ at each encryption anyway
    // and would prove nothing about the salt.
    EXPECT_NE(cipher->decrypt(stored(AppLockRepository::LOCK_PASSWORD_KEY).value()), first_password);
    EXPECT_TRUE(repo.verify_password(password));
    // The second set_lock left the answer out, so the earlier one still holds.
    EXPECT_TRUE(repo.verify_security_answer(answer_text));
}

TEST_F(AppLockRepositoryTest, PlainValuesInTokensStillVerify) {
    put(AppLockRepository::LOCK_ENABLED_KEY, "1");
    put(AppLockRepository::LOCK_PASSWORD_KEY, cipher->encrypt("Abc 12"));
    // The stored text is normalised too when compared: "  Shiraz " matches "shiraz".
    put(AppLockRepository::SECURITY_ANSWER_KEY, cipher->encrypt("  Shiraz "));
    EXPECT_TRUE(repo.verify_password("Abc 12"));
    EXPECT_FALSE(repo.verify_password("abc 12"));
    EXPECT_TRUE(repo.verify_security_answer("shiraz"));
    EXPECT_FALSE(repo.verify_security_answer("tabriz"));
    // A plain value shaped like a hash record but not one is compared as text.
    put(AppLockRepository::LOCK_PASSWORD_KEY, cipher->encrypt("pbkdf2_sha256$x$y$z"));
    EXPECT_TRUE(repo.verify_password("pbkdf2_sha256$x$y$z"));
}

TEST_F(AppLockRepositoryTest, SwitchingOffAndOnKeepsTheOldSecrets) {
    repo.set_lock(true, "1234", "q", "a");
    // Arguments left out leave their rows untouched, so only the flag changes here.
    repo.set_lock(false);
    EXPECT_FALSE(repo.is_lock_enabled());
    EXPECT_EQ(repo.get_security_question(), "q");
    repo.set_lock(true);
    EXPECT_TRUE(repo.is_lock_enabled());
    EXPECT_TRUE(repo.verify_password("1234"));
    EXPECT_TRUE(repo.verify_security_answer("A"));
    // An empty password is one that was given, not one left out: it replaces "1234".
    repo.set_lock(true, "");
    EXPECT_TRUE(repo.verify_password(""));
    EXPECT_FALSE(repo.verify_password("1234"));
}

TEST_F(AppLockRepositoryTest, OnlyTheText1SwitchesTheLockOn) {
    for (const char* v : {"0", "", "true", " 1", "1 ", "11"}) {
        put(AppLockRepository::LOCK_ENABLED_KEY, v);
        EXPECT_FALSE(repo.is_lock_enabled()) << v;
    }
    put(AppLockRepository::LOCK_ENABLED_KEY, "1");
    EXPECT_TRUE(repo.is_lock_enabled());
}

TEST_F(AppLockRepositoryTest, SecretsUnderAnotherPassPhraseMatchNothing) {
    // The flag is plain text and reads as on under either cipher, but the secrets do not decrypt
    // with repo's. Verification then answers false and does not throw.
    AppLockRepository foreign(std::make_shared<EncryptionHelper>("another pass phrase"));
    foreign.set_lock(true, "1234", "q", "a");
    EXPECT_TRUE(repo.is_lock_enabled());
    EXPECT_FALSE(repo.verify_password("1234"));
    EXPECT_FALSE(repo.verify_security_answer("a"));
    put(AppLockRepository::LOCK_PASSWORD_KEY, "damaged");
    // A stored value that is not a token is not compared as text either, or this would match.
    EXPECT_FALSE(repo.verify_password("damaged"));
}

TEST_F(AppLockRepositoryTest, TheLockLivesInTheMainFileWhicheverSchoolIsCurrent) {
    db::switch_db(true);
    // The annex file needs its own AppMeta table, or the raw query below would fail for want of
    // it.
    db::init_db();
    repo.set_lock(true, "aux", "q", "a");
    EXPECT_TRUE(repo.is_lock_enabled());
    EXPECT_FALSE(stored(AppLockRepository::LOCK_ENABLED_KEY)) << "written to the annex file";
    db::switch_db(false);
    EXPECT_TRUE(repo.is_lock_enabled());
    EXPECT_TRUE(repo.verify_password("aux"));
    EXPECT_EQ(stored(AppLockRepository::LOCK_ENABLED_KEY), "1");
    db::switch_db(true);
    repo.set_lock(false);
    db::switch_db(false);
    EXPECT_FALSE(repo.is_lock_enabled());
}

TEST_F(AppLockRepositoryTest, AFailingCallCommitsNothing) {
    {
        auto c = db::get_connection();
        // The trigger refuses only the row of the answer. That the flag and the password are
        // missing afterwards shows that set_lock writes its rows in one transaction.
        c->execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON AppMeta WHEN NEW.key = 'app_lock_security_answer' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(repo.set_lock(true, "1234", "q", "a"), db::DatabaseError);
    EXPECT_FALSE(repo.is_lock_enabled());
    EXPECT_FALSE(stored(AppLockRepository::LOCK_PASSWORD_KEY));
    // Nothing holds the file: another writer goes through at once.
    AppMetaRepository(cipher).save("token", "x");
}

}  // namespace
}  // namespace tavirel
