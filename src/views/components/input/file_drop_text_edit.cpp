/*
 * Turns a drop into a file path for the callback. Dropped files pass their own path, while HTML or
 * text is first written to a temporary file by hand_over. Without a callback the box shows the
 * path or the content itself. The file name prefix ties hand_over to is_drop_file, by which a
 * receiver recognises such files.
 */
#include "views/components/input/file_drop_text_edit.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUrl>

#include "views/components/farsi_text.h"

namespace tavirel {

FileDropTextEdit::FileDropTextEdit(Callback callback, QWidget* parent)
    : QTextEdit(parent), file_dropped_callback(std::move(callback)) {
    setAcceptDrops(true);
}

namespace {
const QString drop_file_prefix = QStringLiteral("tavirel_drop_");
}

// Judges by folder and name without checking that the file exists. With /tmp as the temporary
// folder, "/tmp/tavirel_drop_ab.txt" passes, but the same name in "/tmp/sub" does not.
bool FileDropTextEdit::is_drop_file(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath() &&
           info.fileName().startsWith(drop_file_prefix);
}

void FileDropTextEdit::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() || data->hasHtml() || data->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileDropTextEdit::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // One drop can carry several formats at once, so the order matters: URLs win over HTML, and
    // HTML over plain text. Of several URLs only the first is used.
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (urls.isEmpty()) return;
        const QString path = urls.first().toLocalFile();
        if (file_dropped_callback)
            file_dropped_callback(path);
        else
            setText(QStringLiteral("📄 فایل انتخاب شده:\n") + ltr_isolated(path));
    } else if (data->hasHtml()) {
        hand_over(data->html(), QStringLiteral(".html"), true);
    } else if (data->hasText()) {
        hand_over(data->text(), QStringLiteral(".txt"), false);
    }
}

void FileDropTextEdit::hand_over(const QString& content, const QString& suffix, bool is_html) {
    // The file stays for the receiver, which may read it later.
    QTemporaryFile file(QDir::temp().filePath(drop_file_prefix + QStringLiteral("XXXXXX") + suffix));
    // Otherwise the file would be deleted when this function returns.
    file.setAutoRemove(false);
    if (file.open()) {
        // Opening has created the file under its unique name, which stays known after closing; it
        // is then reopened by that name in text mode for writing.
        file.close();
        QFile out(file.fileName());
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            QTextStream stream(&out);
            stream.setEncoding(QStringConverter::Utf8);
            stream.setGenerateByteOrderMark(false);
            stream << content;
        }
    }
    if (file_dropped_callback) {
        file_dropped_callback(file.fileName());
    } else if (is_html) {
        setHtml(content);
    } else {
        setPlainText(content);
    }
}

}  // namespace tavirel
