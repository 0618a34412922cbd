/*
 * Covers the store of encrypted values in the AppMeta table, which it shares with the application
 * lock. Values go in and out through the repository, while raw rows show what really lies in the
 * file. The repository works on whichever school file is current, so SetUp prepares both and ends
 * on the main one.
 */
#include "repositories/app_meta/app_meta_repository.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "repositories/app_lock/app_lock_repository.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"

namespace tavirel {
namespace {

class AppMetaRepositoryTest : public testing::DataDirTest {
protected:
    void SetUp() override {
        db::init_db();
        db::switch_db(true);
        db::init_db();
        db::switch_db(false);
    }
    std::vector<db::Row> rows() {
        return db::get_connection()->query("SELECT key, value FROM AppMeta ORDER BY key");
    }

    std::shared_ptr<EncryptionHelper> cipher = std::make_shared<EncryptionHelper>();
    AppMetaRepository repo{cipher};
};

TEST_F(AppMetaRepositoryTest, ValuesComeBackAndLieInTheFileOnlyAsTokens) {
    EXPECT_EQ(repo.load("token"), std::nullopt);
    const std::string persian = "کلید\u200cورود ۱۲۳";
    repo.save("token", persian);
    repo.save("other", "");
    EXPECT_EQ(repo.load("token"), persian);
    // A saved empty text comes back as empty text, distinct from a key that was never saved.
    EXPECT_EQ(repo.load("other"), "");
    EXPECT_EQ(repo.load("Token"), std::nullopt);
    for (const auto& r : rows()) {
        auto stored = r.text_at(1).value();
        // This holds for the empty value too: it is stored as a token, not as empty text.
        EXPECT_EQ(stored.rfind("gAAAAA", 0), 0u) << stored;
        EXPECT_EQ(stored.find("کلید"), std::string::npos);
    }
    // A second instance with its own cipher reads the same rows.
    AppMetaRepository other(std::make_shared<EncryptionHelper>());
    EXPECT_EQ(other.load("token"), persian);
}

TEST_F(AppMetaRepositoryTest, ASaveReplacesTheValueWithAFreshToken) {
    repo.save("token", "abc");
    auto first = rows().at(0).text_at(1);
    repo.save("token", "abc");
    ASSERT_EQ(rows().size(), 1u);
    // The same value encrypts to a different token each time, so stored texts cannot be compared
    // to see whether a value changed.
    EXPECT_NE(rows().at(0).text_at(1), first);
    repo.save("token", "def");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(repo.load("token"), "def");
}

TEST_F(AppMetaRepositoryTest, ARowThatDoesNotDecryptReadsAsAbsentAndStays) {
    AppMetaRepository foreign(std::make_shared<EncryptionHelper>("another pass phrase"));
    foreign.save("token", "abc");
    {
        auto c = db::get_connection();
        c->execute("INSERT INTO AppMeta (key, value) VALUES ('plain', 'not a token')");
        c->commit();
    }
    // One row is a token of another key, the other no token at all. Both read as absent, and
    // loading must not delete them.
    EXPECT_EQ(repo.load("token"), std::nullopt);
    EXPECT_EQ(repo.load("plain"), std::nullopt);
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(AppMetaRepositoryTest, ForgetTokenKeepsTheLockAndDeleteAllClearsIt) {
    AppLockRepository lock(cipher);
    lock.set_lock(true, "1234", "q", "a");
    repo.save("token", "abc");
    // Deleting a missing key is no error, and neither is the second forget_token below.
    repo.delete_("missing");
    repo.forget_token();
    repo.forget_token();
    EXPECT_EQ(repo.load("token"), std::nullopt);
    EXPECT_TRUE(lock.is_lock_enabled());
    // Four rows stay: the lock's flag, password, question and answer.
    EXPECT_EQ(rows().size(), 4u);
    repo.delete_all();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(lock.is_lock_enabled());
    EXPECT_EQ(lock.get_security_question(), "");
}

TEST_F(AppMetaRepositoryTest, EachSchoolFileKeepsItsOwnValues) {
    repo.save("token", "main");
    db::switch_db(true);
    EXPECT_EQ(repo.load("token"), std::nullopt);
    repo.save("token", "aux");
    // This removes the annex file's token only; the main file's is still there after switching
    // back.
    repo.forget_token();
    db::switch_db(false);
    EXPECT_EQ(repo.load("token"), "main");
}

TEST_F(AppMetaRepositoryTest, AFailedWriteLeavesNoTransactionOpen) {
    auto c = db::get_connection();
    c->execute("DROP TABLE AppMeta");
    // Closed here so that the count at the end can reach zero: it then shows that the two failed
    // calls left no connection open.
    c->close();
    EXPECT_THROW(repo.save("token", "x"), db::DatabaseError);
    // A missing table is reported as an error, not passed off as an absent value.
    EXPECT_THROW(repo.load("token"), db::DatabaseError);
    EXPECT_EQ(db::registered_connection_count(), 0u);
}

}  // namespace
}  // namespace tavirel
