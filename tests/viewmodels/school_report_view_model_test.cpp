/*
 * Checks the school report from date parsing to printed text. The period test calls the static
 * date helpers alone, while the other tests fill a database in SetUp, build a view-model through
 * report_vm and compare the report's figures with counts made by hand from those rows. The period
 * 1403/07/01 to 1403/07/30 is the usual one, so rows just outside it show where the limits lie.
 * Changing a row in SetUp shifts totals in several tests at once.
 */
#include "viewmodels/school_report_view_model.h"

#include <gtest/gtest.h>

#include "repositories/attendance/attendance_repository.h"
#include "repositories/discipline_step/discipline_step_repository.h"
#include "repositories/score/score_repository.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

using Days = std::map<std::string, std::vector<int>>;

// Both ends are included, so range(20, 29) gives ten days. When from is greater than to the result
// is empty.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int d = from; d <= to; ++d) out.push_back(d);
    return out;
}

TEST(SchoolReportPeriod, MonthsAndDaysOfAPeriod) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> months;
        Days days;
    };
    auto concat = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A period is inclusive at both ends, so equal dates give one day. A start after the end is no
    // error: it gives no months and no days.
    const Case cases[] = {
        {"1403/07/05", "1403/07/05", {"مهر"}, {{"مهر", {5}}}},
        {"1403/07/01", "1403/07/30", {"مهر"}, {{"مهر", range(1, 30)}}},
        // 1402 is no leap year: اسفند ends on the 29th.
        {"1402/12/20",
         "1403/01/10",
         {"اسفند", "فروردین"},
         {{"اسفند", range(20, 29)}, {"فروردین", range(1, 10)}}},
        {"1402/07/15", "1403/07/20", {}, {}},
        {"1403/07/02", "1403/07/01", {}, {}},
    };
    for (const auto& c : cases) {
        const auto [months, days] = SchoolReportViewModel::parse_date_range(c.from, c.to);
        // A period longer than a year meets مهر twice. The name is listed once, so 13 calendar
        // months give 12 names, and its days are joined: 15 to 30 of the first year, then 1 to 20
        // of the second, 36 entries with 15 to 20 doubled. This row is checked by these two facts
        // and skips the comparison below.
        if (std::string(c.from) == "1402/07/15") {
            EXPECT_EQ(months.size(), 12u);
            EXPECT_EQ(days.at("مهر"), concat(range(15, 30), range(1, 20)));
            continue;
        }
        EXPECT_EQ(months, c.months) << c.from;
        EXPECT_EQ(days, c.days) << c.from;
    }
    // The names come in text order, not in calendar order: مهر opens this period but stands last.
    EXPECT_EQ(SchoolReportViewModel::parse_date_range("1403/07/01", "1404/03/31").first,
              (std::vector<std::string>{"آبان", "آذر", "اردیبهشت", "اسفند", "بهمن", "خرداد", "دی", "فروردین",
                                        "مهر"}));
    // The end date is valid throughout, so the error must come from the start: wrong separators, a
    // month 13, day 31 of the 30-day مهر, an empty text, and a trailing letter after a complete
    // date.
    for (const char* bad : {"1403-07-01", "1403/13/01", "1403/07/31", "", "۱۴۰۳/۰۷/۰۱x"}) {
        try {
            SchoolReportViewModel::parse_date_range(bad, "1403/07/30");
            // Reached when nothing was thrown; without it an accepted bad date would pass
            // unnoticed.
            ADD_FAILURE() << bad;
        } catch (const ReportDateError& e) {
            EXPECT_STREQ(e.what(), "فرمت تاریخ نامعتبر. از YYYY/MM/DD استفاده کنید.");
        }
    }
    // Five absences are the default limit and already count as recurrent. The optional second
    // argument replaces the limit, so 7 of 10 is not enough.
    EXPECT_TRUE(SchoolReportViewModel::is_recurrent_absence(5));
    EXPECT_FALSE(SchoolReportViewModel::is_recurrent_absence(4));
    EXPECT_FALSE(SchoolReportViewModel::is_recurrent_absence(7, 10));
}

