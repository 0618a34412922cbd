/*
 * Checks two fills from the weekly timetable: one picks a question designer per subject and grade,
 * the other a paper delivery teacher per subject and class. The shared fixture turns short letter
 * codes into database rows, and the tests turn ids back into letters for comparison. arrange() has
 * to run before cells are added, because the codes are looked up in the maps it fills. Designers
 * are chosen by main subject and then by number of halves taught, deliveries simply by who comes
 * first. Both fills leave stored assignments alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <tuple>

#include "exam_file_fixture.h"
#include "repositories/cache_manger/cache_manager_repository.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository.h"
#include "repositories/exam/question_designer/question_designer_repository.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "viewmodels/exam/exam_paper_delivery_view_model.h"
#include "viewmodels/exam/question_designer_view_model.h"

namespace tavirel {
namespace {

using namespace std::chrono;

// Teachers A, B, C; subjects S and T; classes "10a" and "10c" (grade 10,
// major 1), "10b" (grade 10, major 2) and "11" (grade 11, major 1). A cell is written
// as class, then each half as subject and teacher letters ("..": empty),
// e.g. {"10a", "SA", "SB"}; a half "SA" alone fills both halves.
struct CellLetters {
    // A key into the classroom map filled by arrange(); an unknown class name makes add_cells()
    // throw.
    const char* classroom;
    const char* first;
    const char* second = nullptr;
};

class TimetableFillTest : public testing::ExamFileFixture {
protected:
    // The cache repository below reads this member through its lambda at each call, so a test ages
    // cached texts by moving the value forward, without waiting.
    system_clock::time_point now = system_clock::now();
    std::map<char, int> teacher, subject;
    std::map<std::string, int> classroom;
    // The reverse of the teacher map, from id to letter, used to print results in the same letters
    // as the expected rows.
    std::map<int, char> letter;

    QuestionDesignerViewModel designers{std::make_shared<QuestionDesignerRepository>(),
                                        std::make_shared<CacheManagerRepository>([this] { return now; }),
                                        std::make_shared<ScheduleRepository>(),
                                        std::make_shared<TeacherRepository>(),
                                        std::make_shared<ClassroomRepository>()};
    ExamPaperDeliveryViewModel delivery{std::make_shared<ExamPaperDeliveryRepository>(),
                                        std::make_shared<ScheduleRepository>(),
                                        std::make_shared<ClassroomRepository>()};

    // Main subjects as text in which S and T stand for their ids.
    void arrange(const std::map<char, std::string>& main_subjects = {}) {
        // Subjects come first because the teachers' main-subject texts need their ids. If S had id
        // 1, the text " x , S " would be stored as " x , 1 "; characters that are not subject
        // letters are copied unchanged.
        subject['S'] = add_subject("ریاضی");
        subject['T'] = add_subject("فیزیک");
        const char* last_names[] = {"الف", "ب", "پ"};
        for (char t : std::string("ABC")) {
            std::string text;
            // A teacher without an entry keeps an empty text and so counts as a specialist in
            // nothing.
            if (auto it = main_subjects.find(t); it != main_subjects.end())
                for (char ch : it->second)
                    text += subject.count(ch) ? std::to_string(subject[ch]) : std::string(1, ch);
            teacher[t] = add_teacher(std::string(1, t), last_names[t - 'A'], text);
            letter[teacher[t]] = t;
        }
        classroom["10a"] = add_classroom("دهم الف", 10, 1);
        classroom["10b"] = add_classroom("دهم ب", 10, 2);
        classroom["10c"] = add_classroom("دهم ج", 10, 1);
        classroom["11"] = add_classroom("یازدهم", 11, 1);
    }
    // Only the first character decides whether a half is empty. Otherwise the first letter is the
    // subject and the second the teacher, and at() throws on a letter that arrange() did not
    // register.
    std::pair<std::optional<int>, std::optional<int>> half(const char* letters) {
        if (letters[0] == '.') return {std::nullopt, std::nullopt};
        return {subject.at(letters[0]), teacher.at(letters[1])};
    }
    // Cells are stored in the order listed. That order matters, since ties and first-come choices
    // depend on which cell is met first.
    void add_cells(const std::vector<CellLetters>& cells) {
        for (const auto& c : cells) {
            auto [s1, t1] = half(c.first);
            // A cell given with one code occupies two halves of the same teacher, which is why
            // "SA" weighs 2 in the counts and "SA", "SB" weighs 1 for each.
            auto [s2, t2] = half(c.second ? c.second : c.first);
            add_halves(classroom.at(c.classroom), 1, s1, t1, s2, t2);
        }
    }
};

// The number of expected rows is also the expected return value of the fill. Rows are listed in
// the order in which their subject and grade are first met in the cells.
struct DesignerCase {
    const char* name;
    std::map<char, std::string> main_subjects;
    std::vector<CellLetters> cells;
    std::vector<std::tuple<char, int, char>> expected;  // subject, grade, designer
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base next to the one the fixture already has.
class DesignerFillTest : public TimetableFillTest, public ::testing::WithParamInterface<DesignerCase> {};

TEST_P(DesignerFillTest, WritesTheBestTeacherPerSubjectAndGrade) {
    const auto& c = GetParam();
    arrange(c.main_subjects);
    add_cells(c.cells);
    EXPECT_EQ(designers.auto_fill_from_schedule(1), static_cast<int>(c.expected.size()));
    std::vector<std::tuple<char, int, char>> got;
    for (const auto& d : designers.get_all()) {
        EXPECT_EQ(d.major_id, 1);
        // Only two subjects exist in these tests, so an id that is not S must be T.
        char s = d.subject_id == subject['S'] ? 'S' : 'T';
        got.emplace_back(s, d.grade_id.value_or(0), letter.at(*d.teacher_id));
    }
    EXPECT_EQ(got, c.expected);
}

// A main subject outranks hours: in the first such case A teaches 4 halves and B 2, yet B wins as
// the specialist. Without specialists the halves decide, as with A at 2 and B at 4. In the shared
// period A and B get 1 each, and B's further half makes it 2 to 1. When the counts are equal, the
// teacher met first stays. In the trimming case B has 4 halves against 2, so A can win only if the
// spaces around the listed id are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerFillTest,
    ::testing::Values(
        DesignerCase{"EmptyTimetable", {}, {}, {}},
        DesignerCase{"SpecialistBeatsMoreHours",
                     {{'B', "S"}},
                     {{"10a", "SA"}, {"10a", "SA"}, {"10c", "SB"}},
                     {{'S', 10, 'B'}}},
        DesignerCase{"MostHalvesWithoutSpecialists",
                     {},
                     {{"10a", "SA"}, {"10a", "SB"}, {"10c", "SB"}},
                     {{'S', 10, 'B'}}},
        DesignerCase{"TiedSpecialistsFirstMetWins",
                     {{'A', "S"}, {'B', "S"}},
                     {{"10a", "SB"}, {"10c", "SA"}},
                     {{'S', 10, 'B'}}},
        DesignerCase{"TiedOthersFirstMetWins", {}, {{"10a", "SC"}, {"10a", "SA"}}, {{'S', 10, 'C'}}},
        DesignerCase{
            "SharedPeriodCountsOneEach", {}, {{"10a", "SA", "SB"}, {"10c", "SB", ".."}}, {{'S', 10, 'B'}}},
        DesignerCase{"MainSubjectTextIsTrimmed",
                     {{'A', " x , S "}},
                     {{"10a", "SB"}, {"10a", "SB"}, {"10a", "SA"}},
                     {{'S', 10, 'A'}}},
        // Every class of the grade counts, whatever its major: S is taught in
        // grade 10 only in a class of the other major and still gets a row
        // under the chosen one, and A's halves of T there outweigh C's one.
        DesignerCase{"GradesApartMajorsIgnored",
                     {},
                     {{"10b", "SA"}, {"11", "TB"}, {"10b", "TA"}, {"10b", "TA"}, {"10a", "TC"}},
                     {{'S', 10, 'A'}, {'T', 11, 'B'}, {'T', 10, 'A'}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Expects a fill to write only subject and grade pairs that have no designer yet under the chosen
// major, and to ignore halves that lack a usable subject, teacher or class.
TEST_F(TimetableFillTest, DesignerFillKeepsAssignmentsAndSkipsIncompleteHalves) {
    arrange();
    add_cells({{"10a", "SA"}, {"11", "TB"}});
    // Stored before the fill, and C teaches nothing in the timetable. The fill would pick A for
    // this key, so finding C afterwards proves that the row was kept.
    designers.assign_teacher(subject['S'], 10, teacher['C'], 1);
    // No teacher, subject 0, a class that is gone: none of them counts.
    add_halves(classroom["11"], 2, subject['S'], std::nullopt, std::nullopt, std::nullopt);
    // Zero ids and a class id without a row go through the unchecked helper, while the half with a
    // missing teacher above uses the ordinary one.
    add_unchecked_halves(classroom["11"], 0, teacher['A'], 0, teacher['A']);
    add_unchecked_halves(4242, subject['S'], teacher['A'], subject['S'], teacher['A']);

    EXPECT_EQ(designers.auto_fill_from_schedule(1), 1);
    EXPECT_EQ(designers.get_by_subject_and_grade_and_major(subject['S'], 10, 1)->teacher_id, teacher['C']);
    EXPECT_EQ(designers.get_by_subject_and_grade_and_major(subject['T'], 11, 1)->teacher_id, teacher['B']);
    // The only lesson of S in grade 11 has no teacher, so it must not lead to a row.
    EXPECT_FALSE(designers.get_by_subject_and_grade_and_major(subject['S'], 11, 1));
    // A second run finds both keys taken and writes nothing, so the fill can be repeated.
    EXPECT_EQ(designers.auto_fill_from_schedule(1), 0);
    // The other major has its own designers, filled from the same lessons.
    EXPECT_EQ(designers.auto_fill_from_schedule(2), 2);
    EXPECT_EQ(designers.get_by_subject_and_grade_and_major(subject['S'], 10, 2)->teacher_id, teacher['A']);

    designers.delete_by_major(2);
    // Before the deletion there were four rows, two for each major.
    EXPECT_EQ(designers.get_all().size(), 2u);
    designers.delete_all();
    EXPECT_TRUE(designers.get_all().empty());
}

// Removal goes by subject, grade and major together, not by a single row id.
TEST_F(TimetableFillTest, UnassigningAKeyRemovesEveryRowOfItAndNoOther) {
    arrange();
    // An older file may hold one key twice.
    for (int major : {1, 1, 2})
        sql("INSERT INTO QuestionDesigners (subject_id, teacher_id, grade_id, major_id) VALUES (?, ?, 10, ?)",
            {subject['S'], teacher['A'], major});
    designers.unassign(subject['S'], 10, 1);
    EXPECT_FALSE(designers.get_by_subject_and_grade_and_major(subject['S'], 10, 1));
    EXPECT_TRUE(designers.get_by_subject_and_grade_and_major(subject['S'], 10, 2));
    designers.unassign(subject['T'], 10, 1);  // nothing stored: nothing happens
    // Three rows were inserted and the two of major 1 are gone, so only the row of major 2
    // remains.
    EXPECT_EQ(designers.get_all().size(), 1u);
}

TEST_F(TimetableFillTest, DesignerFooterTextsLastADay) {
    arrange();
    EXPECT_FALSE(designers.get_deadline());
    designers.save_footer("1404/10/20", "", "با سپاس");
    EXPECT_EQ(designers.get_deadline(), "1404/10/20");
    EXPECT_FALSE(designers.get_term());
    EXPECT_EQ(designers.get_note(), "با سپاس");
    // A day has 1440 minutes, so this moves the clock one minute past it.
    now += minutes(1441);
    EXPECT_FALSE(designers.get_deadline());
    EXPECT_FALSE(designers.get_note());
    // The exact key texts are pinned, including the underscore in one and the hyphen in the other,
    // so that a renamed key does not slip through unnoticed.
    EXPECT_EQ(designers.deadline_cache_key, "question_designer_cache_key_date");
    EXPECT_EQ(designers.term_cache_key, "question_designer_cache_key-term");
}

// Unlike the designer rows, these are keyed by class instead of grade, so two classes of one grade
// get rows of their own.
struct DeliveryCase {
    const char* name;
    std::vector<CellLetters> cells;
    std::vector<std::tuple<std::string, char, char>> expected;  // class, subject, teacher
};

class DeliveryFillTest : public TimetableFillTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryFillTest, WritesTheFirstTeacherPerSubjectAndClass) {
    const auto& c = GetParam();
    arrange();
    add_cells(c.cells);
    // Turns the fixture's map around, because the fill reports class ids while the cases are
    // written with class names.
    std::map<int, std::string> class_name;
    for (const auto& [name, id] : classroom) class_name[id] = name;

    std::vector<std::tuple<std::string, char, char>> got;
    for (const auto& f : delivery.auto_fill_from_schedule())
        got.emplace_back(class_name.at(f.classroom_id), f.subject_id == subject['S'] ? 'S' : 'T',
                         letter.at(f.teacher_id));
    EXPECT_EQ(got, c.expected);
    // The returned list has to match what was stored, not just what was computed.
    ASSERT_EQ(delivery.get_all().size(), c.expected.size());
    for (const auto& row : delivery.get_all()) {
        // The class is read afresh to compare the row with its own grade and major. The fill takes
        // no major as argument, so both must come from the class.
        const auto room = ClassroomRepository().get_by_id(*row.classroom_id);
        EXPECT_EQ(row.grade_id, room->grade_id);
        EXPECT_EQ(row.major_id, room->major_id);
    }
}

// Hours play no part here. When A and B both teach S in 10a, the earlier cell wins, and within a
// cell the first half wins. An empty first half does not hide the second, and a cell with two
// subjects yields two rows, first half first, as with S by C and T by A in 10a.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryFillTest,
    ::testing::Values(DeliveryCase{"EmptyTimetable", {}, {}},
                      DeliveryCase{"FirstCellWins", {{"10a", "SA"}, {"10a", "SB"}}, {{"10a", 'S', 'A'}}},
                      DeliveryCase{"FirstHalfWins", {{"10a", "SA", "SB"}}, {{"10a", 'S', 'A'}}},
                      DeliveryCase{"SecondHalfOfAnotherSubject", {{"10a", "..", "TB"}}, {{"10a", 'T', 'B'}}},
                      DeliveryCase{
                          "EveryClassOfEveryMajor",
                          {{"10b", "SA"}, {"11", "TB"}, {"10a", "SC", "TA"}},
                          {{"10b", 'S', 'A'}, {"11", 'T', 'B'}, {"10a", 'S', 'C'}, {"10a", 'T', 'A'}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a row exists is decided by subject and class alone.
TEST_F(TimetableFillTest, DeliveryFillNeverOverwrites) {
    arrange();
    add_cells({{"10a", "SA"}, {"10b", "SA"}});
    // A row stored under another major still counts for its class.
    delivery.assign_teacher(subject['S'], classroom["10a"], teacher['C'], 10, 2);
    // Neither the lesson of a class without a row nor the half without a teacher may add an entry
    // to the result.
    add_unchecked_halves(4242, subject['T'], teacher['A'], subject['T'], teacher['A']);
    add_halves(classroom["11"], 2, subject['T'], std::nullopt, std::nullopt, std::nullopt);

    auto filled = delivery.auto_fill_from_schedule();
    // Of the two lessons of S, 10a is already taken by C, which leaves 10b.
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0], (FilledDelivery{classroom["10b"], subject['S'], teacher['A']}));
    EXPECT_EQ(delivery.get_by_subject_and_classroom(subject['S'], classroom["10a"])->teacher_id,
              teacher['C']);
    // The row just written now blocks its own key, so a repeated run returns nothing.
    EXPECT_TRUE(delivery.auto_fill_from_schedule().empty());

    // The result is the number of rows removed: the one assigned by hand and the one filled in,
    // then none.
    EXPECT_EQ(delivery.delete_all(), 2);
    EXPECT_EQ(delivery.delete_all(), 0);
}

}  // namespace
}  // namespace tavirel
