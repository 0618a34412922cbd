#include "views/components/pdf/html_to_pdf.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRectF>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <utility>

#include "views/components/pdf/long_words.h"
#include "views/components/pdf/pdf_join.h"
#include "views/components/pdf/printed_text.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavirel {

namespace {

void add_flag(std::string& flags, const char* flag) {
    if (flags.find(flag) != std::string::npos) return;
    if (!flags.empty()) flags += ' ';
    flags += flag;
}

}  // namespace

namespace {

// Documents too large for setHtml (Chromium refuses data addresses above
// 2 MB) are served from this scheme, one address per document; any other
// address of it fails.
constexpr char kPrintScheme[] = "tavirel-print";
constexpr qsizetype kSetHtmlLimit = 2 * 1024 * 1024 - 64 * 1024;

bool print_scheme_registered() { return !QWebEngineUrlScheme::schemeByName(kPrintScheme).name().isEmpty(); }

// A long unbroken word in a table cell would widen the table past the page,
// and the page would then be printed shrunk to fit. Cells break a word only
// where it cannot fit (breaking anywhere would let a table squeeze a column
// to one letter and split short names and numbers), and a word longer than
// a line gets break chances of its own. The rule goes first in the head, so
// a document's own rules still win.
QString with_print_rules(const QString& page) {
    static const QString rules = QStringLiteral("<style>td, th { overflow-wrap: break-word; }</style>");
    const QString html = with_breaks_in_long_words(page);
    const qsizetype head = html.indexOf(QStringLiteral("<head"), 0, Qt::CaseInsensitive);
    if (head >= 0) {
        const qsizetype end = html.indexOf(QLatin1Char('>'), head);
        if (end >= 0) return html.left(end + 1) + rules + html.mid(end + 1);
    }
    return rules + html;
}

// A name of our own in the file's folder that nothing there has: printed
// side by side, a document is written there and takes its own name only
// once every document before it has.
QString temporary_beside(const QString& file) {
    const QDir folder = QFileInfo(file).dir();
    while (true) {
        const QString name =
            folder.filePath(QStringLiteral(".tavirel-%1.tmp")
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(name)) return name;
    }
}

std::filesystem::path fs_path(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

// Puts the written file in the place of any older one of that name at once.
bool move_into_place(const QString& from, const QString& to, QString* why) {
    std::error_code ec;
    std::filesystem::rename(fs_path(from), fs_path(to), ec);
    if (!ec) return true;
    *why =
        QStringLiteral("could not write ") + to + QStringLiteral(": ") + QString::fromStdString(ec.message());
    return false;
}

}  // namespace

// Serves the documents being printed, one address each; any other address
// of the scheme fails.
class PrintSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void serve(const QUrl& url, const QByteArray& html) { documents_.insert(url, html); }
    void forget(const QUrl& url) { documents_.remove(url); }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const auto found = documents_.constFind(job->requestUrl());
        if (found == documents_.constEnd()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* body = new QBuffer(job);
        body->setData(found.value());
        job->reply("text/html;charset=utf-8", body);
    }

private:
    QHash<QUrl, QByteArray> documents_;
};

namespace {

QPointer<QWebEngineProfile>& profile_instance() {
    static QPointer<QWebEngineProfile> profile;
    return profile;
}

QPointer<PrintSchemeHandler>& scheme_handler() {
    static QPointer<PrintSchemeHandler> handler;
    return handler;
}

}  // namespace

