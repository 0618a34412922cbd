/*
 * Runs the student view-model against a school file and checks what it lists, groups, stores,
 * searches and derives from text. Rows arrive either through the fixture's helpers and raw SQL or
 * through the view-model's own create call, and are read back through the view-model. Single
 * letters often stand in for first names, so an expected order reads as a short string or list.
 * The text rules for mobile numbers and header fields are static functions, tested by tables of
 * input and expected output.
 */
#include "viewmodels/student_view_model.h"

#include <gtest/gtest.h>

#include "config/clock.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

class StudentViewModelTest : public testing::StudentFixture {
protected:
    // A missing last name shows up as "?", so a null stays distinct from an empty string in a
    // comparison.
    std::vector<std::string> last_names(const std::vector<Student>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(s.last_name.value_or("?"));
        return out;
    }
};

TEST_F(StudentViewModelTest, EmptySchool) {
    for (bool grade : {false, true})
        for (bool sort : {false, true})
            for (bool object : {false, true}) EXPECT_TRUE(vm.get_all_students(grade, sort, object).empty());
    EXPECT_TRUE(vm.get_students_grouped_by_class().empty());
    EXPECT_TRUE(vm.get_unique_classrooms().empty());
    EXPECT_EQ(vm.get_student_count(), 0);
}

// The first two flags change the order and the third attaches the class. The data mixes classes
// with and without a grade and one class name that matches nothing, because each falls into a
// different place in the sort.
TEST_F(StudentViewModelTest, SortingByGradeClassAndLastNameByCodePoint) {
    derived("701", 7, 1);
    derived("1001", 10, 2);
    derived("702");  // no grade
    student("a", "پاکزاد", "1", "701");
    student("b", "وحیدی", "2", "701");
    student("c", "احمدی", "3", "1001");
    student("d", "زارعی", "4", "702");
    student("e", "زارعی", "5", " 701");  // matches no class by its exact name
    student("f", "تهرانی", "6", "701");

    // The repository's Persian order puts pe before vav.
    EXPECT_EQ(last_names(vm.get_all_students()),
              (std::vector<std::string>{"احمدی", "پاکزاد", "تهرانی", "زارعی", "زارعی", "وحیدی"}));
    // By code point: no grade first, دهم before هفتم, and within a class
    // te (U+062A) and vav (U+0648) before pe (U+067E).
    auto sorted = vm.get_all_students(true, true);
    // First names are unique here while two students share a last name, so only first names can
    // show the exact order.
    std::vector<std::string> order;
    for (const auto& s : sorted) order.push_back(s.name.value_or(""));
    // "e" and "d" both lack a grade, and " 701" sorts before "702" because a space precedes the
    // digits. Within 701 the last names of f, b and a begin with te, vav and pe, in that order of
    // code points.
    EXPECT_EQ(order, (std::vector<std::string>{"e", "d", "c", "f", "b", "a"}));
    EXPECT_FALSE(sorted[0].grade);
    EXPECT_EQ(sorted[2].grade->name, "دهم");

    // Without grades the order is class, then last name.
    order.clear();
    // Class names compare as text, not as numbers: " 701" comes first, then "1001" before "701"
    // because '1' precedes '7', and "702" last.
    for (const auto& s : vm.get_all_students(false, true)) order.push_back(s.name.value_or(""));
    EXPECT_EQ(order, (std::vector<std::string>{"e", "c", "f", "b", "a", "d"}));

    // The major is taken from the matched class. "e" matches no class and so has neither, "c" gets
    // major 2 from class 1001, and "d" has a class whose major is unset.
    auto with_class = vm.get_all_students(false, false, true);
    for (const auto& s : with_class) {
        if (s.name == "e") {
            EXPECT_FALSE(s.classroom);
            EXPECT_FALSE(s.major_id);
        }
        if (s.name == "c") {
            EXPECT_EQ(s.major_id, 2);
        }
        if (s.name == "d") {
            EXPECT_TRUE(s.classroom);
            EXPECT_FALSE(s.major_id);
        }
    }
}

