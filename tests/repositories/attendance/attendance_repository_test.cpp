/*
 * Runs the attendance repository against a school database: absences are written singly or as a
 * batch, then read back by student, day, month or class, or as report rows in JSON. A student has
 * at most one row for a month and day, and that rule decides how creating, updating and batch
 * setting behave. Months are stored as text, a number or a name: filters compare that text as it
 * stands, while sorting goes by the order of the school year. Tests add students first, since the
 * class and month reports leave out absences without one.
 */
#include "repositories/attendance/attendance_repository.h"

#include <gtest/gtest.h>

#include "../school_file_fixture.h"
#include "models/support/school_months.h"
#include "utils/attendance_constants.h"

namespace tavirel {
namespace {

class AttendanceRepositoryTest : public testing::SchoolFileTest {
protected:
    AttendanceRepository repo;

    // Goes through create, so a second call for the same day replaces the first row. A note left
    // out is stored as absent, which differs from an empty one.
    void absent(int student_id, const std::string& month, int day, bool justified = false,
                std::optional<std::string> note = std::nullopt) {
        Attendance a;
        a.student_id = student_id;
        a.month = month;
        a.day = day;
        a.is_absent = true;
        a.is_justified = justified;
        a.note = std::move(note);
        repo.create(a);
    }
};

TEST_F(AttendanceRepositoryTest, CreateReplacesTheRowOfTheSameDay) {
    int s = add_student("علی", "احمدی", "1");
    absent(s, "1", 5);
    auto first = repo.get_by_student_and_day(s, "1", 5);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->is_justified);

    absent(s, "1", 5, true, "بیمار");
    auto all = repo.get_all();
    ASSERT_EQ(all.size(), 1u);
    // The id changes because the old row gives way to a new one, so an id read earlier does not
    // survive a second create.
    EXPECT_NE(all[0].id, first->id);
    EXPECT_TRUE(all[0].is_justified);
    EXPECT_EQ(all[0].note, "بیمار");
    EXPECT_EQ(repo.get_by_student_and_date(s, "1", 5), all[0]);
    EXPECT_FALSE(repo.get_by_student_and_day(s, "1", 6));
}

TEST_F(AttendanceRepositoryTest, UpdateOntoAnotherRowsDayFailsAndKeepsBoth) {
    int s = add_student("علی", "احمدی", "1");
    absent(s, "1", 5);
    absent(s, "1", 6, false, "x");
    auto six = *repo.get_by_student_and_day(s, "1", 6);
    // A copy is moved, so that six still holds the stored values for the comparison after the
    // failure.
    auto moved = six;
    moved.day = 5;
    // Unlike create, update does not replace: day 5 belongs to the other row, so the write is
    // refused and both rows stay.
    EXPECT_THROW(repo.update(*six.id, moved), db::DatabaseError);
    EXPECT_EQ(repo.get_all().size(), 2u);
    EXPECT_EQ(repo.get_by_id(*six.id), six);

    six.is_justified = true;
    six.note = "موجه";
    repo.update(*six.id, six);
    EXPECT_EQ(repo.get_by_id(*six.id), six);
    repo.update(9999, six);  // no such row: no error
    repo.delete_(*six.id);
    EXPECT_FALSE(repo.get_by_id(*six.id));
}

TEST_F(AttendanceRepositoryTest, SettingAbsencesTwiceGivesTheSameDaysAndKeepsJustifications) {
    int s = add_student("علی", "احمدی", "1");
    absent(s, "1", 5, true, "بیمار");
    absent(s, "1", 6);
    // A present row that carries a justification and a note. Both must be gone once the day is set
    // absent.
    sql("INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) "
        "VALUES (?, '2', 1, 0, 1, 'x')",
        {s});
    const std::vector<AbsenceState> states = {
        {s, "1", 5, true},   // stored already: kept with its justification
        {s, "1", 6, false},  // removed
        {s, "1", 7, true},   // added
        {s, "2", 1, true},   // a present row becomes a plain absence
        {s, "3", 9, false},  // nothing stored: nothing to do
    };
    // The second round starts from what the first one left: days 5 and 7 are stored, day 6 is
    // gone. The same checks must hold again.
    for (int round = 0; round < 2; ++round) {
        repo.set_absences(states);
        SCOPED_TRACE(round);
        auto five = repo.get_by_student_and_day(s, "1", 5);
        ASSERT_TRUE(five);
        EXPECT_TRUE(five->is_justified);
        EXPECT_EQ(five->note, "بیمار");
        EXPECT_FALSE(repo.get_by_student_and_day(s, "1", 6));
        auto seven = repo.get_by_student_and_day(s, "1", 7);
        ASSERT_TRUE(seven);
        EXPECT_TRUE(seven->is_absent);
        EXPECT_FALSE(seven->is_justified);
        EXPECT_FALSE(seven->note);
        auto first = repo.get_by_student_and_day(s, "2", 1);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->is_absent);
        EXPECT_FALSE(first->is_justified);
        EXPECT_FALSE(first->note);
        // Three rows remain: month 1 days 5 and 7, and month 2 day 1. The false state for month 3
        // created nothing.
        EXPECT_EQ(repo.get_all().size(), 3u);
    }
}