void prepare_web_engine_environment() {
    const char* current = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    std::string flags = current ? current : "";
    add_flag(flags, "--disable-gpu");
#ifdef Q_OS_UNIX
    if (geteuid() == 0) add_flag(flags, "--no-sandbox");
#endif
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Schemes can be made known only before the application exists.
    if (!QCoreApplication::instance() && !print_scheme_registered()) {
        QWebEngineUrlScheme scheme(kPrintScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

namespace {
// Set when this module is loaded, as the exporters need it before the
// application exists; the entry also calls it explicitly.
[[maybe_unused]] const bool environment_prepared = (prepare_web_engine_environment(), true);
}  // namespace

namespace {

// Pages kept after an export, so that the next one finds their renderers
// running; dropped when unused for a while.
constexpr int kKeptPages = 4;
constexpr int kKeptMs = 20000;

QList<QWebEnginePage*>& kept_pages() {
    static QList<QWebEnginePage*> pages;
    return pages;
}

void drop_kept_pages() {
    qDeleteAll(kept_pages());
    kept_pages().clear();
}

// Pages on their way out (of an exporter gone in the middle of a document,
// or of a failed document): each goes once the web engine has answered for
// it, or, when the program ends first, before the profile.
QList<QPointer<QWebEnginePage>>& leaving_pages() {
    static QList<QPointer<QWebEnginePage>> pages;
    return pages;
}

void leave(QWebEnginePage* page) {
    leaving_pages().removeAll(nullptr);
    leaving_pages() << page;
}

void drop_leaving_pages() {
    // A page deleted while the web engine still works for it ends the
    // process: give those still loading or printing a few seconds to answer
    // (each then goes by its own deleteLater) before the rest are deleted.
    const auto waiting = [] {
        return std::any_of(leaving_pages().cbegin(), leaving_pages().cend(),
                           [](const QPointer<QWebEnginePage>& page) { return !page.isNull(); });
    };
    QElapsedTimer clock;
    clock.start();
    while (waiting() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QPointer<QWebEnginePage>& page : std::as_const(leaving_pages())) delete page.data();
    leaving_pages().clear();
}

QWebEnginePage* take_page() {
    if (!kept_pages().isEmpty()) return kept_pages().takeLast();
    auto* page = new QWebEnginePage(HtmlToPdf::shared_profile());
    page->setBackgroundColor(QColor(Qt::white));
    QWebEngineSettings* s = page->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // A letter the page's font lacks (Greek, Cyrillic) is set in the face
    // the measure sets it in.
    s->setFontFamily(QWebEngineSettings::StandardFont, PrintedText::fallback_family());
    return page;
}

void keep_page(QWebEnginePage* page) {
    if (kept_pages().size() >= kKeptPages) {
        delete page;
        return;
    }
    kept_pages() << page;
    static QPointer<QTimer> drop;
    if (!drop) {
        drop = new QTimer(HtmlToPdf::shared_profile());
        drop->setSingleShot(true);
        QObject::connect(drop, &QTimer::timeout, [] { drop_kept_pages(); });
    }
    drop->start(kKeptMs);
}

}  // namespace

struct HtmlToPdf::Slot {
    QWebEnginePage* page = nullptr;
    QTimer* watchdog = nullptr;
    // The job being printed here; its document is -1 while the slot is free.
    Job job;
    QUrl served;
    bool printing = false;
};

QWebEngineProfile* HtmlToPdf::shared_profile() {
    QPointer<QWebEngineProfile>& profile = profile_instance();
    if (!profile) {
        // Off the record: nothing of the rendering is kept on disk.
        profile = new QWebEngineProfile();
        if (print_scheme_registered()) {
            scheme_handler() = new PrintSchemeHandler(profile);
            profile->installUrlSchemeHandler(kPrintScheme, scheme_handler());
        }
        // Routines run last added first, so the profile goes before the web
        // engine that was started for it.
        qAddPostRoutine([] {
            drop_leaving_pages();
            drop_kept_pages();
            delete profile_instance().data();
        });
    }
    return profile;
}

int HtmlToPdf::default_parallel() { return std::clamp(QThread::idealThreadCount() / 2, 1, 4); }

namespace {
int runs_in_progress_ = 0;
}  // namespace

int HtmlToPdf::runs_in_progress() { return runs_in_progress_; }

HtmlToPdf::HtmlToPdf(QObject* parent) : QObject(parent) {}

HtmlToPdf::~HtmlToPdf() {
    if (running_) --runs_in_progress_;
    // The retired pages are already on their way out from the event loop.
    for (Slot* slot : slots_) {
        if (slot->served.isValid() && scheme_handler()) scheme_handler()->forget(slot->served);
        if (slot->page) {
            slot->page->disconnect(this);
            // One still loading or printing may yet answer: it is not handed
            // on, and it goes once it has answered, as a page deleted before
            // the web engine is done with it ends the process.
            QWebEnginePage* page = slot->page;
            if (slot->job.document < 0) {
                keep_page(page);
            } else {
                leave(page);
                if (slot->printing) {
                    // Its file is a temporary nobody will move any more.
                    connect(page, &QWebEnginePage::pdfPrintingFinished, page,
                            [](const QString& path) { QFile::remove(path); });
                    connect(page, &QWebEnginePage::pdfPrintingFinished, page, &QObject::deleteLater);
                } else
                    connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
            }
        }
        delete slot;
    }
    // Parts and documents never put in place are no file of anybody's.
    remove_temporaries();
}

QPageLayout HtmlToPdf::page_layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                                   const QMarginsF& margins_mm) {
    return QPageLayout(QPageSize(size), orientation, margins_mm, QPageLayout::Millimeter);
}

double HtmlToPdf::laid_out_width(const QPageLayout& layout) {
    constexpr double dots_an_inch = 300, points_an_inch = 72, mm_an_inch = 25.4;
    const auto whole = [](double x) { return std::floor(x + 0.5); };
    const auto margin_dots = [&](double mm) {
        return whole(whole(mm * points_an_inch / mm_an_inch) * dots_an_inch / points_an_inch);
    };
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const double sheet_dots =
        std::floor(layout.fullRect(QPageLayout::Millimeter).width() * dots_an_inch / mm_an_inch + 1e-9);
    const double points = whole((sheet_dots - margin_dots(margins.left()) - margin_dots(margins.right())) *
                                points_an_inch / dots_an_inch);
    return std::floor(points * 96 / points_an_inch);
}

HtmlToPdf::Slot* HtmlToPdf::make_slot() {
    auto* slot = new Slot;
    slot->watchdog = new QTimer(this);
    slot->watchdog->setSingleShot(true);
    connect(slot->watchdog, &QTimer::timeout, this,
            [this, slot] { job_failed(slot, Failure::timeout, QStringLiteral("timed out")); });
    slots_ << slot;
    return slot;
}

bool HtmlToPdf::start(const QList<PdfDocument>& documents) {
    return start(documents.size(), [documents](qsizetype i) { return documents[i]; });
}

bool HtmlToPdf::start(qsizetype count, std::function<PdfDocument(qsizetype)> document_at) {
    if (running_) return false;
    running_ = true;
    ++runs_in_progress_;
    stopped_ = false;
    document_at_ = std::move(document_at);
    count_ = count;
    next_ = 0;
    busy_ = 0;
    queue_.clear();
    pending_.clear();
    written_ = QStringList(count, QString());
    temporary_ = QStringList(count, QString());
    final_ = QStringList(count, QString());
    settled_ = QList<bool>(count, false);
    skipped_.clear();
    told_ = 0;
    first_failed_ = -1;
    first_failure_ = Failure::none;
    failure_ = Failure::none;
    // Begin from the event loop, so that the caller can connect first and an
    // empty run still reports.
    QTimer::singleShot(0, this, &HtmlToPdf::fill);
    return true;
}

void HtmlToPdf::fill() {
    if (!running_) return;
    while (running_ && busy_ < std::max(parallel, 1)) {
        // The next document is made only when the last one's jobs all began;
        // after a failure only the parts queued for documents before it begin.
        if (queue_.isEmpty()) {
            if (stopped_ || next_ >= count_) break;
            make_document(next_++);
            continue;
        }
        Slot* free = nullptr;
        for (Slot* slot : slots_)
            if (slot->job.document < 0) {
                free = slot;
                break;
            }
        begin(free ? free : make_slot(), queue_.takeFirst());
    }
    complete_when_done();
}

bool HtmlToPdf::make_document(qsizetype index) {
    PdfDocument document;
    try {
        document = document_at_(index);
    } catch (const std::exception& e) {
        document_failed_at(index, {}, Failure::build, QString::fromUtf8(e.what()));
        return false;
    }
    final_[index] = document.file_path;
    temporary_[index] = temporary_beside(document.file_path);
    Pending pending;
    pending.file_path = temporary_[index];
    const auto outside = [&](qsizetype p) { return p < 0 || p >= document.parts.size(); };
    if (std::any_of(document.part_order.begin(), document.part_order.end(), outside)) {
        document_failed_at(index, document.file_path, Failure::build, QStringLiteral("no such part"));
        return false;
    }
    if (document.parts.size() <= 1 && document.part_order.size() <= 1) {
        const QString html = document.parts.isEmpty() ? document.html : document.parts.front();
        queue_ << Job{index, -1, html, temporary_[index], document.layout};
        pending.jobs_left = 1;
    } else {
        for (qsizetype p = 0; p < document.parts.size(); ++p) {
            queue_ << Job{index, p, document.parts[p], temporary_beside(document.file_path), document.layout};
        }
        pending.part_files = QStringList(document.parts.size(), QString());
        pending.part_order = document.part_order;
        pending.jobs_left = static_cast<int>(document.parts.size());
    }
    pending_.insert(index, pending);
    return true;
}

void HtmlToPdf::begin(Slot* slot, Job job) {
    slot->job = std::move(job);
    slot->printing = false;
    ++busy_;
    if (!slot->page) {
        slot->page = take_page();
        QWebEnginePage* page = slot->page;
        connect(page, &QWebEnginePage::loadFinished, this,
                [this, slot](bool ok) { on_load_finished(slot, ok); });
        connect(page, &QWebEnginePage::pdfPrintingFinished, this,
                [this, slot](const QString& path, bool ok) { on_pdf_finished(slot, path, ok); });
    }
    slot->watchdog->start(document_timeout_ms);
    const QString html = with_print_rules(slot->job.html);
    slot->job.html.clear();
    if (scheme_handler() && QUrl::toPercentEncoding(html).size() > kSetHtmlLimit) {
        static int served = 0;
        slot->served = QUrl(QStringLiteral("%1:document-%2").arg(QLatin1String(kPrintScheme)).arg(++served));
        scheme_handler()->serve(slot->served, html.toUtf8());
        slot->page->load(slot->served);
        return;
    }
    slot->page->setHtml(html, QUrl(QStringLiteral("about:blank")));
}

void HtmlToPdf::on_load_finished(Slot* slot, bool ok) {
    if (!running_ || slot->job.document < 0 || slot->printing) return;
    if (!ok) {
        job_failed(slot, Failure::load, QStringLiteral("page did not load"));
        return;
    }
    slot->printing = true;
    slot->page->printToPdf(slot->job.file_path, slot->job.layout);
}

void HtmlToPdf::on_pdf_finished(Slot* slot, const QString& path, bool ok) {
    // A late answer for a document given up on is not this one's.
    if (!running_ || slot->job.document < 0 || !slot->printing || path != slot->job.file_path) return;
    if (!ok) {
        job_failed(slot, Failure::print, QStringLiteral("could not print ") + path);
        return;
    }
    const Job job = slot->job;
    release(slot);
    auto found = pending_.find(job.document);
    if (found != pending_.end()) {
        if (job.part < 0)
            settled(job.document);
        else if (found->failed)
            QFile::remove(path);
        else
            found->part_files[job.part] = path;
    }
    job_ended(job.document);
    fill();
}

void HtmlToPdf::job_ended(qsizetype document) {
    auto found = pending_.find(document);
    if (found == pending_.end() || --found->jobs_left > 0) return;
    const Pending pending = *found;
    pending_.erase(found);
    if (pending.failed || pending.part_files.isEmpty()) return;
    if (first_failed_ >= 0 && document > first_failed_) {
        // After a failed document it would never be put in place.
        for (const QString& part : pending.part_files) QFile::remove(part);
        return;
    }
    QStringList joined_files = pending.part_files;
    if (!pending.part_order.isEmpty()) {
        joined_files.clear();
        for (qsizetype p : pending.part_order) joined_files << pending.part_files[p];
    }
    QString error;
    const bool joined = join_pdf_files(joined_files, pending.file_path, &error);
    for (const QString& part : pending.part_files) QFile::remove(part);
    if (joined)
        settled(document);
    else
        document_failed_at(document, final_[document], Failure::print, error);
}

void HtmlToPdf::settled(qsizetype document) {
    settled_[document] = true;
    // Documents take their own names in order, each once every one before
    // it has: after a failed one nothing later appears or replaces a file.
    while (told_ < settled_.size() && settled_[told_] && (first_failed_ < 0 || told_ < first_failed_)) {
        const qsizetype index = told_;
        const auto skipped = skipped_.find(index);
        if (skipped != skipped_.end()) {
            ++told_;
            const Skipped told = skipped.value();
            skipped_.erase(skipped);
            failure_ = told.failure;
            emit document_failed(index, told.file);
            continue;
        }
        QString why;
        if (!move_into_place(temporary_[index], final_[index], &why)) {
            QFile::remove(temporary_[index]);
            // Skipped, it is told on the next turn; otherwise the run ends here.
            document_failed_at(index, final_[index], Failure::print, why);
            continue;
        }
        ++told_;
        written_[index] = final_[index];
        emit document_written(index, written_[index]);
    }
}

void HtmlToPdf::job_failed(Slot* slot, Failure failure, const QString& why) {
    if (!running_ || slot->job.document < 0) return;
    const Job job = slot->job;
    // A page given up on may still answer for its old document: the next
    // document gets a page of its own.
    retire(slot);
    auto found = pending_.find(job.document);
    if (found != pending_.end() && !found->failed) {
        found->failed = true;
        for (QString& part : found->part_files)
            if (!part.isEmpty()) QFile::remove(std::exchange(part, QString()));
        // Its parts not yet begun never will be.
        const auto dropped =
            queue_.removeIf([&](const Job& queued) { return queued.document == job.document; });
        found->jobs_left -= static_cast<int>(dropped);
        QFile::remove(found->file_path);
        document_failed_at(job.document, final_[job.document], failure, why);
    }
    job_ended(job.document);
    fill();
}

void HtmlToPdf::document_failed_at(qsizetype index, const QString& file, Failure failure,
                                   const QString& why) {
    failure_ = failure;
    qWarning().noquote() << "PDF export failed:" << why;
    if (skip_failed_documents) {
        skipped_.insert(index, Skipped{file, failure});
        settled(index);
        return;
    }
    stopped_ = true;
    if (first_failed_ < 0 || index < first_failed_) {
        first_failed_ = index;
        first_failure_ = failure;
    }
    // Parts of the documents before it still make their files.
    queue_.removeIf([this](const Job& queued) { return queued.document > first_failed_; });
}

void HtmlToPdf::release(Slot* slot) {
    slot->watchdog->stop();
    if (slot->served.isValid() && scheme_handler()) scheme_handler()->forget(slot->served);
    slot->served = QUrl();
    slot->job = {};
    slot->printing = false;
    --busy_;
}

void HtmlToPdf::retire(Slot* slot) {
    if (slot->page) {
        slot->page->disconnect(this);
        slot->page->triggerAction(QWebEnginePage::Stop);
        retired_pages_ << QPointer<QWebEnginePage>(slot->page);
        leave(slot->page);
        slot->page->deleteLater();
        slot->page = nullptr;
    }
    release(slot);
}

void HtmlToPdf::remove_temporaries() {
    for (const Pending& pending : std::as_const(pending_))
        for (const QString& part : pending.part_files)
            if (!part.isEmpty()) QFile::remove(part);
    for (qsizetype i = 0; i < temporary_.size(); ++i)
        if (!temporary_[i].isEmpty() && (i >= written_.size() || written_[i].isEmpty()))
            QFile::remove(temporary_[i]);
    pending_.clear();
    temporary_.clear();
}

void HtmlToPdf::complete_when_done() {
    if (!running_ || busy_ > 0 || !queue_.isEmpty() || (!stopped_ && next_ < count_)) return;
    // After a failure the files written whole before it stay listed, so that
    // they are opened and reported rather than left unseen on disk; the ones
    // printed beside it, after it, never took their names.
    QStringList paths;
    for (const QString& written : std::as_const(written_))
        if (!written.isEmpty()) paths << written;
    remove_temporaries();
    if (first_failed_ >= 0) {
        const QString& line = first_failure_ == Failure::print ? print_failed_line : load_failed_line;
        if (!line.isEmpty()) std::cout << line.toStdString() << std::endl;
    }
    running_ = false;
    --runs_in_progress_;
    document_at_ = nullptr;
    written_.clear();
    final_.clear();
    emit finished(paths);
}

}  // namespace tavirel
