/*
 * Drives GenerateSchedulePage by its buttons over a small school stored with SQL, using the real
 * generators or a FakeWorker put in through worker_maker. A run lives in the shared GenerationRun,
 * not in the page, and its news reaches the page through the event loop, so cases click, call
 * serve_run and then read the page and the Schedules table. Modal dialogs are answered from
 * answers() objects that are set before the click and record what was shown. The last cases check
 * the report grid and the windows opened from the page.
 */
#include "views/schedule/generate_schedule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "di/di_container.h"
#include "di/scheduler_providers.h"
#include "logic/scheduler/common/generator_worker_base.h"
#include "logic/scheduler/solver/cp_model.h"
#include "support/scoped_env.h"
#include "views/components/dialog/scheduler_config_dialog.h"
#include "views/components/message_card.h"
#include "views/components/progress_view.h"
#include "views/schedule/components/teacher_demand_dialog.h"
#include "views/schedule/pages/edit/editable_full_schedule_view.h"
#include "views/schedule/pages/print/multi_printable_student_schedule_view.h"
#include "views/schedule/pages/print/printable_classroom_schedule_view.h"
#include "views/schedule/pages/print/printable_full_subject_schedule_view.h"
#include "views/schedule/pages/print/teacher_schedule_panel.h"
#include "views/schedule/pages/print/weekly_summary_schedule_view.h"
#include "views/schedule/pages/print/weekly_summary_teachers_schedule_view.h"
#include "views/schedule/schedule_window_openers.h"
#include "views/teachers/define_teacher_tab.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {
namespace {

using Page = GenerateSchedulePage;
using scheduler::GenerationRun;

// A run whose steps the case chooses: a question, a failure, or a search
// that only a stop (the program quitting) ends.
class FakeWorker : public scheduler::GeneratorWorkerBase {
public:
    enum class Script { failed_classes, fail, search };
    explicit FakeWorker(Script script, json::Json payload = json::Json::array())
        : script_(script), payload_(std::move(payload)) {}
    // The counterpart of wait_for_answer in run_steps: both are given the same member, so the
    // value stored here is the one read there.
    void receive_decision(bool value) override { store_answer(answer, value); }
    bool answer = false;

protected:
    // Plays the chosen script. A failure leaves by an exception, whose text the page is expected
    // to show; the question script ends by reporting its classes as unplaced unless it was
    // cancelled; the search script goes on until it is stopped.
    void run_steps() override {
        if (script_ == Script::fail) throw std::runtime_error("پایگاه داده قفل است");
        if (script_ == Script::failed_classes) {
            // The question is opened before the signal goes out, so that an answer given at once
            // finds it open.
            open_question();
            emit failed_classes_report(payload_);
            const Answer a = wait_for_answer(answer);
            // A stop while the question is pending ends the run without reporting any class, so
            // the outcome is stopped and not incomplete.
            if (a.cancelled) return;
            // The empty object stands for a retry that placed no class. The report below follows
            // in this case too.
            if (a.value) emit retry_result(json::Json::object());
            // Declined, or a retry that placed nothing: the classes stay out.
            report_unplaced_classes(static_cast<int>(payload_.size()));
            return;
        }
        cp_model::CpModel model;
        cp_model::LinearExpr sum;
        // Each coefficient is twice a whole number, for example 2 * 37 = 74 for i = 0, so each sum
        // is even and can never equal 2001. The model has no solution for the search to end on.
        for (int i = 0; i < 60; ++i) sum += model.NewBoolVar() * (2 * (37 + (i * 7919) % 97));
        model.Add(sum == 2001);
        cp_model::CpSolver solver;
        solver.parameters.num_search_workers = 2;
        // Sent right before the solver starts: a case that waits for this text knows that its stop
        // will meet the search.
        emit progress(5, QStringLiteral("جستجو"));
        solver.Solve(model);
        if (is_cancelled()) emit progress(0, CANCELLED);
    }

private:
    Script script_;
    json::Json payload_;
};

class GenerateSchedulePageTest : public TeachersFixture {
protected:
    // Puts the shared answers, the worker maker and the arrangement opener into a known state, so
    // that nothing set by an earlier case is left. An answer queued by a case goes before the
    // defaults set here. The container is cleared after the fixture's own set-up, so that the
    // objects it provides are made anew for this case.
    void SetUp() override {
        TeachersFixture::SetUp();
        DIContainer::clear();
        // No modal dialog of a run ever waits for a person.
        TeacherDemandDialog::answers().clear();
        TeacherDemandDialog::answers().set_default(TeacherDemandDialog::Choice::go_on);
        SchedulerConfigDialog::answers().clear();
        SchedulerConfigDialog::answers().set_default(true);
        ConfirmDialog::answers().set_default(false);
        // An empty maker lets the page use its real generators.
        Page::worker_maker() = {};
        // The weekly arrangement is recorded, never shown.
        installed_arrangement_ = DefineTeacherTab::arrange_dialog_opener();
        DefineTeacherTab::arrange_dialog_opener() = [this](const School&, bool elementary) {
            arranged.push_back(elementary);
        };
    }
    // The run is stopped and waited for before the fixture takes its data away, as a worker might
    // still be using it. Widgets waiting for deletion are then deleted by hand, before the
    // container that provides the shared objects is cleared.
    void TearDown() override {
        DefineTeacherTab::arrange_dialog_opener() = installed_arrangement_;
        get_generation_run()->stop_and_wait();
        Page::worker_maker() = {};
        TeacherDemandDialog::answers().clear();
        SchedulerConfigDialog::answers().clear();
        TeachersFixture::TearDown();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DIContainer::clear();
    }