TEST_F(AttendanceRepositoryTest, AFailedSetOfAbsencesWritesNone) {
    int s = add_student("علی", "احمدی", "1");
    absent(s, "1", 6);
    // Only the last of the three states is refused. The removal of day 6 and the insert of day 8,
    // listed before it, must then be undone as well.
    sql("CREATE TRIGGER no_day_9 BEFORE INSERT ON Attendances WHEN NEW.day = 9 "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    EXPECT_THROW(repo.set_absences({{s, "1", 6, false}, {s, "1", 8, true}, {s, "1", 9, true}}),
                 db::DatabaseError);
    EXPECT_TRUE(repo.get_by_student_and_day(s, "1", 6));
    EXPECT_FALSE(repo.get_by_student_and_day(s, "1", 8));
}

TEST_F(AttendanceRepositoryTest, SchoolMonthOrderOfOneStudentsAbsences) {
    int s = add_student("علی", "احمدی", "1");
    // Stored months as the pages write them, a name, and text outside the table.
    for (auto [month, day] : std::initializer_list<std::pair<const char*, int>>{
             {"10", 1}, {"9", 5}, {"آذر", 4}, {"پاییز", 1}, {"1", 30}, {"3", 2}, {"12", 7}})
        absent(s, month, day);
    auto rows = repo.get_all_absences_for_student(s);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : rows) got.emplace_back(r["month"].get<std::string>(), r["day"].get<int>());
    // Numbers sort by value, so "9" comes before "10", which plain text order would reverse. "آذر"
    // is the third school month and ranks with "3"; there the day decides, 2 before 4. "پاییز" is
    // no month name and goes last.
    const std::vector<std::pair<std::string, int>> want = {{"1", 30}, {"3", 2},  {"آذر", 4},  {"9", 5},
                                                           {"10", 1}, {"12", 7}, {"پاییز", 1}};
    EXPECT_EQ(got, want);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0].begin().key(), "month");
}

// The repository orders stored month names with its own table; it must be
// the very table the attendance pages number the months by.
TEST(SchoolMonths, SameNamesAsTheAttendancePages) {
    // Must be an ASSERT: the loop indexes both tables by one counter and would run past the end of
    // a shorter one.
    ASSERT_EQ(std::size(names::school_month_names), MONTHS_ORDER.size());
    for (std::size_t i = 0; i < MONTHS_ORDER.size(); ++i)
        EXPECT_STREQ(names::school_month_names[i], MONTHS_ORDER[i]) << i;
}

TEST_F(AttendanceRepositoryTest, SummaryPutsTheMostRecentLastAbsenceFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> absences;
    };
    // Each student's latest absence: month 3 day 2, month 10, month 9,
    // "آذر" (3) day 1, text outside the month table.
    const Case cases[] = {
        {"a", {{"1", 30}, {"3", 2}}}, {"b", {{"10", 1}, {"2", 9}}},      {"c", {{"9", 28}}},
        {"d", {{"آذر", 1}}},          {"e", {{"1", 1}, {"نامعلوم", 1}}},
    };
    for (const auto& c : cases) {
        // One letter serves as first name, last name and code, so the order can be read off the
        // names.
        int id = add_student(c.name, c.name, c.name, "7A");
        for (auto [m, d] : c.absences) absent(id, m, d);
    }
    auto summary = repo.get_students_absence_summary();
    std::vector<std::string> order;
    for (const auto& r : summary) order.push_back(r["name"].get<std::string>());
    // Text outside the table ranks after the months, so e leads. Then come b with month 10 and c
    // with month 9. Both a and d end in month 3, where day 2 beats day 1. For b the month
    // outweighs the day: month 10 day 1 is later than month 2 day 9.
    EXPECT_EQ(order, (std::vector<std::string>{"e", "b", "c", "a", "d"}));

    const auto& a = summary[3];
    EXPECT_EQ(a["total_absences"], 2);
    // The month is reported as it was stored, not as its rank.
    EXPECT_EQ(a["last_absent_month"], "3");
    EXPECT_EQ(a["last_absent_day"], 2);
    std::vector<std::string> keys;
    for (const auto& [k, v] : a.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"student_id", "name", "last_name", "code", "classroom_name",
                                              "total_absences", "last_absent_month", "last_absent_day"}));
}

