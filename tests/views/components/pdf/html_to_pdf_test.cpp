/*
 * Prints HTML to real files through HtmlToPdf and reads them back with PDF tools to check text,
 * fonts, sizes and page order. A run begins with start(), which only queues the work: documents
 * are made and printed from the event loop, and `finished` then brings the list of written paths
 * once. Most tests therefore attach a QSignalSpy, start the exporter and pass both to
 * wait_finished(). Other tests look at failures, skipped documents, exporters deleted in mid-run
 * and several pages printing at a time. The last one calls join_pdf_files directly with damaged
 * input.
 */
#include "views/components/pdf/html_to_pdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <stdexcept>
#include <vector>

#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/pdf_tools.h"
#include "support/printed_html.h"
#include "support/printed_rooms.h"
#include "views/assets/fonts/vazir_base64.h"
#include "views/components/base_letter_template.h"
#include "views/components/pdf/pdf_join.h"
#include "views/components/style/student_attendance_report_style.h"

namespace tavirel {
namespace {

using testing::pdf_text;
using testing::program_output;

// Waits for the exporter's one `finished` and returns its paths.
QStringList wait_finished(HtmlToPdf& pdf, QSignalSpy& spy) {
    // spy.wait() waits for a further signal, so calling it when `finished` has already come would
    // use up the whole 90 seconds.
    if (spy.isEmpty()) spy.wait(90000);
    EXPECT_EQ(spy.count(), 1);
    // A timeout and a run that wrote nothing both give an empty list; the count check above is
    // what tells them apart.
    return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
}

// Built during static initialization, so page_layout() has to work before an application object
// exists.
const QPageLayout a5 = HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8));

