/*
 * Tests the discipline steps recorded for students, from the fixed ladder of templates to the
 * lists and summaries built on the stored rows. Most tests add a student, store steps through
 * record and read them back newest first. "Last" means most recently recorded, whatever the step
 * number. The time test also pins the clock and the time zone, because stamps are written in local
 * time.
 */
#include "repositories/discipline_step/discipline_step_repository.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "../school_file_fixture.h"
#include "config/clock.h"
#include "repositories/discipline_step/discipline_steps_static.h"
#include "support/scoped_time_zone.h"

namespace tavirel {
namespace {

class DisciplineStepRepositoryTest : public testing::SchoolFileTest {
protected:
    DisciplineStepRepository repo;

    // Stores a step copied from the ladder. ladder_step counts from 1, so 3 reads index 2, and
    // at() throws for a number outside 1 to 8. By default the step is already completed.
    void record(int student_id, int ladder_step, std::optional<std::string> completed_at = "1404/08/01") {
        const auto& t = discipline_step_templates().at(static_cast<std::size_t>(ladder_step - 1));
        DisciplineStep d;
        d.student_id = student_id;
        d.title = t.title;
        d.description = t.description;
        d.completed_at = std::move(completed_at);
        d.step = t.step;
        repo.create(d);
    }
};

TEST(DisciplineLadder, EightStepsInOrder) {
    const auto& ladder = discipline_step_templates();
    ASSERT_EQ(ladder.size(), 8u);
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        EXPECT_EQ(ladder[i].step, static_cast<int>(i) + 1);
        EXPECT_FALSE(ladder[i].title.empty());
        EXPECT_FALSE(ladder[i].description.empty());
    }
    EXPECT_EQ(ladder[0].title, "تذکر شفاهی خصوصی");
    EXPECT_EQ(ladder[7].title, "محرومیت موقت از تحصیل یا اخراج دائم");
}

TEST_F(DisciplineStepRepositoryTest, TheLastRecordedStepIsTheLastStep) {
    int s = add_student("علی", "احمدی", "1001", "7A");
    // Recorded out of ladder order on purpose: with 3 first and 1 second, the last step is 1,
    // whereas picking the highest number would give 3.
    record(s, 3);
    record(s, 1);
    // An empty keyword must give the same list as asking for all students, so both go through the
    // same checks.
    for (const auto& list :
         {repo.get_all_students_with_discipline_steps(), repo.search_students_with_discipline_steps("")}) {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].id, s);
        EXPECT_EQ(list[0].classroom_name, "7A");
        EXPECT_EQ(list[0].last_discipline_title, discipline_step_templates()[0].title);
        EXPECT_EQ(list[0].last_discipline_step_number, 1);
        EXPECT_FALSE(list[0].home_phone || list[0].sort);
    }
    auto summary = repo.get_step_summary_for_student(s);
    EXPECT_EQ(summary["total_steps"], 2);
    EXPECT_EQ(summary["last_step_title"], discipline_step_templates()[0].title);

    auto steps = repo.get_all_by_student(s);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].step, 1);  // newest first, not by step number
    EXPECT_EQ(steps[1].step, 3);
}

TEST_F(DisciplineStepRepositoryTest, StudentsWithoutSteps) {
    int s = add_student("علی", "احمدی", "1001");
    EXPECT_TRUE(repo.get_all_students_with_discipline_steps().empty());
    EXPECT_TRUE(repo.get_all_by_student(s).empty());
    // Without steps the summary still has both keys: a zero total and a null title.
    EXPECT_EQ(repo.get_step_summary_for_student(s),
              json::Json::parse(R"({"total_steps": 0, "last_step_title": null})"));
}

TEST_F(DisciplineStepRepositoryTest, SearchByNameLastNameOrCode) {
    int both = add_student("مهدی", "مهدوی", "2001");
    int by_code = add_student("سارا", "سعیدی", "77_5");
    add_student("بی", "گام", "3001");  // no steps
    record(both, 1);
    record(by_code, 2);

    struct Case {
        const char* keyword;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"مهد", {both}},        // in name and last name: once
        {"7_", {by_code}},      // part of a code
        {"", {both, by_code}},  // every student with steps
        {"گام", {}},            // a match without steps is not listed
        {"7%5", {by_code}},     // "%" and "_" keep their LIKE meaning
        {"%", {both, by_code}},
        {"م_د", {both}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (const auto& st : repo.search_students_with_discipline_steps(c.keyword)) got.push_back(*st.id);
        // Sorted because the order of the search result is not part of this test; the expected
        // lists are in ascending id order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.ids) << c.keyword;
    }
}