TEST_F(AttendanceRepositoryTest, PresentRowsAndRowsOfDeletedStudents) {
    int present = add_student("حاضر", "حاضری", "1", "7A");
    Attendance p;
    p.student_id = present;
    p.month = "1";
    p.day = 3;
    p.is_absent = false;
    repo.create(p);
    const int gone = 777;  // no Students row: attendance has no foreign key
    absent(gone, "1", 3, true);
    absent(gone, "1", 4);

    // These four reports need both an absence and an existing student. The present row fails the
    // first condition and the rows of student 777 the second, so nothing is left.
    EXPECT_TRUE(repo.get_students_absence_summary().empty());
    EXPECT_TRUE(repo.get_monthly_absences("7A", "1").empty());
    EXPECT_TRUE(repo.get_absences_for_date("1", 3).empty());
    EXPECT_TRUE(repo.get_absences_by_month("1").empty());
    EXPECT_TRUE(repo.get_all_absences_for_student(present).empty());
    EXPECT_EQ(repo.get_absence_counts_for_student(present),
              json::Json::parse(R"({"justified":0,"unjustified":0})"));

    // Queries for one student read attendance alone, so the absences of a deleted student still
    // show and count.
    EXPECT_EQ(repo.get_all_absences_for_student(gone).size(), 2u);
    EXPECT_EQ(repo.get_absence_counts_for_student(gone),
              json::Json::parse(R"({"justified":1,"unjustified":1})"));
    EXPECT_EQ(repo.get_all().size(), 3u);
    // search does not filter on absence, so the present row is found.
    EXPECT_EQ(repo.search({{"student_id", present}}).size(), 1u);
}

TEST_F(AttendanceRepositoryTest, DailyReport) {
    int b = add_student("بهرام", "بابایی", "2", "8B");
    int a2 = add_student("امیر", "اکبری", "3", "7A");
    int a1 = add_student("آرش", "امینی", "4", "7A");
    for (int s : {b, a2, a1}) absent(s, "2", 5);
    // An absence on another day, which must stay out of the report for day 5.
    absent(b, "2", 6);

    auto by_int = repo.get_absences_for_date("2", 5);
    // The day may be given as text: "5" finds the same rows as 5.
    auto by_text = repo.get_absences_for_date("2", "5");
    EXPECT_EQ(by_int, by_text);
    std::vector<int> ids;
    for (const auto& r : by_int) ids.push_back(r["student_id"].get<int>());
    // Class name, then first name, in plain text order ("ا" < "آ" is not Persian order here).
    EXPECT_EQ(ids, (std::vector<int>{a1, a2, b}));
    EXPECT_EQ(by_int[0].size(), 9u);
    // The rows hold "2", and the name of that month does not find them. Name and number are
    // treated alike only when sorting.
    EXPECT_TRUE(repo.get_absences_for_date("آبان", 5).empty());
}

