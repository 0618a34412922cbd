/*
 * Drives RecentScoresBox against scores stored through the fixture: what the table lists and in
 * which order, and what the batch, print and SMS buttons do. The box reads its rows when it is
 * built, so tests store scores first, except where a rebuild is the point. Replaceable static
 * openers and makers stand between the buttons and the windows behind them; tests put recording
 * lambdas there and the fixture takes them out again. Where a real modal dialog opens, a timer
 * queued before the click closes it.
 */
#include "views/students/scores/recent_scores_box.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <stdexcept>

#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/classrooms_from_students_edit_dialog.h"
#include "views/students/scores/scores_fixture.h"
#include "views/students/scores/submit_scores_batch_dialog.h"
#include "views/students/student_window_openers.h"

namespace tavirel {
namespace {

class RecentScoresBoxTest : public testing::ScoresFixture {
protected:
    int math = 0, physics = 0;

    void SetUp() override {
        ScoresFixture::SetUp();
        math = add_subject("ریاضی", 3, 4);
        physics = add_subject("فیزیک", 3, 3);
    }
    // The three hooks are static and outlive a test, while the lambdas put there capture the
    // test's locals by reference. Left in place, they would be called with dead references by a
    // later test.
    void TearDown() override {
        RecentScoresBox::sms_dialog_opener() = nullptr;
        report_card_exporter_maker() = nullptr;
        classroom_editor_opener() = saved_editor_;
        ScoresFixture::TearDown();
    }
    // Initialised when the fixture is constructed, so it holds the opener from before the test
    // body replaces it.
    ClassroomEditorOpener saved_editor_ = classroom_editor_opener();
    static QTableWidget* table_of(RecentScoresBox& box) { return box.findChild<QTableWidget*>(); }
    // Column 6 holds the print button and column 7 the SMS button; the columns before them are
    // plain items. The result is null where a cell has no button.
    static QPushButton* cell_button(QTableWidget* t, int row, int col) {
        return qobject_cast<QPushButton*>(t->cellWidget(row, col));
    }
};

TEST_F(RecentScoresBoxTest, WithoutScoresOnlyTheHeaderAndANotice) {
    RecentScoresBox box;
    EXPECT_EQ(table_of(box), nullptr);
    QStringList labels;
    for (auto* l : box.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains("جدیدترین نمرات ثبت شده"));
    EXPECT_TRUE(labels.contains("هنوز هیچ نمره\u200cای ثبت نشده است."));
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);  // ثبت گروهی
}

TEST_F(RecentScoresBoxTest, RowsRunFromTheNewestWithTheirTexts) {
    const int sara = add_student("سارا", "احمدی", "101");
    const int ali = add_student("علی", "رضایی", "");
    // The stored times come out as Persian dates at Tehran time, three and a half hours ahead of
    // UTC: 2024-10-01 08:30 becomes 1403/07/10 12:00.
    add_score(sara, math, "مهر", 1, 20, "2024-10-01 08:30:00");
    add_score(ali, physics, "آبان", 2, 12.5, "2024-10-02 08:30:00");  // same second: by student,
    add_score(sara, physics, "", 1, 17.25, "2024-10-02 08:30:00");    // then subject
    add_score(sara, math, "آبان", 1, 9, "2024-10-02 08:30:00");
    // A time that cannot be parsed must not lose the row: it stays listed, with an error text in
    // its date cell. Only the start of that text is compared below.
    add_score(ali, math, "دی", 1, 15, "bad time");
    RecentScoresBox box;
    QTableWidget* t = table_of(box);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rowCount(), 5);
    ASSERT_EQ(t->columnCount(), 8);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), "دانش\u200cآموز");
    EXPECT_EQ(t->horizontalHeaderItem(7)->text(), "اطلاع به اولیا");
    const auto row = [&](int r) {
        QStringList out;
        for (int c = 0; c < 6; ++c) out << t->item(r, c)->text();
        return out;
    };
    // "bad time" sorts above the dates as text.
    EXPECT_EQ(row(0).mid(0, 5), (QStringList{"علی رضایی", "نامشخص", "ریاضی", "15.0", "دی"}));
    EXPECT_TRUE(row(0)[5].startsWith("خطا در تبدیل: "));
    EXPECT_EQ(row(1), (QStringList{"سارا احمدی", "101", "ریاضی", "9.0", "آبان", "1403/07/11 12:00"}));
    EXPECT_EQ(row(2), (QStringList{"سارا احمدی", "101", "فیزیک", "17.25", "-", "1403/07/11 12:00"}));
    EXPECT_EQ(row(3), (QStringList{"علی رضایی", "نامشخص", "فیزیک", "12.5", "آبان", "1403/07/11 12:00"}));
    EXPECT_EQ(row(4), (QStringList{"سارا احمدی", "101", "ریاضی", "20.0", "مهر", "1403/07/10 12:00"}));
    EXPECT_EQ(cell_button(t, 4, 6)->text(), "🖨️ چاپ");
    EXPECT_EQ(cell_button(t, 4, 7)->text(), "ارسال به اولیا");
}

