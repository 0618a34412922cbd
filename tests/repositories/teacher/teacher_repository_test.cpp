/*
 * Tests the teacher repository: sorted listing, free-text search, lookups, import by full name and
 * deletion. Rows come mostly from a helper that fills the columns a test does not care about, and
 * results are compared as id lists where order matters. The import cases share one growing table,
 * so their sequence is part of the test. The last test writes timetable and related rows with raw
 * SQL to see what a deleted teacher leaves behind.
 */
#include "repositories/teacher/teacher_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class TeacherRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        arrange_basics();
    }
    // Builds a teacher without an id. Study major "1" has to exist in the database, because create
    // throws for an unknown one.
    static Teacher teacher(const std::string& first, const std::string& last,
                           std::optional<std::string> mobile = std::nullopt) {
        return Teacher{std::nullopt, "آقای", first,        last,   "1",         "1,2,3",
                       24,           "1,2",  std::nullopt, mobile, std::nullopt};
    }
    // Keeps the order of the list, so a comparison checks sorting as well as membership.
    static std::vector<int> ids(const std::vector<Teacher>& list) {
        std::vector<int> out;
        for (const auto& t : list) out.push_back(t.id.value());
        return out;
    }
    TeacherRepository repo;
};

TEST_F(TeacherRepositoryTest, EmptyTable) {
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_TRUE(repo.search(std::string()).empty());
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    EXPECT_EQ(repo.get_by_name("علی"), std::nullopt);
    EXPECT_EQ(repo.get_by_full_name("علی", "احمدی"), std::nullopt);
    // Update does not insert a missing row, and delete_ accepts an unknown id; the count of 0
    // confirms both.
    repo.update(1, teacher("a", "b"));
    repo.delete_(1);
    EXPECT_EQ(count("Teachers"), 0);
}

TEST_F(TeacherRepositoryTest, ListsInPersianOrderOfLastName) {
    // Last names in storage order; the list gives them by Persian collation.
    const char* last_names[] = {
        "آقایی",      // 1
        "احمدی",      // 2
        "كريمی",      // 3 Arabic kaf: after every letter
        "کریمی",      // 4
        "علی رضایی",  // 5
        "علیرضایی",   // 6
        "",           // 7 empty leads
        "احمدی",      // 8 same last name keeps storage order
        "موسوي",      // 9 Arabic yeh
        "موسوی",      // 10 Persian yeh
        "علی",        // 11 a prefix comes first
    };
    const char* first_names[] = {"ب", "ی", "الف"};
    int i = 0;
    // First names cycle through three values, out of step with the last names. Rows 2 and 8 get
    // the same first name too, which leaves storage order to decide between them.
    for (const char* last : last_names) repo.create(teacher(first_names[i++ % 3], last));
    // Reading the list: the empty name 7, then plain alef (2, 8) before alef with madda (1). Name
    // 11 precedes the longer 6, and 6 precedes 5 because the space sorts after the letter in that
    // position. Persian yeh (10) comes before Arabic yeh (9), and the Arabic kaf (3) ends the
    // list.
    const std::vector<int> want{7, 2, 8, 1, 11, 6, 5, 4, 10, 9, 3};
    EXPECT_EQ(ids(repo.get_all()), want);
    EXPECT_EQ(ids(repo.search(std::string())), want);
}

TEST_F(TeacherRepositoryTest, SearchByFragment) {
    repo.create(teacher("Sara", "رضایی", "09121112233"));  // 1
    repo.create(teacher("علی", "احمدی"));                  // 2, no mobile
    repo.create(teacher("مریم", "کاظمی_نیا", "0935"));     // 3
    repo.create(teacher("100%", "بهرامی", "0912"));        // 4
    // A fragment may occur in the first name ("sar"), the last name ("ک_ظ") or the mobile number
    // ("1112"). Hits are ordered by last name, not id, so "0912" gives 4 before 1. Teacher 2 has
    // no mobile number but is still found through the names.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"", {2, 4, 1, 3}},
        {"1112", {1}},
        {"0912", {4, 1}},
        {"sar", {1}},  // A-Z fold
        {"علی", {2}},
        {"ی", {2, 4, 1, 3}},
        // "%" and "_" keep their LIKE meaning.
        {"_", {2, 4, 1, 3}},
        {"%", {2, 4, 1, 3}},
        {"ر%ی", {4, 1, 3}},
        {"ک_ظ", {3}},
        {"zz", {}},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ids(repo.search(text)), want) << "[" << text << "]";
    EXPECT_EQ(ids(repo.search(SearchArgs{{"first_name", "علی"}})), (std::vector<int>{2}));
}

