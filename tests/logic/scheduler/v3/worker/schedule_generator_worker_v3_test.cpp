#include "logic/scheduler/v3/worker/schedule_generator_worker_v3.h"

#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "logic/scheduler/v3/core/schedule_generator_v3.h"
#include "logic/scheduler/v3/pattern_fixture.h"
#include "support/scoped_env.h"

namespace tavirel::testing {
namespace {

using scheduler::Pattern;
using scheduler::PeriodEntry;
using scheduler::PeriodSlot;
using scheduler::v3::ScheduleGeneratorV3;
using scheduler::v3::ScheduleGeneratorWorkerV3;
using scheduler::v3::SchedulerOptions;

class PatternWorkerTest : public PatternFixture {
public:
    // The class's stored week in the pattern form.
    Pattern stored_week(int classroom_id, const std::vector<int>& day_ids) {
        Pattern week;
        for (int d : day_ids) week[d] = std::vector<PeriodSlot>(3);
        for (const auto& c : schedule_vm->get_classroom_schedule(classroom_id)) {
            if (!c.subject_id_1 && !c.subject_id_2) continue;
            week[*c.day_id][static_cast<std::size_t>(*c.slot - 1)] =
                PeriodEntry{c.subject_id_1, c.teacher_id_1, c.subject_id_2, c.teacher_id_2};
        }
        return week;
    }
    std::set<int> teachers_of_subject(int classroom_id, int subject_id) {
        std::set<int> out;
        for (const auto& c : schedule_vm->get_classroom_schedule(classroom_id)) {
            if (c.subject_id_1 == subject_id) out.insert(*c.teacher_id_1);
            if (c.subject_id_2 == subject_id) out.insert(*c.teacher_id_2);
        }
        return out;
    }
    std::vector<int> subjects_of_grade(const std::string& grade,
                                       const std::vector<std::pair<std::string, int>>& hours) {
        std::vector<int> ids;
        for (const auto& [name, h] : hours) ids.push_back(add_subject(name + " " + grade, h, grade));
        return ids;
    }

    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};
};

// A whole run as the page makes it: the worker on its own thread, the
// failed-classes report answered yes.
TEST_F(PatternWorkerTest, AStoredSchoolIsSolvedGradeByGradeWithCopiesAndReportedThroughTheWorker) {
    // Grade 7: five subjects of 6 hours. Its mathematics teacher may teach
    // only the first two classes; the third has one of its own, so the copy
    // offered to it does not fit and it is solved alone.
    const auto grade7 =
        subjects_of_grade("7", {{"ریاضی", 6}, {"علوم", 6}, {"ادبیات", 6}, {"عربی", 6}, {"زبان", 6}});
    // Grade 8: other subjects, two of them odd, so one period is shared.
    const auto grade8 = subjects_of_grade(
        "8", {{"ریاضی", 6}, {"علوم", 6}, {"ادبیات", 6}, {"عربی", 5}, {"زبان", 5}, {"هنر", 2}});
    // Grade 9: a subject nobody teaches.
    add_subject("هنر 9", 2, "9");
    const int a = add_classroom("هفتم الف", 7);
    const int b = add_classroom("هفتم ب", 7);
    const int c = add_classroom("هفتم ج", 7);
    const int d = add_classroom("هشتم الف", 8);
    const int e = add_classroom("هشتم ب", 8);
    const int z = add_classroom("نهم", 9);
    const int math_ab = add_subject_teacher("ریاضی الف ب", grade7[0], 18);
    const int math_c = add_subject_teacher("ریاضی ج", grade7[0], 6);
    sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?",
        {std::to_string(a) + "," + std::to_string(b), math_ab});
    sql("UPDATE Teachers SET limited_to_classrooms = ? WHERE id = ?", {std::to_string(c), math_c});
    for (std::size_t i = 1; i < grade7.size(); ++i)
        add_subject_teacher("هفتم " + std::to_string(i), grade7[i], 18);
    for (std::size_t i = 0; i < grade8.size(); ++i) {
        const int hours = subject(grade8[i]).hours.value();
        add_subject_teacher("هشتم " + std::to_string(i), grade8[i], 2 * hours);
    }

