/*
 * Pins the number of school days: five without Thursday and six with it.
 */
#include "views/teachers/teacher_encodings.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

namespace enc = teacher_encoding;

TEST(TeacherEncodings, SchoolDays) {
    EXPECT_EQ(enc::school_day_count(false), 5);
    EXPECT_EQ(enc::school_day_count(true), 6);
}

}  // namespace
}  // namespace tavirel