    // A lower secondary school: two classes of grade 7, four subjects of
    // eight hours (the smart generator wants most of the 40 halves of four
    // periods a day filled), and teachers for all of them on `days`.
    void small_school(const std::string& days = "1,2,3,4,5") {
        // The numbers fit together: 4 subjects of 8 hours fill 32 of the 40 halves of a class, and
        // each teacher's 16 allocated hours cover one subject in both classes. A change to one of
        // them can leave a generator without a full solution.
        add_school(2, 4);
        for (const char* name : {"ریاضی", "علوم", "ادبیات", "عربی"})
            sql("INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
                "applicable_grades) VALUES (2, 2, ?, 8, 0, 2, '7')",
                {std::string(name)});
        add_classroom("هفتم الف", 7, 2);
        add_classroom("هفتم ب", 7, 2);
        // One teacher per subject, with the subject group the solver
        // generators place him within.
        const char* teachers[][2] = {
            {"علی", "رضایی"}, {"حسن", "کریمی"}, {"مینا", "احمدی"}, {"زهرا", "صادقی"}};
        for (int i = 0; i < 4; ++i) {
            // Teacher i is tied to subject i + 1, which relies on the four subjects being the
            // first rows in their table, with ids 1 to 4.
            const int t = add_teacher(teachers[i][0], teachers[i][1], "", days, 40, std::to_string(i + 1));
            sql("INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours) VALUES (?, ?, 16)",
                {t, std::to_string(i + 1)});
        }
    }

    // Shows the page and serves its first events, so that it has its real size before a case looks
    // at it. The caller owns the page, and a case can discard it with reset() while a run is going
    // on.
    std::unique_ptr<Page> open_page() {
        auto page = std::make_unique<Page>();
        page->resize(1200, 900);
        page->show();
        QApplication::processEvents();
        return page;
    }

