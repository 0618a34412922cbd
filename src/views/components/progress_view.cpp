/*
 * Shows the steps of a running task and mirrors a logger's records into a text pane. A record
 * reaches the handler, is formatted there and goes out as a signal, which the view's slot appends
 * to the pane. enable_log stands for both the attached handler and the visible pane, so the two
 * are switched together. Console output is a second switch, over the stderr handlers of the same
 * logger; as others may hold that logger, changes to it reach beyond this view.
 */
#include "views/components/progress_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "config/clock.h"
#include "di/helper_providers.h"
#include "utils/logging/setup_logger.h"

namespace tavirel {

namespace {
const QString kHideText = QStringLiteral("👁️🗨️ پنهانکردن پردازش");
const QString kShowText = QStringLiteral("👁️ نمایش پردازش");
}  // namespace

QtLogHandler::QtLogHandler() : QObject(nullptr) { setLevel(logging::DEBUG); }

// The level is read before the try, so that the fallback can still name it.
void QtLogHandler::emit_(const logging::LogRecord& record) {
    const QString level = QString::fromStdString(record.levelname);
    try {
        const QString text = QString::fromStdString(format(record));
        emit log_emitted(level, text);
    } catch (...) {
        // A failure here goes back to the logging call, which survives it.
        emit log_emitted(level, QStringLiteral("----"));
    }
}

// format() below builds the line by hand and does not read this pattern; a change of layout has to
// be made there.
ProgressLogFormatter::ProgressLogFormatter()
    : logging::Formatter("%(asctime)s - %(levelname)s - %(message)s") {}

std::string ProgressLogFormatter::format(const logging::LogRecord& record) const {
    using namespace std::chrono;
    // Rounds down also before the epoch: half a millisecond before it gives -1, not 0.
    const auto since_epoch = floor<milliseconds>(record.created.time_since_epoch()).count();
    // Keeps the remainder within 0 to 999 for negative times too: -1 gives -1, then 999.
    const auto ms = ((since_epoch % 1000) + 1000) % 1000;
    const std::tm tm = clock::local_tm(record.created);
    char stamp[64];
    // The length is kept because strftime returns 0 when the text does not fit and leaves the
    // buffer undefined; the stamp is then empty.
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    char millis[8];
    std::snprintf(millis, sizeof millis, ",%03d", int(ms));
    std::string out = std::string(stamp, n) + millis + " - " + record.levelname + " - " + record.message;
    if (record.exc_text) out += "\n" + *record.exc_text;
    return out;
}

ProgressView::ProgressView(bool enable_log_, bool show_console_log_,
                           std::shared_ptr<logging::SafeLoggerWrapper> logger_)
    : QWidget(nullptr), enable_log(enable_log_), show_console_log(show_console_log_) {
    logger = logger_ ? std::move(logger_) : get_scheduler_logger();

    toggle_log_btn = new QPushButton();
    toggle_log_btn->setCursor(Qt::PointingHandCursor);
    toggle_log_btn->setToolTip(QStringLiteral("نمایش/مخفی پردازش"));
    toggle_log_btn->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #007acc; color: white; border-radius: 5px; padding: 6px 12px;"
        " font-weight: bold; }\n"
        "QPushButton:hover { background-color: #005f99; }\n"
        "QPushButton:pressed { background-color: #004f7a; }"));
    connect(toggle_log_btn, &QPushButton::clicked, this, &ProgressView::on_toggle_log_clicked);

    progress_label = new QLabel(QStringLiteral("در حال آمادهسازی..."));
    progress_label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
    progress_bar = new QProgressBar();
    progress_bar->setMinimum(0);
    progress_bar->setMaximum(10);
    progress_bar->setTextVisible(true);
    progress_bar->setMinimumWidth(700);
    progress_bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 2px solid #007acc; border-radius: 8px; text-align: center; font-weight: bold;"
        " color: #007acc; }\n"
        "QProgressBar::chunk { background-color: #007acc; border-radius: 6px; }"));
    status_detail = new QLabel();
    status_detail->setStyleSheet(QStringLiteral("color: #444444; font-size: 14px;"));

    auto* column = new QVBoxLayout();
    column->addWidget(progress_label);
    column->addWidget(progress_bar);
    column->addWidget(status_detail);
    auto* row = new QHBoxLayout();
    row->addLayout(column);
    row->addStretch();
    row->addWidget(toggle_log_btn);

    log_view = new QTextEdit();
    log_view->setReadOnly(true);
    log_view->setStyleSheet(QStringLiteral(
        "background-color: #1e1e1e; color: #d4d4d4; font-family: Consolas, monospace; font-size: 13px;"
        " padding: 0px; border-radius: 6px;"));
    log_view->setLineWrapMode(QTextEdit::WidgetWidth);
    log_view->setVisible(enable_log);

    formatter_ = std::make_shared<ProgressLogFormatter>();
    qt_log_handler = std::make_shared<QtLogHandler>();
    qt_log_handler->setFormatter(formatter_);
    // The kind of call is chosen at each emit by the thread it happens on, so the pane is changed
    // only in the view's own thread.
    connect(qt_log_handler.get(), &QtLogHandler::log_emitted, this, &ProgressView::on_log_emitted,
            Qt::AutoConnection);
    if (enable_log) logger->addHandler(qt_log_handler);

    splitter = new QSplitter(Qt::Vertical);
    auto* top = new QWidget();
    top->setLayout(row);
    splitter->addWidget(top);
    splitter->addWidget(log_view);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({150, 350});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    if (show_console_log) {
        // A stderr handler already there is kept, as a second one would print each record twice.
        if (!has_console_handler()) {
            auto console = std::make_shared<logging::StderrHandler>();
            console->setLevel(logging::DEBUG);
            console->setFormatter(formatter_);
            logger->addHandler(console);
        }
    } else {
        remove_console_handlers();
    }
    // Set whatever the two switches say: enable_log_view later attaches the handler without
    // touching the level.
    logger->setLevel(logging::DEBUG);
    update_toggle_button_text();
}

