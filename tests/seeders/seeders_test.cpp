/*
 * Checks the reference data written into a new database: days, stages, majors, grades, study
 * majors and the subject curriculum. Small helpers turn query results into lines of text so that
 * whole tables can be compared with literals. Majors are added when their stage is present and
 * subjects when a major of a known name is, so the tests also run seeders on partly filled tables.
 * The final tests look at one major's list without a database and at a seeding run that fails
 * midway.
 */
#include "seeders/seeders.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "database/db.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using Rows = std::vector<std::string>;

// "id|col|col..." for every row of a query.
Rows dump(const std::string& sql) {
    Rows out;
    for (auto& row : db::get_connection()->query(sql)) {
        std::string line;
        // Columns are joined with "|" and a NULL is printed as the word NULL, so a stored text
        // "NULL" would look the same.
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i ? "|" : "") + row.at(i).as_text().value_or("NULL");
        out.push_back(line);
    }
    return out;
}

// The argument is pasted into the statement, so callers may append a WHERE clause to the table
// name. COUNT returns one row even for an empty table, which is why the result is dereferenced
// without a check.
std::int64_t count(const std::string& table) {
    return *db::get_connection()->query_one("SELECT COUNT(*) FROM " + table)->int64_at(0);
}

// Accepts several statements separated by semicolons and commits them together at the end.
void exec(const std::string& sql) {
    auto c = db::get_connection();
    c->execute_script(sql);
    c->commit();
}

class SeedersTest : public testing::DataDirTest {
protected:
    // init_db leaves the reference tables empty, so each test decides what is seeded and ids start
    // at 1.
    void SetUp() override { db::init_db(); }
};

TEST_F(SeedersTest, ANewFileGetsTheReferenceRowsUnderTheirIds) {
    seedAll();
    EXPECT_EQ(dump("SELECT * FROM Days"),
              (Rows{"1|شنبه", "2|یک\u200cشنبه", "3|دوشنبه", "4|سه\u200cشنبه", "5|چهارشنبه", "6|پنجشنبه"}));
    EXPECT_EQ(dump("SELECT * FROM Stages"),
              (Rows{"1|دوره ابتدا\u0626\u06cc", "2|متوسطه اول", "3|متوسطه دوم"}));
    EXPECT_EQ(dump("SELECT * FROM Majors"),
              (Rows{"1|1|دوره ابتدائی", "2|2|متوسطه اول", "3|3|علوم انسانی", "4|3|علوم تجربی", "5|3|ریاضی",
                    "6|3|معارف", "7|3|فنی حرفه ای و کاردانش"}));
    EXPECT_EQ(dump("SELECT * FROM Grades"),
              (Rows{"1|1|اول", "2|1|دوم", "3|1|سوم", "4|1|چهارم", "5|1|پنجم", "6|1|ششم", "7|2|هفتم",
                    "8|2|هشتم", "9|2|نهم", "10|3|دهم", "11|3|یازدهم", "12|3|دوازدهم"}));
    EXPECT_EQ(dump("SELECT * FROM StudyMajors"), (Rows{"1|انسانی", "2|ریاضی", "3|تجربی"}));
    for (const char* t : {"School", "Classrooms", "Teachers", "Students", "Schedules"})
        EXPECT_EQ(count(t), 0) << t;
}

TEST_F(SeedersTest, TheCurriculumIsStoredByteForByteInMajorOrder) {
    seedAll();
    // Each line reads major, stage, lowest id, highest id, count. The ranges have no gaps: major 2
    // holds ids 27 to 39, which is 13 rows, and all seven add up to 174.
    EXPECT_EQ(dump("SELECT major_id, stage_id, MIN(id), MAX(id), COUNT(*) FROM Subjects GROUP BY major_id"),
              (Rows{"1|1|1|26|26", "2|2|27|39|13", "3|3|40|67|28", "4|3|68|92|25", "5|3|93|118|26",
                    "6|3|119|146|28", "7|3|147|174|28"}));
    // Every row, against the digest of the official lists.
    std::string all;
    // The digest depends on the column order, the separator, the sort by id and the newline after
    // each row, as well as on the data. Changing one of them changes the expected value.
    for (auto& line : dump("SELECT id, stage_id, major_id, name, hours, is_specialized, difficulty_level, "
                           "study_major_priorities, applicable_grades FROM Subjects ORDER BY id"))
        all += line + "\n";
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(all), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString(),
              "07307fd167f7cc599119b4e8c2240f31c52216cec1a72f27d2e307007900f982");
    // The characters that are easy to lose.
    EXPECT_EQ(dump("SELECT id, name FROM Subjects WHERE id IN (55, 159, 161, 164)"),
              (Rows{"55|انتخاب\u064a هن\u060cتف\u060cرس", "159| سبک زندگی", "161| کارآفرینی",
                    "164|پایه(ری\u060cفی\u060cشی)"}));
    // Subject 56 has no leading space, unlike 159, so names must not be trimmed to a common form.
    EXPECT_EQ(dump("SELECT name FROM Subjects WHERE id = 56"), (Rows{"سبک زندگی"}));
    // One major may hold several subjects of the same name; the name does not identify a row.
    EXPECT_EQ(count("Subjects WHERE name = 'فارسی' AND major_id = 1"), 4);
}