    // Finds a button by its exact caption. Null means that the page has none, which some cases
    // check for.
    static QPushButton* button(QWidget& page, const QString& caption) {
        for (auto* b : page.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }
    // A page without a card reads as empty text.
    static QString card_text(Page& page) { return page.message_card ? page.message_card->label->text() : ""; }

    // Serves events until the run has ended and the page has shown it.
    static void serve_run(Page* page = nullptr) {
        // The run can have ended before the page has handled the news, so with a page given the
        // loop waits for both. Without one, as when the page was discarded, the run alone counts.
        // After 120 seconds the loop gives up silently and leaves the failure to the caller's
        // checks.
        QElapsedTimer timer;
        timer.start();
        auto run = get_generation_run();
        while ((run->is_running() || (page && page->is_generating)) && timer.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
    }
    // Counts periods, not halves: a row with a subject in either half is one lesson. A full
    // small_school timetable gives 2 classes * 5 days * 4 periods = 40.
    static int lessons() {
        return static_cast<int>(count_where("subject_id_1 IS NOT NULL OR subject_id_2 IS NOT NULL"));
    }
    // The condition is put into the SQL text as it is, so "1" counts all rows. A count that cannot
    // be read becomes -1, which no case expects.
    static long long count_where(const std::string& where) {
        return sql("SELECT COUNT(*) FROM Schedules WHERE " + where).rows.at(0).int64_at(0).value_or(-1);
    }
    // One entry for each time the arrangement was opened, holding the elementary flag it was
    // given.
    std::vector<bool> arranged;
    DefineTeacherTab::ArrangeDialogOpener installed_arrangement_;

    // CBC proves these small models optimal at once.
    ScopedEnv backend{"TAVIREL_SOLVER_BACKEND", "cbc"};

    static bool alert_shown_containing(const QString& part) {
        for (const QString& text : AlertDialog::answers().shown)
            if (text.contains(part)) return true;
        return false;
    }
};

// These captions are compared with the page's text character by character, including the
// zero-width non-joiner, so a caption changed in the page has to be changed here as well.
const QString kEdit = "✏️ ویرایش دستی";
const QString kSmart = "✨ تولید برنامه هوشمند";
const QString kPattern = "🧩 تولید برنامه با الگو یاب";
const QString kFiller = "🔄 تکمیل کننده زنگ خالی";
const QString kElementary = "🔄 تولید برنامه مقطع ابتدائی";
const QString kArrange = "🧩 چینش و ویرایش گروهی معلمان";
const QString kClear = "🗑️ پاک\u200cکردن کامل";

// Which actions the status card offers, per school kind and stored timetable.
TEST_F(GenerateSchedulePageTest, ButtonSetsPerSchoolKindAndStatus) {
    struct Case {
        const char* name;
        int stage;
        bool filled;
        QStringList expected;
    };
    // A stored timetable adds the edit button at the front and the clear button at the end. An
    // elementary school has one generator in place of the three of a secondary school. The order
    // of the captions counts, as the lists are compared whole.
    const Case cases[] = {
        {"secondary, none yet", 3, false, {kSmart, kPattern, kFiller, kArrange}},
        {"secondary, made", 3, true, {kEdit, kSmart, kPattern, kFiller, kArrange, kClear}},
        {"elementary, none yet", 1, false, {kElementary, kArrange}},
        {"elementary, made", 1, true, {kEdit, kElementary, kArrange, kClear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timetable rows refer to classes, so they are deleted before them, and the school
        // goes last.
        sql("DELETE FROM Schedules");
        sql("DELETE FROM Classrooms");
        sql("DELETE FROM School");
        add_school(c.stage, 4);
        // The teacher and the subject are not deleted between the cases, so they are added in the
        // first round alone.
        if (sql("SELECT COUNT(*) FROM Teachers").rows.at(0).int64_at(0) == 0) {
            add_subject("ریاضی", 3, 5);
            add_teacher("علی", "رضایی", "", "1,2,3,4,5", 40, "1");
        }
        const int klass = add_classroom("دهم الف");
        // The school was changed directly in the database, so the container is cleared to keep the
        // page from working with objects made for the case before.
        DIContainer::clear();
        auto page = open_page();
        if (c.filled) {
            // Opening the page completes the class's grid, so the rows this update needs exist by
            // now. The page has already drawn itself as empty, hence the refresh that follows.
            sql("UPDATE Schedules SET subject_id_1 = 1, teacher_id_1 = 1 WHERE classrooms_id = ? AND slot = "
                "1",
                {klass});
            page->refresh_ui();
        }
        // Captions that start with an opening guillemet are left out; the print button is one of
        // them.
        QStringList shown;
        for (auto* b : page->findChildren<QPushButton*>())
            if (!b->text().startsWith(QStringLiteral("«"))) shown << b->text();
        EXPECT_EQ(shown, c.expected);
    }
}

TEST_F(GenerateSchedulePageTest, PreconditionsViewListsWhatIsMissingAndOffersOnlyTheSettings) {
    add_school(3, 4);
    auto page = open_page();
    QStringList reasons;
    for (auto* label : page->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("• "))) reasons << label->text();
    // The school itself is stored, so the reasons name just the classes and the teachers.
    EXPECT_EQ(reasons, (QStringList{"• هیچ کلاسی تعریف نشده است.", "• هیچ معلمی تعریف نشده است."}));
    QStringList shown;
    for (auto* b : page->findChildren<QPushButton*>())
        if (!b->text().startsWith(QStringLiteral("«"))) shown << b->text();
    EXPECT_EQ(shown, QStringList{"⚙️ تنظیمات پایه"});
    EXPECT_EQ(card_text(*page), "");
}

// Opening the page completes the classes' grids without touching what is
// already placed.
TEST_F(GenerateSchedulePageTest, OpeningThePageKeepsTheStoredLessons) {
    small_school();
    DIContainer::clear();
    sql("INSERT INTO Schedules (classrooms_id, day_id, slot, subject_id_1, teacher_id_1) VALUES (1, 1, 1, 1, "
        "1)");
    auto page = open_page();
    // Five days of four periods make 20 rows: the stored one and 19 added. A grid that added its
    // own row for the taken cell would give 21.
    EXPECT_EQ(count_where("classrooms_id = 1"), 20);
    EXPECT_EQ(count_where("classrooms_id = 1 AND day_id = 1 AND slot = 1 AND subject_id_1 = 1"), 1);
}

TEST_F(GenerateSchedulePageTest, EachGeneratorFillsTheTimetableAndThePageShowsIt) {
    small_school();
    struct Case {
        const char* name;
        QString button;
    };
    for (const Case& c : {Case{"greedy", kFiller}, Case{"smart", kSmart}, Case{"pattern finder", kPattern}}) {
        SCOPED_TRACE(c.name);
        // Sets the lessons to NULL and keeps the rows, so that each generator starts from an empty
        // timetable and a lesson found later is its own.
        sql("UPDATE Schedules SET subject_id_1 = NULL, subject_id_2 = NULL, teacher_id_1 = NULL, "
            "teacher_id_2 = NULL");
        // The end alert of the round before would otherwise satisfy the check for this one.
        AlertDialog::answers().shown.clear();
        ConfirmDialog::answers().shown.clear();
        auto page = open_page();
        ASSERT_TRUE(button(*page, c.button));
        TeacherDemandDialog::answers().shown.clear();
        QStringList progress;
        // The page is the context object, so the connection goes when this round's page does. The
        // collected lines are printed if the generator places nothing.
        QObject::connect(get_generation_run().get(), &GenerationRun::progress, page.get(),
                         [&progress](int p, const QString& m) { progress << QString::number(p) + " " + m; });
        button(*page, c.button)->click();
        // No events have been served since the click, so the page must switch to its running view
        // within the handler itself.
        EXPECT_TRUE(page->is_generating);
        EXPECT_TRUE(page->progress_view);
        if (QString(c.name) == "smart") grab_to(*page, "generate_schedule_running.png");
        serve_run(page.get());
        EXPECT_FALSE(page->is_generating);
        EXPECT_TRUE(TeacherDemandDialog::answers().shown.isEmpty()) << "enough teachers every day";
        // The generators may place different numbers of lessons, so the check asks for some
        // lessons and not for an exact count.
        EXPECT_GT(lessons(), 0) << progress.join("\n").toStdString();
        EXPECT_TRUE(alert_shown_containing("پردازش به پایان رسید"));
        EXPECT_TRUE(button(*page, kEdit)) << "the page shows the stored timetable";
        EXPECT_FALSE(page->progress_view);
        if (QString(c.name) == "smart") grab_to(*page, "generate_schedule_done.png");
    }
}

// The smart run asks for its options first; closing that dialog starts
// nothing and leaves the page idle.
TEST_F(GenerateSchedulePageTest, ClosingTheSmartSettingsLeavesThePageIdle) {
    small_school();
    // The queued answer is used before the default of true from SetUp, and it stands for closing
    // the dialog.
    SchedulerConfigDialog::answers().queue(false);
    auto page = open_page();
    button(*page, kSmart)->click();
    // Checked right after the click, without serve_run: there is no run to wait for.
    EXPECT_FALSE(page->is_generating);
    EXPECT_FALSE(get_generation_run()->is_running());
    EXPECT_TRUE(button(*page, kSmart));
    EXPECT_EQ(lessons(), 0);
}

TEST_F(GenerateSchedulePageTest, TheShortageQuestionGoesOnOrStops) {
    // Teachers only three days a week: the last two days fall short.
    small_school("1,2,3");
    struct Case {
        const char* name;
        TeacherDemandDialog::Choice choice;
        bool generates;
        std::size_t arranged;
    };
    const Case cases[] = {
        {"go on", TeacherDemandDialog::Choice::go_on, true, 0},
        {"allocation page", TeacherDemandDialog::Choice::allocation_page, false, 0},
        {"quick arrangement", TeacherDemandDialog::Choice::quick_arrange, false, 1},
    };
    // Each round clears what the last one recorded and queues its own choice. Two of the choices
    // stop the run; the quick arrangement also opens the arrangement once, while the allocation
    // page opens none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertDialog::answers().shown.clear();
        arranged.clear();
        TeacherDemandDialog::answers().shown.clear();
        TeacherDemandDialog::answers().queue(c.choice);
        auto page = open_page();
        button(*page, kFiller)->click();
        serve_run(page.get());
        ASSERT_EQ(TeacherDemandDialog::answers().shown.size(), 1);
        EXPECT_TRUE(TeacherDemandDialog::answers().shown[0].contains("⚠️ کمبود"));
        EXPECT_EQ(lessons() > 0, c.generates);
        EXPECT_EQ(arranged.size(), c.arranged);
        // A stop there ends the run as any other: the page shows the stored
        // timetable's status and the end alert.
        EXPECT_TRUE(alert_shown_containing("پردازش به پایان رسید"));
        if (!c.generates) {
            EXPECT_TRUE(card_text(*page).contains("هنوز برنامه\u200cای برای کلاس\u200cها ایجاد")) << c.name;
        }
        // Lessons left over from the round that goes on would make a stopped round look as if it
        // had generated.
        sql("UPDATE Schedules SET subject_id_1 = NULL, subject_id_2 = NULL, teacher_id_1 = NULL, "
            "teacher_id_2 = NULL");
    }
}

TEST_F(GenerateSchedulePageTest, AnErrorIsShownAndNeverReadsAsSuccess) {
    small_school();
    Page::worker_maker() = [](Page::Generator, const Page::SmartSettings&) {
        return new FakeWorker(FakeWorker::Script::fail);
    };
    auto page = open_page();
    button(*page, kFiller)->click();
    serve_run(page.get());
    ASSERT_FALSE(message_box::answers().shown.isEmpty());
    // The text thrown by the worker must reach the message box, so the user learns the cause, and
    // the end alert must stay away.
    EXPECT_TRUE(message_box::answers().shown.back().contains("پایگاه داده قفل است"));
    EXPECT_FALSE(alert_shown_containing("پردازش به پایان رسید"));
    EXPECT_EQ(card_text(*page), Page::failed_text());
}

// The running view shows the progress and no button; the program's own
// stop (as it quits) ends a solver search, and the page then shows the
// stored timetable's status with nothing of its own.
TEST_F(GenerateSchedulePageTest, TheRunningViewHasNoStopButton) {
    small_school();
    Page::worker_maker() = [](Page::Generator, const Page::SmartSettings&) {
        return new FakeWorker(FakeWorker::Script::search);
    };
    auto page = open_page();
    button(*page, kPattern)->click();
    QElapsedTimer timer;
    timer.start();
    // Waits for the text the worker sends just before it starts the solver, so the stop below is
    // aimed at a running search. If the progress view goes away, the loop ends early and the
    // assertion after it reports that.
    while (page->progress_view && !page->progress_view->status_detail->text().contains("جستجو") &&
           timer.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(page->progress_view);
    for (auto* b : page->findChildren<QPushButton*>())
        EXPECT_FALSE(b->text().contains("توقف")) << b->text().toStdString();
    // Beside the progress view's own log button, the running view has none.
    for (auto* b : page->findChildren<QPushButton*>()) {
        if (!page->progress_view->isAncestorOf(b) && b->isVisible()) {
            EXPECT_EQ(b->text(), "« چاپ برنامه »") << b->text().toStdString();
        }
    }
    // Asks the run to stop; serve_run then waits until the solver has given way and the page has
    // left its running view.
    get_generation_run()->stop();
    serve_run(page.get());
    EXPECT_FALSE(get_generation_run()->is_running());
    EXPECT_TRUE(card_text(*page).contains("هنوز برنامه\u200cای برای کلاس\u200cها ایجاد"));
    EXPECT_FALSE(alert_shown_containing("پردازش به پایان رسید"));
}

// The run belongs to the program: a second page finds it, a second start is
// refused, and a page discarded with a question pending stops the run.
TEST_F(GenerateSchedulePageTest, TheRunOutlivesThePageThatStartedIt) {
    small_school();
    Page::worker_maker() = [](Page::Generator, const Page::SmartSettings&) {
        return new FakeWorker(FakeWorker::Script::search);
    };
    auto first = open_page();
    button(*first, kFiller)->click();
    // No question is pending here, so discarding the page leaves the search running, and the next
    // page has to pick it up when it is built.
    first.reset();
    ASSERT_TRUE(get_generation_run()->is_running());
    auto second = open_page();
    EXPECT_TRUE(second->is_generating);
    EXPECT_TRUE(second->progress_view);
    // Called directly, because the running view has no generator button to click. The refusal must
    // leave the first run alone.
    second->generate_schedule_handle_v1();
    EXPECT_EQ(message_box::answers().shown.back(), "برنامه در حال تولید است. لطفاً صبر کنید.");
    get_generation_run()->stop();
    serve_run(second.get());
    EXPECT_FALSE(second->is_generating);

    Page::worker_maker() = [](Page::Generator, const Page::SmartSettings&) {
        return new FakeWorker(FakeWorker::Script::failed_classes, json::Json::array({{{"name", "دهم الف"}}}));
    };
    ConfirmDialog::answers().shown.clear();
    auto third = open_page();
    button(*third, kPattern)->click();
    // No events are served between the click and this line, so the page has no chance to show the
    // question. With nobody left to answer, the worker would wait on; the run has to be stopped
    // instead, which the outcome below confirms.
    third.reset();  // before the question reaches it
    serve_run();
    EXPECT_TRUE(ConfirmDialog::answers().shown.isEmpty());
    EXPECT_EQ(get_generation_run()->last_outcome(), GenerationRun::Outcome::stopped);
}

TEST_F(GenerateSchedulePageTest, FailedClassesQuestionNamesTheClassesEscaped) {
    const json::Json failed = json::Json::array({{{"id", 1}, {"name", "دهم الف"}},
                                                 {{"id", 2}, {"name", "دهم <b>ب</b>"}},
                                                 {{"id", 3}, {"name", "یازدهم"}}});
    // The count is the size of the array, 3, and the names are joined by " | " with their markup
    // escaped, since the question is shown as rich text.
    const QString text = Page::failed_classes_text(failed);
    EXPECT_TRUE(text.contains("⚠️ <b>3 کلاس برنامه\u200cریزی نشدند:</b>"));
    EXPECT_TRUE(text.contains("دهم الف | دهم &lt;b&gt;ب&lt;/b&gt; | یازدهم"));

    small_school();
    // The list is copied into the maker, which stays installed until TearDown, after this case's
    // own variables are gone.
    Page::worker_maker() = [failed](Page::Generator, const Page::SmartSettings&) {
        return new FakeWorker(FakeWorker::Script::failed_classes, failed);
    };
    // Both answers end alike, because the fake's retry places nothing: the outcome is incomplete
    // and the card gives the worker's count of 3 classes.
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry);
        ConfirmDialog::answers().shown.clear();
        ConfirmDialog::answers().queue(retry);
        auto page = open_page();
        button(*page, kPattern)->click();
        serve_run(page.get());
        ASSERT_EQ(ConfirmDialog::answers().shown.size(), 1);
        EXPECT_EQ(ConfirmDialog::answers().shown[0], text);
        // The run ends, but the page never reads as a success.
        EXPECT_EQ(get_generation_run()->last_outcome(), GenerationRun::Outcome::incomplete);
        EXPECT_EQ(card_text(*page), FakeWorker::unplaced_classes_text(3));
    }
}

// A forced retry that placed nothing warns on the page; one that placed a
// class shows nothing of its own.
TEST_F(GenerateSchedulePageTest, AForcedRetryThatPlacedNothingWarnsAndNothingMore) {
    small_school();
    auto page = open_page();
    const QString status = card_text(*page);
    AlertDialog::answers().shown.clear();
    // Calls the handler directly with a result that holds one class. Any entry counts as something
    // placed, so the card must keep the text it had; the empty object after it brings the warning.
    page->on_retry_result(json::Json::object({{"7", {{"1", json::Json::array()}}}}));
    EXPECT_EQ(card_text(*page), status);
    page->on_retry_result(json::Json::object());
    EXPECT_TRUE(card_text(*page).startsWith("⚠️ حتی با تلاش دوباره در حالت"))
        << card_text(*page).toStdString();
    EXPECT_EQ(page->message_card->styleSheet(), MessageCard::_get_stylesheet("warning"));
    EXPECT_TRUE(AlertDialog::answers().shown.isEmpty());
}

TEST_F(GenerateSchedulePageTest, FullClearEmptiesEveryCellOnlyOnYes) {
    small_school();
    auto page = open_page();
    // Run after the page has opened, when the grid is complete, so all 40 rows hold a lesson and a
    // forbidden mark for the clearing to remove.
    sql("UPDATE Schedules SET subject_id_1 = 1, teacher_id_1 = 1, is_forbidden_slot_2 = 1");
    // No comes first, while the timetable is still full, to show that declining changes nothing.
    // After Yes there would be no lessons left to tell the difference.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        message_box::answers().queue(answer);
        page->clear_schedule_handle();
        EXPECT_EQ(lessons(), answer == QMessageBox::Yes ? 0 : 40);
        // Clearing empties the cells but keeps the rows, so the count stays at 40 after either
        // answer.
        EXPECT_EQ(count_where("1"), 40);
    }
    EXPECT_EQ(count_where("is_forbidden_slot_2 = 1"), 0);
    EXPECT_FALSE(button(*page, kClear));
}

TEST_F(GenerateSchedulePageTest, AFullClearTheFileRefusesLeavesTheTimetableAndSaysSo) {
    small_school();
    auto page = open_page();
    sql("UPDATE Schedules SET subject_id_1 = 1, teacher_id_1 = 1");
    // Created after the lessons are written, since it refuses every later update of the table, the
    // case's own included. The page must report this in its own words: the expected message does
    // not repeat the text raised here.
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON Schedules BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    message_box::answers().queue(QMessageBox::Yes);
    page->clear_schedule_handle();
    EXPECT_EQ(message_box::answers().shown.back(),
              "پاک\u200cکردن برنامه ممکن نشد؛ برنامه همان\u200cطور که بود مانده است: این اطلاعات با اطلاعات "
              "ثبت\u200cشده\u200cی دیگری نمی\u200cخواند و ذخیره نشد.");
    EXPECT_EQ(lessons(), 40);
}

TEST_F(GenerateSchedulePageTest, ReportGridColumnsFollowThePageWidth) {
    // Takes the widths on both sides of each step: 599 gives one column and 600 two, 899 gives two
    // and 900 three.
    const std::pair<int, int> cases[] = {{599, 1}, {600, 2}, {899, 2}, {900, 3}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(Page::grid_columns(width), columns) << width;

    small_school();
    auto page = open_page();
    // A width of 1000 is in the range of three columns, so the six cards take two rows. The grid
    // has to be the last item of the scroll layout, below the status.
    page->resize(1000, 900);
    QApplication::processEvents();
    ASSERT_TRUE(page->grid);
    EXPECT_EQ(page->grid->count(), 6);
    EXPECT_EQ(page->grid->columnCount(), 3);
    EXPECT_EQ(page->scroll_layout->itemAt(page->scroll_layout->count() - 1)->layout(), page->grid);
}

// The launchers open the windows their modules install, and say so while a
// window is not in this version.
TEST_F(GenerateSchedulePageTest, LaunchersOpenInstalledWindowsAndKeepTheLast) {
    small_school();
    auto page = open_page();
    // The openers are shared by the whole program, so the installed ones are copied here and put
    // back at the end for the cases that open the real windows.
    const auto real_teacher_print = teacher_print_opener();
    const auto real_editor = schedule_editor_opener();
    const auto real_subject_sheet = full_subject_schedule_opener();
    // An empty opener stands for a window that is not installed; the page must answer with the
    // notice instead of calling it.
    full_subject_schedule_opener() = nullptr;
    AlertDialog::answers().shown.clear();
    page->open_report_view("PrintableFullSubjectScheduleView");
    EXPECT_EQ(AlertDialog::answers().shown.value(0), later_version_notice());

    teacher_print_opener() = [] { return new QWidget; };
    page->open_report_view("TeacherSchedulePanel");
    // QPointer turns null when the widget is deleted, which lets the case see that the replaced
    // window is really gone. The old window is still alive at the comparison below, so the two
    // addresses cannot be the same by chance.
    QPointer<QWidget> first = page->report_window;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "TeacherSchedulePanel");
    page->open_report_view("TeacherSchedulePanel");
    EXPECT_NE(page->report_window, first);
    // Deferred deletions are delivered by hand here, because no event loop is running in this case
    // to do it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);

    int refreshed = 0;
    // Calls on_close at once, before the window even exists, so the page's refresh must work at
    // that moment too. The counter is raised after the call and so shows that it returned.
    schedule_editor_opener() = [&refreshed](std::function<void()> on_close) {
        on_close();
        ++refreshed;
        return new QWidget;
    };
    page->edit_schedule_btn_handle();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(page->report_window->windowTitle(), "ویرایش");
    page->report_window->close();
    page->display_arrange_dialog();
    // The school is of stage 2, so the arrangement is opened once with the elementary flag false.
    EXPECT_EQ(arranged, std::vector<bool>{false});
    teacher_print_opener() = real_teacher_print;
    schedule_editor_opener() = real_editor;
    full_subject_schedule_opener() = real_subject_sheet;
}

// The installed windows: the editor (closing it refreshes the page) and the
// print windows, each titled with its key.
TEST_F(GenerateSchedulePageTest, TheEditButtonAndPrintCardsOpenTheRealWindows) {
    small_school();
    auto page = open_page();
    page->edit_schedule_btn_handle();
    QPointer<QWidget> editor = page->report_window;
    ASSERT_TRUE(qobject_cast<EditableFullScheduleHtmlView*>(editor.data()));
    EXPECT_EQ(editor->windowTitle(), "ویرایش");
    EXPECT_TRUE(editor->isWindow());
    editor->close();

    struct Case {
        const char* key;
        // Comparing meta objects asks for exactly this class; a cast would also accept a class
        // derived from it.
        const QMetaObject* window;
    };
    for (const Case c :
         {Case{"TeacherSchedulePanel", &TeacherSchedulePanel::staticMetaObject},
          Case{"PrintableClassroomScheduleView", &PrintableClassroomScheduleView::staticMetaObject},
          Case{"MultiPrintableScheduleForStudentsView",
               &MultiPrintableScheduleForStudentsView::staticMetaObject},
          Case{"PrintableFullScheduleView", &PrintableFullScheduleView::staticMetaObject},
          Case{"PrintableFullTeacherScheduleView", &PrintableFullTeacherScheduleView::staticMetaObject},
          Case{"PrintableFullSubjectScheduleView", &PrintableFullSubjectScheduleView::staticMetaObject}}) {
        // The key picks the window and also becomes its title. Each window is closed before the
        // next key is tried, so report_window is read right after it is opened.
        page->open_report_view(c.key);
        QPointer<QWidget> window = page->report_window;
        ASSERT_TRUE(window) << c.key;
        EXPECT_EQ(window->metaObject(), c.window) << c.key;
        EXPECT_EQ(window->windowTitle(), c.key);
        window->close();
    }
}

}  // namespace
}  // namespace tavirel::testing