// Two classes of two grades and majors, each with its own mathematics and
// its own literature of one shared name.
class SchoolReportTest : public testing::StudentFixture {
protected:
    // The rows are chosen so that each figure of the report has something to leave out. Subjects
    // and students must be added before the scores, absences and steps, which use their ids.
    void SetUp() override {
        StudentFixture::SetUp();
        derived("701", 7, 1);
        derived("1001", 10, 2);
        math7 = add_subject("ریاضی", 1, "7,8,9");
        math10 = add_subject("ریاضی دهم", 2, "10");
        lit7 = add_subject("ادبیات", 1, "7");
        lit10 = add_subject("ادبیات", 2, "10");
        a = student("a", "احمدی", "1", "701");
        b = student("b", "بهرامی", "2", "701");
        g = student("g", "تهرانی", "3", "701");
        c = student("c", "ثابتی", "4", "1001");
        f = student("f", "جعفری", "5", "1001");
        // Students with no class or an empty class name stay out of the report: seven are stored,
        // and total_students is 5.
        student("d", "حسینی", "6", std::nullopt);
        student("e", "خسروی", "7", "");

        // Three full sets of five scores; with the two of b in مهر this makes 17 scores inside the
        // period.
        for (int i = 1; i <= 5; ++i) {
            score(a, math7, "مهر", i, 18);
            score(c, math10, "مهر", i, 15);
            score(c, lit10, "مهر", i, 17);
        }
        score(a, math7, "آذر", 1, std::nullopt);  // valueless: counts nowhere
        score(b, math7, "مهر", 1, 12);
        score(b, math7, "مهر", 2, 13);
        score(b, math7, "آبان", 1, 20);  // outside the period

        // Five days put a exactly on the recurrent limit and four leave b just under it.
        // Attendance stores the month as a number in text, where "1" is reported as مهر.
        for (int day = 1; day <= 5; ++day) absent(a, "1", day);
        for (int day = 1; day <= 4; ++day) absent(b, "1", day);
        absent(b, "2", 1);  // آبان: outside

        step(f, "1402/01/01");  // long before: active, no case
        // Steps on the last and the first day of the period both count. The one a day later and
        // the one without a date do not, which leaves two cases.
        step(c, "1403/07/30");
        step(c, "1403/08/01");
        step(c, "");
        step(a, "1403/07/01");
    }
    // An empty value is stored as NULL, so a row can exist without being a score.
    static void score(int student_id, int subject, const std::string& month, int index,
                      std::optional<double> value) {
        sql("INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES (?, ?, ?, "
            "?, ?)",
            {student_id, subject, month, index, value});
    }
    static void absent(int student_id, const std::string& month, int day) {
        sql("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, ?, ?, 1)",
            {student_id, month, day});
    }
    static void step(int student_id, const std::string& completed_at) {
        sql("INSERT INTO DisciplineSteps (student_id, title, description, completed_at, step) "
            "VALUES (?, 'تذکر شفاهی خصوصی', 'شرح', ?, 1)",
            {student_id, completed_at});
    }
    static std::vector<std::string> names(const std::vector<Student>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(s.name.value_or(""));
        return out;
    }
    // Passing false leaves out the classroom repository, and the report then can't tell which
    // subjects belong to which class.
    SchoolReportViewModel report_vm(bool with_classes = true) {
        return SchoolReportViewModel(
            students, std::make_shared<ScoreRepository>(), std::make_shared<AttendanceRepository>(),
            std::make_shared<DisciplineStepRepository>(), std::make_shared<SubjectRepository>(),
            with_classes ? std::make_shared<ClassroomFromStudentsRepository>() : nullptr);
    }
    // Row ids filled in by SetUp; the tests compare the report with these rather than with fixed
    // numbers.
    int math7 = 0, math10 = 0, lit7 = 0, lit10 = 0;
    int a = 0, b = 0, g = 0, c = 0, f = 0;
};

TEST_F(SchoolReportTest, FiguresOfAMonth) {
    auto vm = report_vm();
    const auto r = vm.generate_report("1403/07/01", "1403/07/30");
    EXPECT_EQ(r.date_range.from, "1403/07/01");
    EXPECT_EQ(r.date_range.months, (std::vector<std::string>{"مهر"}));

    EXPECT_EQ(r.summary.total_students, 5);
    // Five absences of a and four of b. The absence of b in آبان would make it ten.
    EXPECT_EQ(r.summary.total_absences, 9);
    EXPECT_EQ(r.summary.recurrent_absentees, 1);
    // a, b and c have scores in the period, and f is active through its old discipline step alone.
    // Nothing is stored for g, the inactive one.
    EXPECT_EQ(r.summary.active_students, 4);
    EXPECT_EQ(r.summary.inactive_students, 1);
    EXPECT_EQ(r.summary.discipline_cases, 2);
    // Each class is expected its own subjects: 17 of 50 scores.
    EXPECT_DOUBLE_EQ(r.summary.score_coverage_percent.get<double>(), 34.0);

    ASSERT_EQ(r.absences.recurrent.size(), 1u);
    EXPECT_EQ(r.absences.recurrent[0].student.id, a);
    EXPECT_EQ(r.absences.recurrent[0].count, 5);
    EXPECT_EQ(r.absences.all[0].month, "مهر");
    EXPECT_EQ(r.absences.all[0].classroom, "701");

    EXPECT_EQ(names(r.activity.active), (std::vector<std::string>{"a", "b", "c", "f"}));
    EXPECT_EQ(names(r.activity.inactive), (std::vector<std::string>{"g"}));

    struct Expected {
        int id;
        const char* name;
        double coverage;
    };
    // A subject's coverage is measured against the students of its own class, at five scores a
    // month. For math7 that is 5 + 2 scores of 3 * 5 expected, 7 / 15 = 46.67 after rounding to
    // two places; for math10 it is 5 of 2 * 5. The two literatures keep separate rows although
    // they share a name.
    const Expected expected[] = {
        {math7, "ریاضی", 46.67}, {math10, "ریاضی دهم", 50.0}, {lit7, "ادبیات", 0.0}, {lit10, "ادبیات", 50.0}};
    ASSERT_EQ(r.scores.subjects_coverage.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(r.scores.subjects_coverage[i].subject_id, expected[i].id);
        EXPECT_EQ(r.scores.subjects_coverage[i].name, expected[i].name);
        EXPECT_DOUBLE_EQ(r.scores.subjects_coverage[i].coverage.get<double>(), expected[i].coverage);
    }

    ASSERT_EQ(r.discipline.cases.size(), 2u);
    // The step of a comes first although the one of c was inserted before it, so insertion order
    // does not decide.
    EXPECT_EQ(r.discipline.cases[0].student.id, a);
    EXPECT_EQ(r.discipline.cases[0].completed_at, "1403/07/01");
    EXPECT_EQ(r.discipline.cases[1].student.id, c);
    EXPECT_EQ(r.discipline.cases[1].completed_at, "1403/07/30");
    EXPECT_EQ(names(r.discipline.students_involved), (std::vector<std::string>{"a", "c"}));

    ::testing::internal::CaptureStdout();
    // The report is printed to standard output, so the capture has to start before this call and
    // be read before another one starts.
    SchoolReportViewModel::log_report(r);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("=== گزارش مدرسه از 1403/07/01 تا 1403/07/30 ===\n"), std::string::npos);
    EXPECT_NE(printed.find("غیاب کل: 9 (مکرر: 1)\n"), std::string::npos);
    EXPECT_NE(printed.find("پوشش نمرات: 34.0%\n"), std::string::npos);
}

