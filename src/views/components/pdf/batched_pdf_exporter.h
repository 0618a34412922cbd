#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace tavirel {

class HtmlToPdf;

// Many similar documents (a letter or a card per person) cut into batches
// of a fixed size, each batch one PDF file of its own: the base path's
// name, "_", the batch number from 1 and ".pdf", in the base path's folder.
// Batches are built one after the other, each just before its turn, and
// printed several at a time (HtmlToPdf::parallel), without pauses between
// them; no page ever holds more than one batch. `finished` comes once,
// from the event loop, with every file in batch order after the last one
// was written; a failed batch ends the run, no later batch is built, and
// `finished` lists the files saved before it (empty when the first batch
// failed, or when there was nothing to print); batches printed beside it,
// after it, never appear on disk, and older files of their names stay as
// they were. An exporter may skip failed batches instead: then the run
// goes on and `finished` lists the files that were written.
class BatchedPdfExporter : public QObject {
    Q_OBJECT
public:
    ~BatchedPdfExporter() override;

    void start();

    virtual int batch_count() const;
    // The file of batch k, counted from 1.
    virtual QString batch_file(int k) const;

    const int batch_size;
    const int item_count;
    QString base_output_path;
    // The files of the last run, once it has ended.
    QStringList generated_files;

    static constexpr const char* save_error = "❌ خطا در ذخیره PDF";

signals:
    void finished(const QStringList& paths);
    // Batch `batch` (from 0) is done, in batch order: `file` is what it
    // wrote, empty when it was skipped.
    void batch_ended(int batch, const QString& file);

protected:
    // `default_base` is the base name in the Downloads folder (cleaned
    // here); an `output_path` puts its own name, without extension, in its
    // own folder instead. The Downloads folder is made in either case.
    BatchedPdfExporter(int item_count, int batch_size, const QString& default_base,
                       const QString& output_path, QObject* parent);

    // A failed batch is told to on_batch_failed and the next one follows.
    void skip_failed_batches();
    // `batch` from 0; `load_failed` when its page did not come out at all.
    virtual void on_batch_failed(int batch, const QString& file, bool load_failed);

    // The line the standard output gets when a batch's page does not load
    // and the run ends on it (empty for none); a file not written gets
    // save_error there.
    virtual QString load_error() const;

    // The document of batch `batch` (from 0): items batch * batch_size on.
    virtual QString _build_batch_html(int batch) const = 0;
    virtual QPageLayout page_layout() const = 0;

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
