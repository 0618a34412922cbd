#include "views/components/pdf/html_to_pdf.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <cstdlib>
#include <exception>
#include <string>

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
// and the page would then be printed shrunk to fit: cells break such words
// instead. First in the head, so a document's own rules still win.
QString with_print_rules(const QString& html) {
    static const QString rules = QStringLiteral("<style>td, th { overflow-wrap: anywhere; }</style>");
    const qsizetype head = html.indexOf(QStringLiteral("<head"), 0, Qt::CaseInsensitive);
    if (head >= 0) {
        const qsizetype end = html.indexOf(QLatin1Char('>'), head);
        if (end >= 0) return html.left(end + 1) + rules + html.mid(end + 1);
    }
    return rules + html;
}

}  // namespace

class PrintSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void serve(const QUrl& url, const QByteArray& html) {
        url_ = url;
        html_ = html;
    }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestUrl() != url_) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* body = new QBuffer(job);
        body->setData(html_);
        job->reply("text/html;charset=utf-8", body);
    }

private:
    QUrl url_;
    QByteArray html_;
};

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

HtmlToPdf::HtmlToPdf(QObject* parent) : QObject(parent) {
    watchdog_ = new QTimer(this);
    watchdog_->setSingleShot(true);
    connect(watchdog_, &QTimer::timeout, this,
            [this] { fail(Failure::timeout, QStringLiteral("timed out")); });
}

HtmlToPdf::~HtmlToPdf() {
    if (page_busy_ || !retired_pages_.isEmpty()) {
        // Gone in the middle of a document (a page rebuilt, a window closed):
        // a page deleted before the web engine has answered for its load or
        // print, or its profile deleted after it, ends the process. The page
        // goes once it has answered; the profile stays for the rest of the run.
        if (page_) {
            page_->disconnect(this);
            QWebEnginePage* page = page_;
            if (printing_)
                connect(page, &QWebEnginePage::pdfPrintingFinished, page, &QObject::deleteLater);
            else
                connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
        }
        return;
    }
    // The pages must go before their profile.
    delete page_;
    delete profile_;
}

QPageLayout HtmlToPdf::page_layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                                   const QMarginsF& margins_mm) {
    return QPageLayout(QPageSize(size), orientation, margins_mm, QPageLayout::Millimeter);
}

void HtmlToPdf::make_page() {
    if (!profile_) {
        // Off the record: nothing of the rendering is kept on disk.
        profile_ = new QWebEngineProfile();
        if (print_scheme_registered()) {
            scheme_handler_ = new PrintSchemeHandler(this);
            profile_->installUrlSchemeHandler(kPrintScheme, scheme_handler_);
        }
    }
    page_ = new QWebEnginePage(profile_);
    page_->setBackgroundColor(QColor(Qt::white));
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    connect(page_, &QWebEnginePage::loadFinished, this, &HtmlToPdf::on_load_finished);
    connect(page_, &QWebEnginePage::pdfPrintingFinished, this, &HtmlToPdf::on_pdf_finished);
}

bool HtmlToPdf::start(const QList<PdfDocument>& documents) {
    return start(documents.size(), [documents](qsizetype i) { return documents[i]; });
}

bool HtmlToPdf::start(qsizetype count, std::function<PdfDocument(qsizetype)> document_at) {
    if (running_) return false;
    running_ = true;
    document_at_ = std::move(document_at);
    count_ = count;
    written_.clear();
    failure_ = Failure::none;
    current_ = 0;
    if (!page_) make_page();
    // Begin from the event loop, so that the caller can connect first and an
    // empty run still reports.
    QTimer::singleShot(0, this, &HtmlToPdf::next);
    return true;
}

void HtmlToPdf::next() {
    if (!running_) return;
    if (current_ >= count_) {
        complete(count_ == 0 ? QStringList() : written_);
        return;
    }
    printing_ = false;
    if (!page_) make_page();
    document_ = {};
    try {
        document_ = document_at_(current_);
    } catch (const std::exception& e) {
        fail(Failure::build, QString::fromUtf8(e.what()));
        return;
    }
    watchdog_->start(document_timeout_ms);
    page_busy_ = true;
    const QString html = with_print_rules(document_.html);
    if (scheme_handler_ && QUrl::toPercentEncoding(html).size() > kSetHtmlLimit) {
        const QUrl url(QStringLiteral("%1:document-%2").arg(QLatin1String(kPrintScheme)).arg(++served_));
        scheme_handler_->serve(url, html.toUtf8());
        page_->load(url);
        return;
    }
    page_->setHtml(html, QUrl(QStringLiteral("about:blank")));
}

void HtmlToPdf::on_load_finished(bool ok) {
    if (!running_ || printing_) return;
    if (!ok) {
        page_busy_ = false;
        fail(Failure::load, QStringLiteral("page did not load"));
        return;
    }
    printing_ = true;
    page_->printToPdf(document_.file_path, document_.layout);
}

void HtmlToPdf::on_pdf_finished(const QString& path, bool ok) {
    // A late answer for a document given up on is not this one's.
    if (!running_ || !printing_ || path != document_.file_path) return;
    page_busy_ = false;
    if (!ok) {
        fail(Failure::print, QStringLiteral("could not print ") + path);
        return;
    }
    written_ << path;
    ++current_;
    QTimer::singleShot(current_ < count_ ? pause_ms : 0, this, &HtmlToPdf::next);
}

void HtmlToPdf::fail(Failure failure, const QString& why) {
    if (!running_) return;
    failure_ = failure;
    qWarning().noquote() << "PDF export failed:" << why;
    if (skip_failed_documents) {
        skip();
        return;
    }
    complete({});
}

void HtmlToPdf::skip() {
    watchdog_->stop();
    printing_ = false;
    // A page given up on may still answer for its old document: the next
    // document gets a page of its own.
    if (page_) {
        page_->disconnect(this);
        page_->triggerAction(QWebEnginePage::Stop);
        retired_pages_ << QPointer<QWebEnginePage>(page_);
        page_->deleteLater();
        page_ = nullptr;
        page_busy_ = false;
    }
    const QString file = document_.file_path;
    const qsizetype index = current_++;
    emit document_failed(index, file);
    if (running_) QTimer::singleShot(pause_ms, this, &HtmlToPdf::next);
}

void HtmlToPdf::complete(const QStringList& paths) {
    watchdog_->stop();
    running_ = false;
    printing_ = false;
    document_at_ = nullptr;
    document_ = {};
    emit finished(paths);
}

}  // namespace tavirel
