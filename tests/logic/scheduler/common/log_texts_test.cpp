/*
 * Checks how id lists and teacher names are written in log lines, including empty lists and the
 * double quotes around a name with an apostrophe.
 */
#include "logic/scheduler/common/log_texts.h"

#include <gtest/gtest.h>

namespace tavirel::scheduler {
namespace {

TEST(LogTexts, ListsAndNames) {
    EXPECT_EQ(ids_text({3, 12}), "[3, 12]");
    EXPECT_EQ(ids_text({}), "[]");
    Teacher a;
    a.first_name = "علی";
    a.last_name = "رضایی";
    Teacher b;
    b.first_name = "Pat";
    b.last_name = "O'Neil";
    EXPECT_EQ(names_text({a, b}), "['علی رضایی', \"Pat O'Neil\"]");
    EXPECT_EQ(names_text({}), "[]");
}

}  // namespace
}  // namespace tavirel::scheduler
