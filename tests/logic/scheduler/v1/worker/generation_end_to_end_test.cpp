/*
 * Generates whole timetables with the real worker on its own thread and checks both the signals it
 * sends and the timetable it leaves behind. A test fills the fixture with a school, subjects,
 * classes and teachers, hands a new worker to PageDriver, and run returns the recorded signals in
 * order. When the worker reports a shortage of teachers, the driver can answer yes or no for the
 * user. The results are then read back through the view models, so what counts is the stored
 * timetable and not the worker's own account of it.
 */
#include <gtest/gtest.h>

#include <map>

#include "logic/scheduler/common/greedy_fixture.h"
#include "logic/scheduler/common/page_thread.h"
#include "logic/scheduler/common/timetable_check.h"
#include "logic/scheduler/v1/strategy/can_use_half_assign_strategy.h"
#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "logic/scheduler/v1/worker/schedule_generator_worker.h"
#include "models/teacher_available_slot.h"

namespace tavirel::scheduler::v1 {
namespace {

// One recorded signal of the worker. percent stays -1 for signals that carry no progress, so it
// cannot be mistaken for a real 0.
struct Signal {
    std::string name;
    int percent = -1;
    std::string text = {};
};

// Runs a worker as the generation page does: moved to a new thread, started
// by the thread's start, answered from this thread.
class PageDriver {
public:
    explicit PageDriver(ScheduleGeneratorWorker* worker, std::optional<bool> answer = std::nullopt)
        : worker_(worker), page_(worker, [this] { signals_.push_back({"finished"}); }) {
        // With page_.context() as the receiver, Qt runs these lambdas in the thread of that object
        // and not in the worker's, which keeps the writes to signals_ in one thread.
        QObject::connect(worker, &ScheduleGeneratorWorker::teacher_demand_report, page_.context(),
                         [this, answer](const json::Json& payload) {
                             signals_.push_back({"report", -1, payload.dump()});
                             // Without a configured answer the report is recorded and no decision
                             // goes back to the worker.
                             if (answer) worker_->receive_decision(*answer);
                         });
        QObject::connect(worker, &ScheduleGeneratorWorker::progress, page_.context(),
                         [this](int p, const QString& m) {
                             signals_.push_back({"progress", p, m.toStdString()});
                         });
        QObject::connect(worker, &ScheduleGeneratorWorker::error, page_.context(), [this](const QString& m) {
            signals_.push_back({"error", -1, m.toStdString()});
        });
    }
    std::vector<Signal> run(int limit_ms = 240000) {
        page_.run(limit_ms);
        return signals_;
    }

private:
    ScheduleGeneratorWorker* worker_;
    std::vector<Signal> signals_;
    // Declared last on purpose: its callback writes to signals_, so it must be built after that
    // list and destroyed before it.
    testing::PageThread page_;
};

class GenerationEndToEnd : public testing::GreedyFixture {
protected:
    // No parent is passed, because Qt does not move an object with a parent to another thread. The
    // school is read at this point, so add_school has to come first.
    ScheduleGeneratorWorker* new_worker() {
        return new ScheduleGeneratorWorker(classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm,
                                           school_vm->get_single_school().value());
    }
    // Asks two judges: a separate check that lists problems, and the ScheduleValidator with its
    // status and its verdict on each cell. half_mode has to fit the school; the tests pass true
    // for stage 2 and false for stage 1.
    void expect_valid(bool half_mode) {
        const auto problems = testing::independent_problems(*schedule_vm, *teacher_vm, *classroom_vm);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        ScheduleValidator validator(schedule_vm, teacher_vm, classroom_vm, half_mode);
        const auto status = validator.get_schedule_status();
        EXPECT_EQ(status.status, ScheduleStatus::COMPLETE) << ::testing::PrintToString(status.reasons);
        for (const auto& cell : schedule_vm->get_all_schedules()) {
            const auto issues = validator.get_issues_for_schedule_item(cell);
            // The message may dereference issues, since it is evaluated only when the expectation
            // fails, and then issues holds a list.
            EXPECT_FALSE(issues) << "cell " << *cell.classrooms_id << " " << *cell.day_id << "." << *cell.slot
                                 << ": " << ::testing::PrintToString(*issues);
        }
    }
    static void expect_progress_shape(const std::vector<Signal>& s) {
        // Needed for the indexing below: size() is unsigned, so size() - 3 would wrap round on a
        // shorter list. A failure here leaves this helper, not the calling test.
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(s.front().name, "progress");
        EXPECT_EQ(s.front().percent, 2);
        EXPECT_EQ(s.front().text, "در حال بررسی نیاز معلم\u200cها...");
        EXPECT_EQ(s.back().name, "finished");
        // The run has to end with 90 percent, then 100 percent with the success line, then
        // finished.
        const auto& done = s[s.size() - 2];
        EXPECT_EQ(done.percent, 100);
        EXPECT_EQ(done.text, "✅ تولید کامل شد.");
        EXPECT_EQ(s[s.size() - 3].percent, 90);
        int last = 0;
        for (const auto& sig : s) {
            EXPECT_NE(sig.name, "error") << sig.text;
            // Other signals carry -1 and would break the check that progress does not fall.
            if (sig.name != "progress") continue;
            EXPECT_GE(sig.percent, last);
            last = sig.percent;
        }
    }
};

TEST_F(GenerationEndToEnd, RegularSchoolIsFilledCompletely) {
    add_school(2, 4);
    // Each class needs 8 + 6 + 6 + 4 + 3 + 3 + 2 + 4 = 36 of the 40 hours in five days of four
    // periods with two halves. The three-hour subjects cannot be placed in full periods alone, so
    // the run has to combine halves.
    const int math = add_subject("ریاضی", 8, "7,8", 1, 4);
    const int science = add_subject("علوم", 6, "7,8", 1, 3);
    const int persian = add_subject("فارسی", 6, "7,8");
    const int english = add_subject("زبان", 4, "7,8");
    const int arabic = add_subject("عربی", 3, "7,8");
    const int quran = add_subject("قرآن", 3, "7,8");
    const int sport = add_subject("تربیت بدنی", 2, "7,8", 1, 1);
    const int art = add_subject("هنر", 4, "7,8", 1, 1);
    const int c7 = add_classroom("هفتم الف", 7);
    add_classroom("هفتم ب", 7);
    const int c8 = add_classroom("هشتم الف", 8);
    // Joins subject ids into the comma-separated text that add_teacher takes, without a comma at
    // either end.
    const auto ids = [](std::initializer_list<int> l) {
        std::string out;
        for (int v : l) out += (out.empty() ? "" : ",") + std::to_string(v);
        return out;
    };
    // Barred from grade 8, this teacher can serve the two grade 7 classes, 2 x 8 = 16 hours, while
    // the next one is limited to c8 and its 8 hours. Both kinds of restriction must hold for math
    // to be covered.
    add_teacher("علی", "احمدی", ids({math}), "1,2,3,4,5", 40, "2", std::string("8"));
    add_teacher("رضا", "بهرامی", ids({math}), "1,2,3,4,5", 40, "2", std::nullopt, std::to_string(c8));
    add_teacher("سارا", "توکلی", ids({science}), "1,2,3,4,5", 40);
    add_teacher("مریم", "جلالی", ids({persian, quran}), "1,2,3,4,5", 40);
    add_teacher("حسن", "حسینی", ids({english}), "1,2,3,4", 40);
    add_teacher("زهرا", "خلیلی", ids({arabic}), "1,2,3,4,5", 40);
    add_teacher("نادر", "داوری", ids({sport, art}), "1,2,3,4,5", 40);
    (void)c7;

    PageDriver page(new_worker());
    const auto reports = page.run();
    expect_progress_shape(reports);
    // The staff is meant to suffice on each day, so the user must not be asked; the driver was
    // given no answer either.
    for (const auto& s : reports) EXPECT_NE(s.name, "report");
    expect_valid(true);
}

TEST_F(GenerationEndToEnd, NoLessonInAPeriodItsTeacherMarkedUnavailable) {
    add_school(2, 4);
    const int math = add_subject("ریاضی", 8, "7,8", 1, 4);
    const int science = add_subject("علوم", 6, "7,8", 1, 3);
    const int persian = add_subject("فارسی", 6, "7,8");
    const int english = add_subject("زبان", 4, "7,8");
    add_classroom("هفتم الف", 7);
    add_classroom("هفتم ب", 7);
    add_classroom("هشتم الف", 8);
    add_teacher("علی", "احمدی", std::to_string(math));
    const int sara = add_teacher("سارا", "توکلی", std::to_string(science));
    const int maryam = add_teacher("مریم", "جلالی", std::to_string(persian));
    add_teacher("حسن", "حسینی", std::to_string(english));
    // (teacher, day) -> its periods, "0" where the teacher cannot teach.
    const std::map<std::pair<int, int>, std::string> marked = {{{sara, 1}, "0,0,1,1"},
                                                               {{sara, 2}, "1,1,0,0"},
                                                               {{sara, 4}, "0,1,0,1"},
                                                               {{maryam, 1}, "1,0,0,1"},
                                                               {{maryam, 3}, "0,0,0,1"}};
    for (const auto& [key, periods] : marked)
        sql("INSERT INTO TeacherAvailableSlots (teacher_id, day_id, available_slots) VALUES (?, ?, ?)",
            {key.first, key.second, periods});

    // Agrees in advance, so a report of a short day does not stop the run. The test does not
    // require a full timetable, just that the lessons placed respect the marks.
    PageDriver page(new_worker(), true);
    const auto reports = page.run();
    for (const auto& s : reports) EXPECT_NE(s.name, "error") << s.text;
    int lessons = 0;
    for (const auto& cell : schedule_vm->get_all_schedules()) {
        // Both halves are looked at, since a teacher may stand in either of them.
        for (const auto& teacher : {cell.teacher_id_1, cell.teacher_id_2}) {
            if (!teacher) continue;
            ++lessons;
            const auto it = marked.find({*teacher, *cell.day_id});
            // A day without a mark is open in all its periods, so there is nothing to compare.
            if (it == marked.end()) continue;
            // Flags count from 0 and periods from 1: with "0,0,1,1", period 3 reads index 2, which
            // is open.
            const auto open = TeacherAvailableSlot::period_flags(it->second, 4);
            EXPECT_TRUE(open[static_cast<std::size_t>(*cell.slot - 1)])
                << "teacher " << *teacher << " on day " << *cell.day_id << " period " << *cell.slot;
        }
    }
    // Without this, a run that placed nothing would pass, because the loop would have checked
    // nothing.
    EXPECT_GT(lessons, 0);
}

TEST_F(GenerationEndToEnd, ElementarySchoolIsFilledCompletely) {
    add_school(1, 4);
    // The hours add up to 6 + 5 + 3 + 2 + 2 + 2 = 20, the same as five days of four periods with
    // one hour each. No period is left spare, so a single lesson that cannot be placed shows as a
    // gap.
    const int persian = add_subject("فارسی", 6, "1,2", 3, 3);
    const int math = add_subject("ریاضی", 5, "1,2", 3, 4);
    const int science = add_subject("علوم", 3, "1,2", 3);
    const int quran = add_subject("قرآن", 2, "1,2", 3);
    const int sport = add_subject("ورزش", 2, "1,2", 3, 1);
    const int art = add_subject("هنر", 2, "1,2", 3, 1);
    add_classroom("اول", 1, 3);
    add_classroom("دوم", 2, 3);
    add_teacher("فاطمه", "امیری", std::to_string(persian) + "," + std::to_string(quran));
    add_teacher("لیلا", "باقری", std::to_string(math) + "," + std::to_string(science));
    add_teacher("کاوه", "پارسا", std::to_string(sport) + "," + std::to_string(art));
    add_teacher("نسرین", "ثابتی", std::to_string(persian) + "," + std::to_string(math));

    PageDriver page(new_worker());
    const auto reports = page.run();
    expect_progress_shape(reports);
    expect_valid(false);
    // A lesson stands in the first half; the second half of a lesson stays open.
    for (const auto& c : schedule_vm->get_all_schedules()) {
        // Cells without a lesson say nothing about how a lesson is stored, so they are skipped.
        if (!c.subject_id_1) continue;
        EXPECT_FALSE(c.subject_id_2);
        EXPECT_FALSE(c.is_forbidden_slot_2);
    }
}

TEST_F(GenerationEndToEnd, AShortDayIsReportedAndTheAnswerDecides) {
    add_school(1, 4);
    const int persian = add_subject("فارسی", 6, "1,2", 3, 3);
    add_classroom("اول", 1, 3);
    add_classroom("دوم", 2, 3);
    // Present on days 1 to 4 only, which leaves one teacher for two classes on day 5: needed 2,
    // available 1, short by 1.
    add_teacher("فاطمه", "امیری", std::to_string(persian), "1,2,3,4");
    add_teacher("لیلا", "باقری", std::to_string(persian), "1,2,3,4,5");

    PageDriver refused(new_worker(), false);
    auto reports = refused.run();
    // Exactly four signals: one before the report, the report, the stop message and finished. No
    // generation step may slip in after the refusal.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[1].name, "report");
    const auto payload = json::Json::parse(reports[1].text);
    EXPECT_EQ(payload["report"]["چهارشنبه"],
              json::Json({{"needed", 2}, {"available", 1}, {"status", "⚠️ کمبود (1)"}}));
    EXPECT_EQ(reports[2].text, "تولید متوقف شد به خواست کاربر.");
    EXPECT_EQ(reports[3].name, "finished");
    // The question comes before anything is written, so a refusal leaves the timetable empty.
    EXPECT_EQ(filled_cells(), 0);

    // Same data, new worker, other answer. Day 5 is still short, so the report comes again, but
    // this time the run goes on to 100 percent.
    PageDriver accepted(new_worker(), true);
    reports = accepted.run();
    EXPECT_EQ(reports[1].name, "report");
    EXPECT_EQ(reports[reports.size() - 2].percent, 100);
    // Checks the first class in the list: all six of its hours are placed despite the short day.
    EXPECT_EQ(schedule_vm->get_remaining_hours_total_for_classroom(
                  classroom_vm->get_all_classrooms()[0].id.value()),
              0);
}

// Teachers who cannot cover the week: the run ends, but never on the
// success line; it says how many hours were left out.
TEST_F(GenerationEndToEnd, HoursLeftOutEndTheRunWithAWarningInsteadOfTheSuccessLine) {
    add_school(1, 4);
    const int persian = add_subject("فارسی", 6, "1,2", 3, 3);
    add_classroom("اول", 1, 3);
    // With one day of four periods and one hour per period, at most 4 of the 6 hours can be
    // placed, so at least 2 stay out.
    add_teacher("فاطمه", "امیری", std::to_string(persian), "1");

    PageDriver page(new_worker(), true);  // go on past the short days
    const auto reports = page.run();
    ASSERT_GE(reports.size(), 2u);
    // Read back from the stored timetable, so the number in the warning is checked against what is
    // really missing. The school has one class, which makes its remainder the total.
    const int missing = schedule_vm->get_remaining_hours_total_for_classroom(
        classroom_vm->get_all_classrooms()[0].id.value());
    // Guards the premise: with nothing missing, the comparison below would not test the warning.
    ASSERT_GT(missing, 0);
    const auto& last = reports[reports.size() - 2];
    // The bar still reaches 100 percent; the text alone tells this ending from a complete one.
    EXPECT_EQ(last.percent, 100);
    EXPECT_EQ(last.text, ScheduleGeneratorWorker::missing_hours_text(missing).toStdString());
    for (const auto& s : reports) EXPECT_NE(s.text, "✅ تولید کامل شد.");
    EXPECT_EQ(reports.back().name, "finished");
}

}  // namespace
}  // namespace tavirel::scheduler::v1