TEST_F(RecentScoresBoxTest, TheOldestOf301IsLeftOut) {
    const int sara = add_student("سارا", "احمدی", "101");
    for (int i = 0; i < 301; ++i) {
        const QString at =
            QDateTime(QDate(2024, 10, 1), QTime(0, 0)).addSecs(60 * i).toString("yyyy-MM-dd HH:mm:ss");
        // One minute apart, from 00:00 for i = 0 to 05:00 for i = 300, so the first one inserted
        // is the single oldest. The values run through the whole numbers 1 to 20, which leaves 3.5
        // free to mark that row.
        add_score(sara, math, "مهر", 1, i % 20 + 1, at.toStdString());
    }
    // Updating the oldest does not bring it in.
    sql("UPDATE Scores SET score_value = 3.5 WHERE id = (SELECT MIN(id) FROM Scores)");
    RecentScoresBox box;
    QTableWidget* t = table_of(box);
    ASSERT_EQ(t->rowCount(), 300);
    for (int r = 0; r < 300; ++r) ASSERT_NE(t->item(r, 3)->text(), "3.5") << r;
}

TEST_F(RecentScoresBoxTest, TheSmsButtonPreparesTheParentsMessage) {
    // The third argument is the class, shown in the table's second column; the fourth is the code,
    // which comes back as student_code.
    const int sara = add_student("سارا", "احمدی", "101", "0099");
    add_score(sara, math, "مهر", 1, 18);
    std::vector<RecentScoresBox::SmsRequest> requests;
    // Keeps a copy of the request and opens nothing, so the click returns at once and needs no
    // closing timer.
    RecentScoresBox::sms_dialog_opener() = [&](const RecentScoresBox::SmsRequest& r, QWidget*) {
        requests.push_back(r);
    };
    RecentScoresBox box;
    cell_button(table_of(box), 0, 7)->click();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.preselected_recipients, (std::vector<std::optional<std::string>>{"09121234567"}));
    EXPECT_EQ(r.recipient_name, "سارا احمدی");
    EXPECT_TRUE(r.auto_generate_body);
    EXPECT_EQ(r.reception_type, "student");
    EXPECT_EQ(r.pattern_tag, "نمره");
    EXPECT_EQ(r.initial_variables,
              (std::vector<std::pair<std::string, std::string>>{{"score", "18.0"}, {"subject", "ریاضی"}}));
    EXPECT_EQ(r.student_code, "0099");
    // The line breaks, the indentation and the missing blanks around 18.0 are part of the text
    // compared.
    EXPECT_EQ(
        QString::fromStdString(r.message),
        "اولیای گرامی دانش\u200cآموز سارا احمدی،\n        احتراما نمره18.0در درس ریاضی برای دانش\u200cآموز ثبت "
        "شد.\n\n        مدیریت مدرسه\n        ");
}