TEST_F(SeedersTest, NamedSeedersAddNothingTwiceButGradesAndSubjectsRepeat) {
    seedAll();
    // These four seeders skip names that are already present, so the counts stay as seedAll left
    // them.
    seed_days();
    seed_stages();
    seed_majors();
    seed_study_majors();
    EXPECT_EQ(count("Days"), 6);
    EXPECT_EQ(count("Stages"), 3);
    EXPECT_EQ(count("Majors"), 7);
    EXPECT_EQ(count("StudyMajors"), 3);
    // Grades are inserted without such a check: 12 more rows appear under ids 13 to 24.
    seed_grades();
    EXPECT_EQ(dump("SELECT MIN(id), MAX(id), COUNT(*) FROM Grades WHERE id > 12"), (Rows{"13|24|12"}));
    seed_subjects();
    // Twice the 174 curriculum rows.
    EXPECT_EQ(count("Subjects"), 348);
    // The restore deletes every subject first; the new ids continue.
    exec("DELETE FROM Subjects");
    seed_subjects();
    // Ids are not reused after the deletion: 348 were given out, so the next 174 run from 349 to
    // 522.
    EXPECT_EQ(dump("SELECT MIN(id), MAX(id) FROM Subjects"), (Rows{"349|522"}));
}

TEST_F(SeedersTest, NamesMatchOnlyCharacterForCharacter) {
    // This spelling lacks the zero-width non-joiner of the seeded name, so it counts as another
    // day: one own row plus six seeded ones make 7.
    exec("INSERT INTO Days (name) VALUES ('یکشنبه')");
    seed_days();
    EXPECT_EQ(count("Days"), 7);
    EXPECT_EQ(count("Days WHERE name = 'یک\u200cشنبه'"), 1);
}

TEST_F(SeedersTest, MajorsNeedTheirStageAndAreNotRepeatedAcrossStages) {
    exec(
        "INSERT INTO Stages (name) VALUES ('دوره ابتدائی'); INSERT INTO Stages (name) VALUES ('متوسطه "
        "اول');");
    // Two of the three stages exist, so the five majors of the third are left out.
    seed_majors();
    EXPECT_EQ(dump("SELECT stage_id, name FROM Majors"), (Rows{"1|دوره ابتدائی", "2|متوسطه اول"}));
    // The name now exists under stage 1. The check ignores the stage, so the major is not added
    // again and stage 3 receives four of its five majors.
    exec(
        "INSERT INTO Stages (name) VALUES ('متوسطه دوم'); INSERT INTO Majors (stage_id, name) VALUES (1, "
        "'ریاضی');");
    seed_majors();
    EXPECT_EQ(count("Majors WHERE name = 'ریاضی'"), 1);
    EXPECT_EQ(count("Majors WHERE stage_id = 3"), 4);
}

TEST_F(SeedersTest, AMajorOfAnotherNameGetsNoSubjects) {
    exec(
        "INSERT INTO Stages (name) VALUES ('s'); INSERT INTO Majors (stage_id, name) VALUES (1, 'هنرستان');"
        "INSERT INTO Majors (stage_id, name) VALUES (1, 'معارف');");
    seed_subjects();
    // Major 1 has an unknown name and gets nothing. Major 2 gets its 28 subjects with stage 3 from
    // the curriculum, although its own row says stage 1.
    EXPECT_EQ(dump("SELECT major_id, stage_id, COUNT(*) FROM Subjects GROUP BY major_id"), (Rows{"2|3|28"}));
}

TEST(InitialSubjectsTest, OneMajorsListWithItsIdsAndStage) {
    // The name selects the list and the major's id 9 is copied into it, but the stage of the
    // subjects is 3 and not the 1 given here.
    auto list = initial_subjects(Major{9, 1, "ریاضی"});
    // Stops the test on a wrong size, before list[16] is read.
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list[16].name, "حسابان");
    EXPECT_EQ(list[16].major_id, 9);
    EXPECT_EQ(list[16].stage_id, 3);
    EXPECT_EQ(list[16].hours, 3);
    EXPECT_TRUE(list[16].is_specialized);
    EXPECT_EQ(list[16].applicable_grades, "11,12");
    // No id is set yet; the database assigns it on insertion.
    EXPECT_FALSE(list[16].id);
    EXPECT_TRUE(initial_subjects(Major{1, 1, "ریاضي"}).empty());  // Arabic yeh: another name
}

TEST(SeedersFailureTest, AFailingInsertStopsTheSeedingAndKeepsEarlierRows) {
    // Without init_db, the Days table created below is the only one. Days are seeded before
    // stages, so their six rows are stored when the missing table raises the error, and they are
    // not rolled back.
    testing::TempDataDir dir;
    exec("CREATE TABLE Days (id INTEGER PRIMARY KEY AUTOINCREMENT, name Text Not Null)");
    EXPECT_THROW(seedAll(), db::DatabaseError);  // no Stages table
    EXPECT_EQ(count("Days"), 6);
}

}  // namespace
}  // namespace tavirel