// The logger shares ownership of the handler and may outlive the view, so the handler is taken off
// it here. The disconnect then covers a handler still held elsewhere.
ProgressView::~ProgressView() {
    if (handler_attached()) logger->removeHandler(qt_log_handler);
    disconnect(qt_log_handler.get(), nullptr, this, nullptr);
}

// Asks the logger itself rather than a flag, and compares by identity: another view's handler of
// the same type does not count.
bool ProgressView::handler_attached() const {
    const auto hs = logger->handlers();
    return std::find(hs.begin(), hs.end(), std::static_pointer_cast<logging::LogHandler>(qt_log_handler)) !=
           hs.end();
}

// Goes by type, so a stderr handler counts whoever added it.
bool ProgressView::has_console_handler() const {
    for (const auto& h : logger->handlers())
        if (dynamic_cast<logging::StderrHandler*>(h.get())) return true;
    return false;
}

void ProgressView::update_progress(int value, int total, const QString& detail) {
    // The maximum goes first, since QProgressBar ignores a value outside its range: with the first
    // maximum of 10, step 40 of 50 would be lost. A total of 0 turns the bar into a busy
    // indicator.
    progress_bar->setMaximum(total);
    progress_bar->setValue(value);
    progress_label->setText(QStringLiteral("در حال انجام %1 از %2").arg(value).arg(total));
    status_detail->setText(detail);
}

void ProgressView::add_log(const QString& message) {
    // Messages that come while the log is off are dropped, not kept for later; this also stops a
    // queued record that arrives after the switch.
    if (!enable_log) return;
    log_view->append(message);
    // Follows the newest message, even if the reader had scrolled up.
    log_view->verticalScrollBar()->setValue(log_view->verticalScrollBar()->maximum());
}

void ProgressView::on_log_emitted(const QString& level, const QString& message) {
    add_log(QStringLiteral("[") + level + QStringLiteral("] ") + message);
}

// Handler and pane change only when the flag does; a repeated call just refreshes the button.
void ProgressView::enable_log_view(bool enable) {
    if (enable && !enable_log) {
        enable_log = true;
        if (!handler_attached()) logger->addHandler(qt_log_handler);
        log_view->show();
    } else if (!enable && enable_log) {
        enable_log = false;
        if (handler_attached()) logger->removeHandler(qt_log_handler);
        log_view->hide();
    }
    update_toggle_button_text();
}

void ProgressView::on_toggle_log_clicked() { enable_log_view(!enable_log); }

void ProgressView::update_toggle_button_text() {
    // The button names what a click will do, not the present state.
    toggle_log_btn->setText(enable_log ? kHideText : kShowText);
}

// Acts only on a change of show_console_log. A direct call of remove_console_handlers leaves that
// flag as it was.
void ProgressView::enable_console_log(bool enable) {
    if (enable && !show_console_log) {
        show_console_log = true;
        if (!has_console_handler()) {
            auto console = std::make_shared<logging::StderrHandler>();
            console->setLevel(logging::DEBUG);
            console->setFormatter(std::make_shared<ProgressLogFormatter>());
            logger->addHandler(console);
        }
    } else if (!enable && show_console_log) {
        show_console_log = false;
        remove_console_handlers();
    }
}

// Takes off every stderr handler, also those this view did not add. They are gathered first, so
// that the list is not altered while it is walked.
void ProgressView::remove_console_handlers() {
    std::vector<std::shared_ptr<logging::LogHandler>> consoles;
    for (const auto& h : logger->handlers())
        if (dynamic_cast<logging::StderrHandler*>(h.get())) consoles.push_back(h);
    for (const auto& h : consoles) logger->removeHandler(h);
}

}  // namespace tavirel
