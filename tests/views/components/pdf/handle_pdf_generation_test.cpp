/*
 * Drives PDFProgressDialog with fake exporters and checks what the user would get: the dialog
 * result, the toasts asked for and the files opened. The fixture's run() queues a step, starts the
 * modal dialog and lets that step emit `finished` or close the window from inside the modal loop.
 * Toast requests are collected in `toasts` and open requests in the recorder, and both keep
 * growing for the length of a test. A test that runs the dialog several times therefore clears the
 * one or remembers where the other stood.
 */
#include "views/components/pdf/handle_pdf_generation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>

#include "utils/platform.h"
#include "views/components/toast.h"

namespace tavirel {

// An exporter as the printing pages make them: it reports its files later.
class FakeExporter : public QObject {
    Q_OBJECT
signals:
    // Carries a list, where the other fake carries a single text; the dialog's start() has to
    // accept both signatures.
    void finished(const QStringList& paths);
};

// The school report's exporter reports one path text.
class FakeSingleExporter : public QObject {
    Q_OBJECT
signals:
    void finished(const QString& path);
};

namespace {

// One toast request as the dialog emitted it; the widget that comes as the signal's fourth
// argument is left out.
struct ToastAsked {
    QString message;
    QString level;
    int duration;
};

class PdfDialogTest : public ::testing::Test {
protected:
    // A toast's text without the marks that hold its lines together.
    static QString as_typed(QString text) {
        // Removes the word joiner (U+2060) and turns the no-break space (U+00A0) into a plain
        // blank, so that expected messages can be written with ordinary blanks.
        return text.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
    }
    void SetUp() override {
        // The dialog and the fixture live on one thread, so the slot runs inside the emit and
        // `toasts` is up to date as soon as the emitting call returns.
        QObject::connect(&dialog, &PDFProgressDialog::toast_requested, &dialog,
                         [this](const QString& m, const QString& l, int d, QWidget*) {
                             toasts.push_back({m, l, d});
                         });
    }
    // The file has to exist on disk, because the dialog counts and opens only the reported paths
    // it finds there. QFile closes as it goes out of scope, before the path is used.
    QString file(const QString& name) {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        return path;
    }
    // Runs `during` once the modal run has begun, then returns start's result.
    int run(QObject* exporter, std::function<void()> during) {
        // Queued before start(), which does not return until the dialog closes. The zero timer
        // fires from the dialog's own event loop; called directly, `during` would run before there
        // was a run to act on.
        QTimer::singleShot(0, &dialog, during);
        dialog.start(exporter);
        return dialog.result();
    }
    // Everything asked for since the test began, over all its runs, in the order of the requests.
    std::vector<QString> opened_paths() {
        std::vector<QString> out;
        for (const QUrl& u : recorder.opened()) out.push_back(u.toLocalFile());
        return out;
    }

    QTemporaryDir dir;
    platform::UrlOpenRecorder recorder;
    PDFProgressDialog dialog;
    std::vector<ToastAsked> toasts;
};

TEST_F(PdfDialogTest, TheWindowAsBuilt) {
    EXPECT_EQ(dialog.windowTitle(), "در حال تولید فایل\u200cهای PDF");
    EXPECT_EQ(dialog.size(), QSize(380, 120));
    // CustomizeWindowHint switches off the default window decorations and WindowTitleHint gives
    // the title bar back.
    EXPECT_TRUE(dialog.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog.label->text(), "در حال ساخت فایل PDF... لطفاً صبر کنید.");
    EXPECT_EQ(dialog.progress_bar->value(), 0);
    EXPECT_FALSE(dialog.progress_bar->isTextVisible());
    EXPECT_EQ(dialog.generator(), nullptr);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PdfDialogTest, ExistingFilesAreAnnouncedAndOpenedInOrder) {
    struct Case {
        int files;
        int missing;
    };
    // In the third case the file at index 1 is missing, so doc0 and doc2 are expected to open, in
    // that order, and the toast counts 2, not 3.
    for (Case c : {Case{1, 0}, Case{10, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.files);
        toasts.clear();
        // The recorder is not emptied between cases: it holds 1 entry before the second case and
        // 11 before the third, and the comparison below starts from there.
        auto before = recorder.opened().size();
        // Destroyed at the end of each pass while the dialog stays, so the dialog must also start
        // again after its earlier exporter is gone.
        FakeExporter exporter;
        QStringList paths;
        std::vector<QString> expected;
        for (int i = 0; i < c.files; ++i) {
            if (i == 1 && c.missing) {
                paths << dir.filePath("missing.pdf");
                continue;
            }
            paths << file(QString("doc%1.pdf").arg(i));
            expected.push_back(paths.back());
        }
        int result = run(&exporter, [&] { emit exporter.finished(paths); });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.progress_bar->value(), 100);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].message, QString::number(expected.size()) + " فایل PDF با موفقیت ذخیره شد.");
        EXPECT_EQ(toasts[0].level, "success");
        EXPECT_EQ(toasts[0].duration, 4000);
        auto opened = opened_paths();
        EXPECT_EQ(std::vector<QString>(opened.begin() + static_cast<long>(before), opened.end()), expected);
    }
}

