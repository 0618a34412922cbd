/*
 * Exercises the subject repository through its lookups, writes and deletions, reading rows back
 * both through the repository and with raw SQL. A base fixture inserts stages and majors that
 * subjects can refer to, and a derived one adds a small timetable on top. Expected ids follow from
 * insertion order, so the order of the set-up statements matters. The deletion tests check that
 * removing subjects empties timetable cells without removing them.
 */
#include "repositories/subject/subject_repository.h"

#include <gtest/gtest.h>

#include "repositories/repository_fixture.h"

namespace tavirel {
namespace {

class SubjectRepositoryTest : public testing::RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        sql("INSERT INTO Stages (name) VALUES ('s1'), ('s2'), ('s3')");
        // Both majors hang on stage 3, the third row inserted above, which must therefore exist
        // first.
        sql("INSERT INTO Majors (stage_id, name) VALUES (3, 'm1'), (3, 'm2')");
    }
    // Returns the id that create assigned. The defaults put a subject in major 1 and stage 3; pass
    // std::nullopt explicitly for a subject without a major.
    int add(const std::string& name, std::optional<int> major_id = 1, std::optional<int> stage_id = 3) {
        Subject s;
        s.name = name;
        s.major_id = major_id;
        s.stage_id = stage_id;
        return repo.create(s);
    }
    // Reduces rows to their ids, keeping their order. A row without an id makes value() throw,
    // which fails the test.
    static std::vector<int> ids(const std::vector<Subject>& subjects) {
        std::vector<int> out;
        for (const auto& s : subjects) out.push_back(s.id.value());
        return out;
    }
    SubjectRepository repo;
};

