#include "database/stored_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel::db {
namespace {

using namespace std::string_literals;

class StoredTextTest : public testing::DataDirTest {};

TEST_F(StoredTextTest, ABoundTextIsStoredWithoutItsNulsAndBytesAsTheyAre) {
    auto c = get_connection();
    c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT NOT NULL)");
    struct Case {
        std::string given;
        std::string stored;
    };
    const Case cases[] = {
        {"0012"s + '\0' + "345678", "0012345678"},
        {"\0علی\0 رضایی\0"s, "علی رضایی"},
        {"\0\0"s, ""},
        {"بی\u200cنام"s, "بی\u200cنام"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        const auto id = c->execute("INSERT INTO t (text) VALUES (?)", {k.given}).last_insert_rowid;
        const auto row = c->query_one("SELECT typeof(text), text FROM t WHERE id = ?", {id});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text_at(0), "text");
        EXPECT_EQ(row->text_at(1), k.stored);
        // A look-up binds the same way, so a pasted NUL finds the stored text.
        EXPECT_EQ(c->query("SELECT id FROM t WHERE text = ?", {k.given}).size(), 1u);
    }
    // Bytes are no text: bound as they are.
    const std::vector<unsigned char> bytes = {'a', 0, 'b'};
    c->execute("INSERT INTO t (id, text) VALUES (99, ?)", {Value(Blob{bytes})});
    const auto row = c->query_one("SELECT text FROM t WHERE id = 99");
    ASSERT_TRUE(row && row->at(0).is_blob());
    EXPECT_EQ(std::get<Blob>(row->at(0).storage()).bytes, bytes);
}

}  // namespace
}  // namespace tavirel::db
