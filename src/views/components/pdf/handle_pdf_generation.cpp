/*
 * Keeps the user waiting in a modal dialog while an exporter works, then reports and opens what it
 * wrote. start() connects to the exporter's finished signal, starts the timer and blocks in
 * exec(); the timer moves the bar by guesswork, as the exporter tells nothing of its progress. The
 * finished slot ends the wait, asks for a toast and opens the files. The exporter is only watched
 * through a guarded pointer and never deleted here.
 */
#include "views/components/pdf/handle_pdf_generation.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <iostream>

#include "utils/platform.h"
#include "views/components/farsi_text.h"
#include "views/components/on_pdf_ready.h"

namespace tavirel {

PDFProgressDialog::PDFProgressDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("در حال تولید فایل\u200cهای PDF"));
    setFixedSize(380, 120);
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    label = new QLabel(QStringLiteral("در حال ساخت فایل PDF... لطفاً صبر کنید."), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #333;"));
    progress_bar = new QProgressBar(this);
    progress_bar->setRange(0, 100);
    progress_bar->setValue(0);
    progress_bar->setTextVisible(false);
    progress_bar->setFixedHeight(20);
    progress_bar->setStyleSheet(QStringLiteral(
        "QProgressBar { background-color: #f0f0f0; border: 1px solid #ccc; border-radius: 10px; }"
        "QProgressBar::chunk { background-color: #4caf50; border-radius: 10px; }"));
    layout->addWidget(label);
    layout->addWidget(progress_bar);

    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PDFProgressDialog::_update_progress);
}

void PDFProgressDialog::detach() {
    if (connection_) QObject::disconnect(connection_);
    connection_ = {};
}

void PDFProgressDialog::start(QObject* generator) {
    // An exporter followed before must no longer be able to close the dialog for the new one.
    detach();
    generator_ = generator;
    progress = 0;
    progress_bar->setValue(0);
    if (generator) {
        const QMetaObject* mo = generator->metaObject();
        // The exporter is known only as a QObject, so its signal is looked up by its normalized
        // signature at run time; the list form wins where both exist.
        if (mo->indexOfSignal("finished(QStringList)") >= 0)
            connection_ =
                connect(generator, SIGNAL(finished(QStringList)), this, SLOT(_on_pdf_finished(QStringList)));
        else if (mo->indexOfSignal("finished(QString)") >= 0)
            connection_ =
                connect(generator, SIGNAL(finished(QString)), this, SLOT(_on_pdf_finished_single(QString)));
    }
    timer->start(TICK_MS);
    if (running_) return;  // the modal run already going on waits for this exporter now
    running_ = true;
    exec();
    running_ = false;
}

void PDFProgressDialog::_update_progress() {
    // 45 ticks of 150 ms bring the bar to 90 in about 7 seconds, and the next tick stops the
    // timer. The bar then waits there, as only a finished export sets it to 100.
    if (progress < 90) {
        progress += 2;
        progress_bar->setValue(progress);
    } else {
        timer->stop();
    }
}

void PDFProgressDialog::_on_pdf_finished_single(const QString& path) { _on_pdf_finished(QStringList{path}); }

void PDFProgressDialog::_on_pdf_finished(const QStringList& paths) {
    timer->stop();
    detach();
    QStringList existing;
    for (const QString& p : paths)
        if (!p.isEmpty() && QFileInfo::exists(p)) existing << p;
    // One file found on disk is enough for success; the toast counts only those found, not the
    // paths reported.
    if (!existing.isEmpty()) {
        progress_bar->setValue(100);
        // Closes the dialog, but exec() returns only after this slot has ended, so the toast and
        // the opening come before start() returns.
        accept();
        _show_toast(QString::number(existing.size()) + QStringLiteral(" فایل PDF با موفقیت ذخیره شد."),
                    QStringLiteral("success"), 4000);
        for (const QString& p : existing) _open_pdf(p);
    } else {
        reject();
        _show_toast(QStringLiteral("❌ خطا در ذخیره فایل\u200cهای PDF. لطفاً دوباره تلاش کنید."),
                    QStringLiteral("error"), 6000);
    }
}

bool PDFProgressDialog::_open_pdf(const QString& path) {
    // A value here is the reason of a failure, an empty result means the file was opened. The
    // caller goes on with its next file either way.
    if (auto error = platform::open_file(path.toStdString())) {
        // The reason names the file; a toast is narrow, so the path gets a
        // line of its own.
        _show_toast(QStringLiteral("خطا در باز کردن فایل PDF: ") +
                        isolated_runs_on_own_lines(QString::fromStdString(*error)),
                    QStringLiteral("error"), 5000);
        return false;
    }
    return true;
}

void PDFProgressDialog::_show_toast(const QString& message, const QString& level, int duration) {
    // The parent goes along instead of the dialog, which is already closed when the result is
    // told.
    Q_EMIT toast_requested(message, level, duration, parentWidget());
}

}  // namespace tavirel