TEST_F(AttendanceRepositoryTest, MonthlyReportGroupsDaysNotesAndJustification) {
    // Same class: "رضا" sorts before "علی", so t comes first.
    int s = add_student("علی", "احمدی", "1", "7A");
    int t = add_student("رضا", "رضایی", "2", "7A");
    // Days go in as 9, 2, 20 and must come out sorted. The first two notes, one absent and one
    // empty, must add nothing to the joined text.
    absent(s, "4", 9, false, std::nullopt);
    absent(s, "4", 2, false, "");
    absent(s, "4", 20, true, "نامه");
    absent(t, "4", 1, false, "");
    absent(t, "4", 3, false, std::nullopt);
    absent(s, "5", 1, false, "ماه دیگر");

    auto rows = repo.get_absences_by_month("4");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["student_id"], t);
    EXPECT_EQ(rows[0]["days"], json::Json::parse("[1, 3]"));
    // With only empty and absent notes the result is an empty text, not null.
    EXPECT_EQ(rows[0]["note"], "");
    EXPECT_EQ(rows[0]["is_justified"], false);
    EXPECT_EQ(rows[1]["student_id"], s);
    EXPECT_EQ(rows[1]["days"], json::Json::parse("[2, 9, 20]"));
    EXPECT_EQ(rows[1]["note"], "نامه");
    // One justified day out of three is enough to mark the whole month's row as justified.
    EXPECT_EQ(rows[1]["is_justified"], true);
    std::vector<std::string> keys;
    for (const auto& [k, v] : rows[1].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"student_id", "name", "last_name", "fathers_name",
                                              "fathers_mobile_number", "classroom_name", "days", "note",
                                              "is_justified"}));

    absent(s, "4", 21, false, "دیر");
    // Two notes with text are joined by the separator; the absent and empty ones leave no stray
    // separator.
    EXPECT_EQ(repo.get_absences_by_month("4")[1]["note"], "نامه ؛ دیر");
    EXPECT_TRUE(repo.get_absences_by_month("دی").empty());
}

TEST_F(AttendanceRepositoryTest, MonthlyAbsencesOfAClassAndCounts) {
    int s = add_student("علی", "احمدی", "1", "7A");
    int other = add_student("رضا", "رضایی", "2", "7B");
    absent(s, "1", 1, true);
    absent(s, "1", 2, true);
    absent(s, "1", 3);
    absent(s, "2", 3);
    absent(other, "1", 1);
    EXPECT_EQ(repo.get_monthly_absences("7A", "1").size(), 3u);
    // The class name must match exactly: a trailing space finds nothing.
    EXPECT_TRUE(repo.get_monthly_absences("7A ", "1").empty());
    EXPECT_TRUE(repo.get_monthly_absences("7A", "مهر").empty());
    // The counts run over all months: two justified days in month 1, and day 3 of months 1 and 2
    // unjustified.
    EXPECT_EQ(repo.get_absence_counts_for_student(s),
              json::Json::parse(R"({"justified":2,"unjustified":2})"));
}

TEST_F(AttendanceRepositoryTest, SearchChecksColumnNames) {
    int s = add_student("علی", "احمدی", "1");
    absent(s, "1", 1);
    absent(s, "2", 1);
    EXPECT_EQ(repo.search({}).size(), 2u);
    // Conditions are combined with AND: both rows have day 1, but only one has month 2.
    EXPECT_EQ(repo.search({{"month", "2"}, {"day", 1}}).size(), 1u);
    // Both rows have a null note, yet none is found, because in SQL a comparison with NULL is
    // never true.
    EXPECT_TRUE(repo.search({{"note", db::Value()}}).empty());
    // A column name cannot be bound as a parameter and becomes part of the SQL text, so a name the
    // table does not have must be refused.
    EXPECT_THROW(repo.search({{"month = month OR 1", 1}}), std::invalid_argument);
    EXPECT_FALSE(repo.get_by_name("anything"));
}

TEST_F(AttendanceRepositoryTest, MigratedColumnOrderReadsTheSame) {
    {
        auto c = db::get_connection();
        // This table lacks is_justified. The migration adds it, and a column added in SQLite lands
        // at the end, after note, not before it.
        c->execute_script(
            "DROP TABLE Attendances;"
            "CREATE TABLE Attendances (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER NOT NULL,"
            " month TEXT NOT NULL, day INTEGER NOT NULL, is_absent BOOLEAN NOT NULL, note TEXT,"
            " UNIQUE(student_id, month, day));");
    }
    // Must run before the first absence is stored, since create writes the justification too.
    db::migrate_attendances_justified();
    int s = add_student("علی", "احمدی", "1", "7A");
    absent(s, "3", 4, true, "یادداشت");
    auto a = repo.get_by_student_and_day(s, "3", 4);
    ASSERT_TRUE(a);
    // Reading columns by a fixed position would mix up the justification and the note here. The
    // queries below must map the columns right as well.
    EXPECT_TRUE(a->is_justified);
    EXPECT_EQ(a->note, "یادداشت");
    EXPECT_EQ(repo.get_all(), std::vector<Attendance>{*a});
    EXPECT_EQ(repo.search({{"day", 4}}), std::vector<Attendance>{*a});
    EXPECT_EQ(repo.get_monthly_absences("7A", "3"), std::vector<Attendance>{*a});
}

}  // namespace
}  // namespace tavirel
