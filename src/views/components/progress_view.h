#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "utils/logging/logger.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTextEdit;

namespace tavirel {

namespace logging {
class SafeLoggerWrapper;
}

// A log handler that turns every record into log_emitted on the thread that
// logged it; a receiver in the GUI thread gets it queued. A record that
// cannot be formatted is announced as "----".
class QtLogHandler : public QObject, public logging::LogHandler {
    Q_OBJECT
public:
    QtLogHandler();

signals:
    void log_emitted(const QString& level, const QString& message);

protected:
    void emit_(const logging::LogRecord& record) override;
};

// Formats "%(asctime)s - %(levelname)s - %(message)s" with the time as
// year-month-day hours:minutes:seconds,milliseconds.
class ProgressLogFormatter : public logging::Formatter {
public:
    ProgressLogFormatter();
    std::string format(const logging::LogRecord& record) const override;
};

// The panel a long computation shows: caption with the step count, bar and
// detail line, and below them a dark pane with the records of the scheduler
// logger while they are logged.
class ProgressView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressView(bool enable_log = false, bool show_console_log = true,
                          std::shared_ptr<logging::SafeLoggerWrapper> logger = nullptr);
    ~ProgressView() override;

    void update_progress(int value, int total, const QString& detail = QString());
    void add_log(const QString& message);
    void enable_log_view(bool enable);
    void update_toggle_button_text();
    void enable_console_log(bool enable);
    void remove_console_handlers();

    bool enable_log;
    bool show_console_log;
    std::shared_ptr<logging::SafeLoggerWrapper> logger;
    QPushButton* toggle_log_btn;
    QLabel* progress_label;
    QProgressBar* progress_bar;
    QLabel* status_detail;
    QTextEdit* log_view;
    std::shared_ptr<QtLogHandler> qt_log_handler;
    QSplitter* splitter;

public slots:
    void on_log_emitted(const QString& level, const QString& message);
    void on_toggle_log_clicked();

private:
    bool has_console_handler() const;
    bool handler_attached() const;
    std::shared_ptr<ProgressLogFormatter> formatter_;
};

}  // namespace tavirel