TEST_F(TeacherRepositoryTest, CreateUpdateAndLookups) {
    auto t = teacher("علی", "احمدی", "0912");
    EXPECT_EQ(repo.create(t), 1);
    EXPECT_EQ(t.id, std::nullopt);
    // create accepts a second teacher with the same full name; the check for existing names
    // belongs to update_or_create_by_name.
    EXPECT_EQ(repo.create(t), 2);
    auto stored = repo.get_by_id(1).value();
    t.id = 1;
    EXPECT_EQ(stored, t);
    // One name is compared with both the last and the first name, as a whole: "عل" is merely a
    // prefix and finds nothing. Rows 1 and 2 both match here, and row 1 is returned.
    EXPECT_EQ(repo.get_by_name("احمدی")->id, 1);
    EXPECT_EQ(repo.get_by_name("علی")->id, 1);
    EXPECT_EQ(repo.get_by_name("عل"), std::nullopt);
    auto changed = teacher("رضا", "کریمی");
    // The id inside the object is ignored in favour of the argument 2, so it is corrected before
    // the comparison.
    changed.id = 40;
    changed.forbidden_grade_ids = "10,11";
    repo.update(2, changed);
    changed.id = 2;
    EXPECT_EQ(repo.get_by_full_name("رضا", "کریمی"), changed);
    // Both parts must match in the same row: after the update this first name is in row 2 and this
    // last name in row 1.
    EXPECT_EQ(repo.get_by_full_name("رضا", "احمدی"), std::nullopt);
    auto bad = teacher("x", "y");
    bad.study_major_id = "9";
    EXPECT_THROW(repo.create(bad), db::DatabaseError);
    bad = teacher("x", "y");
    bad.gender = std::nullopt;
    EXPECT_THROW(repo.create(bad), db::DatabaseError);
    EXPECT_THROW(repo.update(1, bad), db::DatabaseError);
    // None of the refused writes left a row behind.
    EXPECT_EQ(count("Teachers"), 2);
}

TEST_F(TeacherRepositoryTest, ImportAddsEachFullNameOnce) {
    repo.create(teacher("علی", "احمدی"));
    // Order matters: the last case finds the teacher that the second one created. A trailing space
    // or an Arabic yeh makes a different name, so three teachers join the first and the total is
    // 4.
    const std::pair<Teacher, std::string> cases[] = {
        {teacher("علی", "احمدی", "0999"), TeacherRepository::teacher_exists},
        {teacher("رضا", "احمدی"), TeacherRepository::teacher_created},
        {teacher("علی ", "احمدی"), TeacherRepository::teacher_created},
        {teacher("علي", "احمدی"), TeacherRepository::teacher_created},  // Arabic yeh
        {teacher("رضا", "احمدی"), TeacherRepository::teacher_exists},
    };
    for (const auto& [t, want] : cases) EXPECT_EQ(repo.update_or_create_by_name(t), want) << *t.first_name;
    EXPECT_EQ(count("Teachers"), 4);
    // A match leaves the stored row as it was: the "0999" of the first case is not copied into it.
    EXPECT_EQ(repo.get_by_id(1)->mobile_number, std::nullopt);
    auto nameless = teacher("a", "b");
    nameless.first_name = std::nullopt;
    // An absent first name raises an error instead of being matched or added.
    EXPECT_THROW(repo.update_or_create_by_name(nameless), db::DatabaseError);
}

TEST_F(TeacherRepositoryTest, DeletingATeacherKeepsTheRestOfTheTimetable) {
    int t1 = repo.create(teacher("a", "a"));
    int t2 = repo.create(teacher("b", "b"));
    sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'c')");
    sql("INSERT INTO Subjects (major_id, name) VALUES (1, 's1'), (1, 's2')");
    // The bound ids put t1 in the first half of cell 1, the second half of cell 2 and both halves
    // of cell 3. Cell 4 is free with one forbidden half.
    sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
        "teacher_id_2, is_forbidden_slot_1, is_forbidden_slot_2) VALUES "
        "(1, 1, 1, 1, 2, ?, ?, 0, 0), (2, 1, 1, 2, 1, ?, ?, 0, 0), (3, 1, 1, 1, 1, ?, ?, 0, 0),"
        "(4, 1, 1, NULL, NULL, NULL, NULL, 0, 1)",
        {t1, t2, t2, t1, t1, t1});
    sql("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, '1', 2), (?, '2', "
        "2)",
        {t1, t2});
    sql("INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (?, 1, '1'), (?, 1, "
        "'1')",
        {t1, t2});
    repo.delete_(t1);
    EXPECT_EQ(repo.get_by_id(t1), std::nullopt);
    const db::Value null;
    auto cells = sql("SELECT subject_id_1, subject_id_2, teacher_id_1, teacher_id_2, is_forbidden_slot_2 "
                     "FROM Schedules ORDER BY id")
                     .rows;
    ASSERT_EQ(cells.size(), 4u);
    // Where t1 taught, the subject goes together with the teacher; the other half keeps its
    // subject and t2.
    EXPECT_EQ(cells[0], db::Row({null, 2, null, t2, 0}));
    EXPECT_EQ(cells[1], db::Row({2, null, t2, null, 0}));
    EXPECT_EQ(cells[2], db::Row({null, null, null, null, 0}));
    // The free cell keeps its forbidden flag.
    EXPECT_EQ(cells[3], db::Row({null, null, null, null, 1}));
    // Rows that belong to t1 in the two side tables disappear, while those of t2 remain.
    EXPECT_EQ(sql("SELECT teacher_id FROM TeacherSubjects").rows, (std::vector<db::Row>{db::Row({t2})}));
    EXPECT_EQ(sql("SELECT teacher_id FROM TeacherAvailableSlots").rows,
              (std::vector<db::Row>{db::Row({t2})}));
}

}  // namespace
}  // namespace tavirel
