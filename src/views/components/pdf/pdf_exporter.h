#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace tavirel {

class HtmlToPdf;

// One document printed to one PDF file. A derived exporter gives its HTML,
// its paper and the line the standard output gets when its page does not
// load (a file not written gets save_error there); the file goes
// to the Downloads folder under the given name (cleaned) unless a path is
// given. `finished` comes exactly once, from the event loop, with the
// written file, or with an empty list when anything failed.
class PdfExporter : public QObject {
    Q_OBJECT
public:
    ~PdfExporter() override;

    // Builds the HTML and hands it to the off-screen page; returns at once.
    void start();

    virtual QString _build_html() const = 0;
    // A long document may give its HTML as parts instead (whole documents,
    // each beginning on a new page), printed side by side and joined into
    // the one file; none by default.
    virtual QStringList _build_parts() const { return {}; }
    // The parts the file is joined from, when some come more than once
    // (indices into _build_parts(), see PdfDocument); empty for each once.
    virtual QList<qsizetype> _part_order() const { return {}; }

    QString output_path;

    static constexpr const char* save_error = "❌ خطا در ذخیره فایل PDF";

signals:
    void finished(const QStringList& paths);

protected:
    PdfExporter(const QString& file_name, const QString& output_path, QObject* parent);

    virtual QPageLayout page_layout() const = 0;
    virtual QString load_error() const = 0;

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
