/*
 * Tests the rule that ties subjects to classes: a comma-separated text of grades is parsed into a
 * set of ids, and a subject applies when that set holds the class's grade and the majors are
 * equal.
 */
#include "viewmodels/support/subject_applicability.h"

#include <gtest/gtest.h>

namespace tavirel {
namespace {

using applicability::applies;
using applicability::grade_ids;

TEST(SubjectApplicability, GradeIdsTrimPiecesAndSkipMalformedOnes) {
    struct Case {
        std::optional<std::string> text;
        std::set<int> ids;
    };
    // A piece counts only if, once trimmed, it consists of digits and fits an int. So a sign, a
    // decimal point or 99999999999 drops that piece alone and the rest survives. Leading zeros are
    // ignored, and Persian and Arabic-Indic digits are read like Latin ones.
    const Case cases[] = {
        {std::nullopt, {}},       {"", {}},
        {"7,8,9", {7, 8, 9}},     {"7, 9", {7, 9}},
        {" 10 ,\t11 ", {10, 11}}, {"09", {9}},
        {"7,,9,", {7, 9}},        {"7,x,9", {7, 9}},
        {"-7,+8,7.5,9", {9}},     {"۱۰,١١", {10, 11}},
        {"99999999999,12", {12}},
    };
    for (const auto& c : cases) EXPECT_EQ(grade_ids(c.text), c.ids) << c.text.value_or("<null>");
}

TEST(SubjectApplicability, ClassTakesSubjectOfItsMajorAndGradeOnly) {
    auto subject = [](std::optional<int> major, std::optional<std::string> grades) {
        Subject s;
        s.major_id = major;
        s.applicable_grades = std::move(grades);
        return s;
    };
    struct Case {
        Subject subject;
        std::optional<int> grade;
        std::optional<int> major;
        bool expected;
    };
    // Equal majors aren't enough when they are unset: null against null and 0 against 0 are both
    // refused. A missing grade on either side refuses too.
    const Case cases[] = {
        {subject(2, "9"), 9, 2, true},           {subject(2, "7,9"), 9, 2, true},
        {subject(2, "7, 9"), 9, 2, true},        {subject(2, "09"), 9, 2, true},
        {subject(2, "7,,9,"), 9, 2, true},       {subject(2, ""), 9, 2, false},
        {subject(2, std::nullopt), 9, 2, false}, {subject(3, "9"), 9, 2, false},
        {subject(2, "9"), 8, 2, false},          {subject(std::nullopt, "9"), 9, std::nullopt, false},
        {subject(0, "9"), 9, 0, false},          {subject(2, "9"), std::nullopt, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(applies(c.subject, c.grade, c.major), c.expected)
            << c.subject.applicable_grades.value_or("<null>") << " major " << c.subject.major_id.value_or(-1);
    }
}

}  // namespace
}  // namespace tavirel