TEST_F(StudentViewModelTest, UniqueClassroomsAndGrouping) {
    derived("701");
    derived(" 701 ");
    derived("   ");
    derived("");
    derived("602");
    // Names are trimmed before duplicates are dropped: "701" and " 701 " become one entry, and "
    // " and "" both become the empty name. The result is sorted as text.
    EXPECT_EQ(vm.get_unique_classrooms(), (std::vector<std::string>{"", "602", "701"}));

    student("a", "احمدی", "1", " 701");
    student("b", "بهرامی", "2", std::nullopt);
    student("c", "پاکزاد", "3", "   ");
    student("d", "تهرانی", "4", "701");
    student("e", "ثابتی", "5", "");
    // Groups appear in the order in which their first student comes by last name. " 701" is
    // trimmed into the group of "701", so a and d meet there although others stand between them.
    // Null and "" go to the no-class group, but "   " is not empty before trimming and ends up
    // under the name "".
    auto groups = vm.get_students_grouped_by_class();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, "701");
    EXPECT_EQ(last_names(groups[0].second), (std::vector<std::string>{"احمدی", "تهرانی"}));
    EXPECT_EQ(groups[1].first, StudentViewModel::no_class_group);
    EXPECT_EQ(last_names(groups[1].second), (std::vector<std::string>{"بهرامی", "ثابتی"}));
    EXPECT_EQ(groups[2].first, "");  // white space only is a class name
}

TEST_F(StudentViewModelTest, CreateUpdateAndDelete) {
    // The unknown key is ignored instead of failing the call, and the white space around the name
    // is trimmed.
    auto made = vm.create_student(
        {{"name", "  علی "}, {"last_name", "احمدی"}, {"code", "۰۰۱۲۳۴۵۶۷۸"}, {"unknown", "x"}});
    ASSERT_TRUE(made);
    auto stored = vm.get_student_by_id(*made->id).value();
    EXPECT_EQ(stored.name, "علی");
    EXPECT_EQ(stored.code, "0012345678");  // stored in Latin digits
    // A text field left out of the input is stored as an empty string, while the missing sort
    // stays null.
    EXPECT_EQ(stored.address, "");
    EXPECT_FALSE(stored.sort);

    // The same code in Latin or Persian digits is taken.
    EXPECT_FALSE(vm.create_student({{"name", "رضا"}, {"code", "0012345678"}}));
    // These are Arabic-Indic digits, a third set beside Latin and Persian. They too are brought to
    // 0012345678 before the check for a taken code.
    EXPECT_FALSE(vm.create_student({{"name", "رضا"}, {"code", "٠٠١٢٣٤٥٦٧٨"}}));
    EXPECT_EQ(vm.get_student_by_id(*made->id)->name, "علی");

    // Sets values by SQL that the update below doesn't mention, so that their reset can be seen.
    sql("UPDATE Students SET sort = 4, address = 'تهران' WHERE id = ?", {*made->id});
    // An update replaces the whole record: fields not passed return to empty or null instead of
    // keeping their old value. Keeping one's own code doesn't count as a duplicate.
    EXPECT_TRUE(vm.update_student(*made->id, {{"name", "علی"}, {"code", "0012345678"}}));
    stored = vm.get_student_by_id(*made->id).value();
    EXPECT_EQ(stored.address, "");
    EXPECT_EQ(stored.last_name, "");
    EXPECT_FALSE(stored.sort);
    // An unknown id still reports success, but no row is created: the count further down is 2, for
    // the created student and "b".
    EXPECT_TRUE(vm.update_student(999, {{"name", "x"}}));

    student("b", "ب", "2", "701");
    // Deleting a class that has no students is a success too.
    EXPECT_TRUE(vm.delete_students_by_classroom("702"));
    EXPECT_EQ(vm.get_student_count(), 2);
    // The created student has no class, so this removes only "b" and the other has to be deleted
    // by id.
    EXPECT_TRUE(vm.delete_students_by_classroom("701"));
    EXPECT_TRUE(vm.delete_student(*made->id));
    EXPECT_EQ(vm.get_student_count(), 0);
}

TEST_F(StudentViewModelTest, SearchFindsCodesTypedInAnyDigits) {
    student("علی", "احمدی", "0012345678", "701");
    student("رضا", "۱۰۰_%", "0099999999");
    // An empty query finds nothing, although "%" finds everyone. "۰۰۱۲۳" is turned into "00123"
    // and hits the first code. "۱۰۰" hits the second student's last name, which is stored in
    // Persian digits, so the query must also be tried as typed. "70" hits through the class 701.
    struct Case {
        std::string query;
        std::size_t hits;
    };
    // "%" and "_" keep their LIKE meaning.
    const Case cases[] = {{"", 0},  {"احمد", 1}, {"۰۰۱۲۳", 1}, {"٠٠١٢٣", 1}, {"00", 2},
                          {"_", 2}, {"%", 2},    {"x", 0},     {"۱۰۰", 1},   {"70", 1}};
    for (const auto& c : cases) EXPECT_EQ(vm.search_students(c.query).size(), c.hits) << c.query;
}