TEST(HtmlToPdf, LetterRendersWithTheEmbeddedFont) {
    QTemporaryDir dir;
    // The name holds Persian letters and blanks, so this also checks that such a path reaches the
    // disk and the command line tools unchanged.
    const QString path = dir.filePath("گواهی اشتغال به تحصیل.pdf");
    LetterFields f{.date = "1403/07/15",
                   .number = "25",
                   .admin_name = "رضا احمدی",
                   .school_name = "شهید بهشتی",
                   .school_type = "دبیرستان"};
    f.font_base64 = get_vazir_base_64();
    f.title = "گواهی اشتغال به تحصیل";
    const QString html = BaseLetterTemplate(f).render("<p>بدین وسیله گواهی می شود Tavirel-0123456789</p>");

    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(pdf.start({{html, path, a5}}));
    EXPECT_EQ(spy.count(), 0);  // never before the caller can listen
    const QStringList paths = wait_finished(pdf, spy);
    ASSERT_EQ(paths, QStringList{path});
    ASSERT_TRUE(QFile::exists(path));

    // pdffonts lists the fonts used in the file. Had the embedded font not loaded, the text would
    // be set in a fallback font with another name.
    const QString fonts = program_output("pdffonts", {path});
    EXPECT_TRUE(fonts.contains("Vazir", Qt::CaseInsensitive)) << fonts.toStdString();
    // Single words are looked for, not the sentence, so the order in which pdftotext gives
    // right-to-left runs does not matter.
    const QString text = pdf_text(path);
    EXPECT_TRUE(text.contains("Tavirel-")) << text.toStdString();
    for (const char* word : {"گواهی", "تحصیل", "احمدی", "بهشتی"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    const QString info = program_output("pdfinfo", {path});
    // The line break after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(QRegularExpression("Pages:\\s+1\\n").match(info).hasMatch()) << info.toStdString();
    // A5 portrait is 419.5 x 595.3 points.
    const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // From the A5 sheet of 148 x 210 mm: 148 * 72 / 25.4 = 419.5 and 210 * 72 / 25.4 = 595.3. The
    // 2 points leave room for rounding.
    EXPECT_NEAR(size.captured(1).toDouble(), 419.5, 2.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.3, 2.0);
}

// The height of the first word's box that starts with `word`, from
// pdftotext's bounding boxes.
double word_height(const QString& pdf, const QString& word) {
    const QString boxes = program_output("pdftotext", {"-bbox", pdf, "-"});
    // The pattern has no closing tag after the word, so a prefix is enough: WWWW finds the first
    // piece of a longer word.
    const QRegularExpression re(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">" +
        QRegularExpression::escape(word));
    const auto m = re.match(boxes);
    // Groups 2 and 4 are yMin and yMax, the top and bottom of the box. A word that is not found
    // gives -1, which no real height can be.
    return m.hasMatch() ? m.captured(4).toDouble() - m.captured(2).toDouble() : -1;
}

// A sheet is laid out as wide as its layout says it is, read back from a
// block across the whole sheet: its margins rounded to whole points, the
// sheet to dots and what is left to whole points and pixels. Its
// millimetres give up to two pixels more or less (A5 with 8 mm: 498.9
// against 497), which a paper that plans its lines by them takes for room.
TEST(HtmlToPdf, ASheetIsLaidOutInTheWidthTheLayoutGives) {
    // Margins are left, top, right, bottom in millimetres. Plain arithmetic for A5 with 8 on each
    // side gives (148 - 16) * 96 / 25.4 = 498.9 pixels, the figure the layout's own width is set
    // against.
    struct Case {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QMarginsF margins;
    } cases[] = {{QPageSize::A4, QPageLayout::Portrait, {5, 5, 5, 5}},
                 {QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}},
                 {QPageSize::A4, QPageLayout::Portrait, {2, 2, 12, 0}},
                 {QPageSize::A4, QPageLayout::Portrait, {15, 10, 15, 10}},
                 {QPageSize::A4, QPageLayout::Landscape, {5, 0, 5, 0}},
                 {QPageSize::A4, QPageLayout::Landscape, {10, 10, 10, 10}},
                 {QPageSize::A4, QPageLayout::Landscape, {5, 3, 10, 5}},
                 {QPageSize::A4, QPageLayout::Landscape, {3, 3, 3, 3}},
                 {QPageSize::A5, QPageLayout::Portrait, {5, 5, 5, 5}},
                 {QPageSize::A5, QPageLayout::Portrait, {8, 8, 8, 8}},
                 {QPageSize::A5, QPageLayout::Portrait, {10, 10, 10, 10}},
                 {QPageSize::A3, QPageLayout::Portrait, {8, 8, 8, 8}}};
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    // The side margins of the body are zero because a browser's default of 8 pixels on each side
    // would make the block 16 pixels narrower than the sheet.
    const auto marks = testing::with_room_marks(
        QStringLiteral(
            "<html><head></head><body style='margin: 20px 0 0'><div class='across'>.</div></body></html>"),
        QRegularExpression(QStringLiteral("<div class='across'>")));
    for (const Case& c : cases) {
        const QPageLayout layout = HtmlToPdf::page_layout(c.size, c.orientation, c.margins);
        SCOPED_TRACE(layout.fullRect(QPageLayout::Millimeter).width());
        SCOPED_TRACE(c.margins.left());
        // Each case writes to the same path, so a failed print has to stop the test here;
        // otherwise the sheet of the case before would be measured.
        ASSERT_TRUE(testing::print_html(testing::room_marks_page(marks), path, layout));
        const auto rooms = testing::printed_rooms(path);
        // The page has one marked block, and its room is found under the number 1.
        ASSERT_EQ(rooms.count(1), 1u);
        // A tenth of a pixel is far below the error of up to two pixels that the millimetres give,
        // so a width worked out from them would fail in cases that round unkindly.
        EXPECT_NEAR(rooms.at(1).width(), HtmlToPdf::laid_out_width(layout), 0.1);
    }
}

TEST(HtmlToPdf, ALongUnbrokenWordInATableKeepsThePagesScale) {
    QTemporaryDir dir;
    // Both pages differ only in the second cell, so a difference in letter height can come only
    // from the name in it.
    const auto page = [](const QString& name) {
        return "<html><head><style>td { border: 1px solid #000; font-size: 14px; }</style></head><body>"
               "<table><tr><td>Marker</td><td>" +
               name + "</td></tr></table></body></html>";
    };
    const QString a4 = dir.filePath("plain.pdf"), wide = dir.filePath("wide.pdf");
    const auto layout =
        HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(
        pdf.start({{page("short"), a4, layout}, {page(QString(400, QLatin1Char('W'))), wide, layout}}));
    ASSERT_EQ(wait_finished(pdf, spy).size(), 2);
    // The letters keep their size (the long name breaks over lines instead
    // of the page being shrunk to its width).
    const double plain = word_height(a4, "M");
    // Catches the -1 of a word that was not found before it is used as the measure for the wide
    // page.
    ASSERT_GT(plain, 0);
    EXPECT_NEAR(word_height(wide, "M"), plain, plain * 0.05);
    // Measured on the first piece of the broken name, so the long word itself is also known to
    // keep its size.
    EXPECT_NEAR(word_height(wide, "WWWW"), plain, plain * 0.05);
}

TEST(HtmlToPdf, SeveralDocumentsInOrderAndScriptsDoNotRun) {
    QTemporaryDir dir;
    const QString style = get_student_attendance_report_style();
    QList<PdfDocument> docs;
    for (int i = 0; i < 3; ++i) {
        // The script would overwrite the paragraph, so the printed text shows which happened:
        // page-N if scripts are off, script-ran if they are on.
        const QString html =
            "<html dir='rtl'><head><style>" + style +
            "</style></head><body><h2>گزارش غیبت</h2><p id='p'>page-" + QString::number(i) +
            "</p><script>document.getElementById('p').textContent='script-ran';</script></body>"
            "</html>";
        docs.append(
            {html, dir.filePath(QString("doc%1.pdf").arg(i)),
             HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10))});
    }
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(pdf.start(docs));
    // The refused call must leave the run in progress alone; the three paths below still come from
    // the first start().
    EXPECT_FALSE(pdf.start(docs));  // one run at a time
    const QStringList paths = wait_finished(pdf, spy);
    ASSERT_EQ(paths.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The paths come back in the order of the documents given, so a caller can match them by
        // index.
        EXPECT_EQ(paths[i], docs[i].file_path);
        const QString text = pdf_text(paths[i]);
        EXPECT_TRUE(text.contains(QString("page-%1").arg(i))) << text.toStdString();
        EXPECT_FALSE(text.contains("script-ran"));
    }
}