TEST_F(RecentScoresBoxTest, BatchEntryAfterTheReadinessCheckThenARebuild) {
    int classroom_dialogs = 0;
    classroom_editor_opener() = [&](QWidget*, bool) { ++classroom_dialogs; };
    int batch_dialogs = 0;
    const auto close_batch_dialog = [&] {
        // Counts a dialog only if it is the batch one and is open when the timer fires. It must be
        // queued before the click, which blocks while the dialog is up.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<SubmitScoresBySubjectDialog*>(QApplication::activeModalWidget())) {
                ++batch_dialogs;
                d->reject();
            }
        });
    };
    RecentScoresBox box;
    auto* batch = box.findChildren<QPushButton*>().front();
    ASSERT_EQ(batch->text(), "ثبت گروهی");

    // No student yet: the check's text, then the class editor, no batch entry.
    const auto vm = get_classroom_from_students_viewmodel();
    const auto expected = QString::fromStdString(vm->check_classroom_and_students_ready().second);
    close_batch_dialog();
    batch->click();
    // Gives the timer its turn before the counts are read, so that it is not left over for the
    // class editor opened next.
    QApplication::processEvents();
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_EQ(AlertDialog::answers().shown[0], expected);
    EXPECT_EQ(classroom_dialogs, 1);
    EXPECT_EQ(batch_dialogs, 0);
    // Without a replacement the class editor itself runs.
    classroom_editor_opener() = saved_editor_;
    bool editor_shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<ClassroomFromStudentsEditDialog*>(QApplication::activeModalWidget())) {
            editor_shown = true;
            d->reject();
        }
    });
    batch->click();
    EXPECT_TRUE(editor_shown);

    const int sara = add_student("سارا", "احمدی", "101");
    // Has to come before the UPDATE, which changes only class rows that already exist.
    vm->check_classroom_and_students_ready();  // derives the class
    sql("UPDATE StudentsClassrooms SET grade_id = 10, major_id = 3");
    close_batch_dialog();
    // The box was built before this score was stored, so the row can appear only through a
    // rebuild, here after a dialog that was rejected.
    add_score(sara, math, "مهر", 1, 14);  // stored meanwhile: the rebuild lists it
    batch->click();
    EXPECT_EQ(batch_dialogs, 1);
    // Widgets dropped with deleteLater stay children of the box until this event is delivered;
    // without the flush, findChild and the label count could still meet the old ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTableWidget* t = table_of(box);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 1);
    EXPECT_EQ(box.findChildren<QLabel*>().size(), 1);  // the title only, once
}

TEST_F(RecentScoresBoxTest, PrintHandsTheReportCardToTheProgressDialog) {
    const int sara = add_student("سارا", "احمدی", "101");
    add_score(sara, math, "مهر", 1, 14);
    std::vector<Student> printed;
    report_card_exporter_maker() = [&](const Student& s, QObject* parent) -> QObject* {
        printed.push_back(s);
        // Any exporter that ends: one that cannot write its file.
        auto* e = new DailyAbsencePdfExporter({}, "مهر", "1", School{}, downloads.filePath("no/such/r.pdf"),
                                              parent);
        e->start();
        return e;
    };
    RecentScoresBox box;
    cell_button(table_of(box), 0, 6)->click();  // returns once the progress dialog has closed
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].id, sara);
    EXPECT_NE(box.exporter, nullptr);
    EXPECT_TRUE(toasts.back().startsWith("❌"));
}

TEST_F(RecentScoresBoxTest, AFailingBatchEntryOrPrintIsToldAndTheRowsStay) {
    const int sara = add_student("سارا", "احمدی", "101");
    add_score(sara, math, "مهر", 1, 14);
    report_card_exporter_maker() = [](const Student&, QObject*) -> QObject* {
        throw std::runtime_error("database is locked");
    };
    RecentScoresBox box;
    cell_button(table_of(box), 0, 6)->click();
    // The exception's own text, "database is locked", does not reach the user: the box names the
    // student and gives a general reason.
    EXPECT_EQ(last_box(), "چاپ کارنامه سارا احمدی ممکن نشد: خطای پیش\u200cبینی\u200cنشده\u200cای رخ داد.");
    EXPECT_EQ(box.exporter, nullptr);

    sql("ALTER TABLE StudentsClassrooms RENAME TO Away");  // the readiness check cannot read
    box.findChildren<QPushButton*>().front()->click();
    // Only the opening is compared, since the rest depends on the error raised by the missing
    // table.
    EXPECT_TRUE(last_box().startsWith("باز کردن ثبت گروهی نمرات ممکن نشد: ")) << last_box().toStdString();
    ASSERT_NE(table_of(box), nullptr);
    EXPECT_EQ(table_of(box)->rowCount(), 1);
    sql("ALTER TABLE Away RENAME TO StudentsClassrooms");
}

}  // namespace
}  // namespace tavirel