TEST_F(PdfDialogTest, NoExistingFileIsAnErrorAndOpensNothing) {
    // An empty list and a list of paths that were never created must end alike; filePath() only
    // builds a name and writes nothing.
    for (QStringList paths : {QStringList{}, QStringList{dir.filePath("a.pdf"), dir.filePath("b.pdf")}}) {
        toasts.clear();
        FakeExporter exporter;
        EXPECT_EQ(run(&exporter, [&] { emit exporter.finished(paths); }), QDialog::Rejected);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].message, "❌ خطا در ذخیره فایل\u200cهای PDF. لطفاً دوباره تلاش کنید.");
        EXPECT_EQ(toasts[0].level, "error");
        EXPECT_EQ(toasts[0].duration, 6000);
    }
    EXPECT_TRUE(recorder.opened().empty());
}

TEST_F(PdfDialogTest, ASinglePathTextCountsAsOneFileAndASecondReportIsIgnored) {
    FakeSingleExporter exporter;
    QString report = file("report.pdf");
    EXPECT_EQ(run(&exporter, [&] { emit exporter.finished(report); }), QDialog::Accepted);
    // The run is over by now. The repeated report must add neither a second toast nor a second
    // opening, though the exporter still exists.
    emit exporter.finished(report);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts[0].message.startsWith("1 "));
    EXPECT_EQ(opened_paths(), std::vector<QString>{report});
}

TEST_F(PdfDialogTest, AFileThatCannotBeOpenedIsToldAndTheRunStillSucceeds) {
    // From here the recorder answers that opening failed, yet it still notes each path, which the
    // last check of this test relies on.
    recorder.set_succeed(false);
    FakeExporter exporter;
    QStringList paths{file("a.pdf"), file("b.pdf")};
    EXPECT_EQ(run(&exporter, [&] { emit exporter.finished(paths); }), QDialog::Accepted);
    // The success first, then one error per file that did not open, with
    // the reason; every file is still tried.
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toasts[0].message, "2 فایل PDF با موفقیت ذخیره شد.");
    EXPECT_EQ(toasts[0].level, "success");
    EXPECT_EQ(toasts[0].duration, 4000);
    // Toast 0 is the success, so toast 1 belongs to paths[0] and toast 2 to paths[1].
    for (int i : {1, 2}) {
        const QString path = paths[i - 1];
        // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the path's own
        // order inside the right-to-left sentence.
        EXPECT_EQ(
            as_typed(toasts[i].message),
            "خطا در باز کردن فایل PDF: برنامه\u200cای برای باز کردن\n\u2066" + path + "\u2069\nپیدا نشد");
        EXPECT_EQ(toasts[i].level, "error");
        EXPECT_EQ(toasts[i].duration, 5000);
    }
    EXPECT_EQ(opened_paths().size(), 2u);
}

// The toast is narrow: a path broken at a slash or a blank reads out of
// order, so the path takes a line of its own and keeps it whole.
TEST_F(PdfDialogTest, TheFileThatDidNotOpenIsShownWholeOnItsOwnLine) {
    recorder.set_succeed(false);
    FakeExporter exporter;
    // The Persian name behind a Latin folder path gives one path with both writing directions,
    // where a wrong order would show.
    const QString path = file("لیست دانش\u200cآموزان انتخابی_701.pdf");
    run(&exporter, [&] { emit exporter.finished({path}); });
    ASSERT_EQ(toasts.size(), 2u);
    // Shown as the program shows it.
    tavirel::Toast toast;
    // Passing through the real toast gives the label its final text, font and width; the layout
    // below is measured with all three.
    toast.show_message(toasts[1].message, toasts[1].level, toasts[1].duration);
    QApplication::processEvents();
    const QString text = toast.label->text();

    // The label's lines as it lays them out.
    QString laid = text;
    // QTextLayout breaks at the line separator and not at a newline. One character replaces one,
    // so positions found in `text` also hold in `laid`.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, toast.label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine() returns an invalid line once the text is used up, which ends the loop. Each
    // line needs its width before the next is made, as the width decides where the next begins.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(toast.label->contentsRect().width());
    layout.endLayout();
    const int from = static_cast<int>(text.indexOf(QChar(0x2066)));
    const int to = static_cast<int>(text.indexOf(QChar(0x2069)));
    ASSERT_GE(from, 0);
    const QTextLine line = layout.lineForTextPosition(from);
    // The line must begin at the opening mark, so nothing stands before the path, and must reach
    // past the closing mark, so the path did not wrap.
    EXPECT_EQ(line.textStart(), from);
    EXPECT_GT(line.textStart() + line.textLength(), to) << "the path is broken";
    // Its Latin part reads left to right, in the path's order; letters the
    // font joins into one glyph ("ff" of a random folder name) share it.
    double first_x = -1, last_x = -1;
    // Walks the Latin letters in text order and asks for the x of each one's glyph. Equal values
    // pass because of joined letters; a value that falls means the letters are drawn out of order.
    for (int i = from; i < to; ++i) {
        if (text[i].script() != QChar::Script_Latin) continue;
        double x = -1;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1))
            for (const QPointF& p : run.positions()) x = p.x();
        EXPECT_GE(x, last_x) << text.mid(from, i - from + 1).toStdString();
        if (first_x < 0) first_x = x;
        last_x = x;
    }
    // Rules out that all letters share one x, and also that no Latin letter was found, which would
    // leave both at -1.
    EXPECT_GT(last_x, first_x);
}

