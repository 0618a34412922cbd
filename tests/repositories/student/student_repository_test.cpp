/*
 * Checks the student repository: the rule of one code per student, imports that update by code,
 * the two list orders, text search and deletes that reach into other tables. Most students are
 * created through the repository, which enforces the code rule; raw inserts make states it would
 * refuse, such as a shared code. Rows in dependent tables are also written with raw SQL, so that a
 * test can see whether they went along with their student. Triggers that abort a delete show that
 * a failed one leaves nothing half done.
 */
#include "repositories/student/student_repository.h"

#include <gtest/gtest.h>

#include "../school_file_fixture.h"

namespace tavirel {
namespace {

class StudentRepositoryTest : public testing::SchoolFileTest {
protected:
    StudentRepository repo;

    // Fields not set here stay unset, which matters for update_or_create(): it leaves the stored
    // value of an unset field alone.
    static Student student(const std::string& name, const std::string& last_name, const std::string& code,
                           std::optional<std::string> classroom = std::nullopt,
                           std::optional<int> sort = std::nullopt) {
        Student s;
        s.name = name;
        s.last_name = last_name;
        s.code = code;
        s.fathers_name = "پدر";
        s.classroom_name = std::move(classroom);
        s.sort = sort;
        return s;
    }

    // Reduces a list to one field, so that a failed comparison of orders prints something
    // readable.
    static std::vector<std::string> last_names(const std::vector<Student>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(s.last_name.value_or("<none>"));
        return out;
    }
    // A student without an id shows as -1.
    static std::vector<int> ids(const std::vector<Student>& list) {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(s.id.value_or(-1));
        return out;
    }
};

TEST_F(StudentRepositoryTest, CreateAdmitsEachCodeOnce) {
    int id = repo.create(student("علی", "احمدی", "0012"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(repo.get_by_id(id)->code, "0012");

    // A code already in use is reported by the return value 0, not by an exception, and the stored
    // student is not touched.
    EXPECT_EQ(repo.create(student("رضا", "رضایی", "0012")), 0);
    EXPECT_EQ(repo.get_student_count(), 1);
    EXPECT_EQ(repo.get_by_id(id)->name, "علی");

    // Codes are compared character for character.
    for (const char* code : {"0012 ", "A1", "a1"}) EXPECT_GT(repo.create(student("x", "y", code)), 0) << code;
    EXPECT_EQ(repo.get_student_count(), 4);

    auto nameless = student("x", "y", "new");
    // A missing name is a database error, unlike a repeated code, and adds no row.
    nameless.name.reset();
    EXPECT_THROW(repo.create(nameless), db::DatabaseError);
    EXPECT_EQ(repo.get_student_count(), 4);
}

TEST_F(StudentRepositoryTest, UpdateOrCreateByCode) {
    auto added = repo.update_or_create(student("علی", "احمدی", "100", "7A", 4));
    ASSERT_TRUE(added.id);
    EXPECT_EQ(repo.get_student_count(), 1);

    auto again = student("علیرضا", "احمدی‌نژاد", "100", "8B");
    // The row is found by its code, so this id has no effect and the result carries the id of the
    // stored row.
    again.id = 999;
    auto updated = repo.update_or_create(again);
    EXPECT_EQ(updated.id, added.id);
    auto stored = *repo.get_by_id(*added.id);
    EXPECT_EQ(stored.name, "علیرضا");
    EXPECT_EQ(stored.last_name, "احمدی‌نژاد");
    EXPECT_EQ(stored.classroom_name, "8B");
    EXPECT_EQ(stored.code, "100");
    EXPECT_EQ(repo.get_student_count(), 1);
}

// A re-import carries names, codes and classes only; what the office typed
// in by hand must survive it.
TEST_F(StudentRepositoryTest, ReimportKeepsTheColumnsItDoesNotCarry) {
    auto full = student("علی", "احمدی", "100", "7A", 3);
    full.mothers_mobile_number = "09120000001";
    full.home_phone = "02155556666";
    full.health_status = "آسم";
    full.address = "تهران، خیابان آزادی";
    full.important_notes = "عینک";
    int id = repo.create(full);

    // The fields set by hand above and the sort number are unset in this record, which is how an
    // import says it does not carry them.
    auto imported = student("علی", "احمدی", "100", "8A");
    imported.fathers_mobile_number = "09121111111";
    repo.update_or_create(imported);

    auto stored = *repo.get_by_id(id);
    EXPECT_EQ(stored.classroom_name, "8A");
    EXPECT_EQ(stored.fathers_mobile_number, "09121111111");
    EXPECT_EQ(stored.mothers_mobile_number, "09120000001");
    EXPECT_EQ(stored.home_phone, "02155556666");
    EXPECT_EQ(stored.health_status, "آسم");
    EXPECT_EQ(stored.address, "تهران، خیابان آزادی");
    EXPECT_EQ(stored.important_notes, "عینک");
    // The import had no sort number, so the stored 3 stays.
    EXPECT_EQ(stored.sort, 3);

    // A column the import does carry, even empty, is written.
    imported.address = "";
    // An empty string counts as a value, so it replaces the address, where an unset field would
    // have kept it.
    repo.update_or_create(imported);
    EXPECT_EQ(repo.get_by_id(id)->address, "");
}

TEST_F(StudentRepositoryTest, UpdateOrCreateOverwritesEveryRowOfASharedCode) {
    // Older files may hold one code twice.
    int first = add_student("الف", "یکم", "55");
    // Inserted directly, since create() would return 0 for the second row with this code.
    int second = add_student("ب", "دوم", "55");
    auto result = repo.update_or_create(student("ج", "سوم", "55"));
    // The result names the older of the two rows, though both were overwritten.
    EXPECT_EQ(result.id, first);
    EXPECT_EQ(repo.get_by_id(first)->name, "ج");
    EXPECT_EQ(repo.get_by_id(second)->name, "ج");
}

// Two students may not end up with one code: the update is refused and
// nothing of it is written.
TEST_F(StudentRepositoryTest, UpdateRefusesAnotherStudentsCode) {
    int ali = repo.create(student("علی", "احمدی", "100"));
    int reza = repo.create(student("رضا", "رضایی", "200"));
    auto edited = *repo.get_by_id(reza);
    edited.code = "100";
    edited.name = "رضا جان";
    // A try block is used in place of EXPECT_THROW so that the code and message held by the
    // exception can be checked too.
    try {
        repo.update(reza, edited);
        // Reached only when update() does not throw.
        FAIL() << "the code of another student was accepted";
    } catch (const DuplicateStudentCodeError& e) {
        EXPECT_EQ(e.code(), "100");
        EXPECT_NE(std::string(e.what()).find("100"), std::string::npos);
    }
    EXPECT_EQ(repo.get_by_id(reza)->code, "200");
    // The new name was in the same refused update, so it must not have been written either.
    EXPECT_EQ(repo.get_by_id(reza)->name, "رضا");
    EXPECT_EQ(repo.get_by_id(ali)->code, "100");

    // Keeping one's own code, or taking a free one, is fine.
    edited.code = "200";
    repo.update(reza, edited);
    EXPECT_EQ(repo.get_by_id(reza)->name, "رضا جان");
    edited.code = "300";
    repo.update(reza, edited);
    EXPECT_EQ(repo.get_by_id(reza)->code, "300");

    repo.update(4242, student("x", "y", "900"));  // no such row: nothing happens
    EXPECT_EQ(repo.get_student_count(), 2);
}

TEST_F(StudentRepositoryTest, EmptyTable) {
    EXPECT_EQ(repo.get_student_count(), 0);
    EXPECT_TRUE(repo.get_all().empty());
    // Passing false asks for the order by sort number in place of the order by last name.
    EXPECT_TRUE(repo.get_all(false).empty());
    EXPECT_FALSE(repo.get_by_id(1));
    EXPECT_FALSE(repo.get_by_name("علی"));
}

TEST_F(StudentRepositoryTest, PersianOrderOfLastNames) {
    // Inserted in an order that no plain text sort would give back.
    const std::vector<std::string> input = {"کریمی", "آقایی", "علیرضایی", "",    "علی رضایی", "Smith",
                                            "احمدی", "علی",   "كريمي",    "۱۲۳", "علیرضا"};
    // All eleven share one first name, so the name lookup and the search below return them all.
    // The codes c0 to c10 differ because create() would turn down a repeat.
    for (std::size_t i = 0; i < input.size(); ++i)
        repo.create(student("نام", input[i], "c" + std::to_string(i)));
    // The Arabic kaf and yeh, digits and Latin letters all rank after the
    // 33 letters; past the first character, the rest of the name decides.
    const std::vector<std::string> want = {"",          "احمدی", "آقایی", "علی", "علیرضا", "علیرضایی",
                                           "علی رضایی", "کریمی", "كريمي", "۱۲۳", "Smith"};
    // A name comes before longer ones that begin with it. "علیرضایی" and "علی رضایی" differ at the
    // fourth character, and the space there ranks after the letter. All three calls must give this
    // same order.
    EXPECT_EQ(last_names(repo.get_all()), want);
    EXPECT_EQ(last_names(repo.get_by_name("نام", true)), want);
    EXPECT_EQ(last_names(repo.search("نام")), want);
}

TEST_F(StudentRepositoryTest, SchoolOrderByTheSortColumn) {
    // By last name the order would be none, five, one, zero, also_five, which matches no list
    // wanted below, so a call that ignored the sort number would fail.
    int five = repo.create(student("نام", "ب", "1", "7A", 5));
    int none = repo.create(student("نام", "الف", "2", "7A"));
    int one = repo.create(student("نام", "پ", "3", "7A", 1));
    int zero = repo.create(student("نام", "ت", "4", "7A", 0));
    int also_five = repo.create(student("نام", "ث", "5", "7A", 5));

    // The whole list leaves students without a number last; the other lists
    // count a missing number as 0 and put them first, in stored order.
    struct Case {
        const char* what;
        std::vector<Student> got;
        std::vector<int> want;
    };
    // The two students numbered 5 stay in the order they were stored. A student numbered 0 and one
    // without a number tie in the last three lists, and there the older row, none, comes first.
    const Case cases[] = {
        {"get_all", repo.get_all(false), {zero, one, five, also_five, none}},
        {"get_by_name", repo.get_by_name("نام", false), {none, zero, one, five, also_five}},
        {"get_by_classroom_name",
         repo.get_by_classroom_name("7A", false),
         {none, zero, one, five, also_five}},
        {"search", repo.search("نام", false), {none, zero, one, five, also_five}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.got), c.want) << c.what;
}

TEST_F(StudentRepositoryTest, ClassLookupAndClassDeleteBothTrim) {
    int bare = repo.create(student("a", "الف", "1", "7A"));
    int padded = repo.create(student("b", "ب", "2", "7A  "));
    int other = repo.create(student("c", "پ", "3", "7B"));
    // The lookup ignores spaces around the name on both sides, the stored one and the one asked
    // for.
    EXPECT_EQ(ids(repo.get_by_classroom_name("7A")), (std::vector<int>{bare, padded}));
    EXPECT_EQ(ids(repo.get_by_classroom_name(" 7A ")), (std::vector<int>{bare, padded}));
    for (int s : {bare, padded, other})
        sql("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '1', 3, 1)", {s});

    // The class list shows the trimmed name; deleting it takes every
    // student it stands for, with their absences.
    repo.delete_students_by_classroom("  ");
    // A blank class name deletes nobody.
    EXPECT_EQ(repo.get_student_count(), 3);
    repo.delete_students_by_classroom("7A");
    EXPECT_EQ(ids(repo.get_all()), (std::vector<int>{other}));
    const auto left = sql("SELECT student_id FROM Attendances").rows;
    ASSERT_EQ(left.size(), 1u);
    // Only the absence of the student in 7B is left; those of both 7A students went with them.
    EXPECT_EQ(left[0].int64_at(0), other);
}

TEST_F(StudentRepositoryTest, AFailedClassDeleteKeepsStudentsAndAbsences) {
    int s = repo.create(student("a", "الف", "1", "7A"));
    sql("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '1', 3, 1)", {s});
    // The trigger makes the delete of the student row fail. The absences must survive that as
    // well, so both deletes have to succeed or fail together.
    sql("CREATE TRIGGER keep_students BEFORE DELETE ON Students BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(repo.delete_students_by_classroom("7A"), db::DatabaseError);
    EXPECT_EQ(repo.get_student_count(), 1);
    EXPECT_EQ(count("Attendances"), 1);
}

TEST_F(StudentRepositoryTest, TextSearchColumns) {
    auto s = student("علی", "احمدی", "900");
    s.fathers_mobile_number = "09121234567";
    s.student_mobile_number = "09350000000";
    s.home_phone = "0217777";
    s.address = "خیابان ۵۰%";
    // This student gets the first id of the table and the next one id + 1, which the cases below
    // rely on.
    int id = repo.create(s);
    repo.create(student("رضا", "رضایی", "901"));

    struct Case {
        const char* query;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"1234", {id}},                          // father's mobile is searched
        {"0935", {}},                            // the student's own mobile is not
        {"7777", {}},                            // nor the home phone
        {"۵۰%", {id}},                           // "%" keeps its LIKE meaning
        {"%", {id, id + 1}}, {"9_1", {id + 1}},  // and "_" too
        {"احمد", {id}},
    };
    // "9_1" fits code 901 but not 900, because the underscore stands for any one character. "%"
    // alone fits everybody.
    for (const auto& c : cases) EXPECT_EQ(ids(repo.search(c.query)), c.want) << c.query;
    // Part of a name is enough: "ل" occurs in "علی" but not in "رضا".
    EXPECT_EQ(repo.get_by_name("ل")->id, id);
    EXPECT_EQ(ids(repo.search({{"code", "901"}})).size(), 1u);
    // A filter on a column that does not exist throws and does not return an empty list.
    EXPECT_THROW(repo.search({{"codes", "901"}}), std::invalid_argument);
}

TEST_F(StudentRepositoryTest, EmptySearchTouchesNoTable) {
    {
        auto c = db::get_connection();
        // With the table gone, any query on it fails, so an empty result for empty text shows that
        // no query was made. The search for "x" proves that the table is really missing.
        c->execute_script("DROP TABLE Students;");
    }
    EXPECT_TRUE(repo.search("").empty());
    EXPECT_THROW(repo.search("x"), db::DatabaseError);
}

TEST_F(StudentRepositoryTest, DeletingAStudentTakesEverythingOfHisAlong) {
    int s = repo.create(student("علی", "احمدی", "1"));
    int other = repo.create(student("رضا", "کریمی", "2"));
    int subject = add_subject();
    insert("INSERT INTO DisciplineSteps (student_id, title) VALUES (?, 't')", {s});
    insert("INSERT INTO Scores (student_id, subject_id, month, score_index) VALUES (?, ?, 'مهر', 1)",
           {s, subject});
    int item = insert("INSERT INTO PaymentItems (title, amount) VALUES ('x', 1)");
    insert("INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount) VALUES (?, ?, 1)",
           {s, item});
    insert("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '1', 1, 1)", {s});
    insert("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '1', 2, 1)", {other});
    repo.delete_(s);
    // Deleting a student who is already gone raises no error.
    repo.delete_(s);
    EXPECT_FALSE(repo.get_by_id(s));
    // Counts cannot be negative, so a sum of 0 means each of the three tables is empty.
    EXPECT_EQ(count("DisciplineSteps") + count("Scores") + count("StudentPayments"), 0);
    EXPECT_EQ(sql("SELECT student_id FROM Attendances").rows.size(), 1u);
    // The other student's absence must still be there; only rows of the deleted one may go.
    EXPECT_EQ(sql("SELECT student_id FROM Attendances").rows.at(0).int_at(0), other);
}

TEST_F(StudentRepositoryTest, AFailedDeleteKeepsTheAttendanceRows) {
    int s = repo.create(student("علی", "احمدی", "1"));
    insert("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '1', 1, 1)", {s});
    // Aborts the delete of the student row. If absences were removed in a step of their own that
    // stayed in force, the count below would be 0.
    sql("CREATE TRIGGER keep_students BEFORE DELETE ON Students BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_THROW(repo.delete_(s), db::DatabaseError);
    EXPECT_TRUE(repo.get_by_id(s));
    EXPECT_EQ(count("Attendances"), 1);
}

}  // namespace
}  // namespace tavirel