TEST_F(StudentViewModelTest, MobileNumbers) {
    struct Case {
        std::string in, out;
    };
    // Separators are dropped, and a leading +98 or 0098 becomes 0, whatever length follows: "+98
    // 12" gives "012". Ten digits starting with 9 get a 0 in front, while nine digits give "". A
    // number that already starts with 0 is kept even when it is a landline. Persian digits are
    // converted but Arabic-Indic ones are not, unlike in student codes.
    const Case cases[] = {
        {"+98 912 345 6789", "09123456789"},
        {"0098 912 345 6789", "09123456789"},
        {"9123456789", "09123456789"},
        {"۰۹۱۲۳۴۵۶۷۸۹", "09123456789"},
        {"021-4456-7890", "02144567890"},
        {"912345678", ""},
        {"", ""},
        {"٠٩١٢٣٤٥٦٧٨٩", ""},  // Arabic-Indic digits stay and are no 0 or 9
        {"+98 12", "012"},
        {"  09123456789\n", "09123456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(StudentViewModel::normalize_mobile(c.in), c.out) << c.in;
}

TEST_F(StudentViewModelTest, CleaningOfHeaderFields) {
    struct Case {
        std::string text, keyword, out;
    };
    // The keyword is removed only at the start or end, and the rest is trimmed; between other
    // words the text stays whole. Read as a regular expression, "." would match any character and
    // "(" would be invalid.
    const Case cases[] = {
        {"پایه دهم", "پایه", "دهم"}, {"دهم پایه", "پایه", "دهم"},
        {"پایه", "پایه", ""},        {"دهم پایه یازدهم", "پایه", "دهم پایه یازدهم"},
        {"a.b", ".", "a.b"},  // the keyword is no pattern
        {"x(y", "(", "x(y"},         {"(دهم", "(", "دهم"},
    };
    for (const auto& c : cases) EXPECT_EQ(StudentViewModel::clean_field(c.text, c.keyword), c.out) << c.text;
}

TEST_F(StudentViewModelTest, BirthdaysOfADate) {
    // Only month and day have to match 01/14. Slashes may be missing wholly or between month and
    // day, so "1385/0114" counts, but "1385/114" doesn't, as its digits could be split in two
    // ways. Dashes aren't accepted, and a two-digit year is.
    student("a", "احمدی", "1", std::nullopt, "1385/1/14");
    student("b", "بهرامی", "2", std::nullopt, "1385/01/14");
    student("c", "پاکزاد", "3", std::nullopt, "13920114");
    student("d", "تهرانی", "4", std::nullopt, "۱۳۹۰/۰۱/۱۴");
    student("e", "ثابتی", "5", std::nullopt, "1385-01-14");
    student("f", "جعفری", "6", std::nullopt, "1385/114");
    student("g", "چراغی", "7", std::nullopt, "1385/0114");
    student("h", "حسینی", "8", std::nullopt, "   ");
    student("i", "خسروی", "9", std::nullopt, "1402/12/30");  // not a leap year: warned
    student("j", "دهقان", "10", std::nullopt, "1403/12/30");
    student("k", "ذاکری", "11", std::nullopt, "92/1/14");
    student("l", "رحیمی", "12", std::nullopt, "13921301");

    // Joins the first names in result order, so one string checks both who was found and in which
    // order.
    auto names = [&](const std::optional<std::string>& target) {
        std::string out;
        for (const auto& s : vm.get_birthdays_by_date(target)) out += s.name.value_or("");
        return out;
    };
    EXPECT_EQ(names("1402/01/14"), "abcdgk");
    EXPECT_EQ(names("14020114"), "abcdgk");
    EXPECT_EQ(names("۱۴۰۲۰۱۱۴"), "abcdgk");
    // 1399 is a leap year, so the target date exists. "i" stores the same day and month but in a
    // year without that day, and is left out.
    EXPECT_EQ(names("1399/12/30"), "j");
    EXPECT_EQ(names("1392/1/14"), "");  // short parts only in stored birthdays
    // "l" stores exactly this text, yet an impossible date matches nothing, not even itself.
    EXPECT_EQ(names("13921301"), "");   // no such date
    EXPECT_EQ(names("1392ab14"), "");

    // Today by the program's clock: 1402/01/14 is 3 April 2023.
    clock::ScopedFixedClock fixed(QDateTime(QDate(2023, 4, 3), QTime(10, 0)));
    EXPECT_EQ(names(std::nullopt), "abcdgk");
    EXPECT_EQ(names(""), "abcdgk");
}

}  // namespace
}  // namespace tavirel