TEST_F(SchoolReportTest, ASchoolWithSeveralGradesCanReachFullCoverage) {
    // The scores from SetUp must go first, or the new ones would be added to them and the coverage
    // would not be exact.
    sql("DELETE FROM Scores");
    // Two subjects for each of five students at five scores make 50 stored scores, and 50 are
    // expected.
    const std::pair<int, std::vector<int>> taken[] = {{a, {math7, lit7}},
                                                      {b, {math7, lit7}},
                                                      {g, {math7, lit7}},
                                                      {c, {math10, lit10}},
                                                      {f, {math10, lit10}}};
    for (const auto& [student_id, subjects] : taken)
        for (int subject : subjects)
            for (int i = 1; i <= 5; ++i) score(student_id, subject, "مهر", i, 10);
    auto vm = report_vm();
    const auto r = vm.generate_report("1403/07/01", "1403/07/30");
    EXPECT_DOUBLE_EQ(r.summary.score_coverage_percent.get<double>(), 100.0);
    ::testing::internal::CaptureStdout();
    SchoolReportViewModel::log_report(r);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("پوشش نمرات: 100.0%\n"), std::string::npos);

    // Without the derived classes every subject is expected of everyone.
    EXPECT_DOUBLE_EQ(report_vm(false)
                         .generate_report("1403/07/01", "1403/07/30")
                         .summary.score_coverage_percent.get<double>(),
                     50.0);
}

TEST_F(SchoolReportTest, AnEmptyPeriodStillCountsStudentsAndSteps) {
    auto vm = report_vm();
    const auto r = vm.generate_report("1403/07/02", "1403/07/01");
    EXPECT_TRUE(r.date_range.months.empty());
    EXPECT_EQ(r.summary.total_students, 5);
    EXPECT_EQ(r.summary.total_absences, 0);
    EXPECT_EQ(r.summary.discipline_cases, 0);
    // With no months no score is expected, and the figure is the integer 0 rather than 0.0. The
    // type matters for the printed text, which reads 0% here but 34.0% for a real share.
    EXPECT_TRUE(r.summary.score_coverage_percent.is_number_integer());
    EXPECT_EQ(r.summary.score_coverage_percent, 0);
    // Only discipline steps, of any date, make students active.
    EXPECT_EQ(names(r.activity.active), (std::vector<std::string>{"a", "c", "f"}));
    ::testing::internal::CaptureStdout();
    SchoolReportViewModel::log_report(r);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("پوشش نمرات: 0%\n"), std::string::npos);
}

TEST_F(SchoolReportTest, SubjectsAddedLaterAreSeen) {
    auto vm = report_vm();
    EXPECT_EQ(vm.generate_report("1403/07/01", "1403/07/30").scores.subjects_coverage.size(), 4u);
    add_subject("علوم", 1, "7");
    // The same view-model is asked again, so a subject list kept from the first report would still
    // give 4.
    EXPECT_EQ(vm.generate_report("1403/07/01", "1403/07/30").scores.subjects_coverage.size(), 5u);
}

}  // namespace
}  // namespace tavirel