    std::shared_ptr<ScheduleGeneratorV3> generator;
    const School school = school_vm->get_single_school().value();
    auto* worker = new ScheduleGeneratorWorkerV3(
        classroom_vm, schedule_vm, teacher_vm, day_vm, subject_vm, school,
        [&]() -> std::shared_ptr<scheduler::SolverGenerator> {
            SchedulerOptions options;
            options.max_solver_time = 30;
            generator = std::make_shared<ScheduleGeneratorV3>(classroom_vm, schedule_vm, teacher_vm, day_vm,
                                                              subject_vm, school, options, view_models());
            return generator;
        });
    std::mutex mutex;
    std::vector<std::string> got;  // every signal but progress, in order
    int progress = 0;
    auto record = [&](std::string s) {
        std::lock_guard lock(mutex);
        got.push_back(std::move(s));
    };
    QThread thread;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, worker, &ScheduleGeneratorWorkerV3::run);
    const auto direct = Qt::DirectConnection;
    QObject::connect(
        worker, &ScheduleGeneratorWorkerV3::progress, worker,
        [&](int, const QString&) {
            std::lock_guard lock(mutex);
            ++progress;
        },
        direct);
    QObject::connect(
        worker, &ScheduleGeneratorWorkerV3::error, worker,
        [&](const QString& text) { record("error " + text.toStdString()); }, direct);
    QObject::connect(
        worker, &ScheduleGeneratorWorkerV3::failed_classes_report, worker,
        [&](const json::Json& classes) {
            record("report " + json::dump(classes));
            worker->receive_decision(true);
        },
        direct);
    QObject::connect(
        worker, &ScheduleGeneratorWorkerV3::retry_result, worker,
        [&](const json::Json& r) { record("retry " + json::dump(r)); }, direct);
    QObject::connect(
        worker, &ScheduleGeneratorWorkerV3::finished, worker,
        [&] {
            record("finished");
            QThread::currentThread()->quit();
        },
        direct);
    thread.start();
    ASSERT_TRUE(thread.wait(240000));
    delete worker;

    EXPECT_EQ(got,
              (std::vector<std::string>{"report [{\"id\": " + std::to_string(z) + ", \"name\": \"نهم\"}]",
                                        "retry {}", "finished"}));
    EXPECT_GT(progress, 0);
    // The first class of grade 7 and the third, whose copy did not fit,
    // were solved; the second got a copy. Grade 8 was solved for its first
    // class (the grade 7 week does not fit it) and copied for the second.
    for (int solved : {c, d})
        EXPECT_TRUE(log.contains("الگوی چرخیده برای کلاس " + std::to_string(solved) +
                                 " نامعتبر است، جداگانه حل می\u200cشود."))
            << solved;
    for (int copied : {b, e})
        EXPECT_TRUE(log.contains("استفاده از الگوی چرخیده برای کلاس " + std::to_string(copied))) << copied;
    ASSERT_TRUE(generator);
    generator->progress_callback = {};  // it reported to the deleted worker
    auto& service = *generator->teacherScheduler;
    EXPECT_EQ(stored_week(b, service.day_ids), service._rotate_pattern(stored_week(a, service.day_ids), 1));
    EXPECT_EQ(stored_week(e, service.day_ids), service._rotate_pattern(stored_week(d, service.day_ids), 1));
    EXPECT_EQ(teachers_of_subject(c, grade7[0]), std::set<int>{math_c});
    // Every placed class passes the independent check, its empty-period
    // rule included; the failed class stays empty.
    EXPECT_EQ(solver_problems(*schedule_vm, *teacher_vm, *teacher_subjects_vm, *teacher_available_slot_vm,
                              {a, b, c, d, e}),
              std::vector<std::string>{});
    for (const auto& cell : schedule_vm->get_classroom_schedule(z)) EXPECT_FALSE(cell.subject_id_1);
}

}  // namespace
}  // namespace tavirel::testing
