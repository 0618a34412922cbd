#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace tavirel {

class HtmlToPdf;

// One printed exam document: its HTML, made by the subclass, rendered on A4
// through the program's one HTML-to-PDF pipeline into a file of fixed name
// in the Downloads folder (or the path given). `finished` comes once per
// export, from the event loop: the written path, or an empty list on any
// failure.
class ExamPdfExporter : public QObject {
    Q_OBJECT
public:
    ~ExamPdfExporter() override;

    // Builds the document and begins rendering; returns at once.
    void start();

    virtual QString _build_html() const = 0;

    QString output_path;
    QPageLayout::Orientation orientation;
    QMarginsF margins_mm;  // left, top, right, bottom

    static constexpr const char* save_error = "❌ خطا در ذخیره فایل PDF";

signals:
    void finished(const QStringList& paths);

protected:
    // Without a path the file goes to Downloads (made when missing) under
    // `file_name`.
    ExamPdfExporter(const QString& file_name, QPageLayout::Orientation orientation,
                    const QMarginsF& margins_mm, const QString& output_path, QObject* parent);

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
