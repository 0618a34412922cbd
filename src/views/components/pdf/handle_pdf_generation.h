#pragma once

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;
class QTimer;

namespace tavirel {

// The modal dialog that follows every PDF export: a bar that moves on its
// own until the exporter reports, then the result in a toast and every
// written file opened with the system's viewer.
//
// An exporter is any QObject with a signal finished(QStringList) (the files
// it wrote) or finished(QString) (one file), whose work is already running.
// Toasts are asked for through toast_requested; whoever shows toasts
// connects to it (the provider does).
class PDFProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit PDFProgressDialog(QWidget* parent = nullptr);

    // Takes over the exporter and returns when the dialog closes. Called
    // while the dialog is already shown it takes the run over and returns
    // at once.
    void start(QObject* generator);

    QObject* generator() const { return generator_; }

    int progress = 0;
    QTimer* timer;
    QLabel* label;
    QProgressBar* progress_bar;

    static constexpr int TICK_MS = 150;

public slots:
    void _update_progress();
    void _on_pdf_finished(const QStringList& paths);
    void _on_pdf_finished_single(const QString& path);

public:
    // False when no program could open it; the system's reason goes to
    // the log only.
    bool _open_pdf(const QString& path);
    void _show_toast(const QString& message, const QString& level = QStringLiteral("info"),
                     int duration = 4000);

signals:
    void toast_requested(const QString& message, const QString& level, int duration, QWidget* parent);

private:
    void detach();

    QPointer<QObject> generator_;
    QMetaObject::Connection connection_;
    bool running_ = false;
};

}  // namespace tavirel
