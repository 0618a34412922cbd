/*
 * Runs the import on the worker's own thread and checks what it leaves behind: the progress
 * signals, its result member and the stored rows. A test builds a worker, starts it through run,
 * which waits for the thread to finish, and only then reads the result. Failures that the
 * view-model throws have to appear here as an error text.
 */
#include "viewmodels/student_import_worker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/test_data.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

QString students_file(const std::string& name) {
    return QString::fromStdString(testing::test_data_path("students/" + name));
}

class StudentImportWorkerTest : public testing::StudentFixture {
protected:
    // The worker is given a shared pointer, while the fixture's vm is a plain member, so a second
    // view-model is built over the same student repository.
    std::shared_ptr<StudentViewModel> shared_vm = std::make_shared<StudentViewModel>(
        std::make_shared<MajorRepository>(), students, classrooms, std::make_shared<GradeRepository>());

    // Runs the worker to its end; the progress it reported.
    static std::vector<int> run(StudentImportWorker& worker) {
        // Both spies are connected before the thread starts; signals sent earlier than that would
        // be lost.
        QSignalSpy progress(&worker, &StudentImportWorker::progress_changed);
        QSignalSpy done(&worker, &QThread::finished);
        ::testing::internal::CaptureStdout();
        worker.start();
        // Waits for up to 20 seconds and gives false on a timeout, so a hanging import is reported
        // as a failed check.
        EXPECT_TRUE(done.wait(20000));
        ::testing::internal::GetCapturedStdout();
        std::vector<int> out;
        for (const auto& args : progress) out.push_back(args[0].toInt());
        return out;
    }
};

TEST_F(StudentImportWorkerTest, ImportsOnItsThreadAndReportsEachStepOnce) {
    // The last argument chooses the reader: true for a workbook, false for a page.
    StudentImportWorker worker(shared_vm, students_file("student_list.xlsx"), true);
    EXPECT_EQ(run(worker), (std::vector<int>{50, 60, 70, 80}));
    EXPECT_FALSE(worker.result.error);
    EXPECT_FALSE(worker.result.stopped);
    EXPECT_EQ(worker.result.count, 3);
    EXPECT_EQ(count("Students"), 3);
}

TEST_F(StudentImportWorkerTest, AStopBeforeTheFirstRowStoresNothingAndSaysSo) {
    StudentImportWorker worker(shared_vm, students_file("statistics_page.html"), false);
    // Asked for before the thread runs, so this also shows that starting the worker does not clear
    // an earlier request.
    worker.request_stop();
    run(worker);
    EXPECT_TRUE(worker.result.stopped);
    EXPECT_EQ(worker.result.count, 0);
    EXPECT_EQ(count("Students"), 0);
}

TEST_F(StudentImportWorkerTest, AFailedRowIsReportedAndTheRowsBeforeItStay) {
    sql("CREATE TRIGGER refuse BEFORE INSERT ON Students WHEN NEW.code = '0012345678' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    StudentImportWorker worker(shared_vm, students_file("statistics_page.html"), false);
    run(worker);
    // The exception from the database has been turned into a result; it must not leave the thread.
    ASSERT_TRUE(worker.result.error);
    // SQLite's words stay in the log.
    EXPECT_EQ(
        *worker.result.error,
        "خطا در ذخیره دانش\u200cآموزان: این اطلاعات با اطلاعات ثبت\u200cشده\u200cی دیگری نمی\u200cخواند و "
        "ذخیره نشد.");
    // The refused student is the second of the page, so exactly the first remains.
    EXPECT_EQ(count("Students"), 1);
}

}  // namespace
}  // namespace tavirel