TEST(HtmlToPdf, DocumentsAboveTheTwoMegabytesOfAPlainLoadStillPrint) {
    // A batch of letters each carrying the font is this large.
    QTemporaryDir dir;
    QString html =
        "<html dir='rtl'><head><style>" + get_student_attendance_report_style() + "</style></head><body>";
    int letters = 0;
    // The size is taken after percent-encoding because that is the form in which a plain load
    // carries the page. A Persian letter is two bytes in UTF-8 and so six characters encoded,
    // which makes the HTML reach the limit long before its own length does.
    while (QUrl::toPercentEncoding(html).size() < 2'600'000) {
        html += "<style>" + get_student_attendance_report_style() + "</style><p>نامه letter-" +
                QString::number(letters++) + "</p>";
    }
    // Stands at the very end, so a page cut short would lose the marker. The script checks that
    // large documents, too, are loaded with scripts off.
    html +=
        "<p id='end'>the-end</p><script>document.getElementById('end').textContent='script-ran';</script>"
        "</body></html>";
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(pdf.start({{html, dir.filePath("big.pdf"), a5}}));
    const QStringList paths = wait_finished(pdf, spy);
    ASSERT_EQ(paths.size(), 1);
    const QString text = pdf_text(paths[0]);
    EXPECT_TRUE(text.contains("letter-0"));
    // The counter is raised after each use, so the last letter written has the number letters - 1.
    EXPECT_TRUE(text.contains(QString("letter-%1").arg(letters - 1)));
    EXPECT_TRUE(text.contains("the-end"));
    EXPECT_FALSE(text.contains("script-ran"));
}

