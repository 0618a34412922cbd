/*
 * Runs a table of names through clean_file_name and compares each result, printing the input when
 * one differs.
 */
#include "views/components/pdf/file_names.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

TEST(CleanFileName, KeepsPersianAndDropsWhatCouldEscapeOrFail) {
    struct Case {
        QString in, want;
    };
    // In the second row each slash becomes an underscore and each pair of dots one dot, so
    // ../../etc/passwd ends as ._._etc_passwd.
    const Case cases[] = {
        {"لیست کلاس دهم ریاضی ۱.pdf", "لیست کلاس دهم ریاضی ۱.pdf"},
        {"../../etc/passwd", "._._etc_passwd"},
        {"..\\..\\x.pdf", "._._x.pdf"},
        {"a..b", "a.b"},
        {"کلاس: 10/2 \"الف\"?*<>|.pdf", "کلاس_ 10_2 _الف______.pdf"},
        {"name\twith\nlines\x01.pdf", "namewithlines.pdf"},
        {"CON", "_CON"},
        {"nul.pdf", "_nul.pdf"},
        {"COM1.txt", "_COM1.txt"},
        {"CONSOLE.pdf", "CONSOLE.pdf"},
        {"ends with dots... ", "ends with dots"},
        {"  ", "_"},
        {"..", "_"},
        {"", "_"},
    };
    for (const Case& c : cases) EXPECT_EQ(clean_file_name(c.in), c.want) << c.in.toStdString();
}

}  // namespace
}  // namespace tavirel