TEST_F(DisciplineStepRepositoryTest, RecordingAndCompletionTimes) {
    // The computer's clock in the computer's zone: 21:05 UTC is 00:35 of the
    // next day in Tehran and still the same day in UTC.
    const struct {
        const char* zone;
        const char* stamp;
    } cases[] = {
        {"Asia/Tehran", "2026-12-28 00:35:30"},
        {"UTC", "2026-12-27 21:05:30"},
    };
    // Both passes write to the same database, so each one adds a student with a code of its own.
    int code = 1001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        testing::ScopedTimeZone zone(c.zone);
        int s = add_student("علی", "احمدی", std::to_string(code++));
        DisciplineStep d;
        d.student_id = s;
        d.title = "تذکر";
        d.completed_at = "";
        d.recorded_at = "2000-01-01 00:00:00";
        d.id = 55;
        // The instant is given in UTC and stays fixed until the end of the pass, so recording and
        // completing yield the same stamp.
        clock::ScopedFixedClock fixed(QDateTime(QDate(2026, 12, 27), QTime(21, 5, 30), QTimeZone::utc()));
        repo.create(d);
        auto stored = repo.get_all_by_student(s).at(0);
        // The id and recorded_at set by the caller are replaced: the row gets its own id and the
        // time of the clock.
        EXPECT_NE(stored.id, 55);
        EXPECT_EQ(stored.completed_at, "");
        // An empty completed_at is kept as it is and counts as completed; only its presence
        // matters here.
        EXPECT_TRUE(stored.is_completed());
        EXPECT_EQ(stored.description, "");
        EXPECT_FALSE(stored.step);
        EXPECT_EQ(stored.recorded_at, c.stamp);
        // In the second pass the first student is listed too, hence the search for this one. Their
        // newest step was stored without a number, so the list shows none.
        for (const auto& st : repo.get_all_students_with_discipline_steps())
            if (st.id == s) {
                EXPECT_FALSE(st.last_discipline_step_number);
            }

        record(s, 2, "1404/07/15");
        auto jalali = repo.get_all_by_student(s).at(0);
        // Completing an already completed step overwrites its date: "1404/07/15" gives way to the
        // clock's stamp.
        repo.mark_completed(*jalali.id);
        EXPECT_EQ(repo.get_all_by_student(s).at(0).completed_at, c.stamp);
    }
    repo.mark_completed(9999);  // no such step: nothing changes
    repo.delete_(9999);
}

TEST_F(DisciplineStepRepositoryTest, StepsGoWithTheirStudent) {
    int s = add_student("علی", "احمدی", "1001");
    record(s, 1);
    DisciplineStep orphan;
    orphan.student_id = 4242;
    orphan.title = "x";
    // A step needs an existing student, and below, a title; without either the insert is refused.
    EXPECT_THROW(repo.create(orphan), db::DatabaseError);
    DisciplineStep untitled;
    untitled.student_id = s;
    EXPECT_THROW(repo.create(untitled), db::DatabaseError);

    // The student is removed by plain SQL, not through a repository, so the steps must disappear
    // through the database's own rules.
    insert("DELETE FROM Students WHERE id = ?", {s});
    EXPECT_TRUE(repo.get_all_by_student(s).empty());
    EXPECT_TRUE(repo.get_all_students_with_discipline_steps().empty());
}

TEST_F(DisciplineStepRepositoryTest, DeleteOneStep) {
    int s = add_student("علی", "احمدی", "1001");
    record(s, 1);
    record(s, 2);
    // Index 0 is the newest step, number 2, so number 1 stays and becomes the last step again.
    repo.delete_(*repo.get_all_by_student(s).at(0).id);
    auto left = repo.get_all_by_student(s);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].step, 1);
    EXPECT_EQ(repo.get_all_students_with_discipline_steps()[0].last_discipline_step_number, 1);
}

}  // namespace
}  // namespace tavirel
