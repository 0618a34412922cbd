#pragma once

#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>
#include <functional>

class QTimer;
class QWebEnginePage;
class QWebEngineProfile;

namespace tavirel {

class PrintSchemeHandler;

// One printed document: its HTML, the file it goes to and its paper.
struct PdfDocument {
    QString html;
    QString file_path;
    QPageLayout layout;
};

// The program's one way from HTML to PDF: an off-screen web page without
// JavaScript loads each document with the base address "about:blank" and
// prints it (a document above the 2 MB that such a page takes is served to
// it from a private address instead). Exporters own one (or derive from it) and hand it their
// documents; `finished` always comes, from the event loop, with the written
// paths in order, or with an empty list when any document failed (unless
// failed documents are skipped).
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
    // it is rendered, so that only one is held in memory; a document that
    // cannot be made (an exception) ends the run as failed.
    bool start(qsizetype count, std::function<PdfDocument(qsizetype)> document_at);
    bool is_running() const { return running_; }
    Failure last_failure() const { return failure_; }

    // A page of the given size and orientation with margins in millimetres.
    static QPageLayout page_layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                                   const QMarginsF& margins_mm);

    // Longest time one document may take before the run counts as failed.
    int document_timeout_ms = 60000;
    // Pause after each written file before the next document begins.
    int pause_ms = 0;
    // When set, a document that fails is skipped (document_failed says which,
    // last_failure() why) and the run goes on; `finished` then carries the
    // files that were written.
    bool skip_failed_documents = false;

signals:
    void finished(const QStringList& paths);
    void document_failed(qsizetype index, const QString& file_path);

private:
    void make_page();
    void next();
    void skip();
    void on_load_finished(bool ok);
    void on_pdf_finished(const QString& path, bool ok);
    void fail(Failure failure, const QString& why);
    void complete(const QStringList& paths);

    QWebEngineProfile* profile_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    // Pages left behind by skipped documents, deleted before the profile.
    QList<QPointer<QWebEnginePage>> retired_pages_;
    PrintSchemeHandler* scheme_handler_ = nullptr;
    int served_ = 0;
    QTimer* watchdog_ = nullptr;
    std::function<PdfDocument(qsizetype)> document_at_;
    qsizetype count_ = 0;
    PdfDocument document_;
    QStringList written_;
    Failure failure_ = Failure::none;
    qsizetype current_ = 0;
    bool running_ = false;
    bool printing_ = false;
    // The page has a load or a print under way.
    bool page_busy_ = false;
};

// Environment the off-screen page needs; must run before the application
// object exists (the program's entry calls it first thing): rendering without
// the GPU, and without Chromium's sandbox when the process runs as root.
void prepare_web_engine_environment();

}  // namespace tavirel
