/*
 * Checks two helpers for SQL text: one turns column and value pairs into a parameterised query and
 * refuses unknown names, the other escapes LIKE wildcards.
 */
#include "repositories/base_repository.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

class SearchQueryTest : public testing::DataDirTest {};

TEST_F(SearchQueryTest, BuildsOneConditionPerArgumentAndRefusesUnknownColumns) {
    auto c = db::get_connection();
    c->execute("CREATE TABLE Days (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)");
    auto all = build_search_query(*c, "Days", {});
    EXPECT_EQ(all.sql, "SELECT * FROM Days WHERE 1=1");
    // "NAME" comes out as "name": the match ignores case, and the query does not carry the
    // caller's spelling.
    auto q = build_search_query(*c, "Days", {{"NAME", "شنبه"}, {"id", 1}});
    EXPECT_EQ(q.sql, "SELECT * FROM Days WHERE 1=1 AND name = ? AND id = ?");
    ASSERT_EQ(q.params.size(), 2u);
    EXPECT_THROW(build_search_query(*c, "Days", {{"name = name OR 1", 1}}), std::invalid_argument);
    EXPECT_THROW(build_search_query(*c, "Days; DROP", {{"id", 1}}), std::invalid_argument);
}

// The backslash is doubled too, or it would escape whatever follows it.
TEST(EscapeLike, EscapesWildcards) { EXPECT_EQ(escape_like("7_A%1\\"), "7\\_A\\%1\\\\"); }

}  // namespace
}  // namespace tavirel
