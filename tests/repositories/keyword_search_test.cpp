/*
 * Runs the same awkward inputs through the search methods of many repositories, so that they keep
 * common rules for column names and search texts. The first case passes column names to the
 * keyword searches and expects unknown ones to be refused. The second seeds one matching row for
 * each text search and feeds in NULs, very long texts, wildcards and control characters. Each
 * search is wrapped in a lambda that returns a number of hits, which lets one loop drive methods
 * with different result types.
 */
#include <gtest/gtest.h>

#include <functional>

#include "repositories/base_repository.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/classroom_from_students/classroom_from_students_repository.h"
#include "repositories/day/day_repository.h"
#include "repositories/discipline_step/discipline_step_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/repository_fixture.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/stage/stage_repository.h"
#include "repositories/student/student_repository.h"
#include "repositories/student_payment/student_payment_repository.h"
#include "repositories/study_major/study_major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher/teacher_repository.h"

namespace tavirel {
namespace {

class KeywordSearchTest : public testing::RepositoryTest {};

// A caller's column name reaches the statement only when the table has it.
TEST_F(KeywordSearchTest, EveryRepositoryRefusesUnknownColumns) {
    arrange_basics();
    // The first member is the table's name, used both to count its rows and to label a failure. A
    // repository with a keyword search of its own belongs in this list, as nothing else here would
    // cover it.
    const std::pair<const char*, std::function<std::size_t(const SearchArgs&)>> searches[] = {
        {"School", [](const SearchArgs& a) { return SchoolRepository().search(a).size(); }},
        {"Stages", [](const SearchArgs& a) { return StageRepository().search(a).size(); }},
        {"Days", [](const SearchArgs& a) { return DayRepository().search(a).size(); }},
        {"Classrooms", [](const SearchArgs& a) { return ClassroomRepository().search(a).size(); }},
        {"Grades", [](const SearchArgs& a) { return GradeRepository().search(a).size(); }},
        {"Majors", [](const SearchArgs& a) { return MajorRepository().search(a).size(); }},
        {"StudyMajors", [](const SearchArgs& a) { return StudyMajorRepository().search(a).size(); }},
        {"StudentsClassrooms",
         [](const SearchArgs& a) { return ClassroomFromStudentsRepository().search(a).size(); }},
        {"Subjects", [](const SearchArgs& a) { return SubjectRepository().search(a).size(); }},
        {"Teachers", [](const SearchArgs& a) { return TeacherRepository().search(a).size(); }},
        {"Schedules", [](const SearchArgs& a) { return ScheduleRepository().search(a).size(); }},
    };
    for (const auto& [table, search] : searches) {
        // Tables that hold rows have one with id 1, so one hit is expected there and none in an
        // empty table. For example, Stages has three rows and gives 1, while School is empty and
        // gives 0.
        EXPECT_EQ(search({{"id", 1}}), static_cast<std::size_t>(count(table) > 0)) << table;
        // Pasted into a statement, this key would turn the condition into one that is true for
        // each row. It has to be refused as a name the table does not have.
        EXPECT_THROW(search({{"id = id OR 1", 1}}), std::invalid_argument) << table;
        // One known column does not carry an unknown one along; the whole search is refused.
        EXPECT_THROW(search({{"id", 1}, {"no_such_column", 1}}), std::invalid_argument) << table;
    }
}

// A search finds what it says: a NUL does not end the pattern early
// (matching everyone) and a pasted page of text does not make SQLite throw.
// In a typed search "%" and "_" keep their LIKE meaning; a grade or major
// name read from a file is looked for as written.
TEST_F(KeywordSearchTest, HostileSearchTextsFindNothingAndNeverThrow) {
    // The rows below give each text search something to find. Without them a result of 0 would
    // prove nothing. The order matters, since later rows refer to earlier ones by id 1.
    arrange_basics();
    insert_teacher("علی", "رضایی", "09120000000");
    sql("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (1, 1, 'دهم الف')");
    sql("INSERT INTO Students (name, last_name, code, fathers_name, classroom_name) "
        "VALUES ('سارا', 'احمدی', '0012345678', 'حسن', 'دهم الف')");
    sql("INSERT INTO DisciplineSteps (student_id, title, step) VALUES (1, 'تذکر شفاهی', 1)");
    sql("INSERT INTO PaymentItems (title, amount) VALUES ('شهریه', 1000)");
    sql("INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount) VALUES (1, 1, 500)");
    // Built by length, because a "\0" literal turned into a string would end at once and be empty.
    const std::string nul(1, '\0');
    // SQLite's default limit for a LIKE pattern is 50,000 bytes, so this text with a wildcard
    // added would go over it.
    const std::string long_text(50'000, 'x');
    struct Search {
        const char* what;
        std::function<std::size_t(const std::string&)> run;
        bool wildcards;  // "%" and "_" find the one row
    };
    const Search searches[] = {
        {"students", [](const std::string& t) { return StudentRepository().search(t).size(); }, true},
        {"teachers", [](const std::string& t) { return TeacherRepository().search(t).size(); }, true},
        {"class",
         [](const std::string& t) { return std::size_t(ClassroomRepository().get_by_name(t) ? 1 : 0); },
         true},
        {"grade", [](const std::string& t) { return std::size_t(GradeRepository().get_by_name(t) ? 1 : 0); },
         false},
        {"major", [](const std::string& t) { return std::size_t(MajorRepository().get_by_name(t) ? 1 : 0); },
         false},
        {"students by name",
         [](const std::string& t) { return StudentRepository().get_by_name(t, false).size(); }, true},
        {"fuzzy grade",
         [](const std::string& t) { return std::size_t(GradeRepository().search_fuzzy_grade(t) ? 1 : 0); },
         false},
        {"discipline",
         [](const std::string& t) {
             return DisciplineStepRepository().search_students_with_discipline_steps(t).size();
         },
         true},
        {"payments", [](const std::string& t) { return StudentPaymentRepository().get_all(t).size(); }, true},
        {"fuzzy major",
         [](const std::string& t) { return std::size_t(MajorRepository().search_fuzzy_major(t) ? 1 : 0); },
         false},
    };
    for (const auto& [what, search, wildcards] : searches) {
        SCOPED_TRACE(what);
        // The NUL stands once before and once after the letters. If the text were cut at a leading
        // NUL, nothing would be left of "zzz" and the pattern could match everyone.
        for (const std::string& text : {nul + "zzz", "zzz" + nul, long_text}) {
            // Starts at a number no search here returns, so a call that throws cannot pass the
            // zero check by leaving it untouched.
            std::size_t found = 99;
            EXPECT_NO_THROW(found = search(text)) << text.size();
            EXPECT_EQ(found, 0u) << text.size();
        }
        // The last text shows that the NUL is removed before matching, as it must then behave just
        // like a bare "%". Searches marked false take the sign as a plain character, which no
        // seeded name contains.
        for (const std::string& text : {std::string("%"), std::string("_"), nul + "%"})
            EXPECT_EQ(search(text), wildcards ? 1u : 0u) << text;
        // Nothing but control characters is no search at all.
        for (const std::string& text :
             {nul, nul + nul + nul, std::string("\x01\x1f\x7f"), "\t" + nul + "\n"}) {
            // An emptied text must not turn into a pattern that matches everything. The teacher
            // search gives 0 here as well, unlike StudentRepository's neighbour noted below would
            // suggest for an empty box.
            std::size_t found = 99;
            EXPECT_NO_THROW(found = search(text)) << text.size();
            EXPECT_EQ(found, 0u) << text.size();
        }
    }
    // What is left after the cleaning still finds its row.
    EXPECT_EQ(StudentRepository().get_by_name("سا" + nul + "را", false).size(), 1u);
    // Removing the NUL joins the two halves into "g1", a grade from arrange_basics.
    EXPECT_TRUE(GradeRepository().search_fuzzy_grade("g" + nul + "1"));
    EXPECT_TRUE(MajorRepository().search_fuzzy_major(nul + "m1\t"));
    // Control characters go; what is left is searched, and nothing left
    // finds no student (an emptied teacher search lists them all, as an
    // empty box does).
    EXPECT_TRUE(StudentRepository().search(nul + nul).empty());
    // The NUL sits inside the name, so it has to be removed without leaving a space, or "سارا"
    // would not be found.
    EXPECT_EQ(StudentRepository().search("سا" + nul + "را").size(), 1u);
    EXPECT_EQ(TeacherRepository().search("\tعلی\n").size(), 1u);
    // Holds while max_search_length is at most 300; raise the limit past that and this input must
    // grow too.
    EXPECT_EQ(clean_search_text(std::string(300, 'a')).size(), std::size_t(max_search_length));
    EXPECT_EQ(clean_search_text("نیم\u200cفاصله"), "نیم\u200cفاصله");  // the non-joiner is a letter's part
}

}  // namespace
}  // namespace tavirel