TEST(HtmlToPdf, AFailureEndsTheRunAndListsTheFilesWrittenBeforeIt) {
    QTemporaryDir dir;
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    // A run without documents is still a run: start() accepts it, and `finished` comes later from
    // the event loop with an empty list.
    ASSERT_TRUE(pdf.start({}));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(wait_finished(pdf, spy).isEmpty());

    // The second document cannot be written: the run stops there, the third
    // is never printed, and the first is reported.
    QSignalSpy again(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(pdf.start({{"<p>۱</p>", dir.filePath("ok.pdf"), a5},
                           {"<p>۲</p>", dir.filePath("no/such/folder/x.pdf"), a5},
                           {"<p>۳</p>", dir.filePath("third.pdf"), a5}}));
    EXPECT_EQ(wait_finished(pdf, again), QStringList{dir.filePath("ok.pdf")});
    EXPECT_FALSE(QFile::exists(dir.filePath("third.pdf")));

    // The first document fails: nothing to report.
    QSignalSpy first(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(pdf.start({{"<p>۱</p>", dir.filePath("no/such/folder/y.pdf"), a5}}));
    EXPECT_TRUE(wait_finished(pdf, first).isEmpty());
    // The same exporter has now ended three runs, two of them on a failure; each time it had to be
    // free again for the next start().
    EXPECT_FALSE(pdf.is_running());
    EXPECT_EQ(pdf.last_failure(), HtmlToPdf::Failure::print);
}

TEST(HtmlToPdf, ARunThatEndsOnAFailureWritesTheExportersOwnLineOnTheStandardOutput) {
    // `throws` makes the document maker throw, `loads_fail` makes the page load fail, and `out` is
    // the whole text expected on the standard output.
    struct Case {
        const char* name;
        bool loads_fail;
        QStringList files;  // "" for a file that cannot be written
        bool throws = false;
        bool skip = false;
        std::string out;
    };
    // A document that cannot be made is told with the load line, as one that does not load. A run
    // that stops on a failure writes its line once, and with skipping on nothing is written at
    // all.
    const std::vector<Case> cases = {
        {"written", false, {"a"}, false, false, ""},
        {"not loaded", true, {"a", "b"}, false, false, "load line\n"},
        {"not made", false, {"a"}, true, false, "load line\n"},
        {"not written, second of three", false, {"a", "", "c"}, false, false, "print line\n"},
        {"failures skipped", false, {"a", ""}, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        HtmlToPdf pdf;
        pdf.load_failed_line = "load line";
        pdf.print_failed_line = "print line";
        pdf.skip_failed_documents = c.skip;
        // Wrapped in a lambda so that the output can be captured around the whole run. An ASSERT
        // inside it leaves only the lambda, and the comparison below still takes place.
        const auto run = [&] {
            QSignalSpy spy(&pdf, &HtmlToPdf::finished);
            ASSERT_TRUE(pdf.start(c.files.size(), [&](qsizetype i) {
                // Thrown from the maker into the exporter, which must turn it into a failed
                // document and not let it reach the event loop.
                if (c.throws) throw std::runtime_error("no such photo");
                const QString& f = c.files[i];
                return PdfDocument{"<p>x</p>",
                                   f.isEmpty() ? dir.filePath("no/such/folder/x.pdf") : dir.filePath(f), a5};
            }));
            wait_finished(pdf, spy);
        };
        EXPECT_EQ(
            c.loads_fail ? testing::standard_output_of_failed_load(run) : testing::standard_output_of(run),
            c.out);
    }
}

TEST(HtmlToPdf, SkippingGoesOnPastDocumentsThatFail) {
    QTemporaryDir dir;
    HtmlToPdf pdf;
    pdf.skip_failed_documents = true;
    QSignalSpy failed(&pdf, &HtmlToPdf::document_failed);
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    // Documents printed side by side are still told in order.
    QStringList told;
    // Both signals write to one list, so the order between written and failed documents is checked
    // too, which two separate spies could not show.
    QObject::connect(&pdf, &HtmlToPdf::document_written,
                     [&](qsizetype i, const QString& file) { told << QString::number(i) + " " + file; });
    QObject::connect(&pdf, &HtmlToPdf::document_failed, [&](qsizetype i) { told << QString::number(i); });
    const QString bad = dir.filePath("no/such/folder/2.pdf");
    // Document 1 fails because its folder is missing and document 2 because the maker throws; 0
    // and 3 are good and lie on either side of them.
    ASSERT_TRUE(pdf.start(4, [&](qsizetype i) {
        if (i == 2) throw std::runtime_error("no such photo");
        return PdfDocument{"<p>" + QString::number(i) + "</p>",
                           i == 1 ? bad : dir.filePath(QString::number(i) + ".pdf"), a5};
    }));
    EXPECT_EQ(wait_finished(pdf, spy), (QStringList{dir.filePath("0.pdf"), dir.filePath("3.pdf")}));
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed[0][0].value<qsizetype>(), 1);
    // Document 1 had been made, so its failure can name the file. For document 2 the maker threw
    // before giving a path, and only the index is checked.
    EXPECT_EQ(failed[0][1].toString(), bad);
    EXPECT_EQ(failed[1][0].value<qsizetype>(), 2);
    EXPECT_EQ(told, (QStringList{"0 " + dir.filePath("0.pdf"), "1", "2", "3 " + dir.filePath("3.pdf")}));
    EXPECT_TRUE(pdf_text(dir.filePath("3.pdf")).contains("3"));

    // Nothing written at all: an empty list.
    QSignalSpy none(&pdf, &HtmlToPdf::finished);
    // Skipping is still switched on, so the one failure is passed over and the run ends in the
    // ordinary way, with nothing to list.
    ASSERT_TRUE(pdf.start({{"<p>x</p>", bad, a5}}));
    EXPECT_TRUE(wait_finished(pdf, none).isEmpty());
}

TEST(HtmlToPdf, AnExporterDeletedInTheMiddleOfADocumentLeavesTheProgramRunning) {
    // A page rebuilt or a window closed while its exporter prints: at each
    // stage of the document, from the first turn of its load to its print.
    QTemporaryDir dir;
    // Three hundred paragraphs make loading and printing take longer, so that the short waits
    // below can fall inside them.
    const QString body = QStringLiteral("<p>سلام دنیا</p>").repeated(300);
    // The waits run from 0 to 375 milliseconds in steps of 25, counted from the moment the
    // document is asked for.
    for (int stage = 0; stage < 16; ++stage) {
        auto* pdf = new HtmlToPdf();
        bool begun = false;
        // The maker refers to `begun`, which ends with this pass of the loop, so the exporter must
        // not call it again after it has been deleted.
        ASSERT_TRUE(pdf->start(1, [&](qsizetype) {
            begun = true;
            return PdfDocument{body, dir.filePath(QString::number(stage) + ".pdf"), a5};
        }));
        // Turns the event loop until the maker is called, at most 100 times, so an exporter that
        // does not begin fails the test instead of hanging it.
        for (int turn = 0; turn < 100 && !begun; ++turn) QCoreApplication::processEvents();
        ASSERT_TRUE(begun);
        QTest::qWait(stage * 25);
        // Deleted without waiting for `finished`; an answer of the web engine that is still on its
        // way must find nothing of the exporter to call.
        delete pdf;
    }
    // The engine still prints.
    HtmlToPdf after;
    // A deletion that upset the web engine might only show in the next print, so a whole document
    // is printed once more with a new exporter.
    QSignalSpy spy(&after, &HtmlToPdf::finished);
    ASSERT_TRUE(after.start({{"<p>پس از آن</p>", dir.filePath("after.pdf"), a5}}));
    EXPECT_EQ(wait_finished(after, spy), QStringList{dir.filePath("after.pdf")});
}

// Run only as the child of the test below: deletes an exporter
// TAVIREL_PDF_DELETE_AFTER_MS into its document and ends the program at
// once, while the page may still be loading or printing.
TEST(HtmlToPdfExitChild, DISABLED_EndsWhileAPageStillAnswers) {
    QTemporaryDir dir;
    const QString body = QStringLiteral("<p>سلام دنیا</p>").repeated(300);
    auto* pdf = new HtmlToPdf();
    bool begun = false;
    ASSERT_TRUE(pdf->start(1, [&](qsizetype) {
        begun = true;
        return PdfDocument{body, dir.filePath("a.pdf"), a5};
    }));
    for (int turn = 0; turn < 100 && !begun; ++turn) QCoreApplication::processEvents();
    ASSERT_TRUE(begun);
    // Without the variable this reads as 0 and the exporter is deleted at once.
    QTest::qWait(qEnvironmentVariableIntValue("TAVIREL_PDF_DELETE_AFTER_MS"));
    // The last act of the test: no event loop is turned afterwards, so a page still busy has to be
    // dealt with while the program shuts down.
    delete pdf;
}

TEST(HtmlToPdf, TheProgramEndingWhileAPageStillAnswersLeavesNoPageBehind) {
    // The page of an exporter deleted in the middle goes when it has
    // answered; a program that ends first still deletes it before the
    // profile, or the web engine warns and the page is never freed.
    for (int ms : {0, 30, 100, 200, 300}) {
        SCOPED_TRACE(ms);
        QProcess child;
        // Starts from a copy of the current environment, because setProcessEnvironment() replaces
        // all of it and the child needs the rest to start its display and web engine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVIREL_PDF_DELETE_AFTER_MS", QString::number(ms));
        child.setProcessEnvironment(env);
        // Starts this same test program again, with the filter narrowed to the one child test. The
        // end of a process can only be watched from another one.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=HtmlToPdfExitChild.*", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForFinished(180000));
        // Both streams are joined because Qt's warnings usually go to the standard error, while
        // the test's own report goes to the standard output.
        const QByteArray said = child.readAllStandardOutput() + child.readAllStandardError();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        // A page left behind brings only a warning and the program can still end with 0, so the
        // two checks above would not notice it.
        EXPECT_FALSE(said.contains("WebEnginePage still not deleted")) << said.toStdString();
    }
}

TEST(HtmlToPdf, DocumentsMadeOneAtATimeStopAtTheFirstThatCannotBeMade) {
    QTemporaryDir dir;
    HtmlToPdf pdf;
    // Notes each index the maker is asked for, which shows both when the making begins and where
    // it ends.
    std::vector<qsizetype> made;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    ASSERT_TRUE(pdf.start(4, [&](qsizetype i) {
        made.push_back(i);
        if (i == 2) throw std::runtime_error("no such photo");
        return PdfDocument{"<p>" + QString::number(i) + "</p>", dir.filePath(QString::number(i) + ".pdf"),
                           a5};
    }));
    EXPECT_TRUE(made.empty());  // nothing before the event loop
    EXPECT_EQ(wait_finished(pdf, spy), (QStringList{dir.filePath("0.pdf"), dir.filePath("1.pdf")}));
    // Index 2 is asked for and throws; index 3 is not asked for at all, as the run is over.
    EXPECT_EQ(made, (std::vector<qsizetype>{0, 1, 2}));
    // Here the document could not be made, which is told apart from `print`, the failure of one
    // that was made but not written.
    EXPECT_EQ(pdf.last_failure(), HtmlToPdf::Failure::build);
}

TEST(HtmlToPdf, ADocumentInPartsIsOneFileWithEveryPageInOrder) {
    // Parts of one, two and one pages; each part begins a page.
    const QStringList parts = {
        "<p>part-a1</p>", "<p style='page-break-after: always'>part-b1</p><p>part-b2</p>", "<p>part-c1</p>"};
    // With 1 the parts are printed in turn. With 4 they may finish in any order, so the page order
    // has to come from the list and not from which part is ready first.
    for (int parallel : {1, 4}) {
        QTemporaryDir dir;
        HtmlToPdf pdf;
        pdf.parallel = parallel;
        QSignalSpy spy(&pdf, &HtmlToPdf::finished);
        const QString file = dir.filePath("book.pdf");
        // The first document's text is in its parts, so its own HTML is empty. The second shows
        // that the run goes on after a joined file and reports both in order.
        ASSERT_TRUE(
            pdf.start({{QString(), file, a5, parts}, {"<p>after</p>", dir.filePath("next.pdf"), a5}}));
        EXPECT_EQ(wait_finished(pdf, spy), (QStringList{file, dir.filePath("next.pdf")}));
        // One page of the first part, two of the second and one of the third: 1 + 2 + 1 = 4.
        EXPECT_EQ(testing::pdf_page_count(file), 4) << parallel;
        const QString text = pdf_text(file);
        // Each marker must lie behind the one before it. A missing marker is found at -1, which is
        // not greater than any earlier position, so it fails as well.
        qsizetype at = -1;
        for (const char* marker : {"part-a1", "part-b1", "part-b2", "part-c1"}) {
            const qsizetype found = text.indexOf(marker);
            EXPECT_GT(found, at) << marker;
            at = found;
        }
        // The parts' own files are gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"book.pdf", "next.pdf"}));
    }
}

TEST(HtmlToPdf, APartNamedAgainInTheOrderComesAgainAndAnUnknownOneFailsTheDocument) {
    const QStringList parts = {"<p>part-a</p>",
                               "<p style='page-break-after: always'>part-b1</p><p>part-b2</p>"};
    struct Case {
        QStringList parts;
        QList<qsizetype> order;
        QStringList pages;  // the marker on each page; none when the document fails
    };
    // In the first row the order 0, 1, 1, 0 gives 1 + 2 + 2 + 1 = 6 pages. In the third, index 2
    // is past the end of two parts; in the fourth there are no parts, so even index 0 is unknown.
    const Case cases[] = {
        {parts, {0, 1, 1, 0}, {"part-a", "part-b1", "part-b2", "part-b1", "part-b2", "part-a"}},
        {{parts[0]}, {0, 0, 0}, {"part-a", "part-a", "part-a"}},
        {parts, {1, 2}, {}},
        {{}, {0}, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        HtmlToPdf pdf;
        QSignalSpy spy(&pdf, &HtmlToPdf::finished);
        const QString file = dir.filePath("book.pdf");
        // The HTML beside the parts does not appear in any expected page: a document with parts
        // prints those alone, and a wrong order must not fall back to it.
        ASSERT_TRUE(pdf.start({{"<p>whole</p>", file, a5, c.parts, c.order}}));
        const QStringList written = wait_finished(pdf, spy);
        // A wrong order counts as a document that cannot be made, and not even a part may stay on
        // the disk.
        if (c.pages.isEmpty()) {
            EXPECT_TRUE(written.isEmpty()) << c.order.size();
            EXPECT_EQ(pdf.last_failure(), HtmlToPdf::Failure::build);
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            continue;
        }
        ASSERT_EQ(written, QStringList{file});
        ASSERT_EQ(testing::pdf_page_count(file), c.pages.size());
        for (qsizetype page = 0; page < c.pages.size(); ++page) {
            // -f and -l choose a single page. The text is trimmed because pdftotext puts line and
            // page breaks after it.
            const QString text = program_output(
                "pdftotext", {"-f", QString::number(page + 1), "-l", QString::number(page + 1), file, "-"});
            EXPECT_EQ(text.trimmed(), c.pages[page]) << page;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"book.pdf"});
    }
}

TEST(HtmlToPdf, PrintingSideBySideLeavesOnDiskWhatOneAtATimeWould) {
    // The second document fails as it is printed (its folder is missing) or
    // as it takes its name (a folder stands there).
    for (const bool folder_in_place : {false, true}) {
        SCOPED_TRACE(folder_in_place);
        QTemporaryDir dir;
        // Files of an earlier export under later documents' names.
        const std::vector<int> older = {2, 3, 39};
        // With four printing at a time, 2 and 3 can be printed beside the failing document 1,
        // while 39 lies at the far end of the run. Each file holds its own number, so an
        // overwritten one is recognised.
        for (int i : older) {
            QFile f(dir.filePath(QString("%1.pdf").arg(i)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("older " + QByteArray::number(i));
        }
        // The missing folder stops the file from being written at all. A folder named 1.pdf lets
        // the printing succeed beside it and makes only the final renaming fail.
        const QString failing =
            folder_in_place ? dir.filePath("1.pdf") : dir.filePath("no/such/folder/1.pdf");
        if (folder_in_place) {
            ASSERT_TRUE(QDir().mkpath(failing));
        }
        HtmlToPdf pdf;
        pdf.parallel = 4;
        std::vector<qsizetype> made;
        QSignalSpy spy(&pdf, &HtmlToPdf::finished);
        // Far more documents than can be printed while the failure is on its
        // way, so that a loaded machine still shows the making stop.
        constexpr int count = 40;
        ASSERT_TRUE(pdf.start(count, [&](qsizetype i) {
            made.push_back(i);
            const QString file = i == 1 ? failing : dir.filePath(QString("%1.pdf").arg(i));
            return PdfDocument{"<p>" + QString::number(i) + "</p>", file, a5};
        }));
        // The one before the failed one is reported, as a run printed one at
        // a time would report it.
        EXPECT_EQ(wait_finished(pdf, spy), QStringList{dir.filePath("0.pdf")});
        // Both ways of failing are told as a print failure, so a caller need not know at which
        // step the file was lost.
        EXPECT_EQ(pdf.last_failure(), HtmlToPdf::Failure::print);
        // How many were made depends on timing, so only an upper bound can be checked: the maker
        // must stop being asked before it reaches all 40.
        EXPECT_LT(made.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(pdf_text(dir.filePath("0.pdf")).contains("0"));
        // Whatever was printed beside the failed one, after it, never took
        // its name: the older files are as they were, and no temporary is left.
        for (int i : older) {
            QFile f(dir.filePath(QString("%1.pdf").arg(i)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << i;
            EXPECT_EQ(f.readAll(), "older " + QByteArray::number(i));
        }
        // Folders are listed as well this time, so the one called 1.pdf belongs to the expected
        // names. Sorting puts it between 0.pdf and 2.pdf, in the order the directory listing uses.
        QStringList left = {"0.pdf", "2.pdf", "3.pdf", "39.pdf"};
        if (folder_in_place) left << "1.pdf";
        left.sort();
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  left);
    }
}

TEST(PdfJoin, FilesOfAnotherShapeJoinNothing) {
    QTemporaryDir dir;
    HtmlToPdf pdf;
    QSignalSpy spy(&pdf, &HtmlToPdf::finished);
    // Printed by the exporter itself, so the join is tried on files of the kind it is given when a
    // document has parts.
    const QString good = dir.filePath("good.pdf");
    ASSERT_TRUE(pdf.start({{"<p>x</p>", good, a5}}));
    ASSERT_EQ(wait_finished(pdf, spy), QStringList{good});
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Returns the full path, so a damaged file can be written right inside the table below.
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return dir.filePath(name);
    };
    // The new text is as long as the old one, so every offset in the file stays valid. Only the
    // object number found at the place the table points to is now another.
    QByteArray moved = bytes;
    moved.replace("1 0 obj", "9 0 obj");
    struct Case {
        QString file;
        const char* why;
    };
    // The startxref keyword stands at the end of a PDF, so the half that is kept no longer has it.
    const Case cases[] = {
        {dir.filePath("missing.pdf"), "cannot be read"},
        {write("text.pdf", "hello"), "not a PDF file"},
        {write("cut.pdf", bytes.left(bytes.size() / 2)), "no startxref"},
        {write("moved.pdf", moved), "object not where the table says"},
    };
    for (const auto& c : cases) {
        QString error;
        const QString out = dir.filePath("out.pdf");
        // The good file comes first, so its pages are already at hand when the bad one is met; the
        // join must still fail as a whole.
        EXPECT_FALSE(join_pdf_files({good, c.file}, out, &error)) << c.file.toStdString();
        EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
        // A failed join leaves no output behind, and this also keeps the path free for the next
        // case.
        EXPECT_FALSE(QFile::exists(out));
    }
    QString error;
    EXPECT_FALSE(join_pdf_files({good}, dir.filePath("no/such/folder/out.pdf"), &error));
    // The same file may be named twice. It has one page, so the joined file must have two.
    EXPECT_TRUE(join_pdf_files({good, good}, dir.filePath("twice.pdf"), &error)) << error.toStdString();
    EXPECT_EQ(testing::pdf_page_count(dir.filePath("twice.pdf")), 2);
}

}  // namespace
}  // namespace tavirel
