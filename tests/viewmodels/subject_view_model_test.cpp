/*
 * Checks how subjects are chosen for a class or a whole school, looked up, saved with defaults,
 * and restored to a built-in list. The view-model works on real repositories over a school file,
 * while the built-in list comes from a function of the fixture that also records which major was
 * asked for. Restoring is the destructive path: it counts the cells and scores that would be lost,
 * hands the counts to a confirm function, and changes data only if that returns true.
 */
#include "viewmodels/subject_view_model.h"

#include <gtest/gtest.h>

#include "repositories/schedule/schedule_repository.h"
#include "repositories/score/score_repository.h"
#include "repositories/subject/subject_repository.h"
#include "viewmodels/structure_file_fixture.h"

namespace tavirel {
namespace {

// Throws on a subject without an id, so the lists passed here must come from the database.
std::vector<int> ids_of(const std::vector<Subject>& list) {
    std::vector<int> ids;
    for (const auto& s : list) ids.push_back(s.id.value());
    return ids;
}

// Has no id: the choice of subjects needs only the grade and the major.
Classroom classroom(int grade, int major) { return Classroom{std::nullopt, grade, major, "کلاس"}; }

class SubjectViewModelTest : public testing::StructureFileFixture {
protected:
    // The base set-up must run first, since the reference rows go into the school file it
    // prepares.
    void SetUp() override {
        StructureFileFixture::SetUp();
        arrange_reference();
    }
    // The built-in list of the restore, recorded per major asked for.
    std::vector<Subject> initial_list(const Major& major) {
        asked_for.push_back(major.id.value());
        Subject a;
        a.stage_id = major.stage_id;
        a.major_id = major.id;
        a.name = "ریاضی ۱";
        a.applicable_grades = "10";
        // The second subject is a copy, so it shares stage, major and grades with the first and
        // differs only in name and hours.
        Subject b = a;
        b.name = "فیزیک ۱";
        b.hours = 3;
        return {a, b};
    }
    std::vector<int> asked_for;
    // The last argument captures this fixture and runs later, when a restore asks for the list.
    SubjectViewModel vm{std::make_shared<SubjectRepository>(), std::make_shared<ScheduleRepository>(),
                        std::make_shared<ScoreRepository>(),
                        [this](const Major& m) { return initial_list(m); }};
};

TEST_F(SubjectViewModelTest, ClassroomSubjectsFollowTheOneApplicabilityRule) {
    // All three kept subjects contain grade 11: "10, 11" is trimmed piece by piece, and in "x,11,"
    // the bad and empty pieces are skipped. For grade 10 the last one drops out. A subject of
    // another major, without a major or without grades is never offered.
    const int math = add_subject("ریاضی", 2, "10,11");
    const int blank = add_subject("هندسه", 2, "10, 11");
    add_subject("زیست", 3, "10");
    add_subject("بی‌رشته", std::nullopt, "10");
    add_subject("بی‌پایه", 2, "");
    const int malformed = add_subject("آمار", 2, "x,11,");
    EXPECT_EQ(ids_of(vm.get_classroom_subjects(classroom(11, 2))),
              (std::vector<int>{math, blank, malformed}));
    EXPECT_EQ(ids_of(vm.get_classroom_subjects(classroom(10, 2))), (std::vector<int>{math, blank}));
    EXPECT_TRUE(vm.get_classroom_subjects(std::nullopt).empty());
}

TEST_F(SubjectViewModelTest, SchoolSubjectsTestGradesAndMajorsApart) {
    // For a school, the grade may come from one class and the major from another: grade 7 from the
    // first class and major 2 from the second let this subject in, although neither class alone
    // takes it. The second subject fails on both counts.
    const int s = add_subject("ادبیات", 2, "7");
    add_subject("ادبیات", 3, "12");
    const std::vector<Classroom> school = {classroom(7, 1), classroom(8, 2)};
    EXPECT_EQ(ids_of(vm.get_subjects_for_school(school)), (std::vector<int>{s}));
    EXPECT_TRUE(vm.get_classroom_subjects(school[0]).empty());
    EXPECT_TRUE(vm.get_classroom_subjects(school[1]).empty());
    EXPECT_TRUE(vm.get_subjects_for_school({}).empty());

    add_subject("ادبیات", 2, "8");
    add_subject("", 2, "8");
    // Equal names aren't merged, so the subjects for grades 7 and 8 both appear, while the empty
    // name is left out.
    EXPECT_EQ(vm.get_subject_names_for_school(school), (std::vector<std::string>{"ادبیات", "ادبیات"}));
}

TEST_F(SubjectViewModelTest, LookupsAndDefaults) {
    const int a = add_subject("ریاضی", 2, "10");
    const int b = add_subject("ادبیات", 2, "10");
    add_subject("ریاضی", 2, "11");
    // With the flag set, each name counts once and the first subject of that name is kept, so the
    // third row gives way to the first.
    EXPECT_EQ(vm.get_subjects_major(2, true).size(), 2u);
    EXPECT_EQ(ids_of(vm.get_subjects_major(2, true)), (std::vector<int>{a, b}));
    EXPECT_EQ(vm.get_subjects_major(2).size(), 3u);

    // No id and id 0 both mean "no subject" and give an empty name; an id that doesn't exist gives
    // "?" instead.
    EXPECT_EQ(vm.get_subject_name(std::nullopt), "");
    EXPECT_EQ(vm.get_subject_name(0), "");
    EXPECT_EQ(vm.get_subject_name(999), "?");
    EXPECT_EQ(vm.get_subject_name(b), "ادبیات");

    vm.add_subject(3, 2, "شیمی", 3);
    const auto stored = vm.get_by_name("شیمی").value();
    EXPECT_FALSE(stored.is_specialized);
    EXPECT_EQ(stored.difficulty_level, 2);
    EXPECT_FALSE(stored.study_major_priorities);
    EXPECT_FALSE(stored.applicable_grades);

    // An update of only the first values resets the rest to the defaults.
    vm.update_subject(a, 3, 2, "ریاضی ۱", 4);
    // The grades "10" given at creation are gone: an update writes the whole record, so a caller
    // must pass every value it wants to keep.
    EXPECT_EQ(vm.get_subject(a), (Subject{a, 3, 2, "ریاضی ۱", 4, false, 2, std::nullopt, std::nullopt}));

    Subject extra;
    extra.name = "ورزش";
    extra.major_id = 3;
    // Returns the full list after the insert, with the new subject last: three from the start, one
    // added above and this one.
    const auto all = vm.create(extra);
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back().name, "ورزش");
}

TEST_F(SubjectViewModelTest, RestoreTouchesOnlyTheChosenMajorAndOnlyAfterConfirming) {
    add_school(3, 4, false);
    const int math = add_subject("ریاضی", 2, "10");
    const int own = add_subject("درس خودم", 2, "10");
    const int bio = add_subject("زیست", 3, "10");
    const int room = add_classroom("1001", 10, 2);
    // This cell holds two subjects of major 2 but counts as one lost cell. With the next cell that
    // makes 2; the cell of the other major and the empty one don't count. The two scores in math
    // make the other 2.
    add_cell(room, 1, 1, math, own);
    add_cell(room, 1, 2, own);
    add_cell(room, 1, 3, bio);
    add_cell(room, 1, 4);
    const int student = add_student("100", "1001");
    add_score(student, math);
    add_score(student, math);
    add_score(student, bio);

    const Major major{2, 3, "ریاضی"};
    EXPECT_EQ(vm.count_restore_losses(2), (RestoreLosses{2, 2}));

    // Declined: nothing at all changes.
    std::optional<RestoreLosses> seen;
    // The confirm function gets the same counts as the separate query and is the last point at
    // which nothing has been written.
    EXPECT_FALSE(vm.restore_initial_subjects(major, [&](const RestoreLosses& l) {
        seen = l;
        return false;
    }));
    EXPECT_EQ(seen, (RestoreLosses{2, 2}));
    EXPECT_EQ(count("Subjects"), 3);
    EXPECT_EQ(count("Scores"), 3);

    EXPECT_TRUE(vm.restore_initial_subjects(major, [](const RestoreLosses&) { return true; }));
    // Both restore calls asked for the list of major 2, the declined one included.
    EXPECT_EQ(asked_for, (std::vector<int>{2, 2}));
    std::vector<std::string> names;
    for (const auto& s : vm.get_by_major_id(2)) names.push_back(s.name.value());
    // The school's own subject is gone as well: a restore replaces every subject of the major, not
    // just the built-in ones.
    EXPECT_EQ(names, (std::vector<std::string>{"ریاضی ۱", "فیزیک ۱"}));
    // The other major, its cell and its score stay; the emptied cells stay
    // as cells.
    EXPECT_EQ(ids_of(vm.get_by_major_id(3)), (std::vector<int>{bio}));
    EXPECT_EQ(count("Schedules"), 4);
    // Only the cell of the other major still names a subject; the two affected cells were set to
    // null rather than deleted.
    EXPECT_EQ(db::get_connection()
                  ->query_one("SELECT COUNT(*) FROM Schedules WHERE subject_id_1 IS NOT NULL OR "
                              "subject_id_2 IS NOT NULL")
                  ->int_at(0),
              1);
    EXPECT_EQ(count("Scores"), 1);
}

TEST_F(SubjectViewModelTest, RestoreOfAMajorWithoutSubjectsLosesNothing) {
    EXPECT_EQ(vm.count_restore_losses(3), (RestoreLosses{0, 0}));
    // Zero losses don't prevent the restore: the major simply gains the two built-in subjects.
    EXPECT_TRUE(
        vm.restore_initial_subjects(Major{3, 3, "علوم تجربی"}, [](const RestoreLosses&) { return true; }));
    EXPECT_EQ(vm.get_by_major_id(3).size(), 2u);
    // Without a confirm function the restore counts as declined, even though there would be
    // nothing to lose in cells or scores.
    EXPECT_FALSE(vm.restore_initial_subjects(Major{3, 3, "علوم تجربی"}, nullptr));
    EXPECT_EQ(vm.get_by_major_id(3).size(), 2u);
}

}  // namespace
}  // namespace tavirel