TEST_F(SubjectRepositoryTest, IdListText) {
    for (int i = 1; i <= 7; ++i) add("s" + std::to_string(i));
    // Leaves ids 1 to 5 and 7, so "5,6,7,99" below has one deleted and one unknown id and yields 5
    // and 7.
    repo.delete_(6);
    // Results come in id order without duplicates: "3,1,3" gives 1 and 3. Spaces around a piece
    // are dropped, and a malformed piece is skipped without spoiling the others. A sign, a decimal
    // point or an inner space makes a piece malformed, so "1 2" is neither 12 nor 1 and 2.
    const std::pair<std::optional<std::string>, std::vector<int>> cases[] = {
        {"3,1,3", {1, 3}},
        {"1, 2,x,,3 ", {1, 2, 3}},
        {"\u06f2,\u0663", {2, 3}},  // Persian two, Arabic-Indic three
        {"+1,-2,1.0,1 2,0x3", {}},
        {"5,6,7,99", {5, 7}},
        {"", {}},
        {",,,", {}},
        {"a,b", {}},
        {std::nullopt, {}},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(ids(repo.get_by_multi_ids(text)), want) << text.value_or("<absent>");
}

TEST_F(SubjectRepositoryTest, IdListValues) {
    for (int i = 1; i <= 7; ++i) add("s" + std::to_string(i));
    // Text is trimmed as in the list form, so " 7 " counts. Doubles are skipped even when whole:
    // 3.0 finds nothing although subject 3 exists.
    EXPECT_EQ(ids(repo.get_by_multi_ids(std::vector<db::Value>{5, " 7 ", -1, 2.5, 3.0, db::Value(), "x"})),
              (std::vector<int>{5, 7}));
    EXPECT_TRUE(repo.get_by_multi_ids(std::vector<db::Value>{}).empty());
}

TEST_F(SubjectRepositoryTest, IdListWithoutValidIdNeverTouchesTheFile) {
    // With the tables gone, a query on Subjects throws. The two empty results therefore show that
    // no query ran, and the last call, with a valid id, shows that one otherwise would.
    sql("DROP TABLE Schedules");
    sql("DROP TABLE Subjects");
    EXPECT_TRUE(repo.get_by_multi_ids(std::string(" , x,")).empty());
    EXPECT_TRUE(repo.get_by_multi_ids(std::vector<db::Value>{-3, db::Value()}).empty());
    EXPECT_THROW(repo.get_by_multi_ids(std::string("1")), db::DatabaseError);
}

TEST_F(SubjectRepositoryTest, WritesEveryColumnAsGiven) {
    Subject defaults;
    defaults.name = "ادبیات";
    repo.create(defaults);
    auto stored = repo.get_by_id(1).value();
    EXPECT_EQ(stored.hours, 2);
    EXPECT_FALSE(stored.is_specialized);
    EXPECT_EQ(stored.difficulty_level, 2);
    EXPECT_EQ(stored.major_id, std::nullopt);

    Subject s{std::nullopt, 3, 2, "فیزیک", std::nullopt, true, 3, "2,1", "10,11"};
    repo.create(s);
    // The new id is not written into the passed object, which is why it is set by hand before the
    // comparison below.
    EXPECT_EQ(s.id, std::nullopt);
    // An explicitly absent hours value is stored as NULL and not replaced by the 2 that the
    // defaults gave the first subject.
    EXPECT_EQ(sql("SELECT hours, is_specialized FROM Subjects WHERE id = 2").rows.at(0),
              db::Row({db::Value(), 1}));
    auto back = repo.get_all().back();
    s.id = 2;
    EXPECT_EQ(back, s);

    s.name = "شیمی";
    // Update overwrites with absent values too: the stored major and priorities become NULL
    // instead of keeping their old contents.
    s.major_id = std::nullopt;
    s.study_major_priorities = std::nullopt;
    repo.update(2, s);
    EXPECT_EQ(repo.get_by_id(2), s);
    EXPECT_THROW(add("x", 9), db::DatabaseError);
    EXPECT_THROW(repo.update(2, Subject{std::nullopt, 3, 9, "x"}), db::DatabaseError);
    // Updating or deleting an unknown id changes nothing and raises no error; the count stays at
    // 2.
    repo.update(77, s);
    repo.delete_(77);
    EXPECT_EQ(repo.get_all().size(), 2u);
    EXPECT_EQ(repo.search({}), repo.get_all());
}

TEST_F(SubjectRepositoryTest, LookupsByNameMajorAndStage) {
    add("ریاضی", 1);
    add("ریاضی", 2, 2);
    add("ورزش", std::nullopt);
    EXPECT_EQ(repo.get_by_name("ریاضی")->id, 1);
    EXPECT_EQ(repo.get_by_name("ریاضی "), std::nullopt);
    EXPECT_EQ(ids(repo.get_by_major_id(2)), (std::vector<int>{2}));
    // Subject 3 has no major, yet asking for an absent major does not find it.
    EXPECT_TRUE(repo.get_by_major_id(std::nullopt).empty());
    // The subject's own stage counts, not its major's: subject 2 is stored with stage 2 while its
    // major belongs to stage 3, so it is left out.
    EXPECT_EQ(ids(repo.get_by_stage_id(3)), (std::vector<int>{1, 3}));
    EXPECT_EQ(repo.get_all().size(), 3u);
    EXPECT_EQ(ids(repo.search({{"major_id", 1}, {"name", "ریاضی"}})), (std::vector<int>{1}));
}

// Adds two subjects, two teachers and three timetable cells, so that a deletion can be followed
// into shared, whole and free periods.
class SubjectDeletionTest : public SubjectRepositoryTest {
protected:
    void SetUp() override {
        SubjectRepositoryTest::SetUp();
        sql("INSERT INTO Grades (stage_id, name) VALUES (3, 'g')");
        sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'c')");
        sql("INSERT INTO Days (name) VALUES ('d')");
        sql("INSERT INTO StudyMajors (name) VALUES ('sm')");
        for (int i = 0; i < 2; ++i)
            sql("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
                "available_hours, main_subject_ids) VALUES ('', 'f', 'l', '1', '1', 2, '1')");
        add("a");  // 1
        add("b");  // 2
        // Cell 1 shares its period between a and b; cell 2 has a whole period of a; cell 3 is free.
        sql("INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2, is_forbidden_slot_1, is_forbidden_slot_2) VALUES "
            "(1, 1, 1, 1, 2, 1, 2, 0, 0), (2, 1, 1, 1, 1, 1, 1, 0, 0), (3, 1, 1, NULL, NULL, NULL, NULL, 1, "
            "1)");
    }
    // Reads both halves of one cell. at(0) throws if the row is gone, so a cell removed along with
    // its subject cannot pass unnoticed.
    static db::Row cell(int id) {
        return sql("SELECT subject_id_1, subject_id_2, teacher_id_1, teacher_id_2, is_forbidden_slot_1, "
                   "is_forbidden_slot_2 FROM Schedules WHERE id = ?",
                   {id})
            .rows.at(0);
    }
};

TEST_F(SubjectDeletionTest, DeletingASubjectKeepsTheTimetableCells) {
    repo.delete_(1);
    EXPECT_EQ(repo.get_by_id(1), std::nullopt);
    ASSERT_EQ(count("Schedules"), 3);
    const db::Value null;
    // The half of subject 1 loses its teacher as well, while the half of subject 2 with teacher 2
    // stays.
    EXPECT_EQ(cell(1), db::Row({null, 2, null, 2, 0, 0}));
    EXPECT_EQ(cell(2), db::Row({null, null, null, null, 0, 0}));
    // A cell without the subject keeps its contents, including both forbidden flags.
    EXPECT_EQ(cell(3), db::Row({null, null, null, null, 1, 1}));
}

TEST_F(SubjectDeletionTest, EmptyingTheCurriculumKeepsTheGrid) {
    repo.delete_all();
    EXPECT_TRUE(repo.get_all().empty());
    EXPECT_EQ(count("Schedules"), 3);
    EXPECT_EQ(cell(1), db::Row({db::Value(), db::Value(), db::Value(), db::Value(), 0, 0}));
    EXPECT_EQ(cell(3).at(4), db::Value(1));
    // Emptying the table does not restart the ids: after 1 and 2 comes 3.
    EXPECT_EQ(add("c"), 3);
}

}  // namespace
}  // namespace tavirel
