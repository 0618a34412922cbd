#include <gtest/gtest.h>

#include <QRegularExpression>

#include "repositories/attendance/attendance_repository.h"
#include "repositories/classroom/classroom_repository.h"
#include "repositories/discipline_step/discipline_step_repository.h"
#include "repositories/score/score_repository.h"
#include "viewmodels/attendance_view_model.h"
#include "viewmodels/discipline_step_viewmodel.h"
#include "viewmodels/score_sheet_view_model.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

class StudentRecordsTest : public testing::StudentFixture {
protected:
    void SetUp() override {
        StudentFixture::SetUp();
        ali = student("علی", "احمدی", "1001", "701");
        reza = student("رضا", "بهرامی", "2002", "701");
    }
    AttendanceViewModel attendance{std::make_shared<AttendanceRepository>()};
    DisciplineStepViewModel discipline{std::make_shared<DisciplineStepRepository>(),
                                       discipline_step_templates()};
    int ali = 0, reza = 0;
};

TEST_F(StudentRecordsTest, TheAbsenceToggleAndJustification) {
    attendance.mark_attendance(ali, "3", 12, true, "بیمار");
    auto day = attendance.get_by_student_and_day(ali, "3", 12).value();
    EXPECT_TRUE(day.is_absent);
    EXPECT_FALSE(day.is_justified);
    EXPECT_EQ(day.note, "بیمار");
    attendance.mark_attendance(ali, "3", 12, true, "دیگر");  // an existing day is removed whatever is passed
    EXPECT_FALSE(attendance.get_by_student_and_day(ali, "3", 12));
    attendance.mark_attendance(ali, "3", 12, true);
    day = attendance.get_by_student_and_day(ali, "3", 12).value();

    EXPECT_TRUE(attendance.update_justification(*day.id, true, std::nullopt));
    EXPECT_EQ(attendance.get_attendance_by_id(*day.id)->note, std::nullopt);
    EXPECT_TRUE(attendance.update_justification(*day.id, true, "نامه پزشک"));
    EXPECT_TRUE(attendance.update_justification(*day.id, true, std::nullopt));  // keeps the note
    auto justified = attendance.get_attendance_by_id(*day.id).value();
    EXPECT_TRUE(justified.is_justified);
    EXPECT_EQ(justified.note, "نامه پزشک");
    EXPECT_EQ(justified.month, "3");
    EXPECT_EQ(justified.day, 12);
    EXPECT_TRUE(attendance.update_justification(*day.id, false, ""));
    EXPECT_EQ(attendance.get_attendance_by_id(*day.id)->note, "");
    EXPECT_FALSE(attendance.update_justification(*day.id + 100, true));

    const auto counts = attendance.get_absence_counts_for_student(ali);
    EXPECT_EQ(counts["justified"], 0);
    EXPECT_EQ(counts["unjustified"], 1);
    EXPECT_EQ(attendance.get_absence_counts_for_student(reza)["unjustified"], 0);
}

TEST_F(StudentRecordsTest, MonthsTurnIntoNames) {
    attendance.mark_attendance(ali, "1", 2, true);
    attendance.mark_attendance(ali, "12", 3, true);
    attendance.mark_attendance(ali, "13", 4, true);
    attendance.mark_attendance(reza, "3", 12, true);
    std::vector<std::string> months;
    for (const auto& a : attendance.get_all_absences_for_student(ali)) months.push_back(a["month"]);
    EXPECT_EQ(months, (std::vector<std::string>{"مهر", "شهریور", "13"}));
    EXPECT_TRUE(attendance.get_all_absences_for_student(999).empty());

    std::map<int, std::string> last;
    for (const auto& s : attendance.get_total_absences_per_student_sorted())
        last[s["student_id"].get<int>()] = s["last_absent_date"].get<std::string>();
    EXPECT_EQ(last[reza], "12 آذر");
    // The repository takes the latest month by school order; 13 has no name.
    EXPECT_EQ(last[ali], "4 ");
}

