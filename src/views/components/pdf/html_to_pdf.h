#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWebEnginePage;
class QWebEngineProfile;

namespace tavirel {

// One printed document: its HTML, the file it goes to and its paper. A
// long document may instead come as parts, whole HTML documents each
// beginning on a new page: they are printed side by side and their pages
// joined, in order, into the one file (`html` is then unused). A document
// whose pages repeat may give each repeated stretch once, as a part, and
// name in `part_order` the parts the file is joined from: a part named
// more than once is printed once and its pages copied.
struct PdfDocument {
    QString html;
    QString file_path;
    QPageLayout layout;
    QStringList parts = {};
    // Indices into `parts`; empty for every part once, in order.
    QList<qsizetype> part_order = {};
};

// The program's one way from HTML to PDF: off-screen web pages without
// JavaScript, all of the program's one web engine profile, load each
// document with the base address "about:blank" and print it (a document
// above the 2 MB that such a page takes is served to it from a private
// address instead). Up to `parallel` documents are printed at a time, each
// made just before its turn, in order. Exporters own one (or derive from
// it) and hand it their documents; `finished` always comes, from the event
// loop, once every page started has ended, with the written paths in
// order; a failed document ends the run (unless failed documents are
// skipped), no further document is made, and `finished` then lists the
// files written before it. Each document is written under a temporary name
// in its own folder and takes its name in the documents' order, once every
// one before it has: what a failed run leaves on disk is what a run printed
// one at a time would have left, older files of later names untouched.
class HtmlToPdf : public QObject {
    Q_OBJECT
public:
    explicit HtmlToPdf(QObject* parent = nullptr);
    ~HtmlToPdf() override;

    // Why the last run ended without its files.
    enum class Failure { none, build, load, print, timeout };

    // Starts rendering; false (and nothing emitted) while a run is going on.
    bool start(const QList<PdfDocument>& documents);
    // The same for `count` documents made one at a time, each just before
    // it is rendered, so that only the ones being printed are held in
    // memory; a document that cannot be made (an exception) ends the run as
    // failed.
    bool start(qsizetype count, std::function<PdfDocument(qsizetype)> document_at);
    bool is_running() const { return running_; }
    // Runs of every instance not finished yet (tests wait for them).
    static int runs_in_progress();
    Failure last_failure() const { return failure_; }

    // A page of the given size and orientation with margins in millimetres.
    static QPageLayout page_layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                                   const QMarginsF& margins_mm);
    // How wide, in CSS pixels, the engine lays out a sheet of `layout`
    // within its margins: the margins go over in whole points, the sheet in
    // dots of 300 to the inch, what the margins leave of it in whole points
    // again, and the page is laid out in the whole pixels those hold, then
    // drawn a hair wider to fill them. The millimetres of the layout can
    // give two pixels more or less.
    static double laid_out_width(const QPageLayout& layout);

    // The program's web engine profile, off the record, made on first use
    // and kept until the application ends; every page of the program uses it.
    static QWebEngineProfile* shared_profile();
    // Documents printed at a time by default: one per two cores, 1 to 4.
    static int default_parallel();

    // Longest time one document may take before the run counts as failed.
    int document_timeout_ms = 60000;
    // Documents printed at the same time (at least 1).
    int parallel = default_parallel();
    // When set, a document that fails is skipped (document_failed says which,
    // in the documents' order, last_failure() why) and the run goes on;
    // `finished` then carries the files that were written.
    bool skip_failed_documents = false;
    // The exporter's own line on the standard output when a run ends on a
    // failed document (failures not skipped): one for a page that did not
    // come out (not loaded, not made, no answer in time), one for a file
    // that was not written. Empty for no line.
    QString load_failed_line;
    QString print_failed_line;

signals:
    void finished(const QStringList& paths);
    void document_failed(qsizetype index, const QString& file_path);
    // A document's file was written; told in the documents' order, with the
    // skipped ones' document_failed among them.
    void document_written(qsizetype index, const QString& file_path);

private:
    // One HTML document printed to one file: a whole document, or one part.
    struct Job {
        qsizetype document = -1;
        qsizetype part = -1;  // -1 for a whole document
        QString html;
        QString file_path;
        QPageLayout layout;
    };
    // A document whose jobs are queued or printing.
    struct Pending {
        QString file_path;
        QStringList part_files;
        QList<qsizetype> part_order;
        int jobs_left = 0;
        bool failed = false;
    };
    struct Slot;

    Slot* make_slot();
    void fill();
    bool make_document(qsizetype index);
    void begin(Slot* slot, Job job);
    void on_load_finished(Slot* slot, bool ok);
    void on_pdf_finished(Slot* slot, const QString& path, bool ok);
    void job_failed(Slot* slot, Failure failure, const QString& why);
    void document_failed_at(qsizetype index, const QString& file, Failure failure, const QString& why);
    void job_ended(qsizetype document);
    void settled(qsizetype document);
    void release(Slot* slot);
    void retire(Slot* slot);
    void complete_when_done();
    void remove_temporaries();

    QList<Slot*> slots_;
    // Pages left behind by failed documents: they may still answer for
    // their old document, so they are never used again.
    QList<QPointer<QWebEnginePage>> retired_pages_;
    std::function<PdfDocument(qsizetype)> document_at_;
    QList<Job> queue_;
    QMap<qsizetype, Pending> pending_;
    qsizetype count_ = 0;
    qsizetype next_ = 0;
    int busy_ = 0;
    // The path of each document put in place, empty for one not (yet) there.
    QStringList written_;
    // Each document's own file, and the temporary one it is printed or
    // joined into first, in the same folder.
    QStringList final_;
    QStringList temporary_;
    // The first document that failed when failures are not skipped, and why.
    qsizetype first_failed_ = -1;
    Failure first_failure_ = Failure::none;
    // Skipped documents not yet told, held until every one before them ended.
    struct Skipped {
        QString file;
        Failure failure;
    };
    QMap<qsizetype, Skipped> skipped_;
    QList<bool> settled_;
    qsizetype told_ = 0;
    Failure failure_ = Failure::none;
    bool running_ = false;
    bool stopped_ = false;
};

// Environment the off-screen page needs; must run before the application
// object exists (the program's entry calls it first thing): rendering without
// the GPU, and without Chromium's sandbox when the process runs as root.
void prepare_web_engine_environment();

}  // namespace tavirel