TEST_F(PdfDialogTest, TheBarClimbsToNinetyAndStops) {
    // The timer is started by hand and no event loop runs here, so the bar moves only by the
    // direct calls below.
    dialog.timer->start(PDFProgressDialog::TICK_MS);
    // With an even step, 45 calls from 0 to 90 make 2 a call. The timer is still running at 90;
    // the next call finds the bar there and stops it.
    for (int i = 0; i < 45; ++i) dialog._update_progress();
    EXPECT_EQ(dialog.progress_bar->value(), 90);
    EXPECT_TRUE(dialog.timer->isActive());
    dialog._update_progress();
    EXPECT_EQ(dialog.progress_bar->value(), 90);
    EXPECT_FALSE(dialog.timer->isActive());
}

TEST_F(PdfDialogTest, EscapeLeavesTheExporterConnected) {
    FakeExporter exporter;
    int result = run(&exporter, [&] {
        // Sent straight to the dialog, so the key is handled before sendEvent() returns and no
        // window focus is needed.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &esc);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(toasts.empty());
    // The window is closed but the export goes on, so a report that comes afterwards must still be
    // announced and its file opened.
    QString late = file("late.pdf");
    emit exporter.finished({late});
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].level, "success");
    EXPECT_EQ(opened_paths(), std::vector<QString>{late});
}

TEST_F(PdfDialogTest, ANewRunDetachesTheEarlierExporter) {
    FakeExporter first, second;
    // Rejecting leaves `first` connected, as the test above shows, so it is the second start()
    // that has to detach it.
    run(&first, [&] { dialog.reject(); });
    QString doc = file("second.pdf");
    int result = run(&second, [&] {
        EXPECT_EQ(dialog.progress_bar->value(), 0);
        // The file exists, so an exporter still connected would show up as an extra opened path.
        emit first.finished({file("first.pdf")});  // ignored
        emit second.finished({doc});
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(opened_paths(), std::vector<QString>{doc});
    EXPECT_EQ(dialog.windowTitle(), "در حال تولید فایل\u200cهای PDF");
    EXPECT_EQ(dialog.generator(), &second);
}

TEST_F(PdfDialogTest, AStartDuringARunTakesItOverAndReturnsAtOnce) {
    FakeExporter first, second;
    QString doc = file("x.pdf");
    bool inner_returned = false;
    run(&first, [&] {
        // Called from inside the first run's modal loop. If it waited for its own end, the lines
        // after it could not run and nothing would report `second` as finished.
        dialog.start(&second);  // returns at once
        inner_returned = true;
        emit first.finished({file("ignored.pdf")});
        // Ends the outer run, the one started for `first`, since the dialog now listens to
        // `second`.
        emit second.finished({doc});
    });
    EXPECT_TRUE(inner_returned);
    EXPECT_EQ(opened_paths(), std::vector<QString>{doc});
}

TEST_F(PdfDialogTest, LooksAsItShould) {
    // Shown with show() instead of start(), so nothing blocks. The picture is for a person to look
    // at; no value is checked here.
    dialog.show();
    dialog.progress_bar->setValue(40);
    QApplication::processEvents();
    dialog.grab().save("/tmp/tavirel_pdf_progress_dialog.png");
    dialog.hide();
}

}  // namespace
}  // namespace tavirel

#include "handle_pdf_generation_test.moc"