TEST_F(StudentRecordsTest, TheDisciplineLadderAndSteps) {
    const auto& ladder = discipline.get_templates();
    EXPECT_EQ(&ladder, &discipline.get_templates());
    ASSERT_EQ(ladder.size(), 8u);
    for (std::size_t i = 0; i < ladder.size(); ++i) EXPECT_EQ(ladder[i].step, static_cast<int>(i + 1));

    discipline.add_step_for_student(ali, ladder[0].title);
    auto steps = discipline.get_all_steps_for_student(ali);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].description, "");
    EXPECT_EQ(steps[0].note, "");
    EXPECT_EQ(steps[0].completed_at, "");
    EXPECT_EQ(steps[0].step, 0);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$")
                    .match(QString::fromStdString(steps[0].recorded_at.value_or("")))
                    .hasMatch());

    discipline.add_step_for_student(ali, ladder[1].title, "شرح", "یادداشت", "1403/08/01", 2);
    discipline.add_step_for_student(ali, ladder[1].title, "شرح", "یادداشت", "1403/08/01", 2);
    steps = discipline.get_all_steps_for_student(ali);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_GT(*steps[0].id, *steps[2].id);  // newest first
    auto summary = discipline.get_discipline_step_summary_for_student(ali);
    EXPECT_EQ(summary["total_steps"], 3);
    EXPECT_EQ(summary["last_step_title"], ladder[1].title);
    EXPECT_EQ(discipline.get_discipline_step_summary_for_student(reza)["total_steps"], 0);
    EXPECT_TRUE(discipline.get_discipline_step_summary_for_student(reza)["last_step_title"].is_null());

    EXPECT_EQ(discipline.search_students_with_discipline_steps("").size(), 1u);
    EXPECT_EQ(discipline.search_students_with_discipline_steps("100").size(), 1u);
    discipline.mark_step_completed(*steps[2].id);
    EXPECT_NE(discipline.get_all_steps_for_student(ali)[2].completed_at, "");
    for (const auto& s : steps) discipline.delete_step(*s.id);
    EXPECT_TRUE(discipline.get_all_students_with_discipline_steps().empty());
}

TEST_F(StudentRecordsTest, SubjectsAndScoresOfAClassroomSheet) {
    ScoreSheetViewModel sheet(std::make_shared<ClassroomRepository>(), std::make_shared<SubjectRepository>(),
                              std::make_shared<ScoreRepository>());
    const int nine = add_classroom("901", 9, 1);
    const int ten = add_classroom("1001", 10, 1);
    const int seven = add_classroom("701", 7, 1);
    const int math = add_subject("ریاضی", 1, "7,8,9");
    add_subject("علوم", 1, "7, 8 , 9");
    add_subject("ریاضی", 2, "7,8,9");  // another major
    add_subject("ادبیات", 1, "");
    add_subject("عربی", std::nullopt, "9");
    auto names = [&](int id) {
        std::vector<std::string> out;
        for (const auto& s : sheet.get_subjects_for_classroom(id)) out.push_back(s.name.value_or(""));
        return out;
    };
    EXPECT_EQ(names(nine), (std::vector<std::string>{"ریاضی", "علوم"}));
    EXPECT_TRUE(names(ten).empty());
    EXPECT_TRUE(names(999).empty());
    EXPECT_EQ(sheet.get_all_classrooms().size(), 3u);

    sql("INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES "
        "(?, ?, 'آبان', 1, 12), (?, ?, 'مهر', 1, 15), (?, ?, 'مهر', 2, 20)",
        {ali, math, reza, math, ali, math + 1});
    const auto scores = sheet.get_scores_for_classroom_and_subject(seven, math);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].month, "مهر");  // school order of months
    EXPECT_EQ(scores[1].month, "آبان");
}

}  // namespace
}  // namespace tavirel
